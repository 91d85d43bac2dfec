/*
 * Builds the level's screens from code: a safe panel holding the display, the hit-point editor and
 * the pause popup, with the display and the popup registered in the UIManager. Maker supplies the
 * small pieces; the build functions put them together and hand the pointers to InGame and
 * InGameSettingPopUp, whose methods the buttons call. The shot controls arrive ready made and are
 * moved under the new groups and resized. Child order matters, both for what lies on top and
 * because InGame finds goal panels and slots by index. The bars' positions are starting values
 * that InGame::PlaceBars replaces.
 */
#include "game/ui/InGameTemplate.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Color.h"
#include "engine/render/Font.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/balls/BillardIconSpriteSet.h"
#include "game/balls/BillardLook.h"
#include "game/cue/CueTemplate.h"
#include "game/cue/DragHitPoint.h"
#include "game/cue/DragRotate.h"
#include "game/cue/PowerSlider.h"
#include "game/events/EventChannelAssets.h"
#include "game/events/Vector3EventChannelSO.h"
#include "game/ui/AimReadout.h"
#include "game/ui/CustomUIButtonAnimation.h"
#include "game/ui/InGame.h"
#include "game/ui/InGameSettingPopUp.h"
#include "game/ui/PropButton.h"
#include "game/ui/PropLook.h"
#include "game/ui/SafeArea.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"

namespace {

// The palette of the level screens.
constexpr Color panelColor = Colors::Hex(0x14202E, 0.88f);
constexpr Color plateColor = Colors::Hex(0x22344A);
constexpr Color accentColor = Colors::Hex(0xFFC940);
constexpr Color captionColor = Colors::Hex(0x9FB3C8);
constexpr Color greenColor = Colors::Hex(0x3CB371);
constexpr Color blueColor = Colors::Hex(0x3D8BFD);
constexpr Color redColor = Colors::Hex(0xE5534B);

// How far the pause dim reaches beyond the safe panel, canvas units (past any inset).
constexpr float dimOverreach = 2000.0f;

// Makes the recurring pieces in one scene. It holds a reference, so the scene must outlive it;
// Build keeps one on its stack and passes it down.
struct Maker {
    Scene& scene;

    // The pivot is the centre, so pos is the offset of the object's middle from its anchor. With
    // anchors at 0 and 1 and a zero size the object fills its parent, as the InGame root and the
    // pause popup do.
    GameObject* node(const char* name, Transform* parent, glm::vec2 aMin, glm::vec2 aMax, glm::vec2 pos,
                     glm::vec2 size) {
        GameObject* go = scene.CreateObject(name, parent);
        EnsureRect(*go)->Set(aMin, aMax, {0.5f, 0.5f}, pos, size);
        return go;
    }
    GameObject* centred(const char* name, Transform* parent, glm::vec2 pos, glm::vec2 size) {
        return node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
    }
    // A null sprite is allowed: the pause dim uses it for a flat colour, and the goal slots stay
    // clear until an icon is set. Sliced stretches the middle of the sprite and keeps the rounded
    // corners in shape.
    Image* image(GameObject* go, std::shared_ptr<Sprite> sprite, Color color, bool sliced = false) {
        auto* img = go->AddComponent<Image>();
        img->sprite = std::move(sprite);
        img->color = color;
        if (sliced) img->type = Image::Type::Sliced;
        return img;
    }
    // Panels are background and take no taps, so one lying on a button, such as the bars of the
    // pause sign, leaves the press to the button.
    Image* panel(GameObject* go, Color color, int radius = 36) {
        Image* img = image(go, Shapes::RoundedRect(radius), color, true);
        img->raycastTarget = false;
        return img;
    }
    Text* text(const char* name, Transform* parent, glm::vec2 pos, glm::vec2 size, const std::string& value,
               float px, Color color, bool bold = true) {
        GameObject* go = centred(name, parent, pos, size);
        auto* t = go->AddComponent<Text>();
        t->text = value;
        t->fontSize = px;
        t->color = color;
        t->bold = bold;
        t->raycastTarget = false;
        t->shadowColor = Color(0.0f, 0.0f, 0.0f, 0.35f);
        return t;
    }
    // Unlike in panel, the raycast target isn't switched off, because this face is what receives
    // the press. The press animation scales the button's own transform, so labels and icons below
    // it scale along.
    Button* button(GameObject* go, Color color, int radius = 40) {
        Image* img = image(go, Shapes::RoundedRect(radius), color, true);
        auto* b = go->AddComponent<Button>();
        b->targetGraphic = img;
        UIKit::FingerSized(*img);
        auto* press = go->AddComponent<CustomUIButtonAnimation>();
        press->scaleTrans = &go->transform();
        return b;
    }
};

// The in-use tick: a heavy check mark where the font has one.
char32_t tickGlyph() {
    // The heavy mark is tried first, then the lighter one. The plus sign is the fallback, also
    // when there is no bold font.
    Font* font = Font::Bold();
    for (char32_t c : {U'\u2714', U'\u2713'})
        if (font && font->HasGlyph(c)) return c;
    return U'+';
}

// A flat ball icon: the ball's colour (a band on white for the stripes) with its number on a
// white disc, so that the goal ball reads at a glance.
std::shared_ptr<Sprite> ballIcon(int number) {
    constexpr int size = 96;
    auto tex = Texture::Create(size, size);
    Color ball = BillardLook::BallColor(number);
    // Balls 9 to 15 get the stripe. Ball 0 is plain white without a number, and the others are
    // filled with their colour.
    bool stripe = number >= 9 && number <= 15;
    // The middle of pixels 0 to 95 is 47.5 and the radius is 45.12, which leaves a clear border of
    // about 2 pixels for the soft edge.
    const float c = (size - 1) * 0.5f, r = size * 0.47f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = x - c, dy = y - c, d = std::sqrt(dx * dx + dy * dy);
            // Coverage falls from 1 to 0 across one pixel at the rim: 1 at r - 0.5, a half at r
            // and 0 at r + 0.5. It becomes the alpha, which smooths the edge.
            float cover = std::clamp(r - d + 0.5f, 0.0f, 1.0f);
            if (cover <= 0.0f) continue;
            // The coloured band reaches r / 2, about 22.6 pixels, above and below the middle;
            // beyond it a striped ball is white.
            Color col = (stripe && std::fabs(dy) > r * 0.5f) || number == 0 ? Colors::white : ball;
            // A soft light from the upper left gives the flat disc some roundness.
            float shade = 1.0f - 0.22f * std::clamp((d / r) * (0.6f + 0.4f * (dx - dy) / (2.0f * r) + 0.4f),
                                                    0.0f, 1.0f);
            // The number's disc has a radius of 0.46 r, about 20.8 pixels. Its shade goes back to
            // 1, so it stays evenly white under the digits.
            if (number > 0 && d < r * 0.46f) {
                col = Colors::white;
                shade = 1.0f;
            }
            tex->SetPixel(x, y, Color(col.r * shade, col.g * shade, col.b * shade, cover));
        }
    if (number > 0) {
        Font* font = Font::Bold();
        std::u32string digits = Utf8::Decode(std::to_string(number));
        // Two digits are drawn smaller than one, so that the pair still fits on the disc.
        const float px = number >= 10 ? 30.0f : 36.0f;
        if (font) {
            // Multiplying by scale turns glyph sizes into icon pixels and dividing goes back. At
            // 36 px it is 0.5625, so one icon pixel steps about 1.8 atlas pixels.
            float scale = px / 64.0f;
            float width = font->MeasureWidth(digits, px);
            // Starting half the measured width left of the middle centres the number: a width of
            // 30 starts at 47.5 - 15 = 32.5.
            float penX = c - width * 0.5f;
            const Texture& atlas = *font->atlas();
            for (char32_t ch : digits) {
                const Font::Glyph& g = font->GetGlyph(ch);
                float gx0 = penX + g.bearing.x * scale;
                // The digits hang from one top line, at 47.5 + 36 * 0.36 = 60.46 for a single
                // digit. y grows upward here, so v below counts down from this line.
                float gy1 = c + px * 0.36f;
                for (int y = 0; y < size; ++y)
                    for (int x = 0; x < size; ++x) {
                        // Goes from the icon pixel's centre back into the glyph, not the other
                        // way, so scaling leaves no holes in a digit. Pixels outside the glyph's
                        // box are skipped.
                        float u = (x + 0.5f - gx0) / scale, v = (gy1 - (y + 0.5f)) / scale;
                        if (u < 0 || v < 0 || u >= g.size.x || v >= g.size.y) continue;
                        int ax = g.atlasRect.x + int(u);
                        // v counts from the glyph's top and the atlas rows from its bottom, so the
                        // row is turned over: in a cell 40 high, v = 0 reads row 39.
                        int ay = g.atlasRect.y + g.atlasRect.w - 1 - int(v);
                        float a = atlas.GetPixel(ax, ay).a;
                        if (a <= 0.0f) continue;
                        Color base = tex->GetPixel(x, y);
                        Color ink = Colors::Hex(0x1B1B1F);
                        // Mixes the dark ink over the ball by the glyph's alpha and keeps the
                        // alpha already there, so the digits don't change the ball's outline.
                        tex->SetPixel(x, y,
                                      Color(base.r + (ink.r - base.r) * a, base.g + (ink.g - base.g) * a,
                                            base.b + (ink.b - base.b) * a, base.a));
                    }
                penX += g.advance * scale;
            }
        }
    }
    // Has to come after the last SetPixel, so that the sprite is made from the finished picture.
    tex->Apply();
    return Sprite::FromTexture(tex);
}

// The holder keeps the icon set alive with the screen.
class InGameAssets : public Component {
public:
    // InGame holds a bare pointer to this set. Both components sit on the same object, so the
    // pointer stays good as long as the display does.
    ZELQ::BillardIconSpriteSet icons;
};

// A sound switch shows either its on look (green track, knob right) or its off knob (left),
// never both; it follows the toggle, which the popup sets without notifying.
class SwitchLook : public Component {
public:
    Toggle* toggle = nullptr;
    GameObject* onLook = nullptr;
    GameObject* offKnob = nullptr;

    void OnEnable() override { apply(); }
    void LateUpdate() override { apply(); }

private:
    void apply() {
        if (!toggle) return;
        const bool on = toggle->isOn();
        // The state is compared first, so SetActive runs on a change and not in each frame.
        if (onLook && onLook->activeSelf() != on) onLook->SetActive(on);
        if (offKnob && offKnob->activeSelf() == on) offKnob->SetActive(!on);
    }
};

// The bar hangs from the middle of the top edge by its centre, which LayoutFor relies on when it
// takes off half the bar's height. The y of -150 lasts until PlaceBars sets the real margin.
void buildTopBar(Maker& m, InGame* screen, Transform* root, const ZELQ::BillardIconSpriteSet* icons) {
    GameObject* top = m.node("TopBar", root, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -150.0f},
                             {InGame::barWidth, InGame::topBarHeight});
    m.panel(top, panelColor, 48);
    screen->topRectRrans = top->GetComponent<RectTransform>();
    Transform* t = &top->transform();

    GameObject* cues = m.centred("Cues", t, {-380.0f, 0.0f}, {220.0f, 116.0f});
    m.panel(cues, plateColor, 30);
    m.text("Caption", &cues->transform(), {0.0f, 35.0f}, {200.0f, 44.0f}, "CUES", 36.0f, captionColor);
    screen->cueRestText =
        m.text("CueRest", &cues->transform(), {0.0f, -16.0f}, {200.0f, 66.0f}, "0", 54.0f, Colors::white);

    GameObject* goal = m.centred("Goal", t, {30.0f, 0.0f}, {420.0f, 116.0f});
    m.panel(goal, plateColor, 30);
    Transform* g = &goal->transform();
    m.text("Caption", g, {-110.0f, 35.0f}, {180.0f, 44.0f}, "GOAL", 36.0f, captionColor);
    screen->completeText =
        m.text("Complete", g, {-110.0f, -16.0f}, {180.0f, 66.0f}, "0/0", 54.0f, accentColor);
    // The three panels below must be created in this order: InGame shows child 0 for Normal, child
    // 1 for Sequentially and child 2 for Target.
    GameObject* goals = m.centred("GoalDisplay", g, {95.0f, 0.0f}, {200.0f, 110.0f});
    screen->goalTrans = &goals->transform();
    // 0: any goal ball counts.
    GameObject* normal = m.centred("Normal", &goals->transform(), {0.0f, 0.0f}, {200.0f, 110.0f});
    m.text("Any", &normal->transform(), {0.0f, 0.0f}, {200.0f, 100.0f}, "ANY ★", 40.0f, Colors::white);
    // 1: the sequence, the current ball in front and the next one beside it.
    GameObject* seq = m.centred("Sequentially", &goals->transform(), {-45.0f, 0.0f}, {110.0f, 110.0f});
    // With the sequence panel at -45 and the next ball at followingX, the current ball spans -95
    // to 5 and the next one, 80 wide, 23 to 103 inside GoalDisplay. A larger slot or a smaller
    // followingX would make them overlap.
    GameObject* holder = m.centred("Holder", &seq->transform(), {0.0f, 0.0f}, {110.0f, 110.0f});
    // Slot0 is made first, so it lies behind and waits, while Slot1 is drawn over it as the
    // current ball. Both start clear in the same spot until initGoalTarget places them.
    for (const char* name : {"Slot0", "Slot1"}) {
        GameObject* slot = m.centred(name, &holder->transform(), {0.0f, 0.0f}, {100.0f, 100.0f});
        m.image(slot, nullptr, Colors::clear)->raycastTarget = false;
    }
    // 2: one ball, into its pocket.
    GameObject* target = m.centred("Target", &goals->transform(), {0.0f, 0.0f}, {110.0f, 110.0f});
    GameObject* icon = m.centred("Icon", &target->transform(), {0.0f, 0.0f}, {100.0f, 100.0f});
    m.image(icon, nullptr, Colors::clear)->raycastTarget = false;
    screen->billardIconSpriteSet = icons;

    GameObject* pause = m.centred("Pause", t, {410.0f, 0.0f}, {112.0f, 112.0f});
    screen->pauseBtn = m.button(pause, blueColor, 40);
    // The button's face is also the picture that greys, so the white bars on it keep their colour.
    screen->pauseImage = pause->GetComponent<Image>();
    for (float x : {-18.0f, 18.0f}) {
        GameObject* bar = m.centred("Bar", &pause->transform(), {x, 0.0f}, {20.0f, 58.0f});
        m.panel(bar, Colors::white, 8);
    }
    screen->pauseBtn->onClick.AddListener([screen] { screen->OnInGamePauseBtnClick(); });
}

// Around the strip's centre the prop bar covers -520 to 20 and the wheel 40 to 510, so 20 units
// stay free between them. PlaceBars mirrors both centres for the left hand. Without a rotation
// control no holder is made and wheelRect stays null.
void buildBottomGroup(Maker& m, InGame* screen, Transform* root, const ShotControls* controls) {
    GameObject* strip = m.node("BottomGroup", root, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 150.0f},
                               {InGame::barWidth, InGame::bottomStripHeight});
    screen->bottomGroup = strip->AddComponent<CanvasGroup>();
    screen->bottomRectTrans = strip->GetComponent<RectTransform>();
    GameObject* bar = m.centred("PropBar", &strip->transform(), {InGame::propBarX, 0.0f}, {540.0f, 160.0f});
    screen->propBarRect = bar->GetComponent<RectTransform>();
    m.panel(bar, panelColor, 44);
    struct Look {
        int32_t id;
        char32_t glyph;
        Color color;
    };
    const Look looks[] = {{100, PropLook::Glyph(100), PropLook::Tint(100)},
                          {101, PropLook::Glyph(101), PropLook::Tint(101)},
                          {102, PropLook::Glyph(102), PropLook::Tint(102)}};
    // Centres at -170, 0 and 170 with buttons 150 wide leave 20 units between neighbours.
    float x = -170.0f;
    for (const Look& look : looks) {
        GameObject* go = m.centred("Prop", &bar->transform(), {x, 0.0f}, {150.0f, 130.0f});
        // The button stays inactive while it is put together and is switched on at the end of the
        // loop, so PropButton becomes active with its id, images and texts already set.
        go->SetActive(false);
        m.button(go, look.color, 32);
        auto* prop = go->AddComponent<PropButton>();
        prop->id = look.id;
        prop->bgImage = go->GetComponent<Image>();
        GameObject* normal = m.centred("Normal", &go->transform(), {0.0f, 0.0f}, {150.0f, 130.0f});
        GameObject* iconGo = m.centred("Icon", &normal->transform(), {0.0f, 0.0f}, {84.0f, 84.0f});
        prop->icon = m.image(iconGo, Shapes::Icon(look.glyph), Colors::white);
        prop->icon->raycastTarget = false;
        prop->icon->preserveAspect = true;
        prop->iconSprite = prop->icon->sprite;
        prop->iconDisableSprite = prop->icon->sprite;
        GameObject* badge = m.centred("Badge", &normal->transform(), {56.0f, 52.0f}, {64.0f, 52.0f});
        prop->tipImage = m.panel(badge, redColor, 24);
        prop->numberText =
            m.text("Number", &badge->transform(), {0.0f, 0.0f}, {64.0f, 52.0f}, "0", 38.0f, Colors::white);
        prop->normalGo = normal;
        GameObject* lock = m.centred("Lock", &go->transform(), {0.0f, 0.0f}, {150.0f, 130.0f});
        m.panel(lock, Colors::Hex(0x46525E), 32);
        GameObject* shackle = m.centred("Shackle", &lock->transform(), {0.0f, 30.0f}, {44.0f, 44.0f});
        m.image(shackle, Shapes::Ring(64, 10), Colors::white)->raycastTarget = false;
        // Made after the ring and so drawn over it: the body spans -13 to 29 and the ring 8 to 52,
        // which leaves the ring's upper part standing out as the shackle.
        GameObject* body = m.centred("Body", &lock->transform(), {0.0f, 8.0f}, {58.0f, 42.0f});
        m.panel(body, Colors::white, 10);
        prop->unLockText =
            m.text("Level", &lock->transform(), {0.0f, -38.0f}, {140.0f, 40.0f}, "lv0", 32.0f, accentColor);
        prop->lockGo = lock;
        // Switched on: a gold frame and a tick over the grey face.
        GameObject* inUse = m.centred("InUse", &go->transform(), {0.0f, 0.0f}, {164.0f, 144.0f});
        // The frame is 14 units larger than the button in both directions, so it stands 7 units
        // outside each edge.
        m.image(inUse, Shapes::RoundedRectOutline(38, 8), accentColor, true)->raycastTarget = false;
        GameObject* tick = m.centred("Tick", &inUse->transform(), {58.0f, -50.0f}, {52.0f, 52.0f});
        m.image(tick, Shapes::Circle(64), accentColor)->raycastTarget = false;
        GameObject* mark = m.centred("Mark", &tick->transform(), {0.0f, 0.0f}, {34.0f, 34.0f});
        Image* markImage = m.image(mark, Shapes::Icon(tickGlyph()), Colors::Hex(0x14202E));
        markImage->preserveAspect = true;
        markImage->raycastTarget = false;
        inUse->SetActive(false);
        prop->inUseGo = inUse;
        go->SetActive(true);
        x += 170.0f;
    }
    // The fine-rotation wheel beside the props; it hides with them while balls roll.
    if (controls && controls->dragRotate) {
        GameObject* holder =
            m.centred("Wheel", &strip->transform(), {InGame::wheelX, 0.0f}, {470.0f, 160.0f});
        screen->wheelRect = holder->GetComponent<RectTransform>();
        m.panel(holder, panelColor, 44);
        // The wheel comes ready made with the shot controls. It is moved under the holder first
        // and laid out after that, because anchors count from the parent.
        auto* wheel = controls->dragRotate->GetComponent<RectTransform>();
        wheel->transform().SetParent(&holder->transform(), false);
        wheel->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {430.0f, 104.0f});
        if (Image* ridges = controls->dragRotate->image) UIKit::FingerSized(*ridges);
        // The precise aim's heading sits above the wheel, clear of the thumb that turns it.
        GameObject* plate = m.centred("AimReadout", &holder->transform(), {0.0f, 150.0f}, {260.0f, 96.0f});
        // The plate spans 102 to 198 above the holder's centre, 22 units clear of the holder's top
        // edge at 80.
        m.panel(plate, panelColor, 36);
        // The readout sits on the holder and not on the plate: the plate starts inactive, and a
        // component on it couldn't run to show it.
        auto* readout = holder->AddComponent<AimReadout>();
        readout->wheel = controls->dragRotate;
        readout->plate = plate;
        readout->label = m.text("Heading", &plate->transform(), {0.0f, 0.0f}, {240.0f, 80.0f}, "0.0\u00B0",
                                52.0f, accentColor);
        plate->SetActive(false);
    }
}

void buildRightGroup(Maker& m, InGame* screen, Transform* root, const ShotControls* controls) {
    // The column shrinks on short screens to stay between the bottom strip and the top bar.
    GameObject* right = m.node("RightGroup", root, {1.0f, 0.5f}, {1.0f, 0.5f}, {InGame::rightShownX, 0.0f},
                               {InGame::rightColumnWidth, InGame::rightColumnHeight});
    screen->rightGroup = right->AddComponent<CanvasGroup>();
    // Without shot controls the column stays an empty group. InGame's pointers to the slider, the
    // hit point and the channel stay null, which its methods check for.
    if (!controls) return;
    if (Button* open = controls->hitPointButton) {
        auto* rect = open->GetComponent<RectTransform>();
        // Hung by its top edge from the top of the column, where its 130 units fit in the 240 kept
        // free above the slider.
        rect->transform().SetParent(&right->transform(), false);
        rect->Set({0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, 0.0f}, {130.0f, 130.0f});
        if (auto* face = open->GetComponent<Image>()) UIKit::FingerSized(*face);
        // The display opens the panel, and only on the player's turn.
        open->onClick.RemoveAllListeners();
        open->onClick.AddListener([screen] { screen->OnPointSetClick(); });
        auto* press = open->gameObject().AddComponent<CustomUIButtonAnimation>();
        press->scaleTrans = &open->transform();
        // The button's first child is taken as the dot that OnPointChange moves, so that child has
        // to keep its place in the order.
        if (rect->transform().childCount() > 0)
            screen->dragHitBtnPointTrans =
                rect->transform().GetChild(0)->gameObject().GetComponent<RectTransform>();
    }
    if (DragHitPoint* hit = controls->dragHitPoint) {
        screen->dragHit = hit;
        // The control's own range wins when it is positive; otherwise InGame keeps its default of
        // 34.
        if (hit->mirrorRange > 0.0f) screen->dragHitBtnPointRange = hit->mirrorRange;
    }
    if (GameObject* panel = controls->hitPointPanel) {
        screen->pointPanel = panel;
        // A tap on the panel's own button closes the editor. This listener joins those already
        // there, while the opening button had its old ones removed.
        if (auto* closer = panel->GetComponent<Button>())
            closer->onClick.AddListener([screen] { screen->OnPointCloseClick(); });
    }
    if (PowerSlider* slider = controls->powerSlider) {
        auto* rect = slider->GetComponent<RectTransform>();
        rect->transform().SetParent(&right->transform(), false);
        // Room above for the per-cent label and below for the cue icon.
        rect->Set({0.5f, 0.0f}, {0.5f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {104.0f, 0.0f});
        // The bar stretches with the column and the offsets cut it short: 1250 - 110 - 240 leaves
        // 900 units of height, and the width stays 104.
        rect->SetOffsetMin({-52.0f, 110.0f});
        rect->SetOffsetMax({52.0f, -240.0f});
        // The bar takes a finger across its width; the handle slides inside that area.
        if (Transform* back = rect->transform().Find("Back"))
            if (auto* picture = back->gameObject().GetComponent<Image>()) UIKit::FingerSized(*picture);
        // The handle travels inside the bar, so at either end it keeps off the label and the icon.
        if (RectTransform* handle = slider->handleRect)
            if (auto* area = handle->transform().parent()->gameObject().GetComponent<RectTransform>()) {
                // A handle 60 tall moves the ends of its area in by 30, so at the extremes the
                // handle's edge and not its centre meets the end of the bar.
                const float half = handle->sizeDelta.y * 0.5f;
                area->SetOffsetMin({area->offsetMin().x, half});
                area->SetOffsetMax({area->offsetMax().x, -half});
            }
        // The per-cent label keeps to the column's width.
        if (slider->rateText)
            if (auto* label = slider->rateText->GetComponent<RectTransform>())
                label->sizeDelta.x = InGame::rightColumnWidth;
        // The cue picture is long and thin: kept to its aspect it is a hairline at phone sizes,
        // so it is drawn wider than true and tilted like a cue at the ready.
        if (Image* icon = slider->iconImage)
            if (auto* iconRect = icon->GetComponent<RectTransform>()) {
                icon->preserveAspect = false;
                iconRect->pivot = {0.5f, 0.5f};
                iconRect->sizeDelta = {22.0f, 100.0f};
                iconRect->SetAnchoredPosition({0.0f, -58.0f});
                // This is the right-hand lean; PlaceBars turns it to -30 for the left hand.
                iconRect->transform().SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
            }
        screen->powerSlider = slider;
    }
    // InGame::Init subscribes to this channel, so it has to be set before Init runs.
    screen->cuePointChangeSO = &EventChannelAssets::Get<Vector3EventChannelSO>(CueTemplate::CuePointChange);
}

InGameSettingPopUp* buildPause(Maker& m, Transform* root) {
    GameObject* go = m.node("InGamePause", root, {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    go->AddComponent<CanvasGroup>();
    // The dim reaches past the safe panel so that it also covers the notch band.
    GameObject* dim = m.node("Dim", &go->transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    EnsureRect(*dim)->SetOffsetMin({-dimOverreach, -dimOverreach});
    EnsureRect(*dim)->SetOffsetMax({dimOverreach, dimOverreach});
    // Made before the panel, so it lies beneath it. Its raycast target isn't switched off, so taps
    // beside the panel land on the dim and not on the level.
    m.image(dim, nullptr, Color(0.0f, 0.0f, 0.0f, 0.6f));
    auto* popup = go->AddComponent<InGameSettingPopUp>();
    GameObject* bg = m.centred("Panel", &go->transform(), {0.0f, 0.0f}, {780.0f, 980.0f});
    m.panel(bg, Colors::Hex(0x1E2D40), 56);
    popup->bgTrans = &bg->transform();
    Transform* p = &bg->transform();
    m.text("Title", p, {0.0f, 400.0f}, {700.0f, 90.0f}, "PAUSED", 72.0f, accentColor);

    // Builds one switch line and returns its toggle. The type comes back to OnSoundBtnClick on a
    // tap, so it has to match the field the toggle is stored in below.
    auto row = [&](const char* label, float y, int32_t type) {
        GameObject* line = m.centred("Row", p, {0.0f, y}, {660.0f, 120.0f});
        m.panel(line, plateColor, 36);
        m.text("Label", &line->transform(), {-120.0f, 0.0f}, {380.0f, 80.0f}, label, 46.0f, Colors::white);
        GameObject* sw = m.centred("Switch", &line->transform(), {200.0f, 0.0f}, {170.0f, 84.0f});
        Image* track = m.image(sw, Shapes::RoundedRect(42), Colors::Hex(0x50606F), true);
        UIKit::FingerSized(*track);
        auto* toggle = sw->AddComponent<Toggle>();
        toggle->targetGraphic = track;
        // The 70 unit knob at -43 leaves 7 units to the track's left end, the same as above and
        // below it. The on knob mirrors it at 43.
        GameObject* knobOff = m.centred("KnobOff", &sw->transform(), {-43.0f, 0.0f}, {70.0f, 70.0f});
        m.image(knobOff, Shapes::Circle(64), Colors::Hex(0xD8DEE4))->raycastTarget = false;
        // As large as the grey track and with its own knob inside, so switching this one object
        // changes both the track's colour and the knob.
        GameObject* on = m.centred("On", &sw->transform(), {0.0f, 0.0f}, {170.0f, 84.0f});
        m.image(on, Shapes::RoundedRect(42), greenColor, true)->raycastTarget = false;
        GameObject* knob = m.centred("Knob", &on->transform(), {43.0f, 0.0f}, {70.0f, 70.0f});
        m.image(knob, Shapes::Circle(64), Colors::white)->raycastTarget = false;
        auto* look = sw->AddComponent<SwitchLook>();
        look->toggle = toggle;
        look->onLook = on;
        look->offKnob = knobOff;
        // The listener outlives this function, so it takes copies of the pointers. The row lambda
        // itself captures by reference and must not be kept after the return.
        InGameSettingPopUp* target = popup;
        // The toggle's own flip is undone: the popup owns the stored flag and sets the switch.
        toggle->onValueChanged.AddListener([target, toggle, type](bool v) {
            // A tap on an off switch arrives with v true: the switch goes back to off, then the
            // popup flips the stored flag and sets the switch on. Setting it without notifying
            // keeps this listener from calling itself.
            toggle->SetIsOnWithoutNotify(!v);
            target->OnSoundBtnClick(type);
        });
        return toggle;
    };
    popup->sfxToggle = row("Sound", 220.0f, 0);
    popup->musicToggle = row("Music", 70.0f, 1);

    // Buttons 130 tall in steps of 150 leave 20 units between them; the last one ends at -475,
    // just inside the panel's edge at -490.
    auto action = [&](const char* label, float y, Color color, auto handler) {
        GameObject* b = m.centred("Button", p, {0.0f, y}, {560.0f, 130.0f});
        Button* button = m.button(b, color, 44);
        m.text("Label", &b->transform(), {0.0f, 0.0f}, {520.0f, 100.0f}, label, 54.0f, Colors::white);
        button->onClick.AddListener(handler);
    };
    action("Resume", -110.0f, greenColor, [popup] { popup->OnBackBtnClick(); });
    action("Retry", -260.0f, blueColor, [popup] { popup->OnRetryBtnClick(); });
    action("Quit", -410.0f, redColor, [popup] { popup->OnExitBtnClick(); });
    return popup;
}

}  // namespace

// controls may be null, which gives a display without wheel, slider and hit-point button. Init
// isn't called on the screens here, so pointers set during the build are in place before it
// subscribes.
InGameTemplate::Built InGameTemplate::Build(Scene& scene, Canvas& canvas, UIManager& manager,
                                            const ShotControls* controls) {
    Maker m{scene};
    GameObject* safe = scene.CreateObject("SafePanel", &canvas.transform());
    EnsureRect(*safe)->Stretch();
    safe->AddComponent<SafeArea>();

    Built built;
    GameObject* root =
        m.node("InGame", &safe->transform(), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    root->AddComponent<CanvasGroup>();
    auto* assets = root->AddComponent<InGameAssets>();
    // Filled in order from 0 to 15, so entry n is the icon of ball n.
    for (int n = 0; n <= 15; ++n) assets->icons.spriteLst.push_back(ballIcon(n));
    built.inGame = root->AddComponent<InGame>();
    buildTopBar(m, built.inGame, &root->transform(), &assets->icons);
    buildRightGroup(m, built.inGame, &root->transform(), controls);
    buildBottomGroup(m, built.inGame, &root->transform(), controls);
    // The hit-point panel lies over the whole display.
    if (controls && controls->hitPointPanel) {
        controls->hitPointPanel->transform().SetParent(&safe->transform(), false);
        // Its dim, like the pause popup's, reaches over the notch band; the editor stays centred.
        if (auto* rect = controls->hitPointPanel->GetComponent<RectTransform>()) {
            rect->SetOffsetMin({-dimOverreach, -dimOverreach});
            rect->SetOffsetMax({dimOverreach, dimOverreach});
        }
    }
    // Built last under the safe panel, so the popup lies over both the display and the hit-point
    // editor.
    built.pause = buildPause(m, &safe->transform());

    // The manager gets each screen with its UIType, the same key InGame uses when it asks for the
    // pause popup.
    manager.uiBaseArry.push_back({UIType::InGame, built.inGame});
    manager.uiBaseArry.push_back({UIType::InGamePause, built.pause});
    return built;
}
