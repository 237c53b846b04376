/*
 * Builds the sponsor card's object tree and keeps its texts in step with a countdown. Create makes
 * a canvas root with a backdrop, a panel, labels and a button, and stores references to the parts
 * that change later. The countdown and the button caption stay empty until ShowSecondsLeft is
 * called, which picks texts and button visibility by whether the card is rewarded. A press on the
 * button only raises onClose; closing the card is left to whoever listens.
 */
#include "platform/services/SponsorCard.h"

#include "platform/core/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <fmt/format.h>

namespace platform {

namespace {

constexpr Color BACKDROP{0.02f, 0.04f, 0.08f, 0.88f};
constexpr Color PANEL{0.96f, 0.90f, 0.74f, 1.0f};
constexpr Color INK{0.20f, 0.12f, 0.05f, 1.0f};
constexpr Color BUTTON{0.78f, 0.32f, 0.14f, 1.0f};
constexpr Color SPONSORED{0.55f, 0.45f, 0.30f, 1.0f};

// Two layouts are used here: anchors {0,0} to {1,1} with zero size cover the parent, while both
// anchors at {0.5,0.5} give a box of the stated size placed from the parent's centre.
RectTransform* Place(GameObject* object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 position,
                     glm::vec2 size) {
    RectTransform* rect = object->GetRectTransform();
    rect->anchorMin = anchorMin;
    rect->anchorMax = anchorMax;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return rect;
}

// Rich text is turned off before the text is set, so tags inside a sponsor's name or line are not
// read as markup.
Text* AddLabel(GameObject* parent, const std::string& name, const std::string& value, float size, Color color,
               glm::vec2 position, glm::vec2 box) {
    GameObject* object = GameObject::Create(name, parent, true);
    Place(object, {0.5f, 0.5f}, {0.5f, 0.5f}, position, box);
    auto* text = object->AddComponent<Text>();
    text->richText = false;
    text->fontSize = size;
    text->color = color;
    text->SetText(value);
    return text;
}

} // namespace

SponsorCard* SponsorCard::Create(const std::string& sponsorName, const std::string& sponsorLine,
                                 bool rewarded) {
    GameObject* root = GameObject::Create("SponsorCard", nullptr, true);
    root->DontDestroyOnLoad();
    Place(root, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = SORTING_ORDER;

    // The backdrop takes every press, so nothing of the game underneath reacts while the ad shows.
    GameObject* backdrop = GameObject::Create("Backdrop", root, true);
    Place(backdrop, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    backdrop->AddComponent<Image>()->color = BACKDROP;

    GameObject* panel = GameObject::Create("Panel", backdrop, true);
    // Positions inside the panel count from its centre, so with a height of 1000 they must stay
    // within 500 either way: the heading sits at 420 and the button at -380.
    Place(panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {860, 1000});
    panel->AddComponent<Image>()->color = PANEL;

    AddLabel(panel, "Sponsored", rewarded ? "SPONSORED VIDEO" : "SPONSORED", 34, SPONSORED, {0, 420},
             {800, 60});
    AddLabel(panel, "Sponsor", sponsorName, 60, INK, {0, 250}, {820, 160});
    AddLabel(panel, "Line", sponsorLine, 36, INK, {0, 90}, {800, 120});

    GameObject* buttonObject = GameObject::Create("CloseButton", panel, true);
    Place(buttonObject, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -380}, {420, 130});
    auto* buttonImage = buttonObject->AddComponent<Image>();
    buttonImage->color = BUTTON;
    auto* button = buttonObject->AddComponent<Button>();
    button->targetGraphic = Ref<Image>(buttonImage);

    auto* card = root->AddComponent<SponsorCard>();
    card->rewarded = rewarded;
    card->countdownLabel = Ref<Text>(AddLabel(panel, "Countdown", "", 48, INK, {0, -150}, {800, 100}));
    card->buttonLabel =
        Ref<Text>(AddLabel(buttonObject, "Label", "", 48, Color::White(), {0, 0}, {420, 130}));
    card->closeButton = Ref<Button>(button);
    // The handler holds a reference and not the raw pointer, so a press that arrives after the
    // card is destroyed does nothing.
    Ref<SponsorCard> self(card);
    button->onClick.Subscribe(card, [self] {
        if (SponsorCard* c = self.Get()) c->onClose.Invoke();
    });
    return card;
}

void SponsorCard::ShowSecondsLeft(float seconds, bool earned) {
    Text* countdown = countdownLabel.Get();
    Text* label = buttonLabel.Get();
    GameObject* button = closeButton ? closeButton->GetGameObject() : nullptr;
    if (countdown == nullptr || label == nullptr || button == nullptr) return;
    // Rounding up keeps 0 for the real end: 4.2 shows 5, 0.1 still shows 1, and zero or a negative
    // time gives 0.
    const int whole = seconds > 0 ? static_cast<int>(std::ceil(seconds)) : 0;
    // Called every frame: the labels change once a second.
    if (whole == shownSeconds && earned == shownEarned) return;
    // shownSeconds starts at -1, which whole can't be, so the first call gets past the comparison
    // and fills the labels.
    shownSeconds = whole;
    shownEarned = earned;
    if (rewarded) {
        countdown->SetText(earned ? "Reward earned!" : fmt::format("Reward in {0}", whole));
        label->SetText(earned ? "Close" : "Skip");
        // A rewarded card can be closed at any moment; only the caption tells whether the reward
        // is earned.
        button->SetActive(true);
    } else {
        countdown->SetText(whole > 0 ? fmt::format("Closes in {0}", whole) : "");
        label->SetText("Close");
        // The button stays hidden until the count reaches 0, and earned has no effect on this kind
        // of card.
        button->SetActive(whole == 0);
    }
}

const std::string& SponsorCard::CountdownText() const {
    // The function returns a reference, so the fallback for a missing label must outlive the call.
    static const std::string none;
    return countdownLabel ? countdownLabel->GetText() : none;
}

const std::string& SponsorCard::ButtonText() const {
    static const std::string none;
    return buttonLabel ? buttonLabel->GetText() : none;
}

} // namespace platform
