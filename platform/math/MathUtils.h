#pragma once
// Small maths helpers the game code needs beyond GLM: Euler conversions in degrees with our axis
// convention, look rotations, clamped interpolation and move-towards.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace platform::math {

// Rotation from Euler angles in degrees: roll about z first, then pitch about x, then yaw about y.
glm::quat EulerToQuat(const glm::vec3& degrees);
// The inverse of EulerToQuat; each angle in [0, 360).
glm::vec3 QuatToEuler(const glm::quat& rotation);
// Rotation whose +z looks along forward with +y as close to up as possible. Identity for a zero
// forward vector.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = {0, 1, 0});
// Spherical interpolation with t clamped to 0..1.
glm::quat Slerp(const glm::quat& a, const glm::quat& b, float t);
// Rotates from `from` towards `to` by at most maxDegrees.
glm::quat RotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);
float Angle(const glm::quat& a, const glm::quat& b); // degrees

float Lerp(float a, float b, float t); // t clamped
float LerpUnclamped(float a, float b, float t);
float InverseLerp(float a, float b, float value); // clamped to 0..1; 0 when a == b
glm::vec3 Lerp(const glm::vec3& a, const glm::vec3& b, float t);
glm::vec2 Lerp(const glm::vec2& a, const glm::vec2& b, float t);
float Clamp01(float v);
float MoveTowards(float current, float target, float maxDelta);
glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance);

} // namespace platform::math
