#include "platform/math/MathUtils.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

using namespace platform;

namespace {

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Same rotation whatever the sign of the quaternion.
void ExpectSameRotation(const glm::quat& a, const glm::quat& b) {
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f, 1e-5f);
}

} // namespace

TEST(MathUtils, LookRotationPointsForwardAlongTheDirectionWithUpKeptUp) {
    struct Case {
        glm::vec3 forward;
        glm::vec3 up;
    };
    const Case cases[] = {
        {{0, 0, 1}, {0, 1, 0}}, {{1, 0, 0}, {0, 1, 0}},     {{-3, 0, -3}, {0, 1, 0}},
        {{1, 2, 3}, {0, 1, 0}}, {{0, -1, 0.2f}, {0, 1, 0}}, {{0, 0, 5}, {1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
        const glm::quat q = math::LookRotation(c.forward, c.up);
        ExpectNear(q * glm::vec3(0, 0, 1), glm::normalize(c.forward));
        // The turned +y leans towards up and stays square to forward.
        const glm::vec3 up = q * glm::vec3(0, 1, 0);
        EXPECT_GE(glm::dot(up, c.up), -1e-5f);
        EXPECT_NEAR(glm::dot(up, glm::normalize(c.forward)), 0.0f, 1e-5f);
    }
}

TEST(MathUtils, LookRotationHandlesDegenerateDirections) {
    ExpectSameRotation(math::LookRotation({0, 0, 0}), glm::quat(1, 0, 0, 0));
    // Straight along up: still a valid rotation looking that way.
    const glm::quat q = math::LookRotation({0, 4, 0});
    ExpectNear(q * glm::vec3(0, 0, 1), {0, 1, 0});
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
}

TEST(MathUtils, EulerAnglesRoundTripThroughQuaternions) {
    // Angles already in [0, 360) and away from the pitch poles come back as they went in.
    const glm::vec3 angles[] = {{0, 0, 0},    {270, 90, 0}, {30, 45, 60},  {10, 200, 350},
                                {80, 359, 1}, {300, 0, 0},  {0, 180, 180}, {45, 315, 90}};
    for (const glm::vec3& a : angles) {
        SCOPED_TRACE(testing::Message() << a.x << "," << a.y << "," << a.z);
        ExpectNear(math::QuatToEuler(math::EulerToQuat(a)), a, 2e-3f);
    }
}

TEST(MathUtils, EulerOrderIsRollThenPitchThenYaw) {
    // Yaw 90 turns +z onto +x; pitch 90 then turns +z down onto -y; roll does not move +z.
    ExpectNear(math::EulerToQuat({0, 90, 0}) * glm::vec3(0, 0, 1), {1, 0, 0});
    ExpectNear(math::EulerToQuat({90, 0, 0}) * glm::vec3(0, 0, 1), {0, -1, 0});
    ExpectNear(math::EulerToQuat({0, 0, 90}) * glm::vec3(0, 0, 1), {0, 0, 1});
    // Composite: roll applied first, yaw last.
    const glm::quat composite = math::EulerToQuat({30, 60, 90});
    const glm::quat manual =
        math::EulerToQuat({0, 60, 0}) * math::EulerToQuat({30, 0, 0}) * math::EulerToQuat({0, 0, 90});
    ExpectSameRotation(composite, manual);
}

TEST(MathUtils, EulerAnglesWrapIntoZeroTo360) {
    struct Case {
        glm::vec3 in, out;
    };
    const Case cases[] = {
        {{0, -90, 0}, {0, 270, 0}}, {{0, 450, 0}, {0, 90, 0}}, {{-30, 0, 0}, {330, 0, 0}},
        {{0, 0, -720}, {0, 0, 0}},  {{0, -360, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        const glm::vec3 e = math::QuatToEuler(math::EulerToQuat(c.in));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        // 0 and a hair under 360 are the same angle.
        for (int i = 0; i < 3; ++i) {
            const float d = std::fmod(std::abs(e[i] - c.out[i]), 360.0f);
            EXPECT_LT(std::min(d, 360.0f - d), 2e-3f) << "axis " << i;
        }
    }
}

TEST(MathUtils, EulerAtThePitchPoleFoldsRollIntoYaw) {
    const glm::quat q = math::EulerToQuat({90, 30, 20});
    const glm::vec3 e = math::QuatToEuler(q);
    EXPECT_NEAR(e.x, 90.0f, 1e-2f);
    EXPECT_NEAR(e.z, 0.0f, 1e-6f);
    ExpectSameRotation(math::EulerToQuat(e), q);
}

TEST(MathUtils, TurretAimKeepsOnlyTheYawOfTheSlerpedLook) {
    // A turret head is pitched -90 and turns about y only: the yaw of its look at the target
    // must point its pitched forward's horizontal part at the target.
    const glm::vec3 toTarget{3, 0, -4};
    const glm::quat look = math::LookRotation(toTarget);
    const float yaw = math::QuatToEuler(look).y;
    const glm::vec3 flat = math::EulerToQuat({0, yaw, 0}) * glm::vec3(0, 0, 1);
    ExpectNear(flat, glm::normalize(toTarget));
    // Slerp clamps: beyond 1 it stops at the target, below 0 at the start.
    ExpectSameRotation(math::Slerp(glm::quat(1, 0, 0, 0), look, 5.0f), look);
    ExpectSameRotation(math::Slerp(glm::quat(1, 0, 0, 0), look, -1.0f), glm::quat(1, 0, 0, 0));
}
