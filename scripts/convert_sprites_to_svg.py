#!/usr/bin/env python3
"""Converts the layered-shape sprite files (content/sprites/*.json) into one plain SVG file per
sprite (content/sprites/<name>.svg; a name with "/" gets a sub-folder), drawing the same picture:

- a layer's fill covers its shape; its outline is a band of `outlineWidth` just inside the edge
  (SVG strokes are centred on the path, so the outline is stroked on the shape inset by half the
  width);
- a LINE is a stroke of `width` with round ends and joins, painted with the fill;
- a gradient runs from `from` to `to` in the sprite's pixels with its colours evenly spaced;
- `opacity` scales the fill's and the outline's alpha separately (each paints over what is below).

Run from the repository root: scripts/convert_sprites_to_svg.py [--remove-json]
"""
import json
import math
import pathlib
import sys

SPRITES = pathlib.Path("content/sprites")


def colour(text):
    """'#RRGGBB' or '#RRGGBBAA' -> ('#rrggbb', alpha 0..1)."""
    text = text.strip()
    if not (text.startswith("#") and len(text) in (7, 9)):
        raise ValueError(f"not a colour: {text!r}")
    alpha = int(text[7:9], 16) / 255.0 if len(text) == 9 else 1.0
    return "#" + text[1:7].lower(), alpha


def num(v):
    s = f"{v:.3f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def points_attr(points):
    return " ".join(f"{num(x)},{num(y)}" for x, y in points)


def signed_area(points):
    return 0.5 * sum(points[i - 1][0] * points[i][1] - points[i][0] * points[i - 1][1] for i in range(len(points)))


def inset_polygon(points, d):
    """The polygon moved inward by d (mitred corners, limited so sharp tips do not shoot out)."""
    n = len(points)
    inward = 1.0 if signed_area(points) > 0 else -1.0  # y down: positive area is clockwise on screen
    out = []
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        normals = []
        for a, b in ((p0, p1), (p1, p2)):
            ex, ey = b[0] - a[0], b[1] - a[1]
            length = math.hypot(ex, ey) or 1.0
            # Left normal in y-down coordinates, turned inward by the winding.
            normals.append((-ey / length * inward, ex / length * inward))
        nx, ny = normals[0][0] + normals[1][0], normals[0][1] + normals[1][1]
        length = math.hypot(nx, ny)
        if length < 1e-6:
            nx, ny, scale = normals[0][0], normals[0][1], d
        else:
            nx, ny = nx / length, ny / length
            cos_half = max(nx * normals[0][0] + ny * normals[0][1], 0.25)
            scale = d / cos_half
        out.append((p1[0] + nx * scale, p1[1] + ny * scale))
    return out


class Writer:
    def __init__(self, name, size):
        self.name = name
        self.w, self.h = size
        self.defs = []
        self.body = []
        self.gradients = 0

    def paint(self, layer, opacity):
        """fill attributes of a layer's fill: a colour or a gradient reference."""
        gradient = layer.get("gradient")
        if gradient and gradient.get("colors"):
            self.gradients += 1
            gid = f"g{self.gradients}"
            fx, fy = gradient.get("from", [0, 0])
            tx, ty = gradient.get("to", [0, 1])
            colours = gradient["colors"]
            stops = []
            for i, c in enumerate(colours):
                hexc, alpha = colour(c)
                offset = i / (len(colours) - 1) if len(colours) > 1 else 0
                stops.append(f'<stop offset="{num(offset)}" stop-color="{hexc}"'
                             + (f' stop-opacity="{num(alpha)}"' if alpha < 1 else "") + "/>")
            self.defs.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="{num(fx)}" '
                             f'y1="{num(fy)}" x2="{num(tx)}" y2="{num(ty)}">' + "".join(stops) + "</linearGradient>")
            return f"url(#{gid})", opacity
        fill = layer.get("fill")
        if not fill:
            return None, 0
        hexc, alpha = colour(fill)
        if alpha * opacity <= 0:
            return None, 0
        return hexc, alpha * opacity

    def add(self, element, attrs):
        text = " ".join(f'{k}="{v}"' for k, v in attrs.items())
        self.body.append(f"<{element} {text}/>")

    def layer(self, layer):
        shape = layer["shape"]
        opacity = max(0.0, min(1.0, layer.get("opacity", 1.0)))
        paint, paint_alpha = self.paint(layer, opacity)
        outline = layer.get("outline")
        width = layer.get("outlineWidth", 2.0)
        stroke = None
        if outline and width > 0:
            hexc, alpha = colour(outline)
            if alpha * opacity > 0:
                stroke = (hexc, alpha * opacity)

        def fill_attrs():
            a = {"fill": paint}
            if paint_alpha < 1:
                a["fill-opacity"] = num(paint_alpha)
            return a

        def stroke_attrs(w):
            a = {"fill": "none", "stroke": stroke[0], "stroke-width": num(w)}
            if stroke[1] < 1:
                a["stroke-opacity"] = num(stroke[1])
            return a

        def solid_outline():
            a = {"fill": stroke[0]}
            if stroke[1] < 1:
                a["fill-opacity"] = num(stroke[1])
            return a

        if shape == "CIRCLE":
            cx, cy = layer["center"]
            r = layer["radius"]
            if paint:
                self.add("circle", {"cx": num(cx), "cy": num(cy), "r": num(r), **fill_attrs()})
            if stroke:
                if r <= width / 2:
                    self.add("circle", {"cx": num(cx), "cy": num(cy), "r": num(r), **solid_outline()})
                else:
                    self.add("circle", {"cx": num(cx), "cy": num(cy), "r": num(r - width / 2), **stroke_attrs(width)})
        elif shape == "ELLIPSE":
            cx, cy = layer["center"]
            rx, ry = layer["radii"]
            if paint:
                self.add("ellipse", {"cx": num(cx), "cy": num(cy), "rx": num(rx), "ry": num(ry), **fill_attrs()})
            if stroke:
                if min(rx, ry) <= width / 2:
                    self.add("ellipse", {"cx": num(cx), "cy": num(cy), "rx": num(rx), "ry": num(ry), **solid_outline()})
                else:
                    self.add("ellipse", {"cx": num(cx), "cy": num(cy), "rx": num(rx - width / 2),
                                         "ry": num(ry - width / 2), **stroke_attrs(width)})
        elif shape == "RECT":
            x, y, w, h = layer["rect"]
            corner = max(0.0, min(layer.get("corner", 0.0), w / 2, h / 2))
            if paint:
                self.add("rect", {"x": num(x), "y": num(y), "width": num(w), "height": num(h),
                                  "rx": num(corner), "ry": num(corner), **fill_attrs()})
            if stroke:
                if min(w, h) <= width:
                    self.add("rect", {"x": num(x), "y": num(y), "width": num(w), "height": num(h),
                                      "rx": num(corner), "ry": num(corner), **solid_outline()})
                else:
                    inner = max(0.0, corner - width / 2)
                    self.add("rect", {"x": num(x + width / 2), "y": num(y + width / 2), "width": num(w - width),
                                      "height": num(h - width), "rx": num(inner), "ry": num(inner),
                                      **stroke_attrs(width)})
        elif shape == "POLYGON":
            pts = [tuple(p) for p in layer["points"]]
            if paint:
                self.add("polygon", {"points": points_attr(pts), "fill-rule": "evenodd", **fill_attrs()})
            if stroke:
                self.add("polygon", {"points": points_attr(inset_polygon(pts, width / 2)),
                                     "stroke-linejoin": "miter", **stroke_attrs(width)})
        elif shape == "LINE":
            pts = [tuple(p) for p in layer["points"]]
            if paint:
                a = {"points": points_attr(pts), "fill": "none", "stroke": paint,
                     "stroke-width": num(layer.get("width", 1.0)),
                     "stroke-linecap": "round", "stroke-linejoin": "round"}
                if paint_alpha < 1:
                    a["stroke-opacity"] = num(paint_alpha)
                self.add("polygon" if layer.get("closed") else "polyline", a)
            if stroke:
                raise ValueError(f"{self.name}: a LINE with an outline has no SVG form here")
        else:
            raise ValueError(f"{self.name}: unknown shape {shape}")

    def text(self):
        head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.w)}" height="{num(self.h)}" '
                f'viewBox="0 0 {num(self.w)} {num(self.h)}">')
        lines = [head]
        if self.defs:
            lines.append("<defs>")
            lines += ["  " + d for d in self.defs]
            lines.append("</defs>")
        lines += self.body
        lines.append("</svg>")
        return "\n".join(lines) + "\n"


def main():
    remove = "--remove-json" in sys.argv[1:]
    files = sorted(SPRITES.glob("*.json"))
    count = 0
    for f in files:
        for name, sprite in json.loads(f.read_text())["sprites"].items():
            writer = Writer(name, sprite.get("size", [64, 64]))
            for layer in sprite.get("layers", []):
                writer.layer(layer)
            out = SPRITES / (name + ".svg")
            out.parent.mkdir(parents=True, exist_ok=True)
            out.write_text(writer.text())
            count += 1
        if remove:
            f.unlink()
    print(f"{count} sprites written as SVG from {len(files)} files")


if __name__ == "__main__":
    main()
