#!/usr/bin/env python3
"""Moves content files to the "class" key that names an object's class.

Before, "type" named the class of a component or data asset, so the fields the engine calls
`type` were written "cardType" (TurretCard) and "imageType" (Image). Now "class" names the class
and those fields are written "type":

    {"type": "TurretCard", "cardType": "SPLASH"}  ->  {"class": "TurretCard", "type": "SPLASH"}

Only the key names change, in place: every other byte of a file (layout, order, values) stays as
it was, so the change merges line by line with edits of the values. Running it again changes
nothing: an object that has "class" already is left alone.

    scripts/migrate_content_class_key.py [--check] [DIR_OR_FILE ...]   (default: content/)

--check changes nothing and exits 1 when a file still needs the migration.
"""

import argparse
import json
import pathlib
import sys

# The fields that were renamed because "type" was taken, by the class that has them.
RENAMED_FIELDS = {"TurretCard": "cardType", "Image": "imageType"}


class Parser:
    """A JSON reader that remembers where each object key sits in the text."""

    def __init__(self, text):
        self.text = text
        self.pos = 0

    def fail(self, what):
        line = self.text.count("\n", 0, self.pos) + 1
        raise ValueError(f"line {line}: {what}")

    def skip_space(self):
        while self.pos < len(self.text) and self.text[self.pos] in " \t\r\n":
            self.pos += 1

    def value(self):
        self.skip_space()
        if self.pos >= len(self.text):
            self.fail("unexpected end")
        c = self.text[self.pos]
        if c == "{":
            return self.object()
        if c == "[":
            return self.array()
        if c == '"':
            return self.string()[0]
        return self.scalar()

    def string(self):
        start = self.pos
        end = self.pos + 1
        while end < len(self.text) and self.text[end] != '"':
            end += 2 if self.text[end] == "\\" else 1
        if end >= len(self.text):
            self.fail("unterminated text")
        self.pos = end + 1
        return json.loads(self.text[start:self.pos]), (start, self.pos)

    def scalar(self):
        start = self.pos
        while self.pos < len(self.text) and self.text[self.pos] not in ",]} \t\r\n":
            self.pos += 1
        try:
            return json.loads(self.text[start:self.pos])
        except json.JSONDecodeError:
            self.fail(f"not a JSON value: {self.text[start:self.pos]!r}")

    def expect(self, char):
        self.skip_space()
        if self.pos >= len(self.text) or self.text[self.pos] != char:
            self.fail(f"expected {char!r}")
        self.pos += 1

    def object(self):
        self.expect("{")
        members = {}  # key -> (value, span of the key's text)
        self.skip_space()
        if self.text[self.pos] == "}":
            self.pos += 1
            return Node(members)
        while True:
            self.skip_space()
            key, span = self.string()
            self.expect(":")
            members[key] = (self.value(), span)
            self.skip_space()
            if self.text[self.pos] == ",":
                self.pos += 1
                continue
            self.expect("}")
            return Node(members)

    def array(self):
        self.expect("[")
        items = []
        self.skip_space()
        if self.text[self.pos] == "]":
            self.pos += 1
            return items
        while True:
            items.append(self.value())
            self.skip_space()
            if self.text[self.pos] == ",":
                self.pos += 1
                continue
            self.expect("]")
            return items


class Node:
    def __init__(self, members):
        self.members = members


def renames(value, out):
    """Collects (span, new key) for every key of `value` that the migration renames."""
    if isinstance(value, list):
        for item in value:
            renames(item, out)
        return
    if not isinstance(value, Node):
        return
    members = value.members
    class_name = None
    if "class" not in members and "type" in members and isinstance(members["type"][0], str):
        class_name = members["type"][0]
        out.append((members["type"][1], "class"))
        old_field = RENAMED_FIELDS.get(class_name)
        if old_field in members:
            out.append((members[old_field][1], "type"))
    for child, _ in members.values():
        renames(child, out)


def migrate(text):
    out = []
    renames(Parser(text).value(), out)
    for (start, end), key in sorted(out, reverse=True):
        text = text[:start] + json.dumps(key) + text[end:]
    return text, len(out)


def files(paths):
    for path in paths:
        path = pathlib.Path(path)
        if path.is_dir():
            yield from sorted(path.rglob("*.json"))
        else:
            yield path


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="report, change nothing")
    parser.add_argument("paths", nargs="*", default=["content"])
    args = parser.parse_args()
    pending = 0
    for path in files(args.paths):
        text = path.read_text(encoding="utf-8")
        try:
            migrated, count = migrate(text)
        except ValueError as error:
            print(f"{path}: {error}", file=sys.stderr)
            return 2
        if count == 0:
            continue
        pending += 1
        if args.check:
            print(f"{path}: {count} keys to migrate")
        else:
            path.write_text(migrated, encoding="utf-8")
            print(f"{path}: {count} keys migrated")
    return 1 if args.check and pending else 0


if __name__ == "__main__":
    sys.exit(main())
