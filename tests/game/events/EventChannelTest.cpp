/*
 * Checks the event channels from bare callbacks up to scene components. The first tests work a
 * channel's callback list directly: order, equality, removal during a raise. The later ones put a
 * listener on a GameObject, which joins its channel when enabled and leaves it when disabled or
 * destroyed, so a raised value travels from the channel to the listener and on to the listener's
 * own responses. Listeners hold a plain pointer to their channel, so the tests let the channel
 * outlive the listener.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/events/AudioCueEventChannelSO.h"
#include "game/events/BoolEventListener.h"
#include "game/events/EventChannelAssets.h"
#include "game/events/FloatEventListener.h"
#include "game/events/IntEventListener.h"
#include "game/events/StringEventListener.h"
#include "game/events/Vector3EventListener.h"
#include "game/events/VoidEventListener.h"

namespace {

// Writes to a log it does not own, so several recorders can share one and show their order. Hit
// and Other have the same signature, which lets a test vary the object and the method separately:
// tag "a" gives "a" from Hit and "a!" from Other.
struct Recorder {
    std::vector<std::string>* log;
    std::string tag;
    void Hit() { log->push_back(tag); }
    void Other() { log->push_back(tag + "!"); }
};

TEST(EventChannel, RaisesInSubscriptionOrderAndRemovesTheLastEqualCallback) {
    std::vector<std::string> log;
    Recorder a{&log, "a"}, b{&log, "b"};
    VoidEventChannelSO channel;
    channel.OnEventRaised += {&a, &Recorder::Hit};
    channel.OnEventRaised += {&b, &Recorder::Hit};
    channel.OnEventRaised += {&a, &Recorder::Hit};
    channel.OnEventRaised += {&a, &Recorder::Other};
    channel.RaiseEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a", "a!"}));

    // Same method of the same object: the later of the two copies goes; b and Other stay.
    EXPECT_TRUE(channel.OnEventRaised.Remove({&a, &Recorder::Hit}));
    // Without this the second raise would be added to the first four entries. Had the earlier copy
    // been removed instead, the raise would read b, a, a!.
    log.clear();
    channel.RaiseEvent();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "a!"}));

    // A different object or method is not equal; nothing is removed.
    Recorder c{&log, "c"};
    EXPECT_FALSE(channel.OnEventRaised.Remove({&c, &Recorder::Hit}));
    EXPECT_EQ(channel.OnEventRaised.size(), 3u);
}

TEST(EventChannel, LambdasAreEqualOnlyToTheirOwnCopies) {
    int calls = 0;
    IntEventChannelSO channel;
    IntEventChannelSO::Callback add = [&](int32_t v) { calls += v; };
    // Same body and same captures as `add`, but built separately. Function objects cannot be
    // compared by content, so what counts is which callback a copy came from.
    IntEventChannelSO::Callback lookalike = [&](int32_t v) { calls += v; };
    channel.OnEventRaised += add;
    EXPECT_FALSE(channel.OnEventRaised.Remove(lookalike));
    channel.RaiseEvent(5);
    EXPECT_EQ(calls, 5);
    // Removing through a temporary copy shows that identity travels with copying; the second raise
    // then leaves the sum at 5 instead of 10.
    EXPECT_TRUE(channel.OnEventRaised.Remove(IntEventChannelSO::Callback(add)));
    channel.RaiseEvent(5);
    EXPECT_EQ(calls, 5);
}

TEST(EventChannel, RaisingWithoutSubscribersIsSilent) {
    Log::Capture capture;
    VoidEventChannelSO channel;
    EXPECT_FALSE(channel.OnEventRaised);
    channel.RaiseEvent();
    EXPECT_TRUE(capture.Lines().empty());
}

TEST(EventChannel, ACallbackThatUnsubscribesDuringARaiseDoesNotSkipTheNext) {
    VoidEventChannelSO channel;
    int second = 0;
    // Declared before it is assigned because the lambda names it by reference. The channel's copy
    // is made after the assignment, so it is equal to `once` when the lambda removes it.
    VoidEventChannelSO::Callback once;
    once = [&] { channel.OnEventRaised.Remove(once); };
    channel.OnEventRaised += once;
    channel.OnEventRaised += [&] { ++second; };
    channel.RaiseEvent();
    channel.RaiseEvent();
    // One call from each raise. If the removal shifted the list under the running loop, the first
    // raise would pass over this callback and the count would be 1.
    EXPECT_EQ(second, 2);
    EXPECT_EQ(channel.OnEventRaised.size(), 1u);
}

TEST(EventChannelAssets, TheSameNameAndTypeIsTheSameChannel) {
    auto& coins = EventChannelAssets::Get<VoidEventChannelSO>("test.coins");
    EXPECT_EQ(&coins, &EventChannelAssets::Get<VoidEventChannelSO>("test.coins"));
    EXPECT_EQ(&coins, EventChannelAssets::Find<VoidEventChannelSO>("test.coins"));
    // The type is part of the key, so the void channel is not found here. This has to come before
    // the Get below, which brings an int channel of that name into being.
    EXPECT_EQ(EventChannelAssets::Find<IntEventChannelSO>("test.coins"), nullptr);
    EXPECT_NE(static_cast<void*>(&EventChannelAssets::Get<IntEventChannelSO>("test.coins")),
              static_cast<void*>(&coins));
}

// The order of the members matters: they are destroyed in reverse, so the scene and its listeners
// go first, while the channels they may still have to leave exist.
class EventListenerTest : public ::testing::Test {
protected:
    // Channel assets outlive the scene's listeners, as in the game.
    IntEventChannelSO intChannel;
    BoolEventChannelSO first, second;
    Scene scene{"Listeners"};
};

TEST_F(EventListenerTest, ReceivesOneCallPerRaiseWhileEnabled) {
    VoidEventChannelSO channel;
    GameObject* go = scene.CreateObject("Display");
    // Inactive while the component is set up, so the listener first becomes enabled with its
    // channel already in place.
    go->SetActive(false);
    auto* listener = go->AddComponent<VoidEventListener>();
    listener->_channel = &channel;
    int calls = 0;
    listener->OnEventRaised += [&] { ++calls; };

    channel.RaiseEvent();
    EXPECT_EQ(calls, 0) << "an inactive object is not subscribed";
    go->SetActive(true);
    channel.RaiseEvent();
    listener->SetEnabled(false);
    channel.RaiseEvent();
    listener->SetEnabled(true);
    channel.RaiseEvent();
    // Four raises, two heard: inactive 0, active 1, disabled still 1, enabled again 2. The size of
    // 1 shows that enabling twice left no second subscription behind.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(channel.OnEventRaised.size(), 1u);

    // The channel is a local and dies before the fixture's scene, so the listener must be gone by
    // the end of the test.
    scene.DestroyImmediate(go);
    EXPECT_FALSE(channel.OnEventRaised) << "a destroyed listener leaves its channel";
}

TEST_F(EventListenerTest, WithoutChannelOrResponsesNothingHappens) {
    GameObject* go = scene.CreateObject("Display");
    auto* lonely = go->AddComponent<IntEventListener>();
    // Off and on again, so that both leaving and joining run with no channel set.
    lonely->SetEnabled(false);
    lonely->SetEnabled(true);
    lonely->Respond(3);  // no responses configured

    auto* mute = scene.CreateObject("Mute")->AddComponent<IntEventListener>();
    // Joining happens on enabling, so the listener is switched off while its channel is filled in.
    mute->SetEnabled(false);
    mute->_channel = &intChannel;
    mute->SetEnabled(true);
    intChannel.RaiseEvent(7);  // subscribed, but no responses: must not fail
    EXPECT_EQ(intChannel.OnEventRaised.size(), 1u);
}

TEST_F(EventListenerTest, LeavesTheChannelItJoinedEvenWhenReassigned) {
    auto* listener = scene.CreateObject("Display")->AddComponent<BoolEventListener>();
    listener->SetEnabled(false);
    listener->_channel = &first;
    listener->SetEnabled(true);
    // Changed while subscribed to `first`. A listener that left through the field's present value
    // would look in `second` and leave its callback behind in `first`.
    listener->_channel = &second;
    listener->SetEnabled(false);
    EXPECT_FALSE(first.OnEventRaised);
    EXPECT_FALSE(second.OnEventRaised);
}

// Raises `raised` on a fresh channel and answers what the listener's response received.
template <typename Listener, typename Value>
Value Relay(Scene& scene, Value raised) {
    // Takes the channel type from the listener's own field, so a caller names just the listener: a
    // field of type IntEventChannelSO* gives an IntEventChannelSO.
    std::remove_pointer_t<decltype(Listener::_channel)> channel;
    auto* go = scene.CreateObject("Display");
    go->SetActive(false);
    auto* listener = go->AddComponent<Listener>();
    listener->_channel = &channel;
    // Starts at the type's default, so a value that never arrived comes back as false, 0 or an
    // empty string; the values raised by the callers differ from these.
    Value got{};
    listener->OnEventRaised += [&](const Value& v) { got = v; };
    go->SetActive(true);
    channel.RaiseEvent(raised);
    // The scene outlives this call, while the listener points at `channel` and its response writes
    // to `got`, both locals.
    scene.DestroyImmediate(go);
    return got;
}

TEST_F(EventListenerTest, TypedListenersPassTheValueOn) {
    EXPECT_EQ(Relay<BoolEventListener>(scene, true), true);
    EXPECT_EQ(Relay<IntEventListener>(scene, int32_t{-42}), -42);
    // 0.375 and the vector's components are exact in binary, so plain equality is enough.
    EXPECT_EQ(Relay<FloatEventListener>(scene, 0.375f), 0.375f);
    EXPECT_EQ(Relay<StringEventListener>(scene, std::string("prop_101")), "prop_101");
    EXPECT_EQ(Relay<Vector3EventListener>(scene, glm::vec3(0.25f, -0.5f, 0.f)), glm::vec3(0.25f, -0.5f, 0.f));
}

TEST(AudioCueEventChannel, WarnsOncePerRequestNobodyPicksUp) {
    Log::Capture capture;
    AudioCueEventChannelSO channel;
    channel.RaiseEvent(nullptr, nullptr, {});
    // The same request again: a count of 2 below shows that the first warning does not silence the
    // next.
    channel.RaiseEvent(nullptr, nullptr, {});
    int warnings = 0;
    for (const auto& line : capture.Lines())
        if (line.level == Log::Level::Warning &&
            line.text ==
                "An AudioCue was requested, but nobody picked it up. Check why there is no AudioManager "
                "already "
                "loaded, and make sure it's listening on this AudioCue Event channel.")
            ++warnings;
    EXPECT_EQ(warnings, 2);

    // Forgets the two warnings, so the empty check at the end covers just the raise that has a
    // subscriber.
    capture.Clear();
    glm::vec3 where{};
    auto* cue = reinterpret_cast<AudioCueSO*>(&where);  // only passed through, never read
    AudioCueSO* gotCue = nullptr;
    channel.OnAudioCueRequested += [&](AudioCueSO* c, AudioConfigurationSO*, glm::vec3 p) {
        gotCue = c;
        where = p;
    };
    channel.RaiseEvent(cue, nullptr, {1.f, 0.f, 2.f});
    EXPECT_EQ(gotCue, cue);
    EXPECT_EQ(where, glm::vec3(1.f, 0.f, 2.f));
    EXPECT_TRUE(capture.Lines().empty());
}

}  // namespace
