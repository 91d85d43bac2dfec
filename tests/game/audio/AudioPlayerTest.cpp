// The sound facade and the audio manager, headless: graded cues, the two switches (also on a
// sound already playing), the music's delayed start and fades, clip choice, the pool growing
// past its prewarmed emitters, and the mixer's volume mapping. The silent device records what
// would have sounded.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/audio/AudioConfigurationSO.h"
#include "game/audio/AudioCueSO.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioPlayer.h"
#include "game/audio/AudioTemplate.h"
#include "game/audio/SoundEmitter.h"
#include "game/audio/SoundEmitterPoolSO.h"
#include "game/progress/ApplicationModel.h"
#include "tests/fixtures/HeadlessGame.h"

namespace {

AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

struct AudioTest : ::testing::Test {
    // The player and the manager sit on the same object, which is why the manager is found through
    // the player. One frame is run before the test body so that the new components have been
    // through a frame when it starts.
    void SetUp() override {
        FreshProgress();
        ASSERT_TRUE(app.Open());
        player = AudioTemplate::Build(app.scene(), app.mixer());
        manager = player->gameObject().GetComponent<AudioManager>();
        app.Frame();
    }
    // The two switches are static and outlive the application, so a test that turns one off must
    // not pass it on to the next.
    void TearDown() override {
        ApplicationModel::SFXOn = 1;
        ApplicationModel::MusicOn = 1;
    }

    /// Names of the cues the manager started since the last call.
    std::vector<std::string> Heard() {
        std::vector<std::string> names;
        for (const auto& p : manager->Played()) names.push_back(p.cue);
        // Emptying the list is what limits the next call to newer cues. A test that needs Played()
        // itself has to read it before calling Heard.
        manager->ClearPlayed();
        return names;
    }
    // Everything the silent device was asked to do since the application opened, in order. The
    // fixture does not clear it, so counts taken from it cover the whole test.
    const std::vector<VoiceRequest>& Device() { return *app.audio().Recorded(); }
    /// The last volume the device was given for `voice` (Play's or a change's).
    float VoiceVolume(VoiceId voice) {
        // Stays -1 when the voice has neither a Play nor a Volume request; otherwise the last
        // matching request wins.
        float v = -1.0f;
        for (const VoiceRequest& r : Device()) {
            if (r.voice != voice) continue;
            if (r.kind == VoiceRequest::Kind::Play) v = r.settings.volume;
            if (r.kind == VoiceRequest::Kind::Volume) v = r.value;
        }
        return v;
    }
    // A Play sets the state and later Mute requests replace it, carrying their flag as a float
    // where 0 means unmuted. A voice with no requests also reads as unmuted, so first make sure
    // that the voice was played.
    bool VoiceMuted(VoiceId voice) {
        bool m = false;
        for (const VoiceRequest& r : Device()) {
            if (r.voice != voice) continue;
            if (r.kind == VoiceRequest::Kind::Play) m = r.settings.mute;
            if (r.kind == VoiceRequest::Kind::Mute) m = r.value != 0.0f;
        }
        return m;
    }
    // Read from the emitter's source at each call, so it names the voice the music has at that
    // moment.
    VoiceId MusicVoice() {
        return player->musicSoundEmitter->gameObject().GetComponent<AudioSource>()->Voice();
    }

    Application app{Headless()};
    // Both pointers refer to components in the scene of app, which owns them; SetUp fills them in.
    AudioPlayer* player = nullptr;
    AudioManager* manager = nullptr;
};

}  // namespace

TEST_F(AudioTest, GradedEffectsPickTheirCueByIntensity) {
    struct Case {
        const char* what;
        float value;
        const char* expected;  // null: nothing plays
    };
    // Strike values from 0 to 1 spread over cues 0 to 4, with 0.5 landing on 2. Cushion values
    // drop their fraction, so 2.9 gives 2, and a value past the last cue, such as 9, stays on it.
    // A ball value of 0 or less plays nothing, whereas a strike of 0 still plays cue 0.
    const Case cases[] = {
        {"strike", 1.0f, "cue_strikes_4"},
        {"strike", 0.5f, "cue_strikes_2"},
        {"strike", 0.0f, "cue_strikes_0"},
        {"cushion", 2.9f, "collision_tables_2"},
        {"cushion", 0.5f, "collision_tables_0"},
        {"cushion", 9.0f, "collision_tables_2"},
        {"ball", 0.0f, nullptr},
        {"ball", -1.0f, nullptr},
        {"ball", 0.5f, "collision_billards_0"},
        {"ball", 1.0f, "collision_billards_1"},
        {"ball", 2.5f, "collision_billards_3"},
        {"pocket", 0.2f, "pocketeds_0"},
        {"pocket", 1.0f, "pocketeds_1"},
        {"pocket", 5.0f, "pocketeds_2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " " + std::to_string(c.value));
        const std::string w = c.what;
        if (w == "strike") player->PlayCueStrike(c.value);
        if (w == "cushion") player->PlayCollisionTable(c.value);
        if (w == "ball") player->PlayCollisionBillard(c.value);
        if (w == "pocket") player->PlayPocketed(c.value);
        // Heard also clears the list, so a cue from one case cannot be taken for the next one's.
        const auto heard = Heard();
        if (c.expected)
            EXPECT_EQ(heard, std::vector<std::string>{c.expected});
        else
            EXPECT_TRUE(heard.empty());
    }
}

TEST_F(AudioTest, EffectsSwitchSilencesEffectsButNotMusicAndTheReverse) {
    // Each switch takes two calls here: ApplicationModel for the setting, and the player to apply
    // it to the sounds.
    ApplicationModel::SetSFXOn(false);
    player->SetSFX(false);
    player->PlayUIButtonClick();
    player->PlayCollisionBillard(1.0f);
    EXPECT_TRUE(Heard().empty());
    player->PlayMusic(0.0f);
    EXPECT_TRUE(player->musicSoundEmitter->IsInUse());

    ApplicationModel::SetSFXOn(true);
    player->SetSFX(true);
    ApplicationModel::SetMusicOn(false);
    player->SetMusic(false);
    // The music emitter is left paused and muted rather than stopped, which is what lets the track
    // go on from the same place later.
    EXPECT_TRUE(player->musicSoundEmitter->IsPause());
    EXPECT_TRUE(VoiceMuted(MusicVoice()));
    player->PlayUIButtonClick();
    EXPECT_EQ(Heard(), std::vector<std::string>{"button_click"});
    // With music off, a delayed start does nothing, even after its delay.
    player->PlayDelayMusic();
    // 180 frames are 3 s, well past the 2 s delay, so a start that was merely late would have
    // shown by now.
    app.RunFrames(180);
    EXPECT_TRUE(player->musicSoundEmitter->IsPause());

    // Music on again plays at once, without the delay, from where it paused.
    ApplicationModel::SetMusicOn(true);
    player->SetMusic(true);
    EXPECT_FALSE(player->musicSoundEmitter->IsPause());
    EXPECT_TRUE(player->musicSoundEmitter->IsInUse());
    EXPECT_FALSE(VoiceMuted(MusicVoice()));
}

TEST_F(AudioTest, TurningEffectsOffReachesASoundAlreadyPlaying) {
    player->PlayGameComplete();  // a two-second fanfare
    ASSERT_EQ(manager->ActiveEmitterCount(), 1);
    const AudioManager::PlayedClip played = manager->Played().back();
    // The voice is found by matching the clip the manager recorded against the device's Play
    // requests. 0 means that none matched, and the assert below then ends the test.
    VoiceId voice = 0;
    for (const VoiceRequest& r : Device())
        if (r.kind == VoiceRequest::Kind::Play && r.clip == played.clip) voice = r.voice;
    ASSERT_NE(voice, 0u);
    EXPECT_FALSE(VoiceMuted(voice));
    player->SetSFX(false);
    EXPECT_TRUE(VoiceMuted(voice));
    player->SetSFX(true);
    EXPECT_FALSE(VoiceMuted(voice));
}

TEST_F(AudioTest, MoreOverlappingSoundsThanEmittersAreAllPlayed) {
    SoundEmitterPoolSO* pool = manager->_pool;
    ASSERT_EQ(pool->AvailableCount(), 9);  // ten prewarmed, one kept for music
    // Fourteen starts against nine free emitters need five new ones. No frame runs between them,
    // so no emitter can finish and be used again.
    for (int i = 0; i < 14; ++i) player->PlayGameComplete();
    EXPECT_EQ(Heard().size(), 14u);
    EXPECT_EQ(manager->ActiveEmitterCount(), 14);
    int playing = 0;
    // Counts every Play request, music included, so the total is right only because this test
    // starts no music.
    for (const VoiceRequest& r : Device()) playing += r.kind == VoiceRequest::Kind::Play;
    EXPECT_EQ(playing, 14);
    // Each emitter comes back when its clip has run; the grown pool keeps them all.
    app.RunFrames(60 * 3);
    EXPECT_EQ(manager->ActiveEmitterCount(), 0);
    EXPECT_EQ(pool->AvailableCount(), 14);
}

TEST_F(AudioTest, EnteringALevelSwitchesTrackThenStartsItLateWithAFadeIn) {
    // The volume checks are fractions of this value, so they do not depend on what the
    // configuration holds.
    const float target = player->musicAudioConfigurationSO->Volume;
    player->PlayMusic(0.0f);
    // Four seconds leave any fade-in behind, so the full volume is expected.
    app.RunFrames(60 * 4);
    ASSERT_TRUE(player->musicSoundEmitter->IsInUse());
    EXPECT_FLOAT_EQ(VoiceVolume(MusicVoice()), target);

    player->ChangeMusic(1);
    EXPECT_FALSE(player->musicSoundEmitter->IsInUse());  // the home track stops at once
    player->PlayDelayMusic();
    app.RunFrames(110);  // 1.83 s
    EXPECT_FALSE(player->musicSoundEmitter->IsInUse());
    // 130 frames since the request are about 2.17 s, so the track is some 10 frames old and still
    // below a quarter of its volume.
    app.RunFrames(20);  // past 2 s: the level track has started, quietly
    ASSERT_TRUE(player->musicSoundEmitter->IsInUse());
    EXPECT_EQ(player->musicSoundEmitter->GetClip()->name, "music_level");
    EXPECT_LT(VoiceVolume(MusicVoice()), 0.25f * target);
    // About 100 frames into the fade, a little past its middle, which the tolerance of a tenth
    // allows for.
    app.RunFrames(90);  // halfway through the fade-in
    EXPECT_NEAR(VoiceVolume(MusicVoice()), 0.5f * target, 0.1f * target);
    app.RunFrames(120);
    EXPECT_FLOAT_EQ(VoiceVolume(MusicVoice()), target);

    // The same track again changes nothing.
    player->ChangeMusic(1);
    EXPECT_TRUE(player->musicSoundEmitter->IsInUse());

    // A win fades it out over three seconds, then stops it.
    player->StopMusic(true);
    // 90 frames are 1.5 s of the three, hence half the volume. The next 100 bring it to about 3.2
    // s, past the end, where the emitter is released.
    app.RunFrames(90);
    EXPECT_NEAR(VoiceVolume(MusicVoice()), 0.5f * target, 0.1f * target);
    EXPECT_TRUE(player->musicSoundEmitter->IsInUse());
    app.RunFrames(100);
    EXPECT_FALSE(player->musicSoundEmitter->IsInUse());
}

TEST(AudioClipsGroupTest, ModesChooseAsTold) {
    auto clip = [](const char* n) {
        auto c = std::make_shared<AudioClip>();
        c->name = n;
        return AudioClipRef(c);
    };
    AudioClipsGroup two;
    two.sequenceMode = SequenceMode::RandomNoImmediateRepeat;
    two.audioClips = {clip("a"), clip("b")};
    // With two clips, a ban on immediate repeats forces them to alternate, so comparing each pick
    // with the one before gives a sure result despite the random mode.
    std::string last = two.GetNextClip()->name;
    for (int i = 0; i < 20; ++i) {
        const std::string next = two.GetNextClip()->name;
        EXPECT_NE(next, last);
        last = next;
    }
    AudioClipsGroup seq;
    seq.sequenceMode = SequenceMode::Sequential;
    seq.audioClips = {clip("a"), clip("b"), clip("c")};
    std::string order;
    // Five picks from three clips go once round and start again, which shows the wrap from c back
    // to a.
    for (int i = 0; i < 5; ++i) order += seq.GetNextClip()->name;
    EXPECT_EQ(order, "abcab");
    AudioClipsGroup one;
    one.audioClips = {clip("only")};
    EXPECT_EQ(one.GetNextClip()->name, "only");
    // An empty group gives a null clip, so a caller has to be ready for one.
    EXPECT_EQ(AudioClipsGroup{}.GetNextClip(), nullptr);
}

TEST_F(AudioTest, GroupVolumesMapToDecibelsAndBack) {
    // The mapping is a straight line in decibels: 0 gives -80 and 0.5 gives -40, as (volume - 1) *
    // 80 does. Reading the volume back reverses it.
    manager->SetGroupVolume("MusicVolume", 0.5f);
    float db = 0.0f;
    ASSERT_TRUE(app.mixer().GetFloat("MusicVolume", db));
    EXPECT_FLOAT_EQ(db, -40.0f);
    EXPECT_FLOAT_EQ(manager->GetGroupVolume("MusicVolume"), 0.5f);
    manager->SetGroupVolume("SFXVolume", 0.0f);
    // Starts at a value that no silent bus would report, so the 0 expected below must come from a
    // recorded request for the effects bus.
    float gain = -1.0f;
    for (const VoiceRequest& r : Device())
        if (r.kind == VoiceRequest::Kind::BusGain && r.bus == AudioBus::SFX) gain = r.value;
    EXPECT_EQ(gain, 0.0f);  // -80 dB is silence
    Log::Capture log;
    // An unknown group reads as 0 and logs an error that names it.
    manager->SetGroupVolume("Nope", 1.0f);
    EXPECT_EQ(manager->GetGroupVolume("Nope"), 0.0f);
    EXPECT_TRUE(log.Contains(Log::Level::Error, "Nope"));
}
