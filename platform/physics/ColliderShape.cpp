/*
 * Holds the geometry tests for world-space spheres and oriented boxes. Box tests either move the
 * other point or ray into the box's own axes or project both boxes onto candidate separating axes.
 * Box axes have to be unit length and perpendicular for this to hold. Touching counts in
 * TouchesSphere, while Overlaps asks for real depth except between degenerate shapes.
 */
#include "platform/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace platform {

namespace {

// Cross products of nearly parallel box edges carry no separating direction, only rounding noise.
constexpr float PARALLEL_EPSILON = 1e-10f;

glm::vec3 ToBoxSpace(const ColliderShape& box, const glm::vec3& worldPoint) {
    const glm::vec3 d = worldPoint - box.center;
    // Projecting onto perpendicular unit axes undoes the box's rotation without a matrix inverse.
    return {glm::dot(d, box.axes[0]), glm::dot(d, box.axes[1]), glm::dot(d, box.axes[2])};
}

// Squared distance from a box-space point to the box, and whether the point lies strictly inside.
float SquaredDistanceToBox(const ColliderShape& box, const glm::vec3& local, bool& strictlyInside) {
    // Only the axes on which the point lies beyond a face add to the distance; a point inside or
    // on the surface gives 0.
    float sq = 0.0f;
    strictlyInside = true;
    for (int i = 0; i < 3; ++i) {
        const float h = box.halfExtents[i];
        const float v = local[i];
        if (v > h) {
            sq += (v - h) * (v - h);
        } else if (v < -h) {
            sq += (v + h) * (v + h);
        }
        // A point on a face is not strictly inside, and a box with a zero half extent has no
        // strict inside at all.
        if (!(std::fabs(v) < h)) strictlyInside = false;
    }
    return sq;
}

float ProjectedRadius(const ColliderShape& box, const glm::vec3& axis) {
    // Half the length of the box's shadow on the axis. The axis need not be unit length, since the
    // centre distance it is compared with scales the same way.
    return box.halfExtents.x * std::fabs(glm::dot(box.axes[0], axis)) +
           box.halfExtents.y * std::fabs(glm::dot(box.axes[1], axis)) +
           box.halfExtents.z * std::fabs(glm::dot(box.axes[2], axis));
}

// Two boxes that only touch along an axis are apart; flat boxes lying in one plane are not.
bool SeparatedAlong(const ColliderShape& a, const ColliderShape& b, const glm::vec3& axis) {
    const float distance = std::fabs(glm::dot(b.center - a.center, axis));
    const float reach = ProjectedRadius(a, axis) + ProjectedRadius(b, axis);
    // Two boxes with half extents 0.5 and centres 1 apart have distance 1 and reach 1, so they
    // count as apart. A reach of 0 means both are flat along this axis, and an equal distance of 0
    // then puts them in the same plane.
    return distance > reach || (distance == reach && reach > 0.0f);
}

bool BoxesOverlap(const ColliderShape& a, const ColliderShape& b) {
    // Separating axis test: two boxes are apart exactly when one of 15 axes separates them, namely
    // the three face directions of each and the nine cross products of their edges.
    for (const glm::vec3& axis : a.axes)
        if (SeparatedAlong(a, b, axis)) return false;
    for (const glm::vec3& axis : b.axes)
        if (SeparatedAlong(a, b, axis)) return false;
    for (const glm::vec3& ea : a.axes)
        for (const glm::vec3& eb : b.axes) {
            const glm::vec3 axis = glm::cross(ea, eb);
            // For parallel edges the face axes already decide, so skipping the product loses
            // nothing.
            if (glm::dot(axis, axis) < PARALLEL_EPSILON) continue;
            if (SeparatedAlong(a, b, axis)) return false;
        }
    return true;
}

bool SphereBoxOverlap(const ColliderShape& sphere, const ColliderShape& box) {
    bool inside = false;
    const float sq = SquaredDistanceToBox(box, ToBoxSpace(box, sphere.center), inside);
    // The inside flag matters for a sphere of radius 0, whose 0 < 0 comparison would fail even
    // deep in the box.
    return inside || sq < sphere.radius * sphere.radius;
}

} // namespace

ColliderShape ColliderShape::Sphere(const glm::vec3& center, float radius) {
    ColliderShape s;
    s.kind = Kind::SPHERE;
    s.center = center;
    // A mirrored object can bring a negative scale; the tests need sizes that are not negative.
    s.radius = std::fabs(radius);
    return s;
}

ColliderShape ColliderShape::Box(const glm::vec3& center, const glm::vec3 axes[3],
                                 const glm::vec3& halfExtents) {
    ColliderShape s;
    s.kind = Kind::BOX;
    s.center = center;
    for (int i = 0; i < 3; ++i)
        s.axes[i] = axes[i];
    s.halfExtents = glm::abs(halfExtents);
    return s;
}

Bounds ColliderShape::GetBounds() const {
    glm::vec3 extent;
    if (kind == Kind::SPHERE) {
        extent = glm::vec3(radius);
    } else {
        // Each world axis collects the share of all three box edges. A box with half extents of 1
        // turned 45 degrees about z reaches 0.707 + 0.707, about 1.414, along x.
        for (int k = 0; k < 3; ++k)
            extent[k] = std::fabs(axes[0][k]) * halfExtents.x + std::fabs(axes[1][k]) * halfExtents.y +
                        std::fabs(axes[2][k]) * halfExtents.z;
    }
    return Bounds{center - extent, center + extent};
}

bool ColliderShape::Raycast(const glm::vec3& origin, const glm::vec3& dir, float maxDistance, float& distance,
                            glm::vec3& normal) const {
    if (kind == Kind::SPHERE) {
        const glm::vec3 m = origin - center;
        const float b = glm::dot(m, dir);
        const float c = glm::dot(m, m) - radius * radius;
        if (c > 0.0f && b > 0.0f) return false; // outside and pointing away
        // Discriminant of t^2 + 2bt + c = 0, which relies on dir having unit length. From 5 units
        // in front of a sphere of radius 1, b = -5 and c = 24, so disc = 1 and the nearer root is
        // t = 4.
        const float disc = b * b - c;
        if (disc < 0.0f) return false;
        const float t = -b - std::sqrt(disc);
        if (t < 0.0f || t > maxDistance) return false; // t < 0: the ray starts inside
        distance = t;
        const glm::vec3 out = origin + dir * t - center;
        const float len = glm::length(out);
        // The hit point can coincide with the centre when the radius is 0; the normal then faces
        // back along the ray.
        normal = len > 0.0f ? out / len : -dir;
        return true;
    }
    const glm::vec3 o = ToBoxSpace(*this, origin);
    // The ray is inside the box where its intervals between the three pairs of faces overlap:
    // tEnter is the latest entry and tExit the earliest exit.
    float tEnter = -std::numeric_limits<float>::infinity();
    float tExit = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const float d = glm::dot(dir, axes[i]);
        const float h = halfExtents[i];
        if (std::fabs(d) < 1e-12f) {
            // A ray parallel to these faces never crosses them, so it either misses or is
            // unlimited on this axis. This also avoids dividing by almost zero.
            if (o[i] < -h || o[i] > h) return false;
            continue;
        }
        float t1 = (-h - o[i]) / d;
        float t2 = (h - o[i]) / d;
        // A ray running against the axis meets the far face first, so the two are put in order.
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            // Moving along the positive axis enters through the negative face, so the normal
            // points against the movement.
            enterSign = d > 0.0f ? -1.0f : 1.0f;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    // A negative entry means the ray starts inside the box or has already passed it.
    if (enterAxis < 0 || tEnter < 0.0f || tEnter > maxDistance) return false;
    distance = tEnter;
    normal = axes[enterAxis] * enterSign;
    return true;
}

bool ColliderShape::TouchesSphere(const glm::vec3& sphereCenter, float sphereRadius) const {
    if (kind == Kind::SPHERE) {
        const glm::vec3 d = sphereCenter - center;
        const float reach = radius + sphereRadius;
        // Squaring would hide a negative radius; Collider::OverlapsSphere rejects one before it
        // gets here.
        return glm::dot(d, d) <= reach * reach;
    }
    bool inside = false;
    return SquaredDistanceToBox(*this, ToBoxSpace(*this, sphereCenter), inside) <=
           sphereRadius * sphereRadius;
}

bool ColliderShape::Overlaps(const ColliderShape& other) const {
    if (kind == Kind::SPHERE && other.kind == Kind::SPHERE) {
        const glm::vec3 d = other.center - center;
        const float reach = radius + other.radius;
        // The second condition lets two spheres of radius 0 overlap when they share a centre,
        // which the strict comparison alone would deny.
        return glm::dot(d, d) < reach * reach || (reach == 0.0f && glm::dot(d, d) == 0.0f);
    }
    if (kind == Kind::SPHERE) return SphereBoxOverlap(*this, other);
    // The helper expects the sphere first; swapping the arguments keeps Overlaps symmetric.
    if (other.kind == Kind::SPHERE) return SphereBoxOverlap(other, *this);
    return BoxesOverlap(*this, other);
}

} // namespace platform
