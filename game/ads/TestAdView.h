// The pictures of our own test ad network, drawn by the game over everything else: a full-screen
// interstitial whose close button appears after a countdown, a rewarded video with a progress bar
// that earns its reward only when it runs to the end, and a banner strip along the bottom of the
// safe area. Times run on the real clock, as an ad's would, whatever the game's time scale.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"

class Button;
class Canvas;
class Image;
class RectTransform;
class Scene;
class Text;

class TestAdView : public Component {
public:
    /// Canvas units of the banner strip's height (a 50 pt banner on a 360 pt wide phone).
    static constexpr float bannerHeight = 150.0f;

    /// Builds the hidden view on its own top canvas.
    static TestAdView* Build(Scene& scene);

    /// Shows an interstitial; its close button appears after `countdown` seconds.
    void ShowInter(const std::string& unitId, float countdown, std::function<void(bool)> closed);
    /// Shows a rewarded video of `seconds`; closed before the end reports false.
    void ShowReward(const std::string& unitId, float seconds, std::function<void(bool)> closed);
    /// Shows the banner strip for `unitId`, or hides it with an empty id.
    void SetBanner(const std::string& unitId);

    bool Showing() const { return mode != Mode::None; }
    bool BannerShown() const;
    /// The player's close press (the button's action; tests press it through the pointer too).
    void Close();
    /// Whether the close button can be pressed now.
    bool CanClose() const;
    /// Seconds the ad on screen has run.
    float Elapsed() const { return elapsed; }
    /// Share of the ad's length that has run, 0 to 1.
    float Progress() const;

    void Update() override;

    Button* closeButton = nullptr;
    Image* progressFill = nullptr;
    Text* statusText = nullptr;
    RectTransform* bannerRect = nullptr;

private:
    enum class Mode { None, Inter, Reward };
    void open(Mode m, const std::string& unitId, float seconds, std::function<void(bool)> closed);
    void refresh();

    Canvas* canvas = nullptr;
    RectTransform* fullRoot = nullptr;
    Text* titleText = nullptr;
    Text* unitText = nullptr;
    Text* bannerText = nullptr;
    RectTransform* progressRoot = nullptr;
    Mode mode = Mode::None;
    float elapsed = 0.0f;
    float length = 0.0f;
    std::function<void(bool)> onClosed;
};
