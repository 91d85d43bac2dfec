/*
 * Checks where rectangles land on the canvas, given anchors, pivot, position and size, and how
 * canvas units relate to pixels and to the world. Tests build panels through UiFixture and compare
 * canvas rectangles, whose x and y are the lower-left corner with y pointing up. The 405x720 and
 * 1080x1920 screens both give a 1080x1920 canvas, so expected numbers are in those units. The
 * layout group test goes further and lets a parent place its children.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"

namespace {
// Anchors and pivot are fractions of the parent and of the element itself. The size is added to
// the span between the anchors, so a negative one insets a stretched element.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, pos, size;
    // Expected canvas rectangle on a 1080x1920 and a 1080x2400 canvas.
    Rect at1920, at2400;
};

// The bottom bar spans the full 1080, less 60, so it is 1020 wide; its middle pivot at x = 540
// puts the left edge at 30. The right-edge case has its pivot at x = 1080 - 10 = 1070, so it
// starts at 990; its y is 960 + 100 - 40 = 1020, or 1260 on the taller canvas.
const LayoutCase layoutCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {440, 910, 200, 100},
     {440, 1150, 200, 100}},
    {"top left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {20, -30},
     {300, 120},
     {20, 1770, 300, 120},
     {20, 2250, 300, 120}},
    {"bottom bar stretched",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 40},
     {-60, 150},
     {30, 40, 1020, 150},
     {30, 40, 1020, 150}},
    {"full screen with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, -25},
     {-40, -150},
     {20, 50, 1040, 1770},
     {20, 50, 1040, 2250}},
    {"right edge, pivot right",
     {1, 0.5f},
     {1, 0.5f},
     {1, 0.5f},
     {-10, 100},
     {80, 80},
     {990, 1020, 80, 80},
     {990, 1260, 80, 80}},
};

void expectRect(const Rect& got, const Rect& want, const char* name) {
    EXPECT_NEAR(got.x, want.x, 0.01f) << name;
    EXPECT_NEAR(got.y, want.y, 0.01f) << name;
    EXPECT_NEAR(got.width, want.width, 0.01f) << name;
    EXPECT_NEAR(got.height, want.height, 0.01f) << name;
}
}  // namespace

TEST(Layout, AnchoredRectanglesAtTwoScreenSizes) {
    // The first size is scaled by 405 / 1080 = 0.375, which makes the canvas 720 / 0.375 = 1920
    // tall; the second has scale 1 and is 2400 tall. The height then picks the expected column.
    for (auto [w, h] : {std::pair{405, 720}, std::pair{1080, 2400}}) {
        UiFixture ui(w, h);
        EXPECT_NEAR(ui.canvas->size().x, 1080.0f, 0.01f);
        for (const LayoutCase& c : layoutCases) {
            Image* img = ui.Panel(c.name, nullptr, c.anchorMin, c.anchorMax, c.pos, c.size, c.pivot);
            expectRect(img->rectTransform()->canvasRect(), h == 720 ? c.at1920 : c.at2400, c.name);
        }
    }
}

TEST(Layout, NestedScaleAndOffsetsCompose) {
    UiFixture ui(405, 720);
    Image* outer = ui.Panel("outer", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 0}, {400, 400});
    outer->transform().SetLocalScale({0.5f, 0.5f, 1});
    Image* inner = ui.Panel("inner", &outer->transform(), {1, 1}, {1, 1}, {0, 0}, {100, 100}, {1, 1});
    // The outer box spans 540±100 wide around x = 640; its top-right corner is (740, 1060).
    expectRect(inner->rectTransform()->canvasRect(), {690, 1010, 50, 50}, "inner");

    RectTransform* rt = inner->rectTransform();
    // Offsets are measured from the anchors, here both at the outer box's top-right corner, so
    // these two give a 200x200 size in the outer box's units, which its half scale turns into
    // 100x100 on the canvas.
    rt->SetOffsetMin({-200, -200});
    rt->SetOffsetMax({0, 0});
    EXPECT_EQ(rt->sizeDelta, glm::vec2(200, 200));
    EXPECT_EQ(rt->offsetMin(), glm::vec2(-200, -200));

    rt->SetCanvasPosition({540, 960});
    EXPECT_NEAR(rt->canvasPosition().x, 540.0f, 0.01f);
    EXPECT_NEAR(rt->canvasPosition().y, 960.0f, 0.01f);
    // Screen points map through the canvas scale (405 / 1080).
    EXPECT_TRUE(rt->ContainsScreenPoint(ui.Screen({530, 950})));
    // The position belongs to the pivot, the top-right corner, so the box spans x 440 to 540. Were
    // it the centre, the box would reach 590 and contain this point.
    EXPECT_FALSE(rt->ContainsScreenPoint(ui.Screen({560, 950})));
}

// At the default setting the width decides the scale: 1080 / 1080 = 1. At 1 the height decides:
// 2400 / 1920 = 1.25, which leaves a canvas 1080 / 1.25 = 864 wide. No frame runs in between, so
// the new setting must show at once.
TEST(Layout, CanvasScaleFollowsTheMatchSetting) {
    UiFixture ui(1080, 2400);
    EXPECT_NEAR(ui.canvas->scaleFactor(), 1.0f, 1e-5f);
    ui.canvas->matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(ui.canvas->size().y, 1920.0f, 0.01f);
    EXPECT_NEAR(ui.canvas->size().x, 1080.0f * 1920.0f / 2400.0f, 0.01f);
}

TEST(Layout, TablePointsMapOntoTheCanvas) {
    UiFixture ui(405, 720);
    GameObject* go = ui.app->scene().CreateObject("cam");
    go->transform().SetPosition({0, 10, 0});
    go->transform().SetEulerAngles({90, 0, 0});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = 1.24f;
    // The table's centre is the canvas centre; 1.24 m up is the canvas top.
    glm::vec2 c = ui.canvas->WorldToCanvas(*cam, {0, 0, 0});
    EXPECT_NEAR(c.x, 540.0f, 0.01f);
    EXPECT_NEAR(c.y, 960.0f, 0.01f);
    EXPECT_NEAR(ui.canvas->WorldToCanvas(*cam, {0, 0, 1.24f}).y, 1920.0f, 0.01f);
    // The point is 270 right of and 480 below the centre, half of each half-extent. That gives x =
    // 0.5 * 1.24 * 0.5625, with 405 / 720 as the aspect, and z = -0.62. A depth of 10 from a
    // camera 10 up lands on y = 0.
    glm::vec3 back = ui.canvas->CanvasToWorld(*cam, {810, 480}, 10.0f);
    EXPECT_NEAR(back.x, 0.5f * 1.24f * 0.5625f, 1e-4f);
    EXPECT_NEAR(back.z, -0.62f, 1e-4f);
    EXPECT_NEAR(back.y, 0.0f, 1e-4f);
}

#include "engine/ui/LayoutGroup.h"

TEST(LayoutGroup, StacksChildrenWithPaddingSpacingAndAlignment) {
    UiFixture ui(1080, 1920);
    // A 400x600 column whose top-left corner is at (340, 1260).
    Image* column = ui.Panel("column", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 600});
    auto* group = column->gameObject().AddComponent<LayoutGroup>();
    group->padding = {10, 20, 30, 0};
    group->spacing = 5;
    group->childAlignment = TextAnchor::UpperCenter;
    Image* a = ui.Panel("a", &column->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100});
    Image* hidden = ui.Panel("hidden", &column->transform(), {0, 0}, {0, 0}, {0, 0}, {100, 100});
    // The inactive child sits between the other two, so if it took a place b would land 105 lower,
    // by its height and one more spacing.
    hidden->gameObject().SetActive(false);
    Image* b = ui.Panel("b", &column->transform(), {1, 1}, {1, 1}, {0, 0}, {200, 50}, {0, 1});
    ui.app->Frame();
    // Inner area x 350..720, top 1230; centred across it at x = 535.
    expectRect(a->rectTransform()->canvasRect(), {485, 1130, 100, 100}, "a");
    expectRect(b->rectTransform()->canvasRect(), {435, 1075, 200, 50}, "b");

    group->axis = LayoutGroup::Axis::Horizontal;
    group->childAlignment = TextAnchor::MiddleRight;
    group->controlChildHeight = true;
    group->Layout();
    // Row inner area x 350..720, y 660..1230; the 305-wide line ends at the right padding.
    expectRect(a->rectTransform()->canvasRect(), {415, 660, 100, 570}, "row a");
    expectRect(b->rectTransform()->canvasRect(), {520, 660, 200, 570}, "row b");

    group->axis = LayoutGroup::Axis::Vertical;
    group->controlChildHeight = false;
    group->fitContent = true;
    // The row pass stretched both children to 570 high, and switching the control off does not
    // restore them, so the sizes are set again before the column is fitted to them.
    a->rectTransform()->sizeDelta = {100, 100};
    b->rectTransform()->sizeDelta = {200, 50};
    group->Layout();
    EXPECT_NEAR(column->rectTransform()->rect().height, 30 + 100 + 5 + 50 + 0, 0.01f);
}
