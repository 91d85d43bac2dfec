/*
 * Drives buttons, toggles, sliders and scroll views with simulated touches and checks their state
 * and the events they raise. Positions are given in canvas units, turned into pixels by Screen,
 * and queued as input; the fixture's Press, MoveTo and Release each run one frame, so a result can
 * be read right after them. Click counts run on through a test, so each expected count includes
 * the earlier taps. The canvas is 1080x1920, with its centre at (540, 960).
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {
// The button covers x 390 to 690 and y 900 to 1020 on the canvas.
struct ButtonScene : UiFixture {
    ButtonScene() {
        image = Panel("button", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 120});
        button = image->gameObject().AddComponent<Button>();
        button->onClick.AddListener([this] { ++clicks; });
    }
    glm::vec2 centre() const { return Screen({540, 960}); }
    Image* image;
    Button* button;
    int clicks = 0;
};
}  // namespace

TEST(Button, ClickNeedsPressAndReleaseOverIt) {
    ButtonScene ui;
    ui.Press(ui.centre());
    EXPECT_TRUE(ui.button->isPressed());
    ui.app->Frame();
    EXPECT_EQ(ui.image->tint, ui.button->pressedColor);
    ui.Release(ui.centre());
    EXPECT_EQ(ui.clicks, 1);
    EXPECT_FALSE(ui.button->isPressed());

    // Released elsewhere: no click.
    ui.Press(ui.centre());
    ui.Release(ui.Screen({540, 200}));
    EXPECT_EQ(ui.clicks, 1);

    // Nothing above a plain button drags, so a wobble past the drag threshold still clicks.
    ui.Drag(ui.centre(), ui.centre() + glm::vec2(30, 0));
    EXPECT_EQ(ui.clicks, 2);
}

TEST(Button, BlockedByWhatIsOnTopOrLocked) {
    ButtonScene ui;
    // A group that is not interactable locks the button and shows it disabled.
    auto* group = ui.image->gameObject().AddComponent<CanvasGroup>();
    // The group sits on the button's own object, and the lock must show in the tint as well as
    // stop the click.
    group->interactable = false;
    ui.Press(ui.centre());
    ui.Release(ui.centre());
    EXPECT_EQ(ui.clicks, 0);
    EXPECT_EQ(ui.image->tint, ui.button->disabledColor);
    group->interactable = true;

    // A panel drawn later covers it and takes the press.
    Image* cover = ui.Panel("cover", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
    ui.Press(ui.centre());
    ui.Release(ui.centre());
    EXPECT_EQ(ui.clicks, 0);
    EXPECT_TRUE(ui.app->scene().Find("cover"));

    // Not a raycast target, or its group lets the pointer through: the button is reached.
    cover->raycastTarget = false;
    ui.Press(ui.centre());
    ui.Release(ui.centre());
    EXPECT_EQ(ui.clicks, 1);
    cover->raycastTarget = true;
    // The cover is a raycast target again, so here the group alone lets the tap through.
    cover->gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false;
    ui.Press(ui.centre());
    ui.Release(ui.centre());
    EXPECT_EQ(ui.clicks, 2);

    // A higher canvas is hit first.
    GameObject* top = ui.app->scene().CreateObject("top");
    // The order of the canvases decides before the order within one: this panel takes the tap and
    // the count stays at 2.
    top->AddComponent<Canvas>()->sortingOrder = 5;
    Image* over = ui.Panel("over", &top->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    ui.Press(ui.centre());
    ui.Release(ui.centre());
    EXPECT_EQ(ui.clicks, 2);
    EXPECT_TRUE(EventSystem::IsPointerOverUI(ui.centre()));
    over->gameObject().SetActive(false);
    cover->gameObject().SetActive(false);
    // With both full-screen panels hidden only the button is left, so a corner of the canvas is
    // empty and the centre is not.
    EXPECT_FALSE(EventSystem::IsPointerOverUI(ui.Screen({100, 100})));
    EXPECT_TRUE(EventSystem::IsPointerOverUI(ui.centre()));
}

// The toggles are centred at x 390 and 690, each 200 wide, so the taps at 690 reach the second
// one.
TEST(Toggle, FlipsAndKeepsOneOnInAGroup) {
    UiFixture ui;
    auto* groupObject = ui.app->scene().CreateObject("group", &ui.canvasObject->transform());
    auto* group = groupObject->AddComponent<ToggleGroup>();
    Toggle* toggles[2];
    for (int i = 0; i < 2; ++i) {
        Image* img = ui.Panel("t", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {i * 300.0f - 150, 0}, {200, 200});
        toggles[i] = img->gameObject().AddComponent<Toggle>();
        toggles[i]->SetGroup(group);
    }
    std::vector<bool> changes;
    toggles[1]->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    toggles[0]->SetIsOn(true);
    ui.Press(ui.Screen({690, 960}));
    ui.Release(ui.Screen({690, 960}));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // Clicking the one that is on keeps it on.
    ui.Press(ui.Screen({690, 960}));
    ui.Release(ui.Screen({690, 960}));
    EXPECT_TRUE(toggles[1]->isOn());
    // One entry proves two things: turning the first toggle on raised nothing on the second, which
    // was already off, and the tap on the toggle that was on raised no second event.
    EXPECT_EQ(changes, (std::vector<bool>{true}));
}

TEST(Slider, FollowsThePressAndTheDrag) {
    UiFixture ui;
    // A 600-wide track centred on the canvas: x 240 to 840.
    Image* track = ui.Panel("slider", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 60});
    auto* slider = track->gameObject().AddComponent<Slider>();
    Image* fill = ui.Panel("fill", &track->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0});
    // The fill lies over the track and would otherwise take the press meant for the slider.
    fill->raycastTarget = false;
    slider->fillRect = fill->rectTransform();
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> reported;
    slider->onValueChanged.AddListener([&](float v) { reported.push_back(v); });

    ui.Press(ui.Screen({390, 960}));
    // The value is the share of the track left of the finger: (390 - 240) / 600 = 0.25 of the
    // range 0 to 10. At 690 it is 0.75, which also makes the fill 450 wide.
    EXPECT_NEAR(slider->value(), 2.5f, 0.05f);
    ui.MoveTo(ui.Screen({600, 960}));
    ui.MoveTo(ui.Screen({690, 960}));
    EXPECT_NEAR(slider->value(), 7.5f, 0.05f);
    EXPECT_NEAR(fill->rectTransform()->canvasRect().width, 450.0f, 1.0f);
    // Past the end clamps; leaving the track vertically keeps following.
    ui.MoveTo(ui.Screen({1000, 1300}));
    EXPECT_EQ(slider->value(), 10.0f);
    ui.Release(ui.Screen({1000, 1300}));
    EXPECT_EQ(reported.back(), 10.0f);
    EXPECT_GE(reported.size(), 3u);

    size_t before = reported.size();
    // Sets the value without raising the event, unlike a drag.
    slider->SetValueWithoutNotify(3.0f);
    EXPECT_EQ(reported.size(), before);
    slider->wholeNumbers = true;
    slider->SetValue(4.4f);
    EXPECT_EQ(slider->value(), 4.0f);

    slider->interactable = false;
    // The left end of the track would set the value to 0 if the slider still took input.
    ui.Press(ui.Screen({240, 960}));
    ui.Release(ui.Screen({240, 960}));
    EXPECT_EQ(slider->value(), 4.0f);
}

namespace {
// A 400x400 viewport over 1000-tall content holding a button.
struct ScrollScene : UiFixture {
    // The viewport spans x 340 to 740 and y 760 to 1160. The content hangs from its top edge, so
    // its anchored y is 0 at the top and grows as it moves up, to 1000 - 400 = 600 at the end. At
    // rest the item covers y 1010 to 1110.
    ScrollScene() {
        view = Panel("view", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
        view->gameObject().AddComponent<RectMask>();
        scroll = view->gameObject().AddComponent<ScrollRect>();
        Image* c = Panel("content", &view->transform(), {0, 1}, {1, 1}, {0, 0}, {0, 1000}, {0.5f, 1});
        content = c->rectTransform();
        scroll->content = content;
        scroll->horizontal = false;
        scroll->movementType = ScrollRect::MovementType::Clamped;
        Image* b = Panel("item", &c->transform(), {0.5f, 1}, {0.5f, 1}, {0, -100}, {300, 100});
        item = b->gameObject().AddComponent<Button>();
        item->onClick.AddListener([this] { ++clicks; });
    }
    ScrollRect* scroll;
    Image* view;
    RectTransform* content;
    Button* item;
    int clicks = 0;
};
}  // namespace

TEST(ScrollView, DragMovesTheContentAndClampsAtBothEnds) {
    ScrollScene ui;
    EXPECT_NEAR(ui.scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);  // at the top
    // Drag up by 200: the content follows; the button under the press does not click.
    ui.Drag(ui.Screen({540, 900}), ui.Screen({540, 1100}));
    EXPECT_EQ(ui.clicks, 0);
    EXPECT_GT(ui.content->anchoredPosition().y, 199.0f);
    // Way past the end: held where the content's bottom meets the viewport's.
    ui.Drag(ui.Screen({540, 800}), ui.Screen({540, 1900}));
    // Gives any glide left from the drag time to run out; the content must then rest exactly on
    // the end with no velocity.
    ui.app->RunFrames(60);
    EXPECT_NEAR(ui.content->anchoredPosition().y, 600.0f, 0.01f);
    EXPECT_NEAR(ui.scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
    EXPECT_EQ(ui.scroll->velocity, glm::vec2(0.0f));
    // And back past the top.
    ui.Drag(ui.Screen({540, 1100}), ui.Screen({540, 0}));
    ui.app->RunFrames(60);
    EXPECT_NEAR(ui.content->anchoredPosition().y, 0.0f, 0.01f);
    // A tap on the item still clicks it.
    ui.Press(ui.Screen({540, 1060}));
    ui.Release(ui.Screen({540, 1060}));
    EXPECT_EQ(ui.clicks, 1);
}

TEST(ScrollView, WheelScrollsWithinTheEnds) {
    ScrollScene ui;
    glm::vec2 over = ui.Screen({540, 960});
    ui.MoveTo(over);
    Input::Push({PointerEvent::Kind::Wheel, 0, over, 2.0f});
    ui.app->Frame();
    // Two wheel steps move the content 120, so one is worth 60. Fifty more would be 3000, which is
    // held at 600.
    EXPECT_NEAR(ui.content->anchoredPosition().y, 120.0f, 0.01f);
    Input::Push({PointerEvent::Kind::Wheel, 0, over, 50.0f});
    ui.app->Frame();
    EXPECT_NEAR(ui.content->anchoredPosition().y, 600.0f, 0.01f);
    // Outside the view the wheel reaches nothing.
    Input::Push({PointerEvent::Kind::Wheel, 0, ui.Screen({540, 200}), -5.0f});
    // Pushing an event runs no frame; the one inside MoveTo delivers the wheel event as well. Five
    // steps back would have left the content at 300.
    ui.MoveTo(ui.Screen({540, 200}));
    EXPECT_NEAR(ui.content->anchoredPosition().y, 600.0f, 0.01f);
}

TEST(ScrollView, FlingGlidesOnThenStops) {
    ScrollScene ui;
    // Moving 150 units in three frames leaves speed at the release and plenty of room before the
    // end at 600.
    ui.Drag(ui.Screen({540, 800}), ui.Screen({540, 950}), 3);
    float released = ui.content->anchoredPosition().y;
    EXPECT_GT(ui.scroll->velocity.y, 0.0f);
    ui.app->RunFrames(10);
    EXPECT_GT(ui.content->anchoredPosition().y, released + 5.0f);
    ui.app->RunFrames(600);
    // Compared exactly: the glide has to come to a full stop, not just become very slow.
    EXPECT_EQ(ui.scroll->velocity.y, 0.0f);
    EXPECT_LE(ui.content->anchoredPosition().y, 600.0f);
}

TEST(ScrollView, ElasticPullsBackAfterOverscroll) {
    ScrollScene ui;
    ui.scroll->movementType = ScrollRect::MovementType::Elastic;
    // Pulls the content 300 down while it is already at its top, so the whole movement is
    // overscroll.
    ui.Drag(ui.Screen({540, 1000}), ui.Screen({540, 700}));
    float stretched = ui.content->anchoredPosition().y;
    EXPECT_LT(stretched, 0.0f);
    EXPECT_GT(stretched, -300.0f);  // rubber band gives less than the drag
    ui.app->RunFrames(120);
    EXPECT_NEAR(ui.content->anchoredPosition().y, 0.0f, 0.5f);
}

TEST(ScrollView, MaskClipsHitsOutsideTheViewport) {
    ScrollScene ui;
    // An item below the viewport's bottom edge (content y from -900 to -800 → below 760).
    Image* low = ui.Panel("low", &ui.content->transform(), {0.5f, 1}, {0.5f, 1}, {0, -850}, {300, 100});
    int lowClicks = 0;
    low->gameObject().AddComponent<Button>()->onClick.AddListener([&] { ++lowClicks; });
    // The item covers y 260 to 360, so this tap is inside its rectangle and misses it only through
    // the mask.
    ui.Press(ui.Screen({540, 300}));
    ui.Release(ui.Screen({540, 300}));
    EXPECT_EQ(lowClicks, 0);
    // The content's own image reaches down to y 160 and lies under this point as well, so it must
    // be clipped too.
    EXPECT_FALSE(EventSystem::IsPointerOverUI(ui.Screen({540, 300})));
}
