/*
 * Shows the stored settings as switches and applies each change at once. ApplicationModel holds
 * the truth: OnEnter sets the switches from it, and a press flips the stored value first and then
 * passes the result to the audio player or the look of the game, and to the switch. The comfort
 * rows come from the comfortSettings table, so the rows, their callbacks and their slots in
 * comfortToggles all follow its entries. Contact and rating are handed to MiscUtils.
 */
#include "game/ui/popups/SettingPopUp.h"

#include <functional>
#include <string>

#include "engine/app/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/EventManager.h"
#include "game/progress/ApplicationModel.h"
#include "game/ui/ComfortLook.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"
#include "game/ui/popups/MiscUtils.h"
#include "game/ui/popups/SoundToggle.h"
#include "game/ui/popups/UIAnimation.h"

namespace {

void click() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

// Rows from the top of the card down, then the two buttons.
constexpr float firstRowY = 480.0f;
// The distance between row centres. With rows 124 high it leaves a gap of 12, so the two constants
// have to change together.
constexpr float rowStep = 136.0f;
constexpr float rowHeight = 124.0f;

// A row: the label on the left, a switch on the right that the whole row presses.
SoundToggle* switchRow(Scene& scene, Transform& card, const std::string& name, const char* label, float y,
                       std::function<void()> onClick) {
    Image* row = UIKit::Panel(scene, name.c_str(), card, {0.0f, y}, {780.0f, rowHeight},
                              Colors::Hex(0x0B1224, 0.5f), 40);
    Transform& r = row->gameObject().transform();
    UIKit::Label(scene, "Label", r, {-125.0f, 0.0f}, {490.0f, 90.0f}, label, 48.0f)->alignment =
        TextAnchor::MiddleLeft;
    RectTransform* track = UIKit::Element(scene, "Switch", r, {240.0f, 0.0f}, {220.0f, 96.0f});
    auto* toggle = track->gameObject().AddComponent<SoundToggle>();
    // Matches the x at which the knob is made below. The knob is 84 wide, so at 62 its edge
    // reaches 104 of the track's half width of 110, the same margin of 6 it has above and below in
    // the 96 high track.
    toggle->changeX = 62.0f;
    // Makes one face of the track. Both faces have its full size and lie over each other, filling
    // from opposite origins, 0 and 1.
    auto part = [&](const char* partName, Color color, int origin) {
        RectTransform* p = UIKit::Element(scene, partName, track->transform(), {0.0f, 0.0f}, {220.0f, 96.0f});
        auto* img = p->gameObject().AddComponent<Image>();
        img->sprite = Shapes::RoundedRect(48);
        img->type = Image::Type::Filled;
        img->fillMethod = Image::FillMethod::Horizontal;
        img->fillOrigin = origin;
        img->color = color;
        // The faces and the knob ignore touches, so that a press on the switch reaches the row,
        // which holds the button.
        img->raycastTarget = false;
        return img;
    };
    toggle->enableImage = part("On", UIKit::green, 0);
    toggle->disableImage = part("Off", Colors::Hex(0x6B7280), 1);
    RectTransform* knob = UIKit::Element(scene, "Knob", track->transform(), {62.0f, 0.0f}, {84.0f, 84.0f});
    auto* knobImg = knob->gameObject().AddComponent<Image>();
    knobImg->sprite = Shapes::Circle(128);
    knobImg->color = Colors::white;
    knobImg->raycastTarget = false;
    toggle->toggleTrans = knob;
    auto* button = row->gameObject().AddComponent<Button>();
    button->targetGraphic = row;
    UIKit::FingerSized(*row);
    button->onClick.AddListener(std::move(onClick));
    return toggle;
}

}  // namespace

void SettingPopUp::OnEnter() {
    if (!isInit) Init();
    // Init gives the switches their state at opening, and Set is kept for a press. Reading the
    // model each time picks up a setting changed since the last opening.
    if (sfxToggle) sfxToggle->Init(ApplicationModel::IsSFXOn());
    if (musicToggle) musicToggle->Init(ApplicationModel::IsMusicOn());
    for (const ComfortSettingInfo& info : comfortSettings)
        if (SoundToggle* t = comfortToggles[size_t(info.setting)])
            t->Init(ApplicationModel::IsComfortOn(info.setting));
    if (_canvasGroup) UIAnimation::PopUpScaleShow(*_canvasGroup, bgTrans);
    UIBase::OnEnter();
}

void SettingPopUp::OnExit() {
    if (!_canvasGroup) {
        UIBase::OnExit();
        return;
    }
    WeakRef<SettingPopUp> self(this);
    // The base exit waits for the end of the scaling and is skipped if the popup has been
    // destroyed by then.
    UIAnimation::PopUpScaleHide(*_canvasGroup, bgTrans, [self] {
        if (auto* p = self.Get()) p->UIBase::OnExit();
    });
}

// Type 0 is the sound effects and any other value is the music; Build passes 0 and 1.
void SettingPopUp::OnSoundBtnClick(int32_t type) {
    if (type != 0) {
        const bool on = !ApplicationModel::IsMusicOn();
        ApplicationModel::SetMusicOn(on);
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->SetMusic(on);
        if (musicToggle) musicToggle->Set(on);
    } else {
        const bool on = !ApplicationModel::IsSFXOn();
        ApplicationModel::SetSFXOn(on);
        if (AudioPlayer* audio = AudioPlayer::Instance()) audio->SetSFX(on);
        if (sfxToggle) sfxToggle->Set(on);
    }
    // Played last, so the click already falls under the new sound setting.
    click();
}

void SettingPopUp::OnComfortBtnClick(ComfortSetting setting) {
    const bool on = !ApplicationModel::IsComfortOn(setting);
    // Stored before ComfortLook::Apply below, which is handed only the application and not the
    // setting that changed.
    ApplicationModel::SetComfortOn(setting, on);
    if (SoundToggle* t = comfortToggles[size_t(setting)]) t->Set(on);
    if (EventManager* events = EventManager::Instance())
        events->LogSettingChange(ComfortInfo(setting).analyticsName, on);
    if (Application* app = Application::Instance()) ComfortLook::Apply(*app);
    click();
}

void SettingPopUp::OnContactBtnClick() {
    MiscUtils::SendEmail();
    click();
}

void SettingPopUp::OnRateBtnClick() {
    // RateAsked and not TryRateUS, which only postpones on a platform without a rating request and
    // would leave this button without effect.
    MiscUtils::RateAsked();
    click();
}

void SettingPopUp::OnBackBtnClick() {
    click();
    if (UIManager* ui = UIManager::Instance()) ui->PopUI();
}

SettingPopUp* SettingPopUp::Build(Scene& scene, Transform& canvas) {
    RectTransform* root = UIKit::ScreenRoot(scene, "SettingPopUp", canvas, 0.7f);
    auto* popup = root->gameObject().AddComponent<SettingPopUp>();
    WeakRef<SettingPopUp> self(popup);
    constexpr float cardHeight = 1480.0f;
    Image* bg =
        UIKit::PopupCard(scene, root->transform(), {0.0f, 40.0f}, {900.0f, cardHeight}, "SETTINGS", 76.0f);
    Transform& b = bg->gameObject().transform();
    popup->bgTrans = &b;
    // Wraps an action for a button. The returned callback holds its own copies of the weak
    // reference and the action, since it outlives Build, and does nothing once the popup is gone.
    auto on = [self](std::function<void(SettingPopUp&)> action) {
        return [self, action] {
            if (auto* p = self.Get()) action(*p);
        };
    };
    // The centre of the next item, moving down the card: sound at 480, music at 344, the first
    // comfort row at 208. Five comfort settings put the rate button at -632 with its lower edge at
    // -697, still inside the card's half height of 740. A sixth would put it at -768, so the card
    // must then grow.
    float y = firstRowY;
    popup->sfxToggle =
        switchRow(scene, b, "SfxRow", "SOUND", y, on([](SettingPopUp& p) { p.OnSoundBtnClick(0); }));
    y -= rowStep;
    popup->musicToggle =
        switchRow(scene, b, "MusicRow", "MUSIC", y, on([](SettingPopUp& p) { p.OnSoundBtnClick(1); }));
    for (const ComfortSettingInfo& info : comfortSettings) {
        y -= rowStep;
        // Copied out so that the callback keeps the value itself and not a reference into the
        // table.
        const ComfortSetting setting = info.setting;
        popup->comfortToggles[size_t(setting)] =
            switchRow(scene, b, std::string(info.analyticsName) + "Row", info.label, y,
                      on([setting](SettingPopUp& p) { p.OnComfortBtnClick(setting); }));
    }
    // The extra 10 sets the buttons, which are 130 high, a little apart from the rows.
    y -= rowStep + 10.0f;
    UIKit::TextButton(scene, "ContactBtn", b, {0.0f, y}, {620.0f, 130.0f}, "CONTACT US", UIKit::blue,
                      on([](SettingPopUp& p) { p.OnContactBtnClick(); }));
    y -= 150.0f;
    UIKit::TextButton(scene, "RateBtn", b, {0.0f, y}, {620.0f, 130.0f}, "RATE US \u2605", UIKit::orange,
                      on([](SettingPopUp& p) { p.OnRateBtnClick(); }));
    // Derived from the card's height, here 710, so the button stays in the top corner when
    // cardHeight changes. The rows start from firstRowY, which has to be moved by hand.
    UIKit::CloseButton(scene, b, {410.0f, cardHeight * 0.5f - 30.0f},
                       on([](SettingPopUp& p) { p.OnBackBtnClick(); }));
    return popup;
}
