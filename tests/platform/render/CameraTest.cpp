/*
 * Checks the camera's conversions between world points, screen points and rays in both
 * projections, its choice of main camera, and the errors it reports for impossible settings. The
 * fixture sets a 1080 x 1920 screen, and the expected screen positions are worked out from that
 * size. Settings are written straight to the camera's fields, and the next conversion is expected
 * to follow them without a further call.
 */
#include "support/TestWorld.h"

#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

using namespace platform;

namespace {

class CameraTest : public test::TestWorld {
protected:
    CameraTest() { world.SetScreenSize({1080, 1920}); }

    // The tag defaults to the main camera's, so a test that wants a camera Main() has to pass over
    // must give another one.
    Camera* MakeCamera(const char* name, const char* tag = Camera::MAIN_CAMERA_TAG) {
        GameObject* object = GameObject::Create(name);
        object->SetTag(tag);
        return object->AddComponent<Camera>();
    }
};

// The tolerance bounds each axis by itself, not the distance. EXPECT rather than ASSERT lets the
// remaining axes, points and poses still report after one has failed.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST_F(CameraTest, WorldScreenAndRayRoundTrips) {
    struct Pose {
        const char* what;
        bool orthographic;
        glm::vec3 position;
        glm::vec3 euler;
    };
    // The battle camera looks straight down at the board; the others cover rotated views.
    const Pose poses[] = {
        {"perspective, looking down", false, {0, 20, -4}, {90, 0, 0}},
        {"perspective, yawed and rolled", false, {3, 2, -7}, {10, 35, 20}},
        {"orthographic, looking down", true, {0, 20, 0}, {90, 0, 0}},
        {"orthographic, tilted", true, {-2, 5, 1}, {30, -60, 0}},
    };
    for (const Pose& pose : poses) {
        Camera* camera = MakeCamera("Cam");
        camera->orthographic = pose.orthographic;
        camera->GetTransform()->SetLocalPosition(pose.position);
        camera->GetTransform()->SetEulerAngles(pose.euler);
        const glm::vec3 forward = camera->GetTransform()->Forward();
        const glm::vec3 right = camera->GetTransform()->Right();
        const glm::vec3 up = camera->GetTransform()->Up();
        // Twelve units along the view axis, which is why the centre check at the end of the loop
        // expects a depth of 12.
        const glm::vec3 ahead = pose.position + forward * 12.0f;
        // Points spread over the view, at several depths.
        for (const glm::vec3& world :
             {ahead, ahead + right * 2.5f - up * 1.5f, ahead + forward * 30.0f + up * 4.0f,
              pose.position + forward * 2.0f + right * 0.3f}) {
            const std::string what = std::string(pose.what) + " at " + std::to_string(world.x) + "," +
                                     std::to_string(world.y) + "," + std::to_string(world.z);
            const glm::vec3 screen = camera->WorldToScreenPoint(world);
            // Screen z is the depth along the view axis, not the straight distance: the point 30
            // further ahead and 4 up has a depth of 42, as the sideways part drops out of the dot
            // product.
            EXPECT_NEAR(screen.z, glm::dot(world - pose.position, forward), 1e-3f) << what;
            ExpectNear(camera->ScreenToWorldPoint(screen), world, 2e-3f, what);
            const Ray ray = camera->ScreenPointToRay({screen.x, screen.y});
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f) << what;
            // The ray may start anywhere on its line, so the point's distance is measured from the
            // ray's own origin. The dot product is a length only because the direction has length
            // 1.
            const float along = glm::dot(world - ray.origin, ray.direction);
            EXPECT_GT(along, 0.0f) << what;
            ExpectNear(ray.GetPoint(along), world, 2e-3f, what);
        }
        // The view's centre is the screen's centre.
        ExpectNear(camera->WorldToScreenPoint(ahead), {540, 960, 12}, 1e-2f, pose.what);
        DestroyImmediate(camera->GetGameObject());
    }
}

TEST_F(CameraTest, ViewEdgesMapToScreenEdges) {
    Camera* camera = MakeCamera("Cam"); // at the origin, looking along +z
    const float aspect = 1080.0f / 1920.0f;
    // Half the view's height at that depth: tan 30 * 10 is about 5.77. Times the aspect of 0.5625
    // it gives the half width, about 3.25.
    const float halfHeight = std::tan(glm::radians(30.0f)) * 10.0f; // 60 degrees, 10 ahead
    ExpectNear(camera->WorldToScreenPoint({0, halfHeight, 10}), {540, 1920, 10}, 1e-2f, "top");
    ExpectNear(camera->WorldToScreenPoint({-halfHeight * aspect, -halfHeight, 10}), {0, 0, 10}, 1e-2f,
               "bottom left");
    // Behind the camera the depth turns negative, and that sign is what tells such a point from
    // one in view.
    EXPECT_LT(camera->WorldToScreenPoint({1, 1, -5}).z, 0.0f);

    camera->orthographic = true;
    // Half the view's height, so the view reaches 4 up and down and 4 * 0.5625 = 2.25 to each
    // side, at 50 ahead as at any other depth.
    camera->orthographicSize = 4;
    ExpectNear(camera->WorldToScreenPoint({4 * aspect, -4, 50}), {1080, 0, 50}, 1e-2f, "orthographic corner");
    const Ray ray = camera->ScreenPointToRay({1080, 1920});
    ExpectNear(ray.direction, {0, 0, 1}, 1e-6f, "orthographic rays are parallel");
    // Parallel rays cannot share one origin, so each starts on the near plane at its own screen
    // point.
    ExpectNear(ray.origin, {4 * aspect, 4, camera->nearClipPlane}, 1e-4f, "orthographic ray origin");
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCameraOnAnActiveObject) {
    EXPECT_EQ(Camera::Main(), nullptr);
    MakeCamera("Untagged", "Untagged");
    GameObject::Create("TaggedWithoutCamera")->SetTag(Camera::MAIN_CAMERA_TAG);
    Camera* disabled = MakeCamera("Disabled");
    disabled->SetEnabled(false);
    Camera* hidden = MakeCamera("Hidden");
    hidden->GetGameObject()->SetActive(false);
    // Four objects, each failing one condition: the tag, the camera, the enabled flag, the active
    // flag.
    EXPECT_EQ(Camera::Main(), nullptr);

    Camera* live = MakeCamera("Live");
    Camera* later = MakeCamera("Later");
    EXPECT_EQ(Camera::Main(), live);
    hidden->GetGameObject()->SetActive(true);
    EXPECT_EQ(Camera::Main(), hidden); // created earlier
    disabled->SetEnabled(true);
    EXPECT_EQ(Camera::Main(), disabled);
    // The three earlier cameras are each ruled out in a different way, which leaves the last one.
    disabled->GetGameObject()->SetTag("Untagged");
    hidden->GetGameObject()->SetActive(false);
    live->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), later);
}

TEST_F(CameraTest, ImpossibleSettingsAreReportedOnWake) {
    GameObject* object = GameObject::Create("Rig");
    // Filled in before it is attached, because the settings are checked on wake and a change made
    // after that would come too late for the report.
    auto camera = std::make_unique<Camera>();
    camera->fieldOfView = 180;
    camera->nearClipPlane = 10;
    camera->farClipPlane = 5;
    object->AddComponentOwned(std::move(camera)); // wakes at once: the object is in the scene
    EXPECT_TRUE(
        log.ContainsSubstring(LogLevel::ERROR, "camera on /Rig: fieldOfView must be between 0 and 180"));
    EXPECT_TRUE(
        log.ContainsSubstring(LogLevel::ERROR, "camera on /Rig: needs 0 < nearClipPlane < farClipPlane"));
}

} // namespace
