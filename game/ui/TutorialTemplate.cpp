/*
 * Assembles the tutorial overlay as a tree of objects and stores its parts in a Tutorial
 * component. Build sets up an inactive canvas with a full-size overlay and an input blocker, then
 * runs one builder for each of the three tutorials. The builders get their masks, cards, hands and
 * invisible buttons from Maker, whose parts start at placeholder positions measured from the
 * parent's lower-left corner or stretched over it. At the end Build links the in-level slider and
 * prop buttons, gives UIManager its show and hide callbacks, and activates the canvas once the
 * fields are filled.
 */
#include "game/ui/TutorialTemplate.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Font.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/ui/InGame.h"
#include "game/ui/PropButton.h"
#include "game/ui/Tutorial.h"
#include "game/ui/TutorialMask.h"
#include "game/ui/UIKit.h"
#include "game/ui/UIManager.h"

namespace {

constexpr Color dimColor{0.0f, 0.0f, 0.0f, 0.62f};
constexpr Color cardColor = Colors::Hex(0x14202E, 0.94f);
constexpr Color ringColor = UIKit::gold;
// How far the blocker reaches past the canvas, canvas units (over any notch band).
constexpr float overreach = 2000.0f;
constexpr float textSize = 52.0f;
// Replaces textSize on the 380-unit cards of tutorials 2 and 3, after Maker::card has built them.
constexpr float descSize = 48.0f;
constexpr float cardWidth = 960.0f;

// A plain function without parameters, so it can be passed straight to a button's onClick. It
// stays silent when there is no audio player.
void clickSound() {
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

// Lives on Build's stack and holds the scene by reference, so a listener that runs later must not
// capture it. The listeners made here capture their own values instead.
struct Maker {
    Scene& scene;

    RectTransform* stretched(const char* name, Transform& parent) {
        GameObject* go = scene.CreateObject(name, &parent);
        RectTransform* rect = EnsureRect(*go);
        rect->Stretch();
        return rect;
    }
    // The mask starts out covering its whole parent and receives nothing but its colour here.
    GameObject* mask(const char* name, Transform& parent) {
        RectTransform* rect = stretched(name, parent);
        auto* m = rect->gameObject().AddComponent<TutorialMask>();
        m->color = dimColor;
        return &rect->gameObject();
    }
    // A card of text pinned by the overlay; `top` hangs it from its upper edge.
    RectTransform* card(const char* name, Transform& parent, float height, const std::string& text, bool top,
                        Text** label = nullptr) {
        Image* panel = UIKit::Panel(scene, name, parent, {0.0f, 0.0f}, {cardWidth, height}, cardColor, 40);
        panel->raycastTarget = false;
        // Both anchors sit at the parent's lower-left corner, so the card's position is counted
        // from there. The pivot decides which way the height goes: placed at y = 1000, a card 190
        // high covers 810 to 1000 with `top`, and 1000 to 1190 without it.
        RectTransform* rect = panel->rectTransform();
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->pivot = {0.5f, top ? 1.0f : 0.0f};
        Image* edge =
            UIKit::Panel(scene, "Edge", rect->transform(), {0.0f, 0.0f}, {cardWidth, height}, ringColor, 40);
        // The outline replaces the sprite the panel came with and uses the same corner value of
        // 40, so the ring colour borders the card rather than filling it.
        edge->sprite = Shapes::RoundedRectOutline(40, 5);
        edge->raycastTarget = false;
        // The child's name is part of the contract, because buildTutorial2 finds this label by
        // "Text". The box leaves 35 units free at either side and 20 above and below: a 190-unit
        // card gets 890 by 150.
        Text* t = UIKit::Label(scene, "Text", rect->transform(), {0.0f, 0.0f},
                               {cardWidth - 70.0f, height - 40.0f}, text, textSize, Colors::white, false);
        t->lineSpacing = 1.1f;
        if (label) *label = t;
        return rect;
    }
    // A hand whose fingertip marks its position, over a ring where the finger touches.
    RectTransform* hand(const char* name, Transform& parent) {
        GameObject* go = scene.CreateObject(name, &parent);
        RectTransform* rect = EnsureRect(*go);
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        rect->sizeDelta = {10.0f, 10.0f};
        // The hand is drawn over the control it points at, so it must not take the taps meant for
        // that control.
        go->AddComponent<CanvasGroup>()->blocksRaycasts = false;
        RectTransform* ring = UIKit::Element(scene, "Touch", rect->transform(), {0.0f, 0.0f}, {84.0f, 84.0f});
        auto* ringImage = ring->gameObject().AddComponent<Image>();
        ringImage->sprite = Shapes::Ring(96, 12);
        ringImage->color = ringColor;
        ringImage->raycastTarget = false;
        // With a centred pivot this box reaches from y = -163 to y = 7, which brings its top edge
        // close to the hand's own position, where the ring is centred.
        RectTransform* palm =
            UIKit::Element(scene, "Hand", rect->transform(), {18.0f, -78.0f}, {150.0f, 170.0f});
        auto* handImage = palm->gameObject().AddComponent<Image>();
        handImage->sprite = Shapes::Icon(handGlyph());
        handImage->preserveAspect = true;
        handImage->color = Colors::white;
        handImage->raycastTarget = false;
        return rect;
    }
    // An invisible button laid by the overlay over a highlighted control.
    GameObject* over(const char* name, Transform& parent, std::function<void()> onClick) {
        // The 100 by 100 size is a placeholder. `onClick` is called unchecked, so it must hold a
        // function.
        RectTransform* rect = UIKit::Element(scene, name, parent, {0.0f, 0.0f}, {100.0f, 100.0f});
        rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
        auto* img = rect->gameObject().AddComponent<Image>();
        // The image is there to give the button an area to hit, and the clear colour keeps the
        // highlighted control visible through it.
        img->color = Colors::clear;
        auto* b = rect->gameObject().AddComponent<Button>();
        b->targetGraphic = img;
        UIKit::FingerSized(*img);
        b->onClick.AddListener([onClick] {
            clickSound();
            onClick();
        });
        return &rect->gameObject();
    }
    // Tries a pointing finger, a raised hand and an up arrow in that order and takes the first one
    // the bold font has. Without a font, or with none of the three, the plain '^' is used.
    static char32_t handGlyph() {
        Font* font = Font::Bold();
        for (char32_t c : {U'\u261D', U'\u270B', U'\u2B06'})
            if (font && font->HasGlyph(c)) return c;
        return U'^';
    }
};

// The overlay's power slider: a bright bar the size of the in-level one, laid over it.
Slider* buildSlider(Maker& m, Transform& parent) {
    Scene& scene = m.scene;
    RectTransform* bar = UIKit::Element(scene, "TutorialSlider", parent, {0.0f, 0.0f}, {104.0f, 900.0f});
    bar->anchorMin = bar->anchorMax = {0.0f, 0.0f};
    // The bar starts hidden and has to be activated before it can be seen or dragged.
    bar->gameObject().SetActive(false);
    RectTransform* back = m.stretched("Back", bar->transform());
    auto* backImage = back->gameObject().AddComponent<Image>();
    backImage->sprite = Shapes::RoundedRect(24);
    backImage->type = Image::Type::Sliced;
    backImage->color = Color(0.10f, 0.13f, 0.18f, 0.9f);
    UIKit::FingerSized(*backImage);
    RectTransform* fill = m.stretched("Fill", bar->transform());
    // An inset of 10 on all sides leaves a fill of 84 by 880 inside the 104 by 900 bar.
    fill->SetOffsetMin({10.0f, 10.0f});
    fill->SetOffsetMax({-10.0f, -10.0f});
    auto* fillImage = fill->gameObject().AddComponent<Image>();
    fillImage->color = UIKit::gold;
    fillImage->type = Image::Type::Filled;
    fillImage->fillMethod = Image::FillMethod::Vertical;
    fillImage->fillAmount = 0.0f;
    fillImage->raycastTarget = false;
    RectTransform* area = m.stretched("HandleArea", bar->transform());
    RectTransform* handle = UIKit::Element(scene, "Handle", area->transform(), {0.0f, 0.0f}, {132.0f, 56.0f});
    handle->anchorMin = handle->anchorMax = {0.5f, 0.0f};
    auto* handleImage = handle->gameObject().AddComponent<Image>();
    handleImage->sprite = Shapes::RoundedRect(20);
    handleImage->type = Image::Type::Sliced;
    handleImage->color = Colors::white;
    // The handle travels inside the bar, as on the in-level slider.
    area->SetOffsetMin({0.0f, 28.0f});
    // The inset of 28 is half the handle's height of 56. The handle's centre therefore travels 900
    // - 56 = 844 units, and its edges stop flush with the bar's ends.
    area->SetOffsetMax({0.0f, -28.0f});
    auto* slider = bar->gameObject().AddComponent<Slider>();
    slider->direction = Slider::Direction::BottomToTop;
    slider->handleRect = handle;
    slider->targetGraphic = handleImage;
    // The fill is driven by this listener and not by the slider itself. The value goes in
    // unscaled, so it has to be a share between 0 and 1. The captured image sits under the
    // slider's own object, so the two go away together.
    slider->onValueChanged.AddListener([fillImage](float v) { fillImage->fillAmount = v; });
    return slider;
}

void buildTutorial1(Maker& m, Tutorial* t, Transform& overlay) {
    RectTransform* root = m.stretched("Tutorial1", overlay);
    t->tutorial1Go = &root->gameObject();
    RectTransform* masks = m.stretched("Masks", root->transform());
    // The two masks are reached as children of this group, with no field for either one, so their
    // order counts: Mask1 is child 0 and Mask2 is child 1. The group is created before the steps,
    // which puts it behind them.
    t->maskGroup = &masks->transform();
    m.mask("Mask1", masks->transform());
    m.mask("Mask2", masks->transform());

    RectTransform* step1 = m.stretched("Step1", root->transform());
    t->step1Go = &step1->gameObject();
    // Despite its name, this list also holds tutorial 1's cards. They take places 0 and 1, and the
    // five cards of tutorial 2 follow at 2 to 6.
    t->topFixedRectTransLst2.push_back(m.card("Text", step1->transform(), 190.0f,
                                              "Drag on the table to turn the cue\ntowards the ball", true));
    t->step1Pointer = m.hand("Pointer", step1->transform());
    // The same hand is kept twice, as a rect to place and as an object to switch. Step 2 does this
    // too.
    t->step1AnimGo = &t->step1Pointer->gameObject();

    RectTransform* step2 = m.stretched("Step2", root->transform());
    t->step2Go = &step2->gameObject();
    t->topFixedRectTransLst2.push_back(
        m.card("Text", step2->transform(), 190.0f, "Pull the power bar up,\nthen let go to shoot", true));
    // Built between the card and the hand, so the hand is drawn over the slider.
    t->tutorialSlider = buildSlider(m, step2->transform());
    t->step2Hand = m.hand("Hand", step2->transform());
    t->step2AnimGo = &t->step2Hand->gameObject();
}

void buildTutorial2(Maker& m, Tutorial* t, Transform& overlay) {
    RectTransform* root = m.stretched("Tutorial2", overlay);
    t->tutorial2Go = &root->gameObject();
    Transform& r = root->transform();
    t->mask_l_go = m.mask("MaskL", r);
    t->mask_r_go = m.mask("MaskR", r);
    t->mask_p_go = m.mask("MaskP", r);
    // The listeners hold `t` as a raw pointer. That works because the buttons live below the
    // object that carries the Tutorial and are destroyed with it.
    t->btn_l_go = m.over("BtnL", r, [t] { t->OnLevel2Step2Click(); });
    t->btn_r_go = m.over("BtnR", r, [t] { t->OnTutorial2NextBtnClick(); });
    t->btn_p_go = m.over("BtnP", r, [t] { t->OnTutorial2NextBtnClick(); });

    // The array below has a fixed length: one entry too many does not compile, while one too few
    // leaves null pointers that would then be used as text.
    struct Entry {
        const char* text;
        const char* button;
    };
    // One entry per level of the tutorial-2 list; entry 0 teaches the cues, then the goal.
    const Entry entries[TutorialTemplate::tutorial2Entries] = {
        {"<b>Goal</b>\nPocket every goal ball to win:\nthe counter shows how many are in.", "Got it"},
        {"<b>Order</b>\nThe goal balls go down in turn:\nthe goal shows the next one.", "Got it"},
        {"<b>Target pocket</b>\nOnly the marked pocket counts\nfor the goal ball.", "Got it"},
        {"<b>Power</b>\nA soft shot keeps the cue ball near:\nyou seldom need the whole bar.", "Got it"},
        {"<b>More balls</b>\nNew goal balls come onto the table\nas you pocket the ones on it.", "Got it"},
    };
    constexpr float height = 380.0f;
    for (int i = 0; i < TutorialTemplate::tutorial2Entries; ++i) {
        const std::string name = "Desc" + std::to_string(i);
        // The card is made empty and filled further down, once its label has the smaller font and
        // the shorter box.
        RectTransform* desc = m.card(name.c_str(), r, height, "", true);
        // The lookup is unchecked and depends on the child name set in Maker::card. It runs before
        // entry 0 gets a second label called "Text".
        Text* text = desc->transform().Find("Text")->gameObject().GetComponent<Text>();
        auto* textRect = text->rectTransform();
        // Makes room for the button. From the card's centre the 230-unit text box, raised by 55,
        // spans -60 to 170, and the button at -130 spans -178 to -82, which leaves a gap of 22.
        textRect->sizeDelta.y = height - 150.0f;
        textRect->SetAnchoredPosition({0.0f, 55.0f});
        text->fontSize = descSize;
        text->SetText(entries[i].text);
        t->descGoLst.push_back(&desc->gameObject());
        t->topFixedRectTransLst2.push_back(desc);
        Button* next = UIKit::TextButton(m.scene, "NextBtn", desc->transform(),
                                         {260.0f, -height * 0.5f + 60.0f}, {300.0f, 96.0f}, entries[i].button,
                                         UIKit::green, [t] { t->OnTutorial2NextBtnClick(); });
        next->onClick.AddListener(clickSound);
        // Place i here and in descGoLst belongs to the same entry. For entry 0 it is the goal's
        // button, not the one on the cues.
        t->btnGoLst.push_back(&next->gameObject());
        if (i != 0) continue;
        // Entry 0 opens on the cues, with its own button to move on to the goal.
        GameObject* part2 = &text->gameObject();
        GameObject* part1 = m.scene.CreateObject("Cues", &desc->transform());
        EnsureRect(*part1)->Stretch();
        Text* cues = UIKit::Label(m.scene, "Text", part1->transform(), {0.0f, 55.0f},
                                  {cardWidth - 70.0f, height - 150.0f},
                                  "<b>Cues</b>\nEvery shot uses one cue:\nwin before they run out.", descSize,
                                  Colors::white, false);
        cues->lineSpacing = 1.1f;
        Button* inner =
            UIKit::TextButton(m.scene, "StepBtn", part1->transform(), {260.0f, -height * 0.5f + 60.0f},
                              {300.0f, 96.0f}, "Next", UIKit::blue, [t] { t->OnLevel2Step2Click(); });
        inner->onClick.AddListener(clickSound);
        // The goal's text and button make up part 2.
        GameObject* part2Root = m.scene.CreateObject("Goal", &desc->transform());
        // Stretched before the text and button move in. They keep their local values when
        // reparented, so the new parent must have the card's size for them to stay where they
        // were.
        EnsureRect(*part2Root)->Stretch();
        part2->transform().SetParent(&part2Root->transform(), false);
        next->transform().SetParent(&part2Root->transform(), false);
        // Both parts are still active at this point, one over the other.
        t->desc0Part1 = part1;
        t->desc0Part2 = part2Root;
    }
}

void buildTutorial3(Maker& m, Tutorial* t, Transform& overlay) {
    RectTransform* root = m.stretched("Tutorial3", overlay);
    t->tutorial3Go = &root->gameObject();
    Transform& r = root->transform();
    for (int k = 0; k < 3; ++k) {
        // Ids 100 to 102 map to slots 0 to 2: k = 1 gives id 101, the name "Mask101" and slot 1.
        // Build files the prop buttons by the same rule.
        const int32_t id = 100 + k;
        const std::string name = "Mask" + std::to_string(id);
        GameObject* mask = m.mask(name.c_str(), r);
        Text* line = nullptr;
        // The card is a child of its mask, so it shows and hides with it. The call also sets
        // `line`, which the statements below rely on.
        t->bottomFixedRectTransLst3.push_back(m.card("Card", mask->transform(), 380.0f, "", false, &line));
        t->mask_go_lst[size_t(k)] = mask;
        line->fontSize = descSize;
        t->propTextLst[size_t(k)] = line;
    }
    // A separate loop, so the buttons come after the three masks and lie above them. Made in the
    // loop above, Btn100 would end up beneath Mask101 and Mask102.
    for (int k = 0; k < 3; ++k) {
        const int32_t id = 100 + k;
        const std::string name = "Btn" + std::to_string(id);
        t->btn_go_lst[size_t(k)] = m.over(name.c_str(), r, [t, id] { t->OnPropBtnClick(id); });
    }
    t->prop_cueMask = m.mask("CueMask", r);
    t->bottomFixedRectTransLst3.push_back(m.card("Card", t->prop_cueMask->transform(), 190.0f,
                                                 "Now drag the cue ball\nto a better spot", false));
    // Added last and directly under the root, so it is drawn over the masks and does not depend on
    // one of them being active.
    t->prop3Hand = m.hand("Hand", r);
}

}  // namespace

Tutorial* TutorialTemplate::Build(Scene& scene, UIManager& manager, InGame* inGame) {
    Maker m{scene};
    GameObject* go = scene.CreateObject("TutorialCanvas");
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    scene.DontDestroyOnLoad(go);
    // Kept inactive while it is put together, so the Tutorial is not activated with half its
    // fields empty.
    go->SetActive(false);
    auto* t = go->AddComponent<Tutorial>();

    RectTransform* overlay = m.stretched("Overlay", go->transform());
    // The group sits on the overlay, so it covers the blocker and the three tutorials together.
    t->_canvasGroup = overlay->gameObject().AddComponent<CanvasGroup>();
    // Every tap lands on the overlay: the screens below never see it.
    RectTransform* blocker = m.stretched("Blocker", overlay->transform());
    // Adds 4000 units to either axis: over a canvas 1080 wide the blocker is 5080 wide. As the
    // overlay's first child it lies behind the tutorials, whose buttons can still be tapped.
    blocker->SetOffsetMin({-overreach, -overreach});
    blocker->SetOffsetMax({overreach, overreach});
    blocker->gameObject().AddComponent<Image>()->color = Colors::clear;
    buildTutorial1(m, t, overlay->transform());
    buildTutorial2(m, t, overlay->transform());
    buildTutorial3(m, t, overlay->transform());

    t->inGame = inGame;
    // Without an in-level display the slider reference is left as it was.
    if (inGame) t->powerSlider = inGame->powerSlider;
    // The search runs once, so a prop button created later is not picked up. Ids outside 100 to
    // 102 have no slot and are skipped, and of two buttons with the same id the later one found
    // stays.
    for (PropButton* prop : scene.FindObjectsOfType<PropButton>(true))
        if (prop->id >= 100 && prop->id <= 102) t->propBtnLst[size_t(prop->id - 100)] = prop;

    // The manager keeps these callbacks, possibly for longer than the overlay exists. With the
    // weak reference they do nothing once the Tutorial is gone.
    WeakRef<Tutorial> weak(t);
    manager.tutorialShow = [weak](int32_t index, int32_t step) {
        if (Tutorial* tutorial = weak.Get()) tutorial->Show(index, step);
    };
    manager.tutorialHide = [weak] {
        if (Tutorial* tutorial = weak.Get()) tutorial->Hide();
    };
    go->SetActive(true);
    return t;
}
