/*
 * Sends JSON commands to an AutomationConsole and checks how it reads and watches the events of a
 * component. The fixture puts one Horn into the test world; the tests raise its events directly
 * and then look at the answers, the listener counts and the log. A watch is itself a subscriber,
 * so the listener count shows whether a command took hold.
 */
#include "support/TestWorld.h"

#include "platform/automation/AutomationConsole.h"
#include "platform/core/GameObject.h"
#include "platform/reflect/EventRegistration.h"

#include <gmock/gmock.h>
#include <rttr/registration>

using namespace platform;
using nlohmann::json;
using ::testing::HasSubstr;

namespace {

class Horn : public Component {
public:
    Event<int, std::string, GameObject*> onBlown;
    Event<> onSilenced;
    // A plain property, so that the refusal cases have a member that exists but is no event.
    int volume = 3;
    RTTR_ENABLE(Component)
};

} // namespace

// Paths find the class and its members by these registered strings, so they must match the ones
// used in the tests. The as_raw_ptr policy makes the constructor hand out a plain pointer instead
// of RTTR's default shared pointer.
RTTR_REGISTRATION {
    rttr::registration::class_<Horn>("Horn")
        .constructor<>()(rttr::policy::ctor::as_raw_ptr)
        .property("volume", &Horn::volume);
    RegisterEvent<Horn>("onBlown", &Horn::onBlown);
    RegisterEvent<Horn>("onSilenced", &Horn::onSilenced);
}

namespace {

class EventWatchTest : public test::TestWorld {
protected:
    EventWatchTest() {
        hornObject = GameObject::Create("Horn");
        horn = hornObject->AddComponent<Horn>();
    }

    json Run(const json& command) { return console.Execute(command.dump()); }
    // Keeps just the log lines that begin with "watch ", in log order, so other messages cannot
    // upset the exact comparison.
    std::vector<std::string> WatchLines() const {
        std::vector<std::string> lines;
        for (const LogLine& line : log.Lines())
            if (line.text.rfind("watch ", 0) == 0) lines.push_back(line.text);
        return lines;
    }

    GameObject* hornObject = nullptr;
    Horn* horn = nullptr;
    AutomationConsole console{world};
};

TEST_F(EventWatchTest, AnEventReadsAsItsSubscriberCountAndCannotBeSet) {
    EXPECT_EQ(Run({{"cmd", "get"}, {"path", "Horn.onBlown"}})["value"], 0);
    horn->onBlown.Subscribe([](int, std::string, GameObject*) {});
    horn->onBlown.Subscribe([](int, std::string, GameObject*) {});
    EXPECT_EQ(Run({{"cmd", "get"}, {"path", "Horn.onBlown"}})["value"], 2);

    json answer = Run({{"cmd", "set"}, {"path", "Horn.onBlown"}, {"value", 5}});
    EXPECT_EQ(answer["ok"], false);
    // Still the two lambdas from above: the refused set neither added nor dropped a subscriber.
    EXPECT_EQ(horn->onBlown.ListenerCount(), 2u);
}

TEST_F(EventWatchTest, EveryRaiseOfAWatchedEventIsLoggedWithItsArguments) {
    json answer = Run({{"cmd", "watch"}, {"path", "Horn.onBlown"}});
    ASSERT_EQ(answer["ok"], true) << answer.dump();
    // Nothing else has subscribed, so the 1 is the watch's own subscription.
    EXPECT_EQ(answer["subscribers"], 1);
    const std::string byId = "@" + std::to_string(hornObject->GetInstanceId()) + ".Horn.onSilenced";
    ASSERT_EQ(Run({{"cmd", "watch"}, {"path", byId}})["ok"], true);

    horn->onBlown.Invoke(7, "long", hornObject);
    horn->onBlown.Invoke(-1, "", nullptr);
    horn->onSilenced.Invoke();

    const std::string id = std::to_string(hornObject->GetInstanceId());
    // Each line repeats the path as the watch command spelled it, by class or by id. Arguments
    // form a JSON array in which an object appears as its instance id and a null pointer as null;
    // an event without arguments gives [].
    EXPECT_THAT(WatchLines(),
                ::testing::ElementsAre("watch Horn.onBlown: [7,\"long\"," + id + "]",
                                       "watch Horn.onBlown: [-1,\"\",null]", "watch " + byId + ": []"));
}

TEST_F(EventWatchTest, APathThatNamesNoEventIsRefusedAndNamesTheEvents) {
    struct Case {
        json path;
        const char* error;
    };
    const Case cases[] = {
        {"Horn.volume", "Horn.volume is no event (events: onBlown, onSilenced)"},
        {"Horn.nope", "Horn.nope is no event (events: onBlown, onSilenced)"},
        {"Horn", "name one event of Horn (events: onBlown, onSilenced)"},
        {"Horn.onBlown.Count", "name one event of Horn"},
        {"Nowhere.onBlown", "\"Nowhere\" is no component class"},
        {"@999999.Horn.onBlown", "no object with id 999999"},
        {5, "\"path\""},
    };
    for (const Case& c : cases) {
        json answer = Run({{"cmd", "watch"}, {"path", c.path}});
        EXPECT_EQ(answer["ok"], false) << c.path;
        EXPECT_THAT(answer.value("error", ""), HasSubstr(c.error)) << c.path;
    }
    // The refusals, including the one for "Horn.onBlown.Count", must leave no subscription behind.
    EXPECT_EQ(horn->onBlown.ListenerCount(), 0u);
}

} // namespace
