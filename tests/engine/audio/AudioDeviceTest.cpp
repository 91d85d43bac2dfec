// Without a sound device the application warns once and goes on silently; the silent device keeps
// voices on the frame clock and records every request.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "engine/app/Application.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

TEST(AudioDeviceTest, NoSoundDeviceMeansAWarningAndSilence) {
    // A driver list that names no back end: OpenAL Soft finds no output, as on a machine with no
    // sound card.
    ::setenv("ALSOFT_DRIVERS", "none-here", 1);
    Log::Capture log;
    AppConfig config;
    config.headless = true;
    config.sound = SoundOutput::Device;
    Application app(config);
    ASSERT_TRUE(app.Open());
    EXPECT_TRUE(app.audio().IsSilent());
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "without sound"));
    app.RunFrames(10);
}

TEST(AudioDeviceTest, SilentVoicesEndAfterTheirClipAndRecordTheirRequests) {
    AppConfig config;
    config.headless = true;
    Application app(config);
    ASSERT_TRUE(app.Open());
    auto clip = std::make_shared<AudioClip>();
    clip->name = "half_second";
    clip->sampleRate = 1000;
    clip->samples.assign(500, 0.1f);
    AudioSource* source = app.scene().CreateObject("Source")->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->clip = clip;
    source->SetVolume(0.4f);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    app.RunFrames(20);
    source->Pause();
    app.RunFrames(60);  // paused time does not count
    EXPECT_TRUE(source->isPlaying());
    source->UnPause();
    source->SetMute(true);
    app.RunFrames(15);
    EXPECT_FALSE(source->isPlaying());

    const auto& r = *app.audio().Recorded();
    std::vector<VoiceRequest::Kind> kinds;
    for (const VoiceRequest& q : r)
        if (q.voice == source->Voice()) kinds.push_back(q.kind);
    using K = VoiceRequest::Kind;
    EXPECT_EQ(kinds, (std::vector<K>{K::Play, K::Pause, K::Resume, K::Mute}));
    for (const VoiceRequest& q : r)
        if (q.kind == K::Play && q.voice == source->Voice()) {
            EXPECT_EQ(q.clip, "half_second");
            EXPECT_FLOAT_EQ(q.settings.volume, 0.4f);
        }
}
