// Two controllers running graph assets from content/graphs in a scene, watched and read through the
// automation console: the greeter starts when enabled, reads its object's collider radius through a
// bound variable, writes radius * 2 + 1 to a global variable and sends a global event; the receiver
// hears it and writes that value into its own object's collider through a bound variable.

#include "vyre/controller/VyreController.h"
#include "vyre/model/VyreGraph.h"
#include "vyre/variables/VyreGlobalVariables.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/automation/AutomationConsole.h"
#include "platform/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace Vyre::test {
namespace {

using nlohmann::json;

class ContentGraph : public platform::test::TestWorld {
protected:
    ContentGraph() { platform::AssetDatabase::SetContentRoot(LOOTGUARD_CONTENT_DIR); }
    ~ContentGraph() override { platform::AssetDatabase::Clear(); }

    // An object with a collider and a controller running `asset`, added to the scene.
    VyreController* Spawn(const std::string& name, const std::string& asset, float radius, bool onEnable) {
        auto object = std::make_unique<platform::GameObject>(name);
        object->AddComponent<platform::SphereCollider>()->SetRadius(radius);
        auto* controller = object->AddComponent<VyreController>();
        auto graph = platform::AssetDatabase::LoadDataAsset<VyreGraph>(asset);
        EXPECT_TRUE(graph.Ok()) << graph.ErrorText();
        if (graph.Ok()) controller->SetGraphAsset(graph.Value());
        controller->autoOnEnable = onEnable;
        world.Adopt(std::move(object));
        return controller;
    }
    json Ask(const json& command) { return console.Execute(command.dump()); }

    platform::AutomationConsole console{world};
};

TEST_F(ContentGraph, AnEnabledGraphReachesASecondControllerThatWritesItsBoundVariable) {
    platform::GameObject::Create("Globals")->AddComponent<VyreGlobalVariables>();
    Spawn("Receiver", "graphs/Receiver.json", 1.0f, false);
    const json before = Ask({{"cmd", "debug"}});
    Spawn("Greeter", "graphs/Greeter.json", 2.5f, true);
    Step();

    const std::string receiver =
        "@" + std::to_string(platform::GameObject::Find("Receiver")->GetInstanceId());
    const json value = Ask({{"cmd", "get"}, {"path", receiver + ".SphereCollider.radius"}});
    ASSERT_TRUE(value.value("ok", false)) << value.dump();
    EXPECT_EQ(value["value"], 6.0);
    EXPECT_EQ(log.Count(platform::LogLevel::WARNING), 0u);

    const json graphs = Ask({{"cmd", "graphs"}});
    ASSERT_TRUE(graphs.value("ok", false)) << graphs.dump();
    ASSERT_EQ(graphs["controllers"].size(), 2u);
    EXPECT_EQ(graphs["controllers"][0]["name"], "Receiver");
    EXPECT_EQ(graphs["controllers"][1]["graph"], "Greeter");
    EXPECT_EQ(graphs["controllers"][1]["asset"], "graphs/Greeter.json");

    const json debug = Ask({{"cmd", "debug"}, {"since", before["next"]}});
    ASSERT_TRUE(debug.value("ok", false)) << debug.dump();
    std::vector<std::string> ran;
    for (const json& item : debug["items"])
        ran.push_back(item["controller"].get<std::string>() + ":" + item["nodeId"].get<std::string>());
    EXPECT_EQ(ran, (std::vector<std::string>{"Greeter:Enabled", "Greeter:Double", "Greeter:Tell",
                                             "Receiver:OnGreet", "Receiver:Grow"}));
    ASSERT_EQ(debug["items"].size(), 5u);
    // The event carries the greeter's flow, whose target every copy keeps.
    EXPECT_EQ(debug["items"][3]["target"], "Greeter");

    EXPECT_FALSE(Ask({{"cmd", "debug"}, {"since", -1}}).value("ok", true));
    EXPECT_FALSE(Ask({{"cmd", "graphs"}, {"extra", 1}}).value("ok", true));
}

} // namespace
} // namespace Vyre::test
