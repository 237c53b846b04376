/*
 * Tests popup windows made from JSON templates and a message bus that calls listeners by message
 * name. The popup tests write their templates to a scratch directory, spawn the service from one
 * of them, then request, fill, show and close popups while stepping frames of fixed length.
 * Closing takes effect in the service's lists at once, whereas the object itself lives until the
 * frame ends, so many checks sit on one side or the other of a Step. The bus tests need no frames,
 * since sending calls the listeners directly.
 */
#include "support/ScratchContent.h"
#include "support/TestWorld.h"

#include "platform/assets/AssetDatabase.h"
#include "platform/services/MessageBus.h"
#include "platform/services/Popup.h"
#include "platform/services/PopupService.h"

#include <filesystem>
#include <fstream>
#include <gmock/gmock.h>
#include <unistd.h>

using namespace platform;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A quarter of a second is exact in binary, so six steps add up to exactly 1.5 s, the toast's
// closing time, and a test can check the frame just before it.
constexpr float DT = 0.25f;

class PopupServiceTest : public test::TestWorld {
protected:
    // The templates must be on disk before SpawnService loads the service that lists them. They
    // differ in what the tests need: the reward window is not queued and has no timer, the toast
    // closes itself after 1.5 s and takes its turn in the queue, and the plain one has no Popup
    // component at its root.
    PopupServiceTest() {
        Write("popups/reward.json", R"({
            "name": "RewardPopup", "rect": true,
            "components": [{"type": "Popup", "labels": ["Window/Title", "Window/Amount"], "images": ["Window/Icon"],
                            "queued": false}],
            "children": [{"name": "Window", "rect": true, "children": [
                {"name": "Title", "rect": true, "components": [{"type": "Text", "fontSize": 48}]},
                {"name": "Amount", "rect": true, "components": [{"type": "Text"}]},
                {"name": "Icon", "rect": true, "components": [{"type": "Image", "preserveAspect": true}]}]}]})");
        Write("popups/toast.json", R"({
            "name": "Toast", "rect": true,
            "components": [{"type": "Popup", "labels": ["Message"], "autoCloseSeconds": 1.5}],
            "children": [{"name": "Message", "rect": true, "components": [{"type": "Text"}]}]})");
        Write("popups/plain.json", R"({"name": "Plain", "rect": true})");
        Write("services/popups.json", R"({
            "name": "PopupLayer", "rect": true,
            "components": [{"type": "PopupService", "popupParent": "Open",
                            "popupTemplates": ["popups/reward.json", "popups/toast.json", "popups/plain.json"]}],
            "children": [{"name": "Open", "rect": true}]})");
    }
    void Write(const std::string& rel, const std::string& text) { scratch.Write(rel, text); }
    // A failed load is reported with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The caller then gets null.
    PopupService* SpawnService() {
        auto tmpl = AssetDatabase::LoadTemplate("services/popups.json");
        EXPECT_TRUE(tmpl.Ok()) << tmpl.ErrorText();
        return tmpl.Ok() ? Instantiate(tmpl.Value())->GetComponent<PopupService>() : nullptr;
    }
    // The index follows the "labels" list in the template, so for the reward window 0 is
    // Window/Title and 1 is Window/Amount.
    static std::string LabelText(Popup* popup, std::size_t i) { return popup->labels[i]->text; }

    // Being a member, it is constructed before the constructor's body runs, which is what lets
    // that body write files.
    test::ScratchContent scratch{"popups"};
};

TEST_F(PopupServiceTest, EachRequestIsANewHiddenInstanceFilledBeforeItShows) {
    PopupService* service = SpawnService();
    ASSERT_EQ(PopupService::instance, service);
    GameObject* open = service->GetGameObject()->FindChild("Open");

    // A popup is asked for by the "name" of its template's root object, not by the file name:
    // RewardPopup comes from popups/reward.json.
    Popup* first = service->GetPopup("RewardPopup");
    Popup* second = service->GetPopup("RewardPopup");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    for (Popup* p : {first, second}) {
        EXPECT_EQ(p->GetGameObject()->GetParent(), open);
        EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(p->IsShown());
    }
    EXPECT_THAT(service->OpenPopups(), IsEmpty());

    first->SetLabel(0, "Chest opened");
    first->SetLabel(1, "+250");
    first->SetImage(0, "sprites/chest.png");
    EXPECT_EQ(LabelText(first, 0), "Chest opened");
    EXPECT_EQ(first->GetGameObject()->FindChild("Window/Amount")->GetComponent<Text>()->text, "+250");
    EXPECT_EQ(first->images[0]->sprite, "sprites/chest.png");
    EXPECT_EQ(LabelText(second, 1), ""); // instances share nothing

    int shown = 0;
    first->onShown.Subscribe([&] { ++shown; });
    // The two are shown in the reverse of their creation order, so that the drawing order and the
    // order of OpenPopups come out different and neither can pass for the other. The repeated Show
    // must not raise onShown a second time.
    second->Show();
    first->Show();
    first->Show();
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(first->IsShown());
    EXPECT_EQ(open->Children().back().get(), first->GetGameObject()); // the latest shown draws on top
    EXPECT_THAT(service->OpenPopups(), ElementsAre(first, second));   // creation order
}

TEST_F(PopupServiceTest, PopupsCloseByHandAndByTimer) {
    PopupService* service = SpawnService();
    Popup* reward = service->GetPopup("RewardPopup");
    Popup* toast = service->GetPopup("Toast");
    // The objects are held by Ref because they will be destroyed during the test. A Ref then reads
    // as empty, while the plain Popup pointers would dangle.
    Ref<GameObject> rewardObject = reward->GetGameObject();
    Ref<GameObject> toastObject = toast->GetGameObject();
    int closed = 0;
    reward->onClosed.Subscribe([&] { ++closed; });
    toast->onClosed.Subscribe([&] { ++closed; });
    reward->Show();
    toast->Show();

    reward->Close();
    // No frame has passed, so the object still exists and a second Close is a valid call that must
    // not raise onClosed again.
    reward->Close();
    EXPECT_EQ(closed, 1);
    EXPECT_THAT(service->OpenPopups(), ElementsAre(toast)); // at once, though destroyed at the frame's end
    EXPECT_FALSE(rewardObject.IsEmpty());
    Step(1, DT);
    EXPECT_TRUE(rewardObject.IsEmpty());

    // The toast has already run for the 0.25 s step above, so four more make 1.25 s and the fifth
    // reaches its limit. In that same step it closes and its object is destroyed.
    Step(4, DT); // 1.25 s since Show
    EXPECT_TRUE(toast->IsShown());
    Step(1, DT); // 1.5 s
    EXPECT_TRUE(toastObject.IsEmpty());
    EXPECT_EQ(closed, 2);
    EXPECT_THAT(service->OpenPopups(), IsEmpty());
}

// Notices raised together (a stage won, a slot unlocked) open one after the other, in the order
// they were shown, each for its full time; a window marked not queued opens over them at once.
TEST_F(PopupServiceTest, QueuedPopupsOpenOneAtATimeInOrder) {
    PopupService* service = SpawnService();
    Popup* first = service->GetPopup("Toast");
    Popup* second = service->GetPopup("Toast");
    Popup* dropped = service->GetPopup("Toast");
    Popup* third = service->GetPopup("Toast");
    Ref<GameObject> firstObject = first->GetGameObject();
    int secondShown = 0;
    second->onShown.Subscribe([&] { ++secondShown; });
    first->Show();
    second->GetGameObject()->SetActive(true); // as callers do before Show: it must stay hidden
    second->Show();
    // A second Show while waiting must not queue the popup twice, as the list of three below
    // confirms.
    second->Show();
    dropped->Show();
    third->Show();
    EXPECT_THAT(service->OpenPopups(), ElementsAre(first));
    EXPECT_THAT(service->WaitingPopups(), ElementsAre(second, dropped, third));
    EXPECT_TRUE(second->IsWaiting());
    EXPECT_FALSE(second->GetGameObject()->ActiveSelf());
    EXPECT_EQ(secondShown, 0);
    dropped->Close(); // closed before its turn: skipped

    Popup* reward = service->GetPopup("RewardPopup");
    reward->Show();
    EXPECT_TRUE(reward->IsShown());

    Step(6, DT); // 1.5 s: the first toast's time is up
    EXPECT_TRUE(firstObject.IsEmpty());
    // The first toast closes and the second opens within one Step call. The reward window comes
    // after it in the list because it was created later, although it was shown earlier.
    EXPECT_THAT(service->OpenPopups(), ElementsAre(second, reward));
    EXPECT_EQ(secondShown, 1);
    // Five steps are 1.25 s and the sixth completes 1.5 s. Had the second toast's time run from
    // its call to Show, it would have ended together with the first. The third follows directly,
    // since the closed one has left the queue.
    Step(5, DT); // its own 1.5 s count from when it opened
    EXPECT_TRUE(second->IsShown());
    Step(1, DT);
    EXPECT_THAT(service->OpenPopups(), ElementsAre(third, reward));
    EXPECT_THAT(service->WaitingPopups(), IsEmpty());

    // One that goes away without closing (its object destroyed) does not hold up the queue.
    Popup* fourth = service->GetPopup("Toast");
    fourth->Show();
    EXPECT_TRUE(fourth->IsWaiting());
    // No Step follows, so the queue has to move on during the destruction itself and not on the
    // next frame.
    DestroyImmediate(third->GetGameObject());
    EXPECT_TRUE(fourth->IsShown());
}

TEST_F(PopupServiceTest, MistakesAreReported) {
    PopupService* service = SpawnService();
    EXPECT_EQ(service->GetPopup("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR, "popup \"Nope\" is not one of the popup service's templates"));
    EXPECT_EQ(service->GetPopup("Plain"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::ERROR,
                             "popup \"Plain\": the root of popups/plain.json has no Popup component"));

    Popup* reward = service->GetPopup("RewardPopup");
    // Both indexes are one past the end: the labels are 0 and 1, and the only image is 0. The call
    // is logged and dropped, and label 1 staying empty shows that the text was not put in the last
    // valid slot instead.
    reward->SetLabel(2, "lost");
    reward->SetImage(1, "sprites/lost.png");
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "popup RewardPopup has no label 2 (it has 2)"));
    EXPECT_TRUE(log.Contains(LogLevel::WARNING, "popup RewardPopup has no image 1 (it has 1)"));
    EXPECT_EQ(LabelText(reward, 1), "");
}

TEST_F(PopupServiceTest, TheFirstServiceStaysTheInstance) {
    PopupService* first = SpawnService();
    PopupService* second = SpawnService();
    EXPECT_EQ(PopupService::instance, first);
    EXPECT_TRUE(log.ContainsSubstring(LogLevel::WARNING, "a second PopupService on /PopupLayer is ignored"));
    // The ignored service must not clear the static pointer when it goes, as it never held it.
    // Only destroying the first one resets it to null.
    DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(PopupService::instance, first);
    DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(PopupService::instance, nullptr);
}

// The bus is static and shared by all tests in the process, so it is emptied on both sides of each
// one. The listeners capture a test's local variables by reference, and one left behind would
// write to memory that is gone.
class MessageBusTest : public test::TestWorld {
protected:
    MessageBusTest() { MessageBus::Clear(); }
    ~MessageBusTest() override { MessageBus::Clear(); }
};

TEST_F(MessageBusTest, ListenersRunInSubscriptionOrderUntilUnsubscribed) {
    std::vector<std::string> heard;
    MessageBus::Subscribe("WaveCleared", [&] { heard.push_back("a"); });
    EventToken b = MessageBus::Subscribe("WaveCleared", [&] { heard.push_back("b"); });
    MessageBus::Subscribe("ChestOpened", [&] { heard.push_back("chest"); });
    MessageBus::Subscribe("WaveCleared", [&] { heard.push_back("c"); });
    MessageBus::Send("WaveCleared");
    EXPECT_THAT(heard, ElementsAre("a", "b", "c"));

    heard.clear();
    MessageBus::Unsubscribe("WaveCleared", b);
    // Unsubscribing needs both the name and the token. The ChestOpened listener is still heard
    // below, and sending a message without listeners does nothing.
    MessageBus::Unsubscribe("ChestOpened", b); // a token of another message removes nothing there
    MessageBus::Send("WaveCleared");
    MessageBus::Send("NobodyListens");
    MessageBus::Send("ChestOpened");
    EXPECT_THAT(heard, ElementsAre("a", "c", "chest"));
}

TEST_F(MessageBusTest, OwnedListenersGoWithTheirOwner) {
    int heard = 0;
    GameObject* owner = GameObject::Create("Listener");
    MessageBus::Subscribe("LevelWon", owner, [&] { ++heard; });
    MessageBus::Send("LevelWon");
    DestroyImmediate(owner);
    MessageBus::Send("LevelWon");
    EXPECT_EQ(heard, 1);
    // The count shows that the listener was removed along with its owner and not merely skipped
    // when the message was sent.
    EXPECT_EQ(MessageBus::ListenerCount("LevelWon"), 0u);
}

} // namespace
