/*
 * Implements rotation and interpolation helpers as pure functions without shared state. Angles
 * cross the interface in degrees and are turned into radians only around the trigonometric calls.
 * RotateTowards builds on Angle, and the clamped interpolations go through Clamp01.
 */
#include "platform/math/MathUtils.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>

namespace platform::math {
namespace {
float Wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input, so -90 becomes 270 here. A tiny negative angle can round
    // up to exactly 360, which the next test turns into 0.
    if (d < 0) d += 360.0f;
    if (d >= 360.0f) d -= 360.0f;
    return d;
}
} // namespace

glm::quat EulerToQuat(const glm::vec3& degrees) {
    glm::vec3 r = glm::radians(degrees);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts on a vector first, so this order must match the decomposition in
    // QuatToEuler.
    return qy * qx * qz;
}

glm::vec3 QuatToEuler(const glm::quat& q) {
    // Decomposes R = Ry * Rx * Rz, where R(1,2) = -sin(x), R(0,2) / R(2,2) = tan(y) and
    // R(1,0) / R(1,1) = tan(z). glm matrices are column-major: R(row, col) is m[col][row].
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // Rounding can push the sine slightly past 1, for which asin would return NaN.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: roll and yaw turn about the same axis; fold roll into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    if (glm::length(forward) < 1e-6f) return glm::quat(1, 0, 0, 0);
    glm::vec3 f = glm::normalize(forward);
    glm::vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: pick any right vector.
        r = glm::cross(glm::vec3(0, 0, 1), f);
        // Forward lies along z as well, so the previous product vanished too; x is then certain
        // not to be parallel.
        if (glm::length(r) < 1e-6f) r = glm::cross(glm::vec3(1, 0, 0), f);
    }
    r = glm::normalize(r);
    glm::vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: right, up, forward
    return glm::normalize(glm::quat_cast(m));
}

glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::slerp(a, b, Clamp01(t));
}

float Angle(const glm::quat& a, const glm::quat& b) {
    // q and -q are the same rotation, hence the absolute value. The dot product is the cosine of
    // half the angle: 0.7071 gives 2 * 45 = 90 degrees.
    float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    float angle = Angle(from, to);
    // Also keeps the division below away from zero. With 90 degrees to go and maxDegrees 30, the
    // slerp covers one third.
    if (angle <= 1e-4f) return to;
    return glm::slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}
float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
float InverseLerp(float a, float b, float value) {
    // Works for descending ranges too: a = 10, b = 0, value = 2.5 gives -7.5 / -10 = 0.75.
    return a == b ? 0.0f : Clamp01((value - a) / (b - a));
}
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t) {
    return a + (b - a) * Clamp01(t);
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshooting and swinging around it; from 0 to 10 by 3
    // the steps are 3, 6, 9, 10.
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    glm::vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}

} // namespace platform::math
