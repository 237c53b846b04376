/*
 * Exercises the UI components on small object trees, built in code or loaded from JSON: when a
 * button takes clicks, how group alphas multiply, where a grid puts its cells, and how template
 * fields reach component members. The fixtures derive from the shared test world; grid tests call
 * Step to let a frame update the layout, or LayoutChildren to place the cells directly. The
 * content fixture points the static asset database at a folder of its own and clears the database
 * before and after, as that state outlives a single test.
 */
#include "support/TestWorld.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <unistd.h>

using namespace platform;

namespace {

class UiButton : public test::TestWorld {};

TEST_F(UiButton, ClickIsDroppedWhileAnythingForbidsIt) {
    struct Case {
        const char* what;
        std::function<void(GameObject* panel, GameObject* host, Button* button)> breakIt;
    };
    const Case cases[] = {
        {"button not interactable", [](GameObject*, GameObject*, Button* b) { b->interactable = false; }},
        {"button disabled", [](GameObject*, GameObject*, Button* b) { b->SetEnabled(false); }},
        {"object inactive", [](GameObject*, GameObject* h, Button*) { h->SetActive(false); }},
        {"parent inactive", [](GameObject* p, GameObject*, Button*) { p->SetActive(false); }},
        {"group on the button's object",
         [](GameObject*, GameObject* h, Button*) { h->AddComponent<CanvasGroup>()->interactable = false; }},
        {"group on a parent",
         [](GameObject* p, GameObject*, Button*) { p->AddComponent<CanvasGroup>()->interactable = false; }},
    };
    for (const Case& c : cases) {
        // A fresh tree per case keeps one breakage from hiding the next. Row sits between panel
        // and host, so a block on the panel must be found two levels above the button, not just on
        // its direct parent.
        GameObject* panel = GameObject::Create("Panel", nullptr, true);
        GameObject* host = GameObject::Create("Host", GameObject::Create("Row", panel, true), true);
        auto* button = host->AddComponent<Button>();
        int clicks = 0;
        button->onClick.Subscribe([&] { ++clicks; });
        // Proves that the tree works before it is broken. This click brings the count to 1, and it
        // stays there only if the refused click below does not reach the handler.
        ASSERT_TRUE(button->Click()) << c.what;
        c.breakIt(panel, host, button);
        EXPECT_FALSE(button->IsInteractable()) << c.what;
        EXPECT_FALSE(button->Click()) << c.what;
        EXPECT_EQ(clicks, 1) << c.what;
        // The handler holds a reference to this pass's clicks, so the button has to go before that
        // variable does.
        DestroyImmediate(panel);
    }
}

TEST_F(UiButton, DisabledOrPermissiveGroupsDoNotBlock) {
    GameObject* panel = GameObject::Create("Panel", nullptr, true);
    auto* blocking = panel->AddComponent<CanvasGroup>();
    blocking->interactable = false;
    GameObject* host = GameObject::Create("Host", panel, true);
    host->AddComponent<CanvasGroup>(); // interactable itself does not overrule a parent
    auto* button = host->AddComponent<Button>();
    EXPECT_FALSE(button->IsInteractable());
    // Disabling the component lifts the block although its interactable is still false: a disabled
    // group has no say.
    blocking->SetEnabled(false);
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_TRUE(button->Click());
}

class UiCanvasGroup : public test::TestWorld {};

TEST_F(UiCanvasGroup, EffectiveAlphaIsTheProductOfEnabledGroupsUpThePath) {
    GameObject* root = GameObject::Create("Root", nullptr, true);
    root->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* middle = GameObject::Create("Middle", root, true);
    auto* off = middle->AddComponent<CanvasGroup>();
    off->alpha = 0.1f;
    off->SetEnabled(false);
    GameObject* leaf = GameObject::Create("Leaf", middle, true);
    leaf->AddComponent<CanvasGroup>()->alpha = 0.5f;
    leaf->AddComponent<CanvasGroup>()->alpha = 0.8f;

    // Both groups on leaf count: 0.5 * 0.8 = 0.4, times root's 0.5 gives 0.2. The disabled 0.1 on
    // middle is left out, but the walk goes on past it to root.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.2f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(middle), 0.5f);
    // With no group on the path, or no object at all, nothing dims and the product stays at 1.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(GameObject::Create("Loose")), 1.0f);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(nullptr), 1.0f);
    off->SetEnabled(true);
    // Once enabled, middle's 0.1 joins the product: 0.2 * 0.1 = 0.02.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), 0.02f);
}

class UiGridLayout : public test::TestWorld {
protected:
    UiGridLayout() {
        world.SetScreenSize({1000, 1000});
        GameObject* object = GameObject::Create("Grid", nullptr, true);
        RectTransform* rect = object->GetRectTransform();
        // Anchors and pivot in the lower left corner make the grid cover x 0 to 330 and y 0 to
        // 400, so the expected rects follow from the sizes alone, and a wider rect grows to the
        // right.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->sizeDelta = {330, 400};
        grid = object->AddComponent<GridLayoutGroup>();
        grid->cellSize = {100, 50};
        grid->spacing = {10, 20};
        // The first value is the left padding and the third the top one.
        grid->padding = Padding{5, 0, 15, 0};
        for (const char* name : {"A", "B", "C", "D"})
            GameObject::Create(name, object, true);
    }
    Rect Cell(const char* name) const {
        return grid->GetGameObject()->FindChild(name)->GetRectTransform()->GetWorldRect();
    }

    GridLayoutGroup* grid = nullptr;
};

TEST_F(UiGridLayout, TwoColumnsInSiblingOrderSkippingInactiveChildren) {
    grid->constraint = GridLayoutGroup::Constraint::FIXED_COLUMN_COUNT;
    grid->constraintCount = 2;
    grid->GetGameObject()->FindChild("B")->SetActive(false);
    Step();
    // Rects are x, y, width, height, with y counted from the bottom. The first row starts at 400 -
    // 15 - 50 = 335 and the second is 50 + 20 lower, at 265; the second column starts at 5 + 100 +
    // 10 = 115. Hidden B takes no cell, so C moves up beside A.
    EXPECT_EQ(Cell("A"), (Rect{5, 335, 100, 50}));
    EXPECT_EQ(Cell("C"), (Rect{115, 335, 100, 50}));
    EXPECT_EQ(Cell("D"), (Rect{5, 265, 100, 50}));

    // Showing B moves the cells after it on the next late update.
    grid->GetGameObject()->FindChild("B")->SetActive(true);
    Step();
    EXPECT_EQ(Cell("B"), (Rect{115, 335, 100, 50}));
    EXPECT_EQ(Cell("C"), (Rect{5, 265, 100, 50}));
    EXPECT_EQ(Cell("D"), (Rect{115, 265, 100, 50}));

    // So does moving a child in the sibling order.
    grid->GetGameObject()->FindChild("D")->SetAsFirstSibling();
    // The order is now D, A, B, C, which pushes C into the last of the four cells.
    Step();
    EXPECT_EQ(Cell("D"), (Rect{5, 335, 100, 50}));
    EXPECT_EQ(Cell("C"), (Rect{115, 265, 100, 50}));
}

TEST_F(UiGridLayout, FlexibleColumnsFillTheWidthFromTheStartCorner) {
    // 325 wide inside the padding: three 100-wide cells with 10 between them fit, four do not.
    EXPECT_EQ(grid->ColumnCount(4), 3);
    // There is room for three columns, but two children need no more than two.
    EXPECT_EQ(grid->ColumnCount(2), 2);
    grid->startCorner = GridLayoutGroup::Corner::LOWER_RIGHT;
    grid->padding = Padding{0, 0, 0, 0};
    // Places the cells without waiting for a frame, so the checks below need no Step.
    grid->LayoutChildren();
    // From the lower right, cells run leftwards and rows upwards. A starts at 330 - 100 = 230, B
    // follows at 120 and C at 10; D wraps to the next row, at y = 50 + 20 = 70.
    EXPECT_EQ(Cell("A"), (Rect{230, 0, 100, 50}));
    EXPECT_EQ(Cell("C"), (Rect{10, 0, 100, 50}));
    EXPECT_EQ(Cell("D"), (Rect{230, 70, 100, 50}));

    // A wider rect takes a fourth column on the next late update.
    grid->GetGameObject()->GetRectTransform()->sizeDelta.x = 440;
    Step();
    EXPECT_EQ(grid->ColumnCount(4), 4);
    // Four cells and three gaps need 4 * 100 + 3 * 10 = 430 of the 440, so D joins the first row,
    // 10 from the left edge.
    EXPECT_EQ(Cell("D"), (Rect{10, 0, 100, 50}));
}

class UiContent : public test::TestWorld {
protected:
    UiContent() {
        // The process id keeps test runs going on at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("lootguard-ui-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "templates");
        AssetDatabase::SetContentRoot(root);
        AssetDatabase::Clear();
    }
    ~UiContent() override {
        AssetDatabase::Clear();
        std::filesystem::remove_all(root);
    }
    std::filesystem::path root;
};

TEST_F(UiContent, DesignersSetEveryWidgetByName) {
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before LoadTemplate reads it.
    std::ofstream(root / "templates/hud.json") << R"({
        "name": "Hud", "rect": true,
        "components": [{"type": "Canvas", "renderMode": "WORLD_SPACE", "sortingOrder": 3},
                       {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
        "children": [
            {"name": "Bar", "rect": true, "components": [{"type": "Image", "sprite": "ui/bar.png", "color": "#FF000080",
                "imageType": "FILLED", "fillAmount": 1.5, "raycastTarget": false, "preserveAspect": true}]},
            {"name": "Gold", "rect": true, "components": [{"type": "Text", "text": "120", "fontSize": 48,
                "alignment": "RIGHT", "richText": false}]},
            {"name": "Buy", "rect": true, "components": [{"type": "Button", "interactable": false,
                "targetGraphic": "Bar"}]},
            {"name": "Slots", "rect": true, "components": [{"type": "GridLayoutGroup", "cellSize": {"x": 80, "y": 90},
                "spacing": [4, 6], "startCorner": "LOWER_LEFT", "constraint": "FIXED_COLUMN_COUNT",
                "constraintCount": 4, "padding": {"left": 1, "top": 2}}]}]})";
    auto tmpl = AssetDatabase::LoadTemplate("templates/hud.json");
    ASSERT_TRUE(tmpl.Ok()) << tmpl.ErrorText();
    GameObject* hud = Instantiate(tmpl.Value());
    auto* canvas = hud->GetComponent<Canvas>();
    EXPECT_EQ(canvas->renderMode, Canvas::RenderMode::WORLD_SPACE);
    EXPECT_EQ(canvas->sortingOrder, 3);
    EXPECT_FALSE(hud->GetComponent<CanvasGroup>()->blocksRaycasts);
    auto* bar = hud->FindChild("Bar")->GetComponent<Image>();
    EXPECT_EQ(bar->sprite, "ui/bar.png");
    EXPECT_EQ(bar->type, Image::ImageType::FILLED);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f); // clamped on the way in
    // 80 in hex is 128 of 255, about 0.502, so the check is against that fraction and not 0.5.
    EXPECT_NEAR(bar->color.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(bar->preserveAspect);
    auto* gold = hud->FindChild("Gold")->GetComponent<Text>();
    EXPECT_EQ(gold->text, "120");
    EXPECT_EQ(gold->alignment, Text::TextAlignment::RIGHT);
    auto* buy = hud->FindChild("Buy")->GetComponent<Button>();
    // The JSON gives only the name "Bar"; the reference must lead to the Image in this very
    // instance, so pointers are compared.
    EXPECT_EQ(buy->targetGraphic.Get(), bar);
    EXPECT_FALSE(buy->IsInteractable());
    auto* slots = hud->FindChild("Slots")->GetComponent<GridLayoutGroup>();
    // A vector field may be written as an array, as here, or as an object with x and y, as
    // cellSize is.
    EXPECT_EQ(slots->spacing, glm::vec2(4, 6));
    EXPECT_EQ(slots->startCorner, GridLayoutGroup::Corner::LOWER_LEFT);
    // Sides that the JSON leaves out are 0: left 1 and top 2 give {1, 0, 2, 0}.
    EXPECT_EQ(slots->padding, (Padding{1, 0, 2, 0}));

    std::ofstream(root / "templates/bad.json")
        << R"({"name": "Bad", "components": [{"type": "Text", "alignment": "MIDDLE"}]})";
    // An unknown enum name must fail the load instead of falling back to a default, and the error
    // has to lead a designer to the file, object, component and field.
    auto bad = AssetDatabase::LoadTemplate("templates/bad.json");
    ASSERT_FALSE(bad.Ok());
    EXPECT_THAT(bad.ErrorText(),
                ::testing::HasSubstr("templates/bad.json: object \"Bad\", component Text: alignment"));
}

TEST(UiImage, FillAmountStaysWithinZeroAndOne) {
    Image image;
    // Values outside the range go to the nearer end, and NaN becomes 0. NaN needs a case of its
    // own because ordering comparisons with it are false, so a plain std::clamp would hand it back
    // unchanged.
    for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {7.0f, 1.0f}, {std::nanf(""), 0.0f}}) {
        image.SetFillAmount(in);
        EXPECT_FLOAT_EQ(image.fillAmount, out) << in;
    }
}

} // namespace
