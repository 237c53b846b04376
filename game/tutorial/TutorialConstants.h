/*
 * Holds the pirate's lines as compile-time strings, which TutorialManager picks by step and wraps
 * to the bubble's width before showing them.
 */
#pragma once
// What the tutorial's pirate says. The colour tags are the label's rich-text markup.

namespace game {

class TutorialConstants {
public:
    // Only static members live here, so creating an object is ruled out.
    TutorialConstants() = delete;

    static constexpr const char* WELCOME_TEXT =
        "Ahoy mate! Some scallywags are trying to take our loot! Help me defend it!";
    static constexpr const char* BUY_FIRST_TOWER_TEXT = "First, you will have to buy a tower!";
    // The wrapping copies a tag without counting it, so only the words between tags use up line
    // width.
    static constexpr const char* AFTER_BUYING_TOWER_TEXT =
        "In order to shoot enemies, your turrets <color=#00FF00> have to be on map</color>.";
    // Adjacent literals join into one string, so the space at the end of each piece is what
    // separates the words.
    static constexpr const char* AFTER_PLACING_FIRST_TURRET =
        "Turrets can attack enemies only if they are placed in map. They <color=#FF0000>CANNOT</color> "
        "attack "
        "from buy area at the bottom!";
    static constexpr const char* BUY_SECOND_TOWER_TEXT =
        "Now buy another tower. I will show you how to upgrade them!";
    static constexpr const char* MERGE_UPGRADE_INFO_TEXT =
        "You can upgrade your towers on the map by merging them together";
    static constexpr const char* MERGE_UPGRADE_INFO_TEXT2 =
        "You can merge only towers of the <color=#00FF00>SAME TYPE</color> and <color=#00FF00>SAME "
        "NUMBER</color>";
    // The 2 matches the two single-purchase steps, BUY_MERGE_PLANE_TURRETS_1 and
    // BUY_MERGE_PLANE_TURRETS_2.
    static constexpr const char* BUY_TOWERS_FOR_MERGE_PLANE_MERGE =
        "Let's buy another <color=#00FF00>2</color> towers";
    static constexpr const char* MERGE_UPGRADE_IN_MERGE_PLANE_TEXT =
        "You can merge towers in the bottom area too!";
    static constexpr const char* LAST_MERGE_FROM_MERGE_PLANE_TO_MAP_TEXT =
        "Now lets do our last tower merge because <color=#FF0000>THEY ARE COMING!</color>";
};

} // namespace game
