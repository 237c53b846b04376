/*
 * Checks how an event treats its listener list when listeners add, remove or re-enter during a
 * dispatch, and when a listener's owner is destroyed. The listeners append to local vectors or
 * counters, so call order and call count are what gets compared.
 */
#include "support/TestWorld.h"

#include "platform/core/Event.h"

#include <gmock/gmock.h>

using namespace platform;
using ::testing::ElementsAre;

namespace {

class Events : public test::TestWorld {};

TEST_F(Events, ListenersRunInSubscriptionOrder) {
    Event<int> e;
    std::vector<std::string> seen;
    e.Subscribe([&](int v) { seen.push_back("a" + std::to_string(v)); });
    e.Subscribe([&](int v) { seen.push_back("b" + std::to_string(v)); });
    e.Invoke(1);
    EXPECT_THAT(seen, ElementsAre("a1", "b1"));
    Event<> empty;
    empty.Invoke(); // no listeners: nothing happens
}

TEST_F(Events, ChangesDuringDispatch) {
    Event<> e;
    std::vector<std::string> seen;
    // Declared before the listeners, which capture them by reference and read the values filled in
    // once Subscribe has returned.
    EventToken b = 0, self = 0;
    e.Subscribe([&] {
        seen.push_back("a");
        e.Unsubscribe(b);                              // removed: not called in this dispatch
        e.Subscribe([&] { seen.push_back("added"); }); // added: first called next time
    });
    b = e.Subscribe([&] { seen.push_back("b"); });
    self = e.Subscribe([&] {
        seen.push_back("self");
        e.Unsubscribe(self); // a listener may remove itself while it runs
    });
    e.Invoke();
    EXPECT_THAT(seen, ElementsAre("a", "self"));
    seen.clear();
    // The first listener subscribes another "added" here as well, but only the one from the
    // previous dispatch runs. Its repeated Unsubscribe of b finds nothing to remove.
    e.Invoke();
    EXPECT_THAT(seen, ElementsAre("a", "added"));
}

TEST_F(Events, NestedDispatch) {
    Event<int> e;
    std::vector<int> seen;
    e.Subscribe([&](int v) {
        seen.push_back(v);
        if (v < 3) e.Invoke(v + 1);
    });
    e.Invoke(1);
    EXPECT_THAT(seen, ElementsAre(1, 2, 3));
}

TEST_F(Events, OwnerBoundListenerIsDroppedWithItsOwner) {
    Event<> e;
    int calls = 0;
    auto* owner = GameObject::Create("Owner");
    e.Subscribe(owner, [&] { ++calls; });
    e.Invoke();
    DestroyImmediate(owner);
    e.Invoke();
    // The count below is read after another Invoke, so the test does not fix when the dead
    // listener leaves the list.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.ListenerCount(), 0u);
}

} // namespace
