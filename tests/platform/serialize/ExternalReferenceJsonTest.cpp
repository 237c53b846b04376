/*
 * Checks how a list of external references is read from JSON and written back. ReadInto turns each
 * entry into a pointer by asking an ObjectResolver, here a scene with a single object, and Write
 * turns the pointers back into JSON. The two forms differ: content names objects by path, while
 * written entries carry instance ids.
 */
#include "platform/assets/AssetReferences.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/reflect/JsonValue.h"
#include "platform/serialize/ExternalReference.h"

#include <gtest/gtest.h>

#include <vector>

namespace platform {
namespace {

using nlohmann::json;

// Stands for the scene being built: one object, found by its name.
class OneObjectScene : public ObjectResolver {
public:
    GameObject object{"Title"};

    // Compares the whole path with the object's name, then chooses by the wanted type: the object
    // itself for GameObject, otherwise its component of that type. The pointer handed out belongs
    // to this scene, which therefore has to outlive the references read through it.
    Result<Object*> ResolveObject(const std::string& path, const rttr::type& target) override {
        if (path != object.GetName()) return MakeError("no object at path \"" + path + "\"");
        if (target == rttr::type::get<GameObject>()) return static_cast<Object*>(&object);
        if (Component* component = object.GetComponent(target)) return static_cast<Object*>(component);
        return MakeError("object \"" + path + "\" has no " + target.get_name().to_string() + " component");
    }
};

using List = std::vector<ExternalReference>;

TEST(ExternalReferenceJson, ListsInContentNameSceneObjectsAndComponents) {
    OneObjectScene scene;
    // The variant already holds an empty list, which tells ReadInto the type to fill.
    rttr::variant list = List{};
    Status read =
        JsonValue::ReadInto(json::parse(R"([null, "Title", {"object": "Title", "component": "Transform"}])"),
                            list, &scene, "_boundGraphReferences");
    ASSERT_TRUE(read.Ok()) << read.ErrorText();
    const List& entries = list.get_value<List>();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(entries[0].IsEmpty());
    EXPECT_EQ(entries[1].GetObject(), &scene.object);
    EXPECT_EQ(entries[2].GetObject(), scene.object.GetTransform());

    Result<json> written = JsonValue::Write(list);
    ASSERT_TRUE(written.Ok()) << written.ErrorText();
    // The id is assigned at run time, so the expected JSON has to be put together from it rather
    // than spelled out.
    const std::int64_t id = scene.object.GetInstanceId();
    EXPECT_EQ(written.Value(),
              json::parse(R"([null, {"object": )" + std::to_string(id) + R"(}, {"object": )" +
                          std::to_string(id) + R"(, "component": "Transform"}])"));
}

TEST(ExternalReferenceJson, BadEntriesNameTheEntry) {
    OneObjectScene scene;
    struct Case {
        const char* json;
        const char* message;
    } cases[] = {
        {R"(["Missing"])", "no object at path \"Missing\""},
        {R"([{"object": "Title", "component": "NoSuchClass"}])", "is not a component class"},
        {R"([{"object": "Title", "component": "Transform", "extra": 1}])", "expected null, an object path"},
        {R"([{"asset": 3}])", "\"asset\" must be a content path"},
        {R"([{"thing": "x"}])", "expected \"object\", \"asset\" or \"template\""},
        {R"([7])", "expected null, an object path"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        rttr::variant list = List{};
        Status read = JsonValue::ReadInto(json::parse(c.json), list, &scene, "refs");
        ASSERT_FALSE(read.Ok());
        // The bad entry is the first in each list, so the path is the name passed to ReadInto plus
        // index 0.
        EXPECT_EQ(read.GetError().field, "refs[0]");
        EXPECT_NE(read.ErrorText().find(c.message), std::string::npos) << read.ErrorText();
    }
}

} // namespace
} // namespace platform
