/*
 * Leads a new player through a fixed chain of steps: text steps wait for a tap on the panel,
 * action steps for a purchase, move or merge on the board. StartTutorial enters the loaded step,
 * SetTutorialForState sets a step up, and SetNextTutorialStep clears the screen and enters the
 * following one, until HideTutorialPanel frees the shop button and starts the wave. Board events
 * come in through one set of listeners, which finish the step or have Update plan it again on a
 * later frame. An action step that can't be done advances at once, so one call may pass more than
 * one step.
 */
#include "game/tutorial/TutorialManager.h"

#include "game/battle/Spawner.h"
#include "game/battle/Turret.h"
#include "game/board/MergePlane.h"
#include "game/board/MoveAndMergeManager.h"
#include "game/board/TurretNode.h"
#include "game/economy/CurrencyManager.h"
#include "game/economy/LoadGameManager.h"
#include "game/tutorial/TutorialConstants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RectTransform.h"
#include "platform/core/SceneSingleton.h"
#include "platform/core/Time.h"
#include "platform/reflect/EnumName.h"
#include "platform/render/Camera.h"

#include <utility>

using namespace platform;

namespace game {

namespace {

// Steps advance by adding 1 to the enum's value, so the enum has to stay gapless and in playing
// order between these two bounds.
constexpr int FIRST_STATE = static_cast<int>(TutorialState::WELCOME_TEXT);
constexpr int LAST_STATE = static_cast<int>(TutorialState::TUTORIAL_FINISHED);

// A turret that is being destroyed is still attached to its node for a while, but counts as gone
// here.
bool Standing(const TurretNode* node) {
    const Turret* turret = node != nullptr ? node->GetNodeTurret() : nullptr;
    return turret != nullptr && !turret->GetGameObject()->IsDestroying();
}

// The turrets on the board, merge area first, each list in slot order.
std::vector<TurretNode*> OccupiedSlots(const MergePlane& plane) {
    std::vector<TurretNode*> slots;
    // StartMergingTutorial relies on this order when it looks for a pair: merge slots come first,
    // map slots last.
    for (const auto* list : {&plane.mergeNodes, &plane.inMapNodes})
        for (const Ref<TurretNode>& ref : *list)
            if (TurretNode* node = ref.Get();
                node != nullptr && node->IsUnlocked() && !node->IsRecycleBin() && Standing(node))
                slots.push_back(node);
    return slots;
}

} // namespace

void TutorialManager::Awake() {
    ClaimSceneSingleton(instance, this);
}

void TutorialManager::OnDestroy() {
    Unsubscribe();
    if (textPanel) {
        // A token of 0 means Start never subscribed, for example when the object is destroyed
        // before its first frame.
        if (Button* next = textPanel->GetComponent<Button>(); next != nullptr && continueToken != 0)
            next->onClick.Unsubscribe(continueToken);
    }
    ReleaseSceneSingleton(instance, this);
}

void TutorialManager::Start() {
    EnsureLoaded();
    if (GameObject* panel = textPanel.Get())
        if (Button* next = panel->GetComponent<Button>())
            continueToken = next->onClick.Subscribe(this, [this] { ContinueAfterText(); });
    // The spawner may have started the tutorial already, this frame; otherwise nothing shows
    // until it does.
    if (running) return;
    // Clears whatever the scene was saved with: hands, text panel and running tweens.
    HideTutorial();
    if (TutorialFinished())
        if (GameObject* panel = tutorialPanel.Get()) panel->SetActive(false);
}

void TutorialManager::EnsureLoaded() {
    // Loading is lazy because StartTutorial or a state query may come before Start. Whoever asks
    // first triggers it, and later calls keep the step reached since then.
    if (loaded) return;
    loaded = true;
    // The saved game reads a step outside the table as the nearest end of it: past the end is
    // the finished tutorial.
    SetupCurrentTutorialState(static_cast<TutorialState>(LoadGameManager::GetSavedTutorialStep()));
}

// Also marks the step as loaded, so a direct call is not overwritten by the saved step later. A
// step of -1 becomes WELCOME_TEXT, and one past the end becomes TUTORIAL_FINISHED.
void TutorialManager::SetupCurrentTutorialState(TutorialState loadedState) {
    int step = static_cast<int>(loadedState);
    if (step < FIRST_STATE || step > LAST_STATE) {
        const int clamped = step < FIRST_STATE ? FIRST_STATE : LAST_STATE;
        Log::Warning("tutorial step {0} does not exist; reading {1}", step, clamped);
        step = clamped;
    }
    currentState = static_cast<TutorialState>(step);
    loaded = true;
    Log::Info("loaded state: {0}", EnumName(currentState));
}

bool TutorialManager::TutorialFinished() {
    EnsureLoaded();
    return currentState == TutorialState::TUTORIAL_FINISHED;
}

TutorialState TutorialManager::GetTutorialState() {
    EnsureLoaded();
    return currentState;
}

void TutorialManager::StartTutorial() {
    EnsureLoaded();
    const Spawner* spawner = Spawner::instance;
    // Without a spawner both indexes read 0, which counts as a new game, so the tutorial runs.
    const int stage = spawner != nullptr ? spawner->currentStageIndex : 0;
    const int level = spawner != nullptr ? spawner->currentLevelIndex : 0;
    Log::Info("current stage: {0}", stage);
    // Only the first stage of a new game teaches: a saved game further on is past the tutorial.
    if (stage < 1 && level < 1) {
        // The shop lock, the running flag and the panel come before the step is entered. If the
        // loaded step is TUTORIAL_FINISHED, SetTutorialForState undoes all three at once, and
        // setting them afterwards would leave the shop locked with no step to free it.
        SetShopInteractable(false);
        running = true;
        if (GameObject* panel = tutorialPanel.Get()) panel->SetActive(true);
        SetTutorialForState(currentState);
        return;
    }
    // A game at stage 0, level 1 or further lands here: the tutorial is marked finished, and
    // HideTutorialPanel starts the wave without any teaching.
    currentState = TutorialState::TUTORIAL_FINISHED;
    HideTutorialPanel();
}

// The purchase listener uses this to tell a purchase that completes the step from one that merely
// changes the board.
bool TutorialManager::IsBuyStep() const {
    switch (currentState) {
    case TutorialState::BUY_FIRST_TURRET:
    case TutorialState::BUY_SECOND_TURRET:
    case TutorialState::BUY_MERGE_PLANE_TURRETS_1:
    case TutorialState::BUY_MERGE_PLANE_TURRETS_2:
        return true;
    default:
        return false;
    }
}

bool TutorialManager::IsMergeStep() const {
    return currentState == TutorialState::MERGE_FIRST_TURRETS ||
           currentState == TutorialState::MERGE_MERGE_PLANE_TURRETS ||
           currentState == TutorialState::MERGE_PLANE_TO_MAP_TURRETS;
}

bool TutorialManager::IsActionStep() const {
    return IsBuyStep() || IsMoveStep() || IsMergeStep();
}

void TutorialManager::SetTutorialForState(TutorialState state) {
    // An unknown step is ignored and the current one stays as it is.
    if (static_cast<int>(state) < FIRST_STATE || static_cast<int>(state) > LAST_STATE) return;
    currentState = state;
    // Listeners must be in place before the step is set up, as an action step ends only through
    // them or by skipping itself.
    EnsureSubscribed();
    // A replan asked for by the previous step is dropped, because the new step reads the board for
    // itself.
    replanPending = false;
    using S = TutorialState;
    using T = TutorialConstants;
    // Every text step ends the same way: the tap runs the stored action, which moves on to the
    // next step.
    const auto text = [this](const char* words, TutorialBubblePosition at) {
        ShowTutorialText(
            words, [this] { SetNextTutorialStep(); }, at);
    };
    switch (state) {
    case S::WELCOME_TEXT:
        text(T::WELCOME_TEXT, TutorialBubblePosition::MIDDLE);
        break;
    case S::BUY_FIRST_TURRET_TEXT:
        text(T::BUY_FIRST_TOWER_TEXT, TutorialBubblePosition::MIDDLE);
        break;
    case S::AFTER_BUYING_TURRET_TEXT:
        text(T::AFTER_BUYING_TOWER_TEXT, TutorialBubblePosition::MIDDLE);
        break;
    case S::AFTER_PLACING_TURRET_ON_MAP:
        text(T::AFTER_PLACING_FIRST_TURRET, TutorialBubblePosition::MIDDLE);
        break;
    case S::PRE_BUY_SECOND_TURRET_INFO:
        text(T::BUY_SECOND_TOWER_TEXT, TutorialBubblePosition::MIDDLE);
        break;
    case S::MERGE_UPGRADE_INFO:
        text(T::MERGE_UPGRADE_INFO_TEXT, TutorialBubblePosition::MIDDLE);
        break;
    case S::MERGE_UPGRADE_INFO2:
        text(T::MERGE_UPGRADE_INFO_TEXT2, TutorialBubblePosition::MIDDLE);
        break;
    case S::BUY_MERGE_PLANE_TURRETS_INFO:
        text(T::BUY_TOWERS_FOR_MERGE_PLANE_MERGE, TutorialBubblePosition::TOP);
        break;
    case S::MERGE_UPGRADE_IN_MERGE_PLANE_INFO:
        text(T::MERGE_UPGRADE_IN_MERGE_PLANE_TEXT, TutorialBubblePosition::TOP);
        break;
    case S::MERGE_PLANE_TO_MAP_INFO:
        text(T::LAST_MERGE_FROM_MERGE_PLANE_TO_MAP_TEXT, TutorialBubblePosition::MIDDLE);
        break;
    case S::BUY_FIRST_TURRET:
    case S::BUY_SECOND_TURRET:
    case S::BUY_MERGE_PLANE_TURRETS_1:
    case S::BUY_MERGE_PLANE_TURRETS_2:
        // Each buy step waits for a single purchase. Two purchases in a row are two steps, not one
        // step with a count of 2.
        RunBuyTurretsTutorial(1);
        break;
    case S::MOVE_TURRET_TO_MAP:
        StartTurretToMapMovingTutorial();
        break;
    // Both steps first try merge slot 0 with map slot 0, so they share one setup.
    case S::MERGE_FIRST_TURRETS:
    case S::MERGE_PLANE_TO_MAP_TURRETS:
        StartMergePlaneAndMapTurrets();
        break;
    case S::MERGE_MERGE_PLANE_TURRETS:
        StartMergingMergePlaneTurrets();
        break;
    case S::TUTORIAL_FINISHED:
        HideTutorialPanel();
        break;
    }
}

void TutorialManager::SetNextTutorialStep() {
    // Hiding has to come before the next step is set up, or it would hide the panel or hand that
    // step has just shown.
    HideTutorial();
    if (currentState == TutorialState::TUTORIAL_FINISHED) {
        Log::Info("Finished tutorial for now");
        return;
    }
    currentState = static_cast<TutorialState>(static_cast<int>(currentState) + 1);
    SetTutorialForState(currentState);
}

void TutorialManager::ShowTutorialText(const std::string& text, std::function<void()> afterTextAction,
                                       TutorialBubblePosition bubblePosition) {
    if (GameObject* panel = textPanel.Get()) panel->SetActive(true);
    if (Text* label = textBubbleText.Get()) label->SetText(WrapText(text, bubbleLineLength));
    GameObject* bubble = textBubble.Get();
    Transform* anchor = GetBubblePositionAnchor(bubblePosition);
    // With no bubble or no anchor the bubble stays where it is, but the text and the tap action
    // are still set.
    if (bubble != nullptr && anchor != nullptr) {
        RectTransform* rect = bubble->GetRectTransform();
        const RectTransform* anchorRect = anchor->GetGameObject()->GetRectTransform();
        if (rect != nullptr && anchorRect != nullptr)
            rect->SetCanvasPoint(anchorRect->GetCanvasPoint());
        else
            bubble->GetTransform()->SetPosition(anchor->GetPosition());
    }
    ContinueAfterTextAction = std::move(afterTextAction);
}

void TutorialManager::ContinueAfterText() {
    // Taken before it runs: a second tap on the same text must not skip the next step too.
    std::function<void()> action = std::move(ContinueAfterTextAction);
    // A moved-from std::function may still hold something, so it is emptied explicitly. This
    // happens before the call because the action usually enters the next step, which may store its
    // own action here.
    ContinueAfterTextAction = nullptr;
    if (action) action();
}

// Breaks lines at spaces so that a line holds at most lineLength visible characters. With length
// 4, "aa bbb" reaches column 5 at the second b, so the space becomes a newline and the result is
// "aa\nbbb". A word longer than the line is not split, and a length of 0 or less turns wrapping
// off.
std::string TutorialManager::WrapText(const std::string& text, int lineLength) {
    std::string out;
    out.reserve(text.size() + 8);
    int column = 0;       // visible characters on the current line
    std::size_t word = 0; // where the current word starts in `out`
    int wordLength = 0;
    bool inTag = false;
    for (char c : text) {
        // Tags are copied but not counted: a coloured 2 takes one column, however long its markup
        // is.
        if (c == '<') inTag = true;
        if (inTag) {
            out += c;
            if (c == '>') inTag = false;
            continue;
        }
        if (c == ' ') {
            out += c;
            ++column;
            word = out.size();
            wordLength = 0;
            continue;
        }
        out += c;
        ++column;
        ++wordLength;
        // The word that overflows starts the next line, in place of the space before it.
        if (lineLength > 0 && column > lineLength && word > 0 && out[word - 1] == ' ') {
            // Swapping one character for another keeps the string's length, so positions in the
            // output stay valid.
            out[word - 1] = '\n';
            // The part of the word written so far is now the start of the new line, so the column
            // restarts at its length.
            column = wordLength;
            // Zero means this line has no space to break at yet; the next space sets it again.
            word = 0;
        }
    }
    return out;
}

Transform* TutorialManager::GetBubblePositionAnchor(TutorialBubblePosition position) const {
    // The anchor list is read by position: 0 is the top, 1 the middle and 2 any other value. A
    // list too short for the index gives null.
    std::size_t index = 2;
    if (position == TutorialBubblePosition::TOP) index = 0;
    if (position == TutorialBubblePosition::MIDDLE) index = 1;
    if (index >= textBubblePositions.size()) return nullptr;
    return textBubblePositions[index].Get();
}

void TutorialManager::RunBuyTurretsTutorial(int turretsToBuy) {
    StopHandTweens();
    if (!FreeMergeSlotExists()) {
        // Nothing can be bought into a full merge area; the purchase is what the step was for.
        Log::Info("tutorial: the merge area is full; skipping the purchase");
        SetNextTutorialStep();
        return;
    }
    // The price must be covered before the hand points at the button, or the player could be asked
    // for a purchase they can't pay.
    TopUpGoldToBuyPrice();
    turretsNeededForTutorialStep = turretsToBuy;
    PointAtBuyButton();
}

void TutorialManager::OnTurretBought() {
    // With 1 purchase needed, the first one brings the count to 0 and the step ends; with 2, the
    // first leaves 1 and the step keeps waiting.
    if (--turretsNeededForTutorialStep > 0) return;
    if (Image* hand = tutorialClickingHand.Get()) hand->GetGameObject()->SetActive(false);
    SetNextTutorialStep();
}

void TutorialManager::StartTurretToMapMovingTutorial() {
    const MergePlane* plane = MergePlane::instance;
    if (plane == nullptr) {
        SetNextTutorialStep();
        return;
    }
    TurretNode* start = plane->GetMergePlaneTurretNode(0);
    TurretNode* target = plane->GetUnlockedMapNode();
    if (start != nullptr && target != nullptr) {
        Log::Info("found merge node {0} | map node {1}", start->orderId, target->orderId);
        StartMovingTutorial(ScreenPointOf(start), ScreenPointOf(target));
        // The pair is remembered so that Update can check later whether the hand still points at
        // something useful.
        handFrom = start;
        handTo = target;
        return;
    }
    if (target == nullptr || plane->GetMapTurretNode(0) != nullptr) {
        // A turret stands on the map already, or no map slot is free to take one.
        Log::Info("tutorial: no turret to move onto the map; moving on");
        SetNextTutorialStep();
        return;
    }
    // No turret anywhere (sold): a purchase first, then the move.
    TopUpGoldToBuyPrice();
    // The step stays the same while it waits: the purchase listener sees a move step, asks for a
    // replan, and this method then runs again with the bought turret.
    PointAtBuyButton();
}

void TutorialManager::StartMovingTutorial(glm::vec3 handStartPosition, glm::vec3 targetToMoveTo) {
    // The clicking hand may still be up if this step had to ask for a purchase first.
    if (Image* hand = tutorialClickingHand.Get()) hand->GetGameObject()->SetActive(false);
    Image* hand = tutorialMergingHand.Get();
    // ShowHand stops the tweens on the hand, so it has to come before the new tween starts. The
    // tween then loops from this start to the target.
    ShowHand(hand, handStartPosition);
    handTarget = targetToMoveTo;
    if (hand != nullptr)
        handTween = TweenService::MoveTo(hand->GetGameObject(), {{"x", targetToMoveTo.x},
                                                                 {"y", targetToMoveTo.y},
                                                                 {"time", HAND_MOVE_SECONDS},
                                                                 {"easetype", Ease::QUAD_INOUT},
                                                                 {"looptype", LoopType::LOOP}});
}

void TutorialManager::OnTurretMoved(GameObject* turretNode) {
    const TurretNode* node = turretNode != nullptr ? turretNode->GetComponent<TurretNode>() : nullptr;
    if (node == nullptr) return;
    Log::Info("moved to node: {0}", EnumName(node->nodeType));
    // Only a move onto the game board ends the step; a move to another kind of node leaves it
    // waiting.
    if (node->nodeType == TurretNodeType::GAMEBOARD) {
        SetNextTutorialStep();
        return;
    }
    // Still waiting; the turret the hand pointed at may stand elsewhere now.
    OnBoardChanged();
}

void TutorialManager::StartMergePlaneAndMapTurrets() {
    const MergePlane* plane = MergePlane::instance;
    // Without a board both nodes are null, and StartMergingTutorial then moves on to the next
    // step.
    StartMergingTutorial(plane != nullptr ? plane->GetMergePlaneTurretNode(0) : nullptr,
                         plane != nullptr ? plane->GetMapTurretNode(0) : nullptr);
}

void TutorialManager::StartMergingMergePlaneTurrets() {
    const MergePlane* plane = MergePlane::instance;
    StartMergingTutorial(plane != nullptr ? plane->GetMergePlaneTurretNode(0) : nullptr,
                         plane != nullptr ? plane->GetMergePlaneTurretNode(1) : nullptr);
}

void TutorialManager::StartMergingTutorial(TurretNode* firstTurret, TurretNode* secondTurret) {
    StopHandTweens();
    const MergePlane* plane = MergePlane::instance;
    if (plane == nullptr) {
        SetNextTutorialStep();
        return;
    }
    // The step's own pair when it can merge; else the first pair on the board that can.
    const auto mergeable = [](const TurretNode* a, const TurretNode* b) {
        // The two nodes must differ, as a turret would otherwise be offered as its own partner.
        return a != nullptr && b != nullptr && a != b && Standing(a) && Standing(b) &&
               MoveAndMergeManager::AreMergable(a->GetNodeTurret(), b->GetNodeTurret());
    };
    if (!mergeable(firstTurret, secondTurret)) {
        // Both are cleared so that a null first turret afterwards means no pair was found.
        firstTurret = secondTurret = nullptr;
        const std::vector<TurretNode*> slots = OccupiedSlots(*plane);
        // Takes the earliest slot that has a partner, and tries its partners from the back, so a
        // map turret is preferred to one in the merge area. With three slots the order is 0 with
        // 2, 0 with 1, then 1 with 2.
        for (std::size_t i = 0; i < slots.size() && firstTurret == nullptr; ++i)
            for (std::size_t j = slots.size(); j-- > i + 1;)
                if (mergeable(slots[i], slots[j])) {
                    firstTurret = slots[i];
                    secondTurret = slots[j];
                    break;
                }
    }
    if (firstTurret == nullptr) {
        if (!FreeMergeSlotExists()) {
            Log::Info("tutorial: no two turrets can merge and none can be bought; moving on");
            SetNextTutorialStep();
            return;
        }
        // A purchase brings a turret that may pair; the board is looked at again after it.
        TopUpGoldToBuyPrice();
        // The purchase does not finish a merge step; its listener asks for a replan, which
        // searches for a pair again.
        PointAtBuyButton();
        return;
    }
    if (Image* hand = tutorialClickingHand.Get()) hand->GetGameObject()->SetActive(false);
    Image* hand = tutorialMergingHand.Get();
    const glm::vec3 to = ScreenPointOf(secondTurret);
    ShowHand(hand, ScreenPointOf(firstTurret));
    handFrom = firstTurret;
    handTo = secondTurret;
    handTarget = to;
    if (hand != nullptr)
        handTween = TweenService::MoveTo(hand->GetGameObject(), {{"x", to.x},
                                                                 {"y", to.y},
                                                                 {"time", HAND_MOVE_SECONDS},
                                                                 {"easetype", Ease::CUBIC_OUT},
                                                                 {"looptype", LoopType::LOOP}});
}

void TutorialManager::OnTurretMerge() {
    // Any merge ends the step, even one of a different pair than the hand showed.
    SetNextTutorialStep();
}

// Clears what a single step shows and leaves the running flag, the listeners and the outer panel
// alone, so it can be used between steps.
void TutorialManager::HideTutorial() {
    StopHandTweens();
    if (Image* hand = tutorialClickingHand.Get()) hand->GetGameObject()->SetActive(false);
    if (Image* hand = tutorialMergingHand.Get()) hand->GetGameObject()->SetActive(false);
    if (GameObject* panel = textPanel.Get()) panel->SetActive(false);
}

// Ends the tutorial for good, whether it was played to the end or skipped for a later stage. The
// wave starts last, when the listeners are gone and the shop button works again.
void TutorialManager::HideTutorialPanel() {
    HideTutorial();
    running = false;
    replanPending = false;
    ContinueAfterTextAction = nullptr;
    Unsubscribe();
    SetShopInteractable(true);
    if (GameObject* panel = tutorialPanel.Get()) panel->SetActive(false);
    if (Spawner* spawner = Spawner::instance) spawner->StartWave();
}

void TutorialManager::EnsureSubscribed() {
    if (subscribed) return;
    subscribed = true;
    // One listener per board event for the whole tutorial: each step reads what it waits for.
    if (MergePlane* plane = MergePlane::instance)
        boughtToken = plane->OnTurretBought.Subscribe(this, [this] {
            // Events that arrive outside a running tutorial must not advance anything.
            if (!running) return;
            if (IsBuyStep())
                OnTurretBought();
            else if (IsMoveStep() || IsMergeStep())
                OnBoardChanged();
        });
    if (MoveAndMergeManager* board = MoveAndMergeManager::instance) {
        movedToken = board->OnTurretMove.Subscribe(this, [this](GameObject* node) {
            if (!running) return;
            if (IsMoveStep())
                OnTurretMoved(node);
            else if (IsMergeStep())
                OnBoardChanged();
        });
        mergedToken = board->OnTurretMerge.Subscribe(this, [this] {
            // In a move step a merge may have used up the turret the hand points at, so the step
            // is planned again instead of finished.
            if (!running) return;
            if (IsMergeStep())
                OnTurretMerge();
            else if (IsMoveStep())
                OnBoardChanged();
        });
        soldToken = board->OnTurretSold.Subscribe(this, [this] {
            // A sale never completes a step; it can only take away a turret that the hand was
            // pointing at.
            if (running && (IsMoveStep() || IsMergeStep())) OnBoardChanged();
        });
    }
}

void TutorialManager::Unsubscribe() {
    if (!subscribed) return;
    subscribed = false;
    // The board objects may already be gone when the scene is torn down, so each one is looked up
    // again before its tokens are given back.
    if (MergePlane* plane = MergePlane::instance) plane->OnTurretBought.Unsubscribe(boughtToken);
    if (MoveAndMergeManager* board = MoveAndMergeManager::instance) {
        board->OnTurretMove.Unsubscribe(movedToken);
        board->OnTurretMerge.Unsubscribe(mergedToken);
        board->OnTurretSold.Unsubscribe(soldToken);
    }
}

// A merge or sale takes effect at the end of the frame: the board is read again on the next one.
void TutorialManager::OnBoardChanged() {
    replanPending = true;
    // A change in frame 100 is handled in frame 101 at the earliest. More changes in the same
    // frame share one replan, and a later change pushes it back again.
    replanFrame = Time::FrameCount();
}

void TutorialManager::Update() {
    if (replanPending && Time::FrameCount() > replanFrame) {
        replanPending = false;
        RefreshActionStep();
        return;
    }
    // Besides the replans, the pair under the merging hand is checked every HAND_CHECK_SECONDS,
    // which catches changes that raised no board event. The check rests while that hand is hidden.
    if (!running || !IsMergingHandShown() || Time::GameTime() < nextHandCheck) return;
    nextHandCheck = Time::GameTime() + HAND_CHECK_SECONDS;
    if (!HandPairStillServes()) RefreshActionStep();
}

// A move needs a standing turret at the start and an empty, unlocked slot at the target. A merge
// needs two standing turrets that can still merge.
bool TutorialManager::HandPairStillServes() const {
    const TurretNode* from = handFrom.Get();
    const TurretNode* to = handTo.Get();
    if (from == nullptr || to == nullptr || !Standing(from)) return false;
    if (IsMoveStep()) return !to->turret && to->IsUnlocked();
    return Standing(to) && MoveAndMergeManager::AreMergable(from->GetNodeTurret(), to->GetNodeTurret());
}

void TutorialManager::RefreshActionStep() {
    if (!running) return;
    if (IsMoveStep()) StartTurretToMapMovingTutorial();
    // This step is a merge step too, so it must be tested before the general case, or it would be
    // paired with a map turret.
    if (currentState == TutorialState::MERGE_MERGE_PLANE_TURRETS)
        StartMergingMergePlaneTurrets();
    else if (IsMergeStep())
        StartMergePlaneAndMapTurrets();
}

void TutorialManager::TopUpGoldToBuyPrice() {
    CurrencyManager* wallet = CurrencyManager::instance;
    const MergePlane* plane = MergePlane::instance;
    if (wallet == nullptr || plane == nullptr || wallet->GetGold() >= plane->buyCost) return;
    Log::Info("tutorial: topping the gold up to the price of a turret, {0}", plane->buyCost);
    // Only the gap is added: with a price of 100 and 30 gold the player gets 70, and with 100 or
    // more this line is not reached.
    wallet->ModifyGold(plane->buyCost - wallet->GetGold());
}

bool TutorialManager::FreeMergeSlotExists() const {
    const MergePlane* plane = MergePlane::instance;
    // Without a board there is nowhere to buy into, so callers skip the purchase just as they do
    // for a full merge area.
    if (plane == nullptr) return false;
    for (const Ref<TurretNode>& ref : plane->mergeNodes)
        if (const TurretNode* node = ref.Get();
            node != nullptr && node->IsUnlocked() && !node->IsRecycleBin() && !node->turret)
            return true;
    return false;
}

GameObject* TutorialManager::BuyButtonObject() const {
    // The object with the expected name wins; the board's own button reference is the fallback.
    if (GameObject* named = GameObject::Find(BUY_BUTTON_NAME)) return named;
    const MergePlane* plane = MergePlane::instance;
    return plane != nullptr && plane->buyTurretButton ? plane->buyTurretButton->GetGameObject() : nullptr;
}

void TutorialManager::PointAtBuyButton() {
    // Hiding the merging hand also pauses the pair check in Update, which has no pair to look at
    // while a purchase is awaited.
    if (Image* hand = tutorialMergingHand.Get()) hand->GetGameObject()->SetActive(false);
    GameObject* button = BuyButtonObject();
    // A missing button costs only the hint: the step still waits for the purchase.
    if (button == nullptr) {
        Log::Warning("tutorial: no buy button named \"{0}\" to point at", BUY_BUTTON_NAME);
        return;
    }
    const RectTransform* rect = button->GetRectTransform();
    const glm::vec3 at =
        rect != nullptr ? glm::vec3(rect->GetCanvasPoint(), 0.0f) : button->GetTransform()->GetPosition();
    ShowHand(tutorialClickingHand.Get(), at);
    handTarget = at;
}

void TutorialManager::ShowHand(Image* hand, glm::vec3 at) {
    // The start point is recorded even when there is no hand to show.
    handStart = at;
    if (hand == nullptr) return;
    GameObject* object = hand->GetGameObject();
    // A looping tween left from an earlier call would carry the hand away from its new place.
    TweenService::Stop(object);
    object->SetActive(true);
    if (RectTransform* rect = object->GetRectTransform())
        rect->SetCanvasPoint({at.x, at.y});
    else
        object->GetTransform()->SetPosition(at);
}

// Only the hands' own tweens: the stage panel and the flying rewards keep theirs.
void TutorialManager::StopHandTweens() {
    // The stored tween is stopped by its handle first, then whatever else runs on the two hand
    // objects.
    if (handTween != 0) TweenService::Stop(handTween);
    handTween = 0;
    if (Image* hand = tutorialClickingHand.Get()) TweenService::Stop(hand->GetGameObject());
    if (Image* hand = tutorialMergingHand.Get()) TweenService::Stop(hand->GetGameObject());
}

// The node must not be null. Without a main camera the world position is returned unchanged.
glm::vec3 TutorialManager::ScreenPointOf(const TurretNode* node) {
    const glm::vec3 world = node->GetTransform()->GetPosition();
    const Camera* camera = Camera::Main();
    return camera != nullptr ? camera->WorldToScreenPoint(world) : world;
}

bool TutorialManager::IsClickingHandShown() const {
    const Image* hand = tutorialClickingHand.Get();
    // Active in the hierarchy, so a hand under a hidden panel does not count as shown.
    return hand != nullptr && hand->GetGameObject()->ActiveInHierarchy();
}

bool TutorialManager::IsMergingHandShown() const {
    const Image* hand = tutorialMergingHand.Get();
    return hand != nullptr && hand->GetGameObject()->ActiveInHierarchy();
}

void TutorialManager::SetShopInteractable(bool interactable) {
    if (Button* button = ShopButton()) button->interactable = interactable;
}

Button* TutorialManager::ShopButton() {
    // The button is searched for until it is found and then kept, while the warning about a
    // missing one is logged a single time.
    if (!shopButton)
        if (GameObject* found = GameObject::Find(SHOP_BUTTON_NAME))
            shopButton = found->GetComponent<Button>();
    if (!shopButton && !shopMissingReported) {
        shopMissingReported = true;
        // A battle without the bottom bar: the tutorial runs, with no shop to hold back.
        Log::Warning("tutorial: no \"{0}\" in the scene to hold back", SHOP_BUTTON_NAME);
    }
    return shopButton.Get();
}

} // namespace game
