// The pocketing celebrations play one at a time in the order earned, each with the special
// level it was earned at; the in-row celebration follows and shows the run, capped at 9. Their
// sounds go out as requests on the sound-effect channel while effects are switched on.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "game/audio/AudioCueSO.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/AudioCueEventChannelSO.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/effects/PocketEffect.h"

namespace {

AppConfig Headless() {
    AppConfig c;
    c.headless = true;
    return c;
}

// Sound cues are only compared by address here.
AudioCueSO* Cue(int i) {
    static AudioCueSO cues[8];
    return &cues[i];
}

struct Sounds : ::testing::Test {
    Application app{Headless()};
    AudioCueEventChannelSO channel;
    AudioPlayer* audio = nullptr;
    std::vector<AudioCueSO*> heard;

    void SetUp() override {
        ApplicationModel::SFXOn = 1;
        audio = app.scene().CreateObject("Audio")->AddComponent<AudioPlayer>();
        audio->sfxEventSO = &channel;
        audio->in_row = Cue(0);
        audio->in_row_specials = {Cue(1), Cue(2), Cue(3)};
        audio->in_special = Cue(4);
        audio->in_specials = {Cue(5), Cue(6), Cue(7)};
        channel.OnAudioCueRequested +=
            [this](AudioCueSO* cue, AudioConfigurationSO*, glm::vec3) { heard.push_back(cue); };
    }
    void TearDown() override { ApplicationModel::SFXOn = 1; }
};

}  // namespace

TEST_F(Sounds, StreakAndSpecialSoundsAreGraded) {
    struct Case {
        bool inRow;
        int n;
        std::vector<AudioCueSO*> expected;
    };
    const Case cases[] = {
        {true, 2, {Cue(0)}},          {true, 5, {Cue(0), Cue(3)}},  // in_row_specials[5 mod 3]
        {true, 3, {Cue(0), Cue(1)}},  {false, 0, {Cue(5)}},        {false, 1, {Cue(6)}},
        {false, 3, {Cue(4), Cue(7)}},  // in_special, then in_specials[min(3, last)]
        {false, 9, {Cue(7)}},         {false, -1, {Cue(5)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.inRow ? "in row " : "special ") + std::to_string(c.n));
        heard.clear();
        if (c.inRow)
            audio->PlayInRow(c.n);
        else
            audio->PlayInSpecial(c.n);
        EXPECT_EQ(heard, c.expected);
    }
    ApplicationModel::SFXOn = 0;
    heard.clear();
    audio->PlayInRow(5);
    audio->PlayBuffGet();
    EXPECT_TRUE(heard.empty());
}

TEST_F(Sounds, CelebrationsPlayInTurnWithTheirLevelsThenTheRun) {
    PocketEffect effect;
    int inRow = 12;
    effect.currentInRow = [&] { return inRow; };
    effect.Init();
    effect.Play(PocketEffect::Multi);
    effect.Play(PocketEffect::Combo);
    effect.Play(PocketEffect::Cushion);
    effect.PlayInRow();
    EXPECT_EQ(effect.SpecialLevel(), 3);

    const float frame = 1.0f / 60.0f;
    std::vector<std::pair<std::string, size_t>> shown;  // what shows, and the sounds heard so far
    std::string last;
    for (int i = 0; i < 60 * 5; ++i) {
        effect.Update(frame);
        if (effect.CurrentShow() != last && !effect.CurrentShow().empty())
            shown.emplace_back(effect.CurrentShow(), heard.size());
        last = effect.CurrentShow();
    }
    ASSERT_EQ(shown.size(), 4u);
    EXPECT_EQ(shown[0], std::make_pair(std::string(PocketEffect::Multi), size_t{1}));
    EXPECT_EQ(shown[1], std::make_pair(std::string(PocketEffect::Combo), size_t{2}));
    EXPECT_EQ(shown[2], std::make_pair(std::string(PocketEffect::Cushion), size_t{3}));
    EXPECT_EQ(shown[3].first, PocketEffect::InRow);
    EXPECT_EQ(heard, (std::vector<AudioCueSO*>{Cue(5), Cue(6), Cue(7), Cue(0),
                                               Cue(1)}));  // levels 0, 1, 2; run of 9
    EXPECT_EQ(effect.InRowDigit(), 9);
    EXPECT_TRUE(effect.Idle());

    // A new shot starts again at level 0; a run of 2 shows nothing but keeps the slot busy.
    effect.ResetSpecialLevel();
    effect.Play(PocketEffect::Cushion);
    heard.clear();
    effect.Update(frame);
    EXPECT_EQ(heard, (std::vector<AudioCueSO*>{Cue(5)}));
    inRow = 2;
    effect.PlayInRow();
    for (int i = 0; i < 70; ++i) effect.Update(frame);
    EXPECT_EQ(effect.CurrentShow(), PocketEffect::InRow);
    EXPECT_FALSE(effect.InRowDigitShown());
    EXPECT_EQ(heard.size(), 1u);
}
