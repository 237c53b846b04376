// Every field and operation of the animation nodes and the clip classes is reachable by its name
// through reflection: graphs in content and the automation console find them that way. The table
// is written from the classes' own description, not read back from the registrations.

#include "vyre/model/NodeMetadata.h"

#include <gtest/gtest.h>
#include <rttr/type>
#include <vector>

namespace {

// One row of the table: a class name as registered, the names to look up as properties and the
// names to look up as methods.
struct Names {
    const char* name;
    std::vector<const char*> fields;
    std::vector<const char*> operations;
};

// Lookups go by string, so renaming a member or dropping its registration still compiles and shows
// up only here. A new field or operation has to be added to the table by hand to be covered.
TEST(AnimationReflection, EveryNamedFieldAndOperationIsRegistered) {
    // Settings shared by the animation node models. They are kept out of the rows below and
    // checked in addition to each model's own fields.
    const std::vector<const char*> base = {"time", "delay", "easeType", "killActive", "id", "comment"};
    // Some rows list both a stored member and its accessor, such as "_duration" and "Duration";
    // both must be found as properties, although the accessor is called as a function in C++.
    const std::vector<Names> classes = {
        {"AnimateAnchoredPositionNodeModel",
         {"useFrom", "fromPosition", "isFromRelative", "toPosition", "isToRelative"},
         {}},
        {"AnimateSizeDeltaNodeModel",
         {"useFrom", "fromSizeDelta", "isFromRelative", "toSizeDelta", "isToRelative"},
         {}},
        {"AnimateRotationNodeModel",
         {"useFrom", "fromRotation", "isFromRelative", "toRotation", "isToRelative"},
         {}},
        {"AnimateScaleNodeModel", {"useFrom", "fromScale", "isFromRelative", "toScale", "isToRelative"}, {}},
        {"AnimateColorNodeModel", {"targetType", "toAlpha", "isToRelative", "toColor"}, {}},
        {"AnimateTextNodeModel", {"characterDelay"}, {}},
        {"AnimateToRectNodeModel", {"toTarget", "useToPosition", "useToRotation", "useToScale"}, {}},
        {"AnimateWithPresetNodeModel", {"preset"}, {}},
        {"AnimateWithClipNodeModel",
         {"useAnimationTime", "isReverse", "isRelative", "useVyreAnimation", "source", "clip"},
         {}},
        {"StopAnimationsNodeModel", {"allAnimations"}, {}},
        {"ShakePreset", {"shakeCount", "shakeStrength", "fade"}, {"Execute"}},
        {"VyreAnimation",
         {"_duration", "_animationCurves", "Duration", "AnimationCurves"},
         {"SerializeToBytes", "DeserializeFromBytes"}},
        {"AnimationStartsCache",
         {"_cachedCurveStarts", "_cachedTargetStarts"},
         {"SetCurveStartCache", "GetCurveStartCache", "SetTargetStartCache", "GetTargetStartCache",
          "HasTargetStartCache"}},
        {"AnimationSampler", {}, {"CacheStarts", "ApplyFromCurves"}},
        {"ExtractedClip", {"length", "_animationCurves", "AnimationCurves"}, {}},
        {"ExtractedClipCache", {"_clips"}, {"GetExtractedClip"}},
        {"VyreTween",
         {"target", "delay", "from", "to", "duration", "current", "running", "easeType"},
         {"EaseValue", "CleanAll", "SetDelay", "SetEase", "Start", "Kill", "Update", "GetTweenTarget"}},
        {"VyreGraph", {}, {"Stop", "GetExtractedClipCache"}},
    };
    for (const Names& c : classes) {
        SCOPED_TRACE(c.name);
        const rttr::type type = rttr::type::get_by_name(c.name);
        // An unknown class ends the whole test, as there is nothing to look members up on. Members
        // use EXPECT instead, so one run reports each missing name of a class.
        ASSERT_TRUE(type.is_valid());
        for (const char* field : c.fields)
            EXPECT_TRUE(type.get_property(field).is_valid()) << field;
        // The suffix selects the models: "AnimateColorNodeModel" gets the shared fields too,
        // "VyreTween" does not. StopAnimationsNodeModel has the suffix but is excluded, so only
        // its "allAnimations" is checked.
        const bool animationModel = std::string_view(c.name).ends_with("NodeModel") &&
                                    std::string_view(c.name) != "StopAnimationsNodeModel";
        // Both branches must yield a vector, so the other classes loop over an empty one. The
        // temporary lives until the loop ends.
        for (const char* field : animationModel ? base : std::vector<const char*>{})
            EXPECT_TRUE(type.get_property(field).is_valid()) << field;
        for (const char* operation : c.operations)
            EXPECT_TRUE(type.get_method(operation).is_valid()) << operation;
    }
    // The node classes are registered separately from their models, so they need their own pass.
    for (const char* node : {"AnimateAnchoredPositionNode", "AnimateSizeDeltaNode", "AnimateRotationNode",
                             "AnimateScaleNode", "AnimateColorNode", "AnimateTextNode", "AnimateToRectNode",
                             "AnimateWithPresetNode", "AnimateWithClipNode", "StopAnimationsNode"}) {
        SCOPED_TRACE(node);
        const rttr::type type = rttr::type::get_by_name(node);
        ASSERT_TRUE(type.is_valid());
        const Vyre::NodeMetadata& metadata = Vyre::NodeMetadata::Of(type);
        EXPECT_EQ(metadata.category, Vyre::NodeCategoryType::ANIMATION);
        // One input and one output, both at index 0, is also what the fixture's Add relies on when
        // it wires a node between the input and "Done".
        EXPECT_EQ(metadata.inputCount, 1);
        EXPECT_EQ(metadata.outputCount, 1);
        // The comparison works both ways: AnimateTextNode must be marked experimental and the
        // other nine must not be.
        EXPECT_EQ(metadata.experimental, std::string_view(node) == "AnimateTextNode");
        EXPECT_TRUE(type.get_method("ExecuteOnTarget").is_valid());
    }
    const rttr::type alpha = rttr::type::get_by_name("AlphaTargetType");
    // This has to hold before get_enumeration is used below, hence ASSERT.
    ASSERT_TRUE(alpha.is_enumeration());
    // name_to_value gives an invalid variant for a name it does not know, so a renamed enumerator
    // fails here with its name printed.
    for (const char* value : {"CANVASGROUP", "IMAGE", "TEXTLABEL", "MESHRENDERER"})
        EXPECT_TRUE(alpha.get_enumeration().name_to_value(value).is_valid()) << value;
}

} // namespace
