/*
 * Checks searches, paths and child lists on a small object tree, and the mapping of one UI
 * rectangle onto another across canvases. The tree repeats a name at two depths and makes the
 * deeper object inactive, so a result shows both the order of a search and whether inactive
 * objects count. The canvas tests place rectangles with known pivots and sizes, map them and
 * compare the positions with worked numbers or with the camera's own projection.
 */
#include "vyre/utils/TransformExtensions.h"
#include "vyre/utils/TransformUtils.h"

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectMapping.h"
#include "support/TestWorld.h"

#include <gmock/gmock.h>

namespace Vyre {
namespace {

using platform::GameObject;
using platform::Transform;
using ::testing::ElementsAre;

// Keeps the order of the list, so a test can check the order of a walk. Objects of the same name
// look alike here, and tests that must tell them apart compare pointers.
std::vector<std::string> Names(const std::vector<Transform*>& list) {
    std::vector<std::string> names;
    for (Transform* t : list)
        names.push_back(t->GetGameObject()->GetName());
    return names;
}

// Root
//   A
//     Item (deep, inactive)
//     B
//   Item
//   C
//     Panel
//       X
//         Button
class TransformSearch : public platform::test::TestWorld {
protected:
    // Siblings are created in the order the tests expect to find them: A comes before Item, so a
    // depth-first walk enters A first.
    TransformSearch() {
        root = GameObject::Create("Root");
        a = GameObject::Create("A", root);
        deepItem = GameObject::Create("Item", a);
        deepItem->SetActive(false);
        GameObject::Create("B", a);
        item = GameObject::Create("Item", root);
        GameObject* c = GameObject::Create("C", root);
        GameObject* panel = GameObject::Create("Panel", c);
        button = GameObject::Create("Button", GameObject::Create("X", panel));
    }
    Transform* T(GameObject* o) { return o->GetTransform(); }
    GameObject *root, *a, *deepItem, *item, *button;
};

TEST_F(TransformSearch, BreadthFirstPrefersTheShallowerMatchAndStartsWithItself) {
    // A is visited before its sibling Item, but A's children wait until the whole first level is
    // done, so the item at depth one wins over the one at depth two.
    EXPECT_EQ(TransformExtensions::DeepFind(T(root), "Item", false), T(item));
    EXPECT_EQ(TransformExtensions::DeepFind(T(root), "Root", false), T(root));
    EXPECT_EQ(TransformExtensions::DeepFind(T(root), "Missing", false), nullptr);
    // The last argument accepts a part of the name, so "Pan" is enough to find Panel.
    EXPECT_EQ(TransformExtensions::DeepFind(T(root), "Pan", true)->GetGameObject()->GetName(), "Panel");
    EXPECT_THAT(Names(TransformExtensions::DeepFindAll(T(root), "Item", false)), ElementsAre("Item", "Item"));
    // The names alone cannot show the order, so the pointer confirms that the deeper match comes
    // second, and that being inactive does not exclude it.
    EXPECT_EQ(TransformExtensions::DeepFindAll(T(root), "Item", false)[1], T(deepItem));
    // Depth-first goes down the first child before looking at the second.
    EXPECT_EQ(TransformExtensions::DeepFindAlt(T(root), "Item"), T(deepItem));
    // Unlike DeepFind, this search looks only below its starting transform.
    EXPECT_EQ(TransformExtensions::DeepFindAlt(T(root), "Root"), nullptr);
}

TEST_F(TransformSearch, PathsFindSegmentsAtAnyDepthWhenInactiveOnesCount) {
    // Panel lies under C and Button under X, and neither is named in the path: each segment is
    // searched for at any depth below the one before.
    EXPECT_EQ(TransformExtensions::Find(T(root), "Panel/Button", true), T(button));
    // The second segment is searched for from A, so the shallower Item directly under the root is
    // not a candidate.
    EXPECT_EQ(TransformExtensions::Find(T(root), "A/Item", true), T(deepItem));
    // Without: every segment is a direct child.
    EXPECT_EQ(TransformExtensions::Find(T(root), "Panel/Button", false), nullptr);
    // The path starts below the transform it is given to, so Root itself is not part of it.
    EXPECT_EQ(TransformExtensions::Find(T(root), "C/Panel/X/Button", false), T(button));
    EXPECT_EQ(TransformExtensions::Find(T(root), "Missing/Button", true), nullptr);
}

TEST_F(TransformSearch, ChildListsAndPathsAreDepthFirst) {
    std::vector<Transform*> all;
    TransformExtensions::GetAllChildren(T(a), all);
    EXPECT_THAT(Names(all), ElementsAre("Item", "B"));
    std::vector<std::string> paths;
    // The prefix goes in front of each path as it stands, and the paths leave out the starting
    // transform, whereas GetPath below begins with the topmost object's name.
    TransformExtensions::GetAllChildrenPaths(T(root), paths, "~/");
    EXPECT_THAT(paths, ElementsAre("~/A", "~/A/Item", "~/A/B", "~/Item", "~/C", "~/C/Panel", "~/C/Panel/X",
                                   "~/C/Panel/X/Button"));
    EXPECT_EQ(TransformExtensions::GetPath(T(root)), "/Root");
    EXPECT_EQ(TransformExtensions::GetPath(T(button)), "/Root/C/Panel/X/Button");
}

TEST_F(TransformSearch, DestroyChildrenLeavesTheParent) {
    TransformExtensions::DestroyChildren(T(a));
    // The children are counted after a frame has passed, so destruction put off to the end of the
    // frame is accepted too.
    Step();
    EXPECT_EQ(T(a)->ChildCount(), 0u);
    EXPECT_EQ(T(root)->ChildCount(), 3u);
}

class RectMappingOnCanvases : public platform::test::TestWorld {
protected:
    // With both anchors on the parent's bottom-left corner, the position is measured from that
    // corner and sizeDelta is the full size. That keeps the expected numbers simple sums.
    static platform::RectTransform* Rect(GameObject* parent, glm::vec2 at, glm::vec2 size, glm::vec2 pivot) {
        GameObject* o = GameObject::Create("R", parent, true);
        platform::RectTransform* r = o->GetRectTransform();
        r->anchorMin = r->anchorMax = {0, 0};
        r->pivot = pivot;
        r->anchoredPosition = at;
        r->sizeDelta = size;
        return r;
    }
    static GameObject* Canvas(platform::Canvas::RenderMode mode) {
        GameObject* c = GameObject::Create("Canvas", nullptr, true);
        c->AddComponent<platform::Canvas>()->renderMode = mode;
        return c;
    }
};

TEST_F(RectMappingOnCanvases, PivotsOrCentresMeetOnAScreenCanvas) {
    GameObject* canvas = Canvas(platform::Canvas::RenderMode::SCREEN_SPACE);
    auto* from = Rect(canvas, {300, 200}, {100, 50}, {0, 0});
    // Its own position of 10, 10 must not show in the results: the mapping returns the position to
    // take, not an offset to add.
    auto* to = Rect(canvas, {10, 10}, {40, 40}, {0.5f, 0.5f});
    // Pivot onto pivot: to's pivot lands on from's bottom-left corner.
    const glm::vec2 pivots = TransformExtensions::FromToUiRect(*from, *to);
    EXPECT_NEAR(pivots.x, 300, 1e-3);
    EXPECT_NEAR(pivots.y, 200, 1e-3);
    // Centre onto centre.
    const glm::vec2 centres = TransformUtils::FromToUiRect(*from, *to);
    // The centre of from is 300 + 100 / 2 = 350 and 200 + 50 / 2 = 225. The pivot of to is its own
    // centre, so its position is the same point.
    EXPECT_NEAR(centres.x, 350, 1e-3);
    EXPECT_NEAR(centres.y, 225, 1e-3);
}

TEST_F(RectMappingOnCanvases, AWorldCanvasIsMappedThroughTheMainCamera) {
    GameObject* eye = GameObject::Create("Main Camera");
    // No camera is passed to the mapping calls, so the tag is what lets them find this one.
    eye->SetTag(platform::Camera::MAIN_CAMERA_TAG);
    eye->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* camera = eye->AddComponent<platform::Camera>();
    GameObject* world = Canvas(platform::Canvas::RenderMode::WORLD_SPACE);
    world->GetTransform()->SetLocalPosition({2, 1, 0});
    // At this scale the 20-unit badge is 0.2 world units wide. The canvas also stands off the
    // camera's axis, so a mapping that ignored the camera would not hit the right point by chance.
    world->GetTransform()->SetLocalScale({0.01f, 0.01f, 0.01f});
    auto* badge = Rect(world, {0, 0}, {20, 20}, {0.5f, 0.5f});
    badge->anchorMin = badge->anchorMax = {0.5f, 0.5f}; // on the canvas's own position
    GameObject* screen = Canvas(platform::Canvas::RenderMode::SCREEN_SPACE);
    auto* marker = Rect(screen, {0, 0}, {10, 10}, {0.5f, 0.5f});

    // The marker moved over the badge sits where the camera shows the badge.
    marker->anchoredPosition = TransformUtils::FromToUiRect(*badge, *marker);
    // The badge's canvas stands in the world, so its pivot needs the extra step through
    // CanvasToScreen. The marker is on a screen canvas and its pivot is compared directly.
    const glm::vec2 shown =
        TransformUtils::CanvasToScreen(*badge, platform::RectMapping::PivotOnScreen(*badge));
    const glm::vec2 onScreen = platform::RectMapping::PivotOnScreen(*marker);
    EXPECT_NEAR(onScreen.x, shown.x, 1e-2);
    EXPECT_NEAR(onScreen.y, shown.y, 1e-2);
    // A check that does not use the mapping code: the camera projects the canvas position itself.
    // Half a pixel of difference is allowed here, more than between the mapped values.
    const glm::vec3 projected = camera->WorldToScreenPoint(world->GetTransform()->GetPosition());
    EXPECT_NEAR(shown.x, projected.x, 0.5);
    EXPECT_NEAR(shown.y, projected.y, 0.5);
    // And back: the screen point over the badge is its pivot in its own space.
    const glm::vec2 local = TransformUtils::ScreenToLocal(*badge, shown);
    EXPECT_NEAR(local.x, 0, 1e-2);
    EXPECT_NEAR(local.y, 0, 1e-2);
}

} // namespace
} // namespace Vyre
