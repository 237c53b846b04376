// The tutorial manager, its two enumerations and its texts.
#include "game/board/TurretNode.h"
#include "game/tutorial/TutorialConstants.h"
#include "game/tutorial/TutorialManager.h"
#include "platform/assets/AssetReferences.h"
#include "platform/core/Transform.h"

#include <rttr/registration>

namespace {
// Turns a text constant into a getter function that takes no arguments, which is the form
// property_readonly accepts below. The template argument is the address of the constant, not the
// text, because a string literal cannot be a template argument while the address of a static
// member can. Each constant therefore gets its own function:
// TextOf<&TutorialConstants::WELCOME_TEXT> reads that one pointer and returns its characters as a
// new std::string. The constant must be a static `const char* const` and must not be null, since
// std::string is built straight from it.
template <const char* const* Text> std::string TextOf() {
    return *Text;
}
} // namespace

// RTTR runs this block during static initialisation, before main, so nothing here may rely on a
// scene or a live manager. The strings are the lookup keys: renaming one breaks whoever asks for
// it by name, even though the C++ still compiles. A step added to TutorialState needs its value
// here too, or RTTR cannot convert between its name and number. `instance` is registered by
// address, so a read gives the pointer held at that moment, null included. Writing `currentState`
// by name sets the bare field and runs none of the step methods. as_raw_ptr hands the creator a
// plain pointer that it must manage.
RTTR_REGISTRATION {
    using namespace rttr;
    using game::TutorialBubblePosition;
    using game::TutorialConstants;
    using game::TutorialManager;
    using game::TutorialState;
    using S = TutorialState;

    registration::enumeration<TutorialState>("TutorialState")(
        value("WELCOME_TEXT", S::WELCOME_TEXT), value("BUY_FIRST_TURRET_TEXT", S::BUY_FIRST_TURRET_TEXT),
        value("BUY_FIRST_TURRET", S::BUY_FIRST_TURRET),
        value("AFTER_BUYING_TURRET_TEXT", S::AFTER_BUYING_TURRET_TEXT),
        value("MOVE_TURRET_TO_MAP", S::MOVE_TURRET_TO_MAP),
        value("AFTER_PLACING_TURRET_ON_MAP", S::AFTER_PLACING_TURRET_ON_MAP),
        value("PRE_BUY_SECOND_TURRET_INFO", S::PRE_BUY_SECOND_TURRET_INFO),
        value("BUY_SECOND_TURRET", S::BUY_SECOND_TURRET), value("MERGE_UPGRADE_INFO", S::MERGE_UPGRADE_INFO),
        value("MERGE_UPGRADE_INFO2", S::MERGE_UPGRADE_INFO2),
        value("MERGE_FIRST_TURRETS", S::MERGE_FIRST_TURRETS),
        value("BUY_MERGE_PLANE_TURRETS_INFO", S::BUY_MERGE_PLANE_TURRETS_INFO),
        value("BUY_MERGE_PLANE_TURRETS_1", S::BUY_MERGE_PLANE_TURRETS_1),
        value("BUY_MERGE_PLANE_TURRETS_2", S::BUY_MERGE_PLANE_TURRETS_2),
        value("MERGE_UPGRADE_IN_MERGE_PLANE_INFO", S::MERGE_UPGRADE_IN_MERGE_PLANE_INFO),
        value("MERGE_MERGE_PLANE_TURRETS", S::MERGE_MERGE_PLANE_TURRETS),
        value("MERGE_PLANE_TO_MAP_INFO", S::MERGE_PLANE_TO_MAP_INFO),
        value("MERGE_PLANE_TO_MAP_TURRETS", S::MERGE_PLANE_TO_MAP_TURRETS),
        value("TUTORIAL_FINISHED", S::TUTORIAL_FINISHED));
    registration::enumeration<TutorialBubblePosition>("TutorialBubblePosition")(
        value("TOP", TutorialBubblePosition::TOP), value("MIDDLE", TutorialBubblePosition::MIDDLE),
        value("BOTTOM", TutorialBubblePosition::BOTTOM));

    registration::class_<TutorialConstants>("TutorialConstants")
        .property_readonly("WELCOME_TEXT", &TextOf<&TutorialConstants::WELCOME_TEXT>)
        .property_readonly("BUY_FIRST_TOWER_TEXT", &TextOf<&TutorialConstants::BUY_FIRST_TOWER_TEXT>)
        .property_readonly("AFTER_BUYING_TOWER_TEXT", &TextOf<&TutorialConstants::AFTER_BUYING_TOWER_TEXT>)
        .property_readonly("AFTER_PLACING_FIRST_TURRET",
                           &TextOf<&TutorialConstants::AFTER_PLACING_FIRST_TURRET>)
        .property_readonly("BUY_SECOND_TOWER_TEXT", &TextOf<&TutorialConstants::BUY_SECOND_TOWER_TEXT>)
        .property_readonly("MERGE_UPGRADE_INFO_TEXT", &TextOf<&TutorialConstants::MERGE_UPGRADE_INFO_TEXT>)
        .property_readonly("MERGE_UPGRADE_INFO_TEXT2", &TextOf<&TutorialConstants::MERGE_UPGRADE_INFO_TEXT2>)
        .property_readonly("BUY_TOWERS_FOR_MERGE_PLANE_MERGE",
                           &TextOf<&TutorialConstants::BUY_TOWERS_FOR_MERGE_PLANE_MERGE>)
        .property_readonly("MERGE_UPGRADE_IN_MERGE_PLANE_TEXT",
                           &TextOf<&TutorialConstants::MERGE_UPGRADE_IN_MERGE_PLANE_TEXT>)
        .property_readonly("LAST_MERGE_FROM_MERGE_PLANE_TO_MAP_TEXT",
                           &TextOf<&TutorialConstants::LAST_MERGE_FROM_MERGE_PLANE_TO_MAP_TEXT>);

    registration::class_<TutorialManager>("TutorialManager")
        .constructor<>()(policy::ctor::as_raw_ptr)
        .property_readonly("instance", &TutorialManager::instance)
        .property("tutorialClickingHand", &TutorialManager::tutorialClickingHand)
        .property("tutorialMergingHand", &TutorialManager::tutorialMergingHand)
        .property("textPanel", &TutorialManager::textPanel)
        .property("textBubble", &TutorialManager::textBubble)
        .property("textBubbleText", &TutorialManager::textBubbleText)
        .property("textBubblePositions", &TutorialManager::textBubblePositions)
        .property("shopButton", &TutorialManager::shopButton)
        .property("turretsNeededForTutorialStep", &TutorialManager::turretsNeededForTutorialStep)
        .property("currentState", &TutorialManager::currentState)
        .property("tutorialPanel", &TutorialManager::tutorialPanel)
        .property("bubbleLineLength", &TutorialManager::bubbleLineLength)
        // An action reads as whether a text waits for the continue control.
        .property_readonly("ContinueAfterTextAction", &TutorialManager::HasTextWaiting)
        .method("StartTutorial", &TutorialManager::StartTutorial)
        .method("TutorialFinished", &TutorialManager::TutorialFinished)
        .method("GetTutorialState", &TutorialManager::GetTutorialState)
        .method("SetupCurrentTutorialState", &TutorialManager::SetupCurrentTutorialState)
        .method("SetTutorialForState", &TutorialManager::SetTutorialForState)
        .method("SetNextTutorialStep", &TutorialManager::SetNextTutorialStep)
        // Reached by name, a text continues like the tutorial's own: on to the next step.
        .method("ShowTutorialText", &TutorialManager::ShowTextThenNextStep)
        .method("ContinueAfterText", &TutorialManager::ContinueAfterText)
        .method("GetBubblePositionAnchor", &TutorialManager::GetBubblePositionAnchor)
        .method("RunBuyTurretsTutorial", &TutorialManager::RunBuyTurretsTutorial)
        .method("OnTurretBought", &TutorialManager::OnTurretBought)
        .method("StartTurretToMapMovingTutorial", &TutorialManager::StartTurretToMapMovingTutorial)
        .method("StartMovingTutorial", &TutorialManager::StartMovingTutorial)
        .method("OnTurretMoved", &TutorialManager::OnTurretMoved)
        .method("StartMergePlaneAndMapTurrets", &TutorialManager::StartMergePlaneAndMapTurrets)
        .method("StartMergingMergePlaneTurrets", &TutorialManager::StartMergingMergePlaneTurrets)
        .method("StartMergingTutorial", &TutorialManager::StartMergingTutorial)
        .method("OnTurretMerge", &TutorialManager::OnTurretMerge)
        .method("HideTutorial", &TutorialManager::HideTutorial)
        .method("HideTutorialPanel", &TutorialManager::HideTutorialPanel)
        .method("IsRunning", &TutorialManager::IsRunning);
    platform::RegisterObjectReferences<TutorialManager>();
}
