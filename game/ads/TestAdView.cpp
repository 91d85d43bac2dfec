/*
 * Draws full-screen test ads and a banner strip on a canvas that is kept across scene loads. Build
 * makes both parts hidden. ShowInter and ShowReward meet in open, which stores mode, length and
 * callback, restarts the clock and shows the page; Update then advances the clock, and refresh
 * redraws the page from it. Close ends the ad and hands the result to the callback. The banner
 * stands apart: it has no mode or clock, so showing or hiding it leaves Showing unchanged.
 */
#include "game/ads/TestAdView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/BreakCard.h"
#include "game/ui/SafeAreaAdaptor.h"
#include "game/ui/UIKit.h"

namespace {
constexpr Color kBackdrop = Colors::Hex(0x0B1020);
constexpr Color kCard = Colors::Hex(0x243B6B);
constexpr Color kBanner = Colors::Hex(0x101828);
}  // namespace

TestAdView* TestAdView::Build(Scene& scene) {
    GameObject* go = scene.CreateObject("TestAdCanvas");
    scene.DontDestroyOnLoad(go);
    auto* canvas = go->AddComponent<Canvas>();
    // Ads cover every screen and popup of the game, as a network's own activity would.
    canvas->sortingOrder = 1000;
    auto* view = go->AddComponent<TestAdView>();
    view->canvas = canvas;
    Transform& root = go->transform();

    // The ad's page: its title on the card, the unit it was asked for under it.
    BreakCard::Look look;
    look.backdrop = kBackdrop;
    look.popup = false;
    look.cardColor = kCard;
    look.cardPos = {0.0f, 120.0f};
    look.cardSize = {860.0f, 860.0f};
    look.titleSize = 96.0f;
    look.titlePos = {0.0f, 120.0f};
    look.titleBox = {780.0f, 200.0f};
    look.bodyPos = {0.0f, -330.0f};
    look.bodyBox = {780.0f, 70.0f};
    look.bodySize = 40.0f;
    look.bodyColor = Colors::Hex(0x9FB3D9);
    const BreakCard page = BreakCard::Draw(scene, "TestAdFull", root, "Pocket Puzzle", "", look);
    RectTransform* full = page.root;
    view->fullRoot = full;
    // Title and unit id are filled in anew by open for each ad, so the texts drawn here are only
    // placeholders.
    view->titleText = page.title;
    view->unitText = page.body;
    Transform& f = full->transform();
    Transform& c = page.card->transform();
    UIKit::Label(scene, "Badge", c, {0.0f, 340.0f}, {700.0f, 80.0f}, "TEST AD", 52.0f, UIKit::gold);
    UIKit::Label(scene, "Ball", c, {0.0f, -100.0f}, {300.0f, 200.0f}, "\u25CF", 200.0f, UIKit::orange);
    view->statusText =
        UIKit::Label(scene, "Status", f, {0.0f, -480.0f}, {900.0f, 100.0f}, "", 56.0f, Colors::white);

    RectTransform* bar = UIKit::Element(scene, "Progress", f, {0.0f, -600.0f}, {820.0f, 44.0f});
    view->progressRoot = bar;
    UIKit::Panel(scene, "Track", bar->transform(), {0.0f, 0.0f}, {820.0f, 44.0f}, Colors::Hex(0x334155), 22);
    // The fill grows from the left as a rounded bar of its own, so that its ends stay round.
    Image* fill =
        UIKit::Panel(scene, "Fill", bar->transform(), {-388.0f, 0.0f}, {44.0f, 44.0f}, UIKit::green, 22);
    view->progressFill = fill;

    // The button holds the view weakly, so a press that arrives after the view is gone does
    // nothing.
    WeakRef<TestAdView> self(view);
    // A finger-sized close button in the top-right corner, inside the notch-free band.
    view->closeButton = UIKit::CloseButton(scene, f, {400.0f, 0.0f}, [self] {
        if (TestAdView* v = self.Get()) v->Close();
    });
    full->gameObject().SetActive(false);

    RectTransform* banner =
        UIKit::Element(scene, "TestAdBanner", root, {0.0f, 0.0f}, {1080.0f, bannerHeight});
    // Stretched across the bottom edge with the pivot on its own lower edge, so the y that
    // SetBanner sets is the gap below the strip.
    banner->Set({0.0f, 0.0f}, {1.0f, 0.0f}, {0.5f, 0.0f}, {0.0f, 0.0f}, {0.0f, bannerHeight});
    auto* strip = banner->gameObject().AddComponent<Image>();
    strip->color = kBanner;
    Image* badge =
        UIKit::Panel(scene, "Badge", banner->transform(), {-440.0f, 0.0f}, {110.0f, 70.0f}, UIKit::gold, 16);
    UIKit::Label(scene, "Ad", badge->transform(), {0.0f, 0.0f}, {110.0f, 70.0f}, "AD", 40.0f, kBanner);
    view->bannerText = UIKit::Label(scene, "Text", banner->transform(), {60.0f, 0.0f}, {860.0f, 100.0f}, "",
                                    44.0f, Colors::Hex(0xCBD5E1), false);
    view->bannerRect = banner;
    banner->gameObject().SetActive(false);
    return view;
}

void TestAdView::open(Mode m, const std::string& unitId, float seconds, std::function<void(bool)> closed) {
    mode = m;
    elapsed = 0.0f;
    // A negative time counts as zero: Progress is then 1 at once and an interstitial can be closed
    // immediately.
    length = std::max(0.0f, seconds);
    onClosed = std::move(closed);
    if (titleText) titleText->SetText(m == Mode::Reward ? "Rewarded video" : "Pocket Puzzle");
    if (unitText) unitText->SetText(unitId);
    if (progressRoot) progressRoot->gameObject().SetActive(m == Mode::Reward);
    if (fullRoot) {
        // The close button sits under the top safe inset, whatever the notch.
        if (closeButton && canvas) {
            // Insets come in screen pixels and are divided by the scale to get canvas units. On a
            // 1080 x 1920 canvas at scale 1.5, a 90 px inset is 60 units, which puts the button at
            // x = 540 - 110 = 430 and y = 960 - 60 - 110 = 790.
            const float scale = canvas->scaleFactor();
            const glm::vec2 size = canvas->size();
            const float top = scale > 0.0f ? float(Screen::safeInsets().top) / scale : 0.0f;
            auto* rect = closeButton->GetComponent<RectTransform>();
            if (rect) rect->SetAnchoredPosition({size.x * 0.5f - 110.0f, size.y * 0.5f - top - 110.0f});
        }
        fullRoot->gameObject().SetActive(true);
    }
    // Drawn at once, so that the page does not start with the status and close button of the ad
    // before it.
    refresh();
}

void TestAdView::ShowInter(const std::string& unitId, float countdown, std::function<void(bool)> closed) {
    open(Mode::Inter, unitId, countdown, std::move(closed));
}

void TestAdView::ShowReward(const std::string& unitId, float seconds, std::function<void(bool)> closed) {
    open(Mode::Reward, unitId, seconds, std::move(closed));
}

// False while no ad is up, which makes a stray Close harmless.
bool TestAdView::CanClose() const {
    // An interstitial holds its close button back; a rewarded video may be left at any time.
    return mode == Mode::Reward || (mode == Mode::Inter && elapsed >= length);
}

void TestAdView::Close() {
    if (!CanClose()) return;
    // Worked out before the mode is cleared, since it depends on it. An interstitial reports true;
    // a 30 s video left at 12 s reports false.
    const bool result = mode == Mode::Inter || elapsed >= length;
    mode = Mode::None;
    if (fullRoot) fullRoot->gameObject().SetActive(false);
    // The callback is moved to a local and the member cleared before the call, so the callback may
    // open another ad: the view is already idle, and the new ad's own callback is not overwritten
    // afterwards.
    auto done = std::move(onClosed);
    onClosed = nullptr;
    if (done) done(result);
}

void TestAdView::Update() {
    if (mode == Mode::None) return;
    elapsed += Time::unscaledDeltaTime();
    refresh();
}

void TestAdView::refresh() {
    const float left = std::max(0.0f, length - elapsed);
    // Rounded up, so 2.1 s left reads 3 and the count stays at 1 or more until the time has run
    // out.
    const int secondsLeft = int(std::ceil(left));
    if (closeButton) closeButton->gameObject().SetActive(CanClose());
    if (mode == Mode::Inter && statusText)
        statusText->SetText(left > 0.0f ? "Close in " + std::to_string(secondsLeft)
                                        : "Tap \u2715 to go back");
    if (mode == Mode::Reward) {
        if (progressFill) {
            // The width runs from 44, a round dot, to the full 820. At half progress it is 44 +
            // 776 * 0.5 = 432 and the centre is (432 - 820) / 2 = -194, so the left edge stays at
            // -194 - 216 = -410 while the right end moves.
            const float w = 44.0f + (820.0f - 44.0f) * Progress();
            RectTransform* rect = progressFill->rectTransform();
            rect->SetSizeWithCurrentAnchors(0, w);
            rect->SetAnchoredPosition({(w - 820.0f) * 0.5f, 0.0f});
        }
        if (statusText)
            statusText->SetText(left > 0.0f ? "Reward in " + std::to_string(secondsLeft) + " s"
                                            : "Reward earned \u2713  Tap \u2715");
    }
}

void TestAdView::SetBanner(const std::string& unitId) {
    if (!bannerRect) return;
    if (unitId.empty()) {
        bannerRect->gameObject().SetActive(false);
        return;
    }
    // On the bottom edge of the same safe area the in-level display stands in.
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    const SafeAreaAdaptor* adaptor = SafeAreaAdaptor::Instance();
    // The screen's bottom inset stands in when no adaptor exists. Both are pixels: 60 px at scale
    // 1.5 lifts the strip by 40 units.
    const float bottomPixels = adaptor ? adaptor->SafeArea().y : float(Screen::safeInsets().bottom);
    const float bottom = scale > 0.0f ? bottomPixels / scale : 0.0f;
    bannerRect->SetAnchoredPosition({0.0f, bottom});
    if (bannerText) bannerText->SetText("Test banner \u00B7 " + unitId);
    bannerRect->gameObject().SetActive(true);
}

// An ad of zero length counts as fully run, which also avoids dividing by zero; time past the end
// stays at 1.
float TestAdView::Progress() const { return length > 0.0f ? std::min(1.0f, elapsed / length) : 1.0f; }

bool TestAdView::BannerShown() const { return bannerRect && bannerRect->gameObject().activeSelf(); }
