// The settings popup through the pointer: the switches stored and their knobs sliding, the support
// mail's link byte for byte with the support id it reports, and the rating request's answers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Platform.h"
#include "engine/core/Log.h"
#include "engine/core/SystemInfo.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/AudioCueEventChannelSO.h"
#include "game/progress/ApplicationModel.h"
#include "game/progress/MobileServices.h"
#include "game/ui/home/MainMenu.h"
#include "game/ui/popups/MiscUtils.h"
#include "game/ui/popups/SettingPopUp.h"
#include "game/ui/popups/SoundToggle.h"
#include "tests/fixtures/HeadlessWrapper.h"
#include "tests/game/screens/HomeFixture.h"

namespace {

// The headless back end, keeping every link the game opens.
class LinkPlatform : public HeadlessWrapper {
public:
    // Holds a reference to the caller's list, which must therefore outlive any call that opens a
    // link.
    explicit LinkPlatform(std::vector<std::string>& opened) : opened(opened) {}
    // Records the link and does not pass it on to the wrapped back end, so tests with this
    // platform check the list and not the log.
    void OpenURL(const std::string& url) override { opened.push_back(url); }

private:
    std::vector<std::string>& opened;
};

class Settings : public HomeFixture {
protected:
    // Pins the device values that go into the support mail, so that its text can be compared
    // exactly on any machine. The base fixture is set up first.
    void SetUp() override {
        HomeFixture::SetUp();
        SystemInfo::modelOverride = "Pixel 7";
        SystemInfo::osOverride = "Android OS 14 / API-34";
        SystemInfo::languageOverride = "English";
        SystemInfo::idOverride = "a1b2c3d4e5f6";
        MiscUtils::ratingRequestEnabled = true;
    }
    // These are statics that outlive a test. The rating handler matters most: the tests install
    // lambdas that capture their locals by reference, and one left behind would point at variables
    // that are gone.
    void TearDown() override {
        SystemInfo::modelOverride.reset();
        SystemInfo::osOverride.reset();
        SystemInfo::languageOverride.reset();
        SystemInfo::idOverride.reset();
        MiscUtils::showRatingRequest = nullptr;
        MiscUtils::ratingRequestEnabled = true;
        HomeFixture::TearDown();
    }
    // Opens the popup through the home screen's own button, as a player would. Callers check the
    // result for null before using it.
    SettingPopUp* OpenSettings(MainMenu& home) {
        Tap(home, "SafePanel/TopBar/SettingBtn");
        return Top<SettingPopUp>();
    }
};

TEST_F(Settings, SwitchesAreStoredAndTheirKnobsSlide) {
    Open(0);
    auto* home = Top<MainMenu>();
    ASSERT_NE(home, nullptr);
    SettingPopUp* popup = OpenSettings(*home);
    ASSERT_NE(popup, nullptr);
    SoundToggle* sfx = popup->sfxToggle;
    EXPECT_TRUE(sfx->isOn);
    // A switch that is on has its knob at plus changeX, and one that is off at minus changeX. The
    // two images share one width, so their fill amounts add up to 1 wherever the knob is.
    EXPECT_FLOAT_EQ(sfx->toggleTrans->anchoredPosition().x, sfx->changeX);
    EXPECT_FLOAT_EQ(sfx->enableImage->fillAmount + sfx->disableImage->fillAmount, 1.0f);

    Tap(*popup, "SafePanel/Fit/Bg/SfxRow");
    EXPECT_FALSE(ApplicationModel::IsSFXOn());
    // The default of -1 tells a key that was not written from a stored 0, so this proves the
    // switch was saved and not merely read as off.
    EXPECT_EQ(PlayerPrefs::GetInt("SFXOn", -1), 0);
    EXPECT_TRUE(ApplicationModel::IsMusicOn()) << "one switch, one flag";
    EXPECT_FLOAT_EQ(sfx->toggleTrans->anchoredPosition().x, -sfx->changeX);
    EXPECT_LT(sfx->enableImage->fillAmount, 0.5f);
    // Set to its own state, a switch stays where it is.
    sfx->Set(false);
    EXPECT_FALSE(sfx->isOn);
    Tap(*popup, "SafePanel/Fit/Bg/MusicRow");
    EXPECT_FALSE(ApplicationModel::IsMusicOn());
    EXPECT_EQ(PlayerPrefs::GetInt("MusicOn", -1), 0);

    // Switched off, the buttons' sounds are no longer requested; switched on, they are.
    AudioCueEventChannelSO channel;
    int heard = 0;
    channel.OnAudioCueRequested += [&](AudioCueSO*, AudioConfigurationSO*, glm::vec3) { ++heard; };
    AudioPlayer* audio = AudioPlayer::Instance();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(audio->button_click, nullptr);
    // Sends the sound requests to the local channel, where they can be counted.
    audio->sfxEventSO = &channel;
    Tap(*popup, "SafePanel/Fit/Bg/ContactBtn");
    EXPECT_EQ(heard, 0) << "sound effects are off";
    // The flag has to change before the click is requested. In the other order this tap would
    // still find the effects off and the count would stay at 0.
    Tap(*popup, "SafePanel/Fit/Bg/SfxRow");
    EXPECT_TRUE(ApplicationModel::IsSFXOn());
    EXPECT_EQ(heard, 1) << "the switch's own click, once it is on";
    Tap(*popup, "SafePanel/Fit/Bg/SfxRow");
    // The channel is a local of this test, so the player must let go of it before the test ends.
    audio->sfxEventSO = nullptr;

    // Back, and open again: the switches read the stored flags.
    Tap(*popup, "SafePanel/Fit/Bg/CloseBtn");
    EXPECT_EQ(Top<MainMenu>(), home);
    // Changed while the popup is closed, where its knob was last left off. The reopened popup can
    // show it on only by reading the flag again, while music, still off, stays on the other side.
    ApplicationModel::SetSFXOn(true);
    popup = OpenSettings(*home);
    ASSERT_NE(popup, nullptr);
    EXPECT_FLOAT_EQ(popup->sfxToggle->toggleTrans->anchoredPosition().x, popup->sfxToggle->changeX);
    EXPECT_FLOAT_EQ(popup->musicToggle->toggleTrans->anchoredPosition().x, -popup->musicToggle->changeX);
}

// Each comfort row: off by default except the battery saver, flipped by a tap on its row, stored
// under its key, logged once per change, read back after a restart, and put into effect.
TEST_F(Settings, ComfortSwitchesAreStoredLoggedAndSurviveARestart) {
    Open(0);
    SettingPopUp* popup = OpenSettings(*Top<MainMenu>());
    ASSERT_NE(popup, nullptr);
    for (const ComfortSettingInfo& info : comfortSettings) {
        SCOPED_TRACE(info.key);
        // The toggles are indexed by the setting's enum value, not by the position of its entry in
        // the table.
        SoundToggle* toggle = popup->comfortToggles[size_t(info.setting)];
        ASSERT_NE(toggle, nullptr);
        EXPECT_EQ(ApplicationModel::IsComfortOn(info.setting), info.onByDefault);
        EXPECT_EQ(toggle->isOn, info.onByDefault);
        // The row is named after the analytics name, for example large_textRow for large_text.
        // Renaming one without the other breaks the path.
        const std::string row = std::string("SafePanel/Fit/Bg/") + info.analyticsName + "Row";
        Tap(*popup, row.c_str());
        EXPECT_EQ(ApplicationModel::IsComfortOn(info.setting), !info.onByDefault);
        // A setting that is on by default is stored as 0 after the tap, and one that is off as 1;
        // -1 would mean nothing was written.
        EXPECT_EQ(PlayerPrefs::GetInt(info.key, -1), info.onByDefault ? 0 : 1);
        EXPECT_EQ(toggle->isOn, !info.onByDefault);
    }
    EXPECT_FLOAT_EQ(Text::interfaceScale, 1.25f) << "larger text is in effect at once";
    // Larger text back off, so that the next screens read at their own size.
    Tap(*popup, "SafePanel/Fit/Bg/large_textRow");
    EXPECT_FLOAT_EQ(Text::interfaceScale, 1.0f);

    const auto logged = Logged("settings_change");
    // One entry per row in table order, plus one for switching larger text back off. The assertion
    // stops the test before the loop below can index past a shorter list.
    ASSERT_EQ(logged.size(), comfortSettings.size() + 1);
    for (size_t i = 0; i < comfortSettings.size(); ++i) {
        EXPECT_EQ(logged[i].second.value("setting", ""), comfortSettings[i].analyticsName);
        EXPECT_EQ(logged[i].second.value("value", -1), comfortSettings[i].onByDefault ? 0 : 1);
    }
    EXPECT_EQ(logged.back().second.value("setting", ""), "large_text");
    EXPECT_EQ(logged.back().second.value("value", -1), 0);

    // A restart reads the switches back from the store.
    ApplicationModel::Reload();
    // The settings were flipped once and keep the opposite of their default, except larger text,
    // which was flipped twice and is back to off.
    for (const ComfortSettingInfo& info : comfortSettings)
        EXPECT_EQ(ApplicationModel::IsComfortOn(info.setting),
                  info.setting == ComfortSetting::LargeText ? false : !info.onByDefault)
            << info.key;
}

TEST_F(Settings, ContactOpensTheSupportMailWithTheDeviceAndItsSupportId) {
    Open(0);
    SettingPopUp* popup = OpenSettings(*Top<MainMenu>());
    ASSERT_NE(popup, nullptr);
    Log::Capture log;
    Tap(*popup, "SafePanel/Fit/Bg/ContactBtn");
    // Subject and body are percent-encoded: %20 is a space, %0A a line break, %2F a slash and %3A
    // a colon, while the hyphen in API-34 and the tildes stay as they are. The support id at the
    // end is the first five characters of the pinned device id, a1b2c3d4e5f6 giving a1b2c.
    const std::string want =
        "mailto:" + MobileServices::supportMail +
        "?subject=Feedback%2FSuggestion%2FPocket%20Puzzle"
        "&body=Please%20Enter%20your%20message%20here%0A%0A%0A%0A%0A~~~~~~~~%0A%0APlease%20Do%20Not%20Modify%"
        "20This"
        "%0A%0AModel%3A%20Pixel%207%0A%0AOS%3A%20Android%20OS%2014%20%2F%20API-34%0A%0ALanguage%3A%20English"
        "%0A%0ASupport%20ID%3A%20a1b2c%0A%0A~~~~~~~~";
    // This test keeps the fixture's own platform, so the link is read from the log line and not
    // from a recorded list.
    EXPECT_TRUE(log.Contains("OpenURL " + want));
    EXPECT_TRUE(log.Contains(Log::Level::Warning, "default support address"));
    bool reported = false;
    // The analytics log is closed before its file is read back, so that the records of this tap
    // are in it.
    AnalyticsService::Instance().Close();
    std::ifstream in(dir / AnalyticsService::fileName);
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json r = nlohmann::json::parse(line);
        // The result is assigned and not accumulated, so if the property is logged more than once
        // the last record decides.
        if (r.value("type", "") == "user_property" && r.value("name", "") == "s_id")
            reported = r.value("value", "") == "a1b2c";
    }
    EXPECT_TRUE(reported) << "the support id as the user property s_id";

    struct IdCase {
        const char* id;
        const char* support;
    } ids[] = {{"a1b2c3d4", "a1b2c"}, {"abc", "abc"}, {"", ""}};
    // An id longer than five characters is cut to its first five, and a shorter one such as abc
    // comes back whole.
    for (const IdCase& c : ids) {
        SystemInfo::idOverride = c.id;
        EXPECT_EQ(MiscUtils::SupportId(), c.support) << c.id;
    }
}

TEST_F(Settings, RatingAnswersOpenTheStoreOrTheMailAndStopAskingExceptPostpone) {
    Open(0);
    struct Case {
        MiscUtils::RateAnswer answer;
        const char* opens;  // the start of the link opened, empty for none
        bool asksAgain;
    } cases[] = {
        {MiscUtils::RateAnswer::Postpone, "", true},
        {MiscUtils::RateAnswer::Rate, "OpenURL https://play.google.com", false},
        {MiscUtils::RateAnswer::Feedback, "OpenURL mailto:", false},
        {MiscUtils::RateAnswer::Refuse, "", false},
    };
    for (const Case& c : cases) {
        // An answer other than Postpone switches the asking off, so it is switched on again for
        // each case; otherwise the case after Rate would not ask at all.
        MiscUtils::ratingRequestEnabled = true;
        int asked = 0;
        // Stands in for the platform's dialog and answers at once, inside the call, so the effects
        // can be checked as soon as TryRateUS returns.
        MiscUtils::showRatingRequest = [&](std::function<void(MiscUtils::RateAnswer)> reply) {
            ++asked;
            reply(c.answer);
        };
        Log::Capture log;
        MiscUtils::TryRateUS();
        EXPECT_EQ(asked, 1);
        // A link must be opened exactly when the case names one, so Postpone and Refuse also fail
        // if anything opens.
        EXPECT_EQ(log.Contains("OpenURL"), *c.opens != '\0');
        if (*c.opens) EXPECT_TRUE(log.Contains(c.opens));
        // The second call shows whether the answer was remembered: after Postpone the count goes
        // to 2, after the other answers it stays at 1.
        MiscUtils::TryRateUS();
        EXPECT_EQ(asked, c.asksAgain ? 2 : 1);
    }
}

// Reaching the home screen at level 5 asks for a rating once. Without a rating request of the
// platform's own nothing opens and a later start may ask again; with one, its answer is acted on.
TEST_F(Settings, TheHomeScreenAtLevelFiveAsksForARatingOnlyThroughThePlatform) {
    for (const bool hasRequest : {false, true}) {
        SCOPED_TRACE(hasRequest ? "with a rating request" : "without one");
        // Ends the application of the round before, so that Open starts afresh with the platform
        // and the rating state set below.
        app.reset();
        MiscUtils::ratingRequestEnabled = true;
        int asked = 0;
        MiscUtils::showRatingRequest = nullptr;
        if (hasRequest)
            MiscUtils::showRatingRequest = [&](std::function<void(MiscUtils::RateAnswer)> reply) {
                ++asked;
                reply(MiscUtils::RateAnswer::Rate);
            };
        // With the counter at 0 and the level at 5 the player is due an offer, which the assertion
        // below confirms before the home screen is opened.
        ApplicationModel::RateUs = 0;
        ASSERT_TRUE(ApplicationModel::SetLevel(5));
        ASSERT_TRUE(ApplicationModel::CanRateUs());
        std::vector<std::string> opened;
        // Has to be in place before Open, because reaching the home screen inside that call is
        // what may open the link.
        platform = std::make_unique<LinkPlatform>(opened);
        Log::Capture log;
        Open(0);
        ASSERT_NE(Top<MainMenu>(), nullptr);
        EXPECT_TRUE(log.Contains(Log::Level::Log, "TryRateUS"));
        EXPECT_FALSE(ApplicationModel::CanRateUs()) << "the offer is made once";
        EXPECT_EQ(asked, hasRequest ? 1 : 0);
        // The handler answers Rate, which leads to the store page. Without a handler nothing may
        // open by itself.
        EXPECT_EQ(opened, hasRequest ? std::vector<std::string>{MobileServices::storeReviewUrl}
                                     : std::vector<std::string>{});
        // Two separate states are at work: the offer for this level is used up in both rounds,
        // while the general permission to ask is withdrawn only when an answer came back.
        EXPECT_EQ(MiscUtils::ratingRequestEnabled, !hasRequest) << "only an answer stops the asking";
    }
}

// The player's own press of "rate us" goes through the platform's request when there is one and
// otherwise straight to the store page.
TEST_F(Settings, TheRateButtonAsksThroughThePlatformOrOpensTheStorePage) {
    for (const bool hasRequest : {false, true}) {
        SCOPED_TRACE(hasRequest ? "with a rating request" : "without one");
        app.reset();
        int asked = 0;
        MiscUtils::showRatingRequest = nullptr;
        if (hasRequest)
            MiscUtils::showRatingRequest = [&](std::function<void(MiscUtils::RateAnswer)> reply) {
                ++asked;
                // Postpone opens no link, so an empty list proves that the button did not also go
                // to the store page by itself.
                reply(MiscUtils::RateAnswer::Postpone);
            };
        std::vector<std::string> opened;
        platform = std::make_unique<LinkPlatform>(opened);
        Open(0);
        auto* home = Top<MainMenu>();
        ASSERT_NE(home, nullptr);
        SettingPopUp* popup = OpenSettings(*home);
        ASSERT_NE(popup, nullptr);
        Tap(*popup, "SafePanel/Fit/Bg/RateBtn");
        EXPECT_EQ(asked, hasRequest ? 1 : 0);
        EXPECT_EQ(opened, hasRequest ? std::vector<std::string>{}
                                     : std::vector<std::string>{MobileServices::storeReviewUrl});
    }
}

}  // namespace
