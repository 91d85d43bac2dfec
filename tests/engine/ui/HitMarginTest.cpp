// A small control's hit area grows to its least size in canvas units, whatever scale it is drawn
// at; a touch in a margin goes to the control nearest the finger, a backdrop under the margin
// keeps none, and a picture drawn above the margin still covers it.
#include <gtest/gtest.h>

#include <string>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace {

struct TwoButtons : UiFixture {
    TwoButtons() {
        // A backdrop that takes taps but does nothing with them, under everything.
        Panel("backdrop", nullptr, {0, 0}, {1, 1}, {0, 0}, {0, 0});
        left = add("left", {400, 960});
        right = add("right", {640, 960});
    }
    Image* add(const char* name, glm::vec2 at) {
        Image* img = Panel(name, nullptr, {0, 0}, {0, 0}, at, {100, 100});
        img->minHitSize = {132, 132};
        img->gameObject().AddComponent<Button>()->onClick.AddListener([this, name] { clicked += name; });
        return img;
    }
    /// The name of what a tap at `at` (canvas units) clicks, "" for nothing.
    std::string Tap(glm::vec2 at) {
        clicked.clear();
        Press(Screen(at));
        Release(Screen(at));
        return clicked;
    }
    Image* left;
    Image* right;
    std::string clicked;
};

TEST(HitMargin, GrowsToTheLeastSizeInCanvasUnitsAtAnyScale) {
    TwoButtons ui;
    const Rect grown = ui.left->HitRect();
    EXPECT_FLOAT_EQ(grown.width, 132.0f);
    EXPECT_FLOAT_EQ(grown.height, 132.0f);
    // Drawn at half size, its own units double so the canvas area stays 132.
    ui.left->transform().SetLocalScale(glm::vec3(0.5f));
    EXPECT_FLOAT_EQ(ui.left->HitRect().width, 264.0f);
    ui.left->transform().SetLocalScale(glm::vec3(1.0f));
    // A picture already larger keeps its rectangle.
    ui.left->rectTransform()->sizeDelta = {200, 40};
    const Rect wide = ui.left->HitRect();
    EXPECT_FLOAT_EQ(wide.width, 200.0f);
    EXPECT_FLOAT_EQ(wide.height, 132.0f);
}

TEST(HitMargin, TheControlNearestTheFingerTakesTheTouch) {
    TwoButtons ui;
    struct Case {
        float x, y;
        const char* want;
    } cases[] = {
        {400, 960, "left"},   // on the picture
        {455, 960, "left"},   // in the margin, no neighbour near
        {400, 1020, "left"},  // above the picture, over the backdrop
        {400, 1030, ""},      // past the margin: the backdrop
        {580, 960, "right"},  // in the right margin
        {640, 895, "right"},  // below the right picture, in its margin only
        {520, 1100, ""},      // far from both
    };
    for (const Case& c : cases) EXPECT_EQ(ui.Tap({c.x, c.y}), c.want) << c.x << "," << c.y;

    // Pictures 20 apart, margins overlapping: the nearer picture wins on each side of the middle.
    ui.right->rectTransform()->SetAnchoredPosition({520, 960});
    EXPECT_EQ(ui.Tap({456, 960}), "left");
    EXPECT_EQ(ui.Tap({464, 960}), "right");

    // A picture drawn above the margin covers it.
    ui.right->rectTransform()->SetAnchoredPosition({640, 960});
    ui.Panel("sheet", nullptr, {0, 0}, {0, 0}, {470, 960}, {20, 200});
    EXPECT_EQ(ui.Tap({455, 960}), "left") << "beside the sheet, still the margin";
    EXPECT_EQ(ui.Tap({463, 960}), "") << "on the sheet, in the margin";
}

}  // namespace
