/*
 * Builds small canvases in a fixture, turns them into a 2D draw list and checks the vertices,
 * indices and batches that come out. The generated shapes come first, as later tests use them as
 * sprites. Tests that build the same list again clear it first, so their counts describe one
 * build. The expected numbers rest on four vertices and six indices per quad, and on the canvas
 * scale for the screen size.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Shapes.h"
#include "engine/ui/Text.h"

// The border is one more than the radius, 21 for 20, so the slices keep the whole corner with its
// soft edge outside the stretched middle.
TEST(Shapes, RoundedRectIsSoftCorneredAndSliceable) {
    auto s = Shapes::RoundedRect(20);
    ASSERT_TRUE(s && s->texture);
    const Texture& t = *s->texture;
    EXPECT_EQ(s->border, glm::vec4(21.0f));
    EXPECT_FLOAT_EQ(t.GetPixel(t.width() / 2, t.height() / 2).a, 1.0f);
    EXPECT_FLOAT_EQ(t.GetPixel(1, 1).a, 0.0f);        // the corner is cut away
    EXPECT_GT(t.GetPixel(t.width() / 2, 1).a, 0.4f);  // the straight edge is not
    // Asking for the same radius again returns the same sprite. Batching relies on shared
    // textures, so equal shapes must not each make their own.
    EXPECT_EQ(Shapes::RoundedRect(20), s);

    auto ring = Shapes::Ring(64, 8);
    const Texture& r = *ring->texture;
    EXPECT_FLOAT_EQ(r.GetPixel(r.width() / 2, r.height() / 2).a, 0.0f);  // hollow
    EXPECT_FLOAT_EQ(r.GetPixel(r.width() / 2, 5).a, 1.0f);               // in the band
    for (char32_t icon : {U'★', U'♥', U'⚙', U'∞'}) EXPECT_TRUE(Shapes::Icon(icon)) << uint32_t(icon);
}

// The child is stretched over the panel and shares its texture. It lies under the panel's
// CanvasGroup, so the group's alpha reaches both images.
TEST(CanvasBatcher, SlicesTintsFadesAndClips) {
    UiFixture ui(405, 720);
    Image* panel = ui.Panel("panel", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 400});
    panel->sprite = Shapes::RoundedRect(20);
    panel->type = Image::Type::Sliced;
    panel->color = {1, 0, 0, 1};
    auto* group = panel->gameObject().AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    Image* same = ui.Panel("same", &panel->transform(), {0, 0}, {1, 1}, {0, 0}, {-40, -40});
    same->sprite = panel->sprite;
    same->type = Image::Type::Sliced;

    DrawList2D list;
    CanvasBatcher::Build(list);
    // Nine quads each, one batch for both (same texture, no clip), alpha halved by the group.
    EXPECT_EQ(list.indices.size(), 2u * 9u * 6u);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(list.vertices[0].color.r, 1.0f);
    // Screen pixels: 600 canvas units are 225 pixels at this size; corners stay 21 units.
    float minX = 1e9f, maxX = -1e9f;
    // The first 36 vertices are the panel's nine quads of four; the child's follow. 405 pixels
    // across give a scale of 0.375, so 600 units become 225 pixels.
    for (size_t i = 0; i < 36; ++i)
        minX = std::min(minX, list.vertices[i].position.x),
        maxX = std::max(maxX, list.vertices[i].position.x);
    EXPECT_NEAR(maxX - minX, 225.0f, 0.01f);

    // A mask starts a clipped batch with its rectangle in pixels; a hidden group draws nothing.
    panel->gameObject().AddComponent<RectMask>();
    list.Clear();
    CanvasBatcher::Build(list);
    ASSERT_EQ(list.batches.size(), 1u);
    EXPECT_TRUE(list.batches[0].clipped);
    // The centred panel is 225 by 150 pixels on a 405 by 720 screen, so its corner lies at (405 -
    // 225) / 2 = 90 and (720 - 150) / 2 = 285.
    EXPECT_EQ(list.batches[0].clip, glm::ivec4(90, 285, 225, 150));
    group->alpha = 0.0f;
    list.Clear();
    CanvasBatcher::Build(list);
    EXPECT_TRUE(list.indices.empty());
}

// At 1080 by 1920 one canvas unit is one pixel, so sizes can be compared directly. A quarter of
// the 400 wide bar is a single quad 100 wide.
TEST(CanvasBatcher, FilledImagesShowTheirShare) {
    UiFixture ui(1080, 1920);
    Image* bar = ui.Panel("bar", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40});
    bar->type = Image::Type::Filled;
    bar->fillAmount = 0.25f;
    DrawList2D list;
    CanvasBatcher::Build(list);
    ASSERT_EQ(list.vertices.size(), 4u);
    EXPECT_NEAR(list.vertices[2].position.x - list.vertices[0].position.x, 100.0f, 0.01f);

    bar->fillMethod = Image::FillMethod::Radial360;
    // The rectangle is made square because a quarter or half turn then sweeps exactly that share
    // of its area.
    bar->rectTransform()->sizeDelta = {200, 200};
    for (float f : {0.25f, 0.5f, 1.0f}) {
        bar->fillAmount = f;
        list.Clear();
        CanvasBatcher::Build(list);
        // The fan's area is the share of the square it sweeps from the bottom.
        double area = 0;
        for (size_t i = 0; i + 2 < list.indices.size(); i += 3) {
            glm::vec2 a = list.vertices[list.indices[i]].position,
                      b = list.vertices[list.indices[i + 1]].position,
                      c = list.vertices[list.indices[i + 2]].position;
            // Half the cross product of two edges is the triangle's area; the absolute value makes
            // its winding irrelevant. At a fill of 0.25 the sum should be 10000, give or take 400.
            area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5;
        }
        EXPECT_NEAR(area, 200.0 * 200.0 * f, 200.0 * 200.0 * 0.01) << f;
    }
}

// Two letters make 8 vertices for the shadow and 8 for the label, so vertices 0 and 8 are the same
// corner of the first letter in each. The shadow keeps its own alpha of 0.8 beside the label's
// 0.5.
TEST(CanvasBatcher, LabelShadowDrawsFirstAndFadesWithTheLabel) {
    UiFixture ui(1080, 1920);
    GameObject* go = ui.app->scene().CreateObject("label", &ui.canvasObject->transform());
    EnsureRect(*go)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    auto* label = go->AddComponent<Text>();
    label->text = "ab";
    label->color = {1, 1, 1, 0.5f};
    label->shadowColor = {0, 0, 0, 0.8f};
    label->shadowOffset = {4, -6};
    DrawList2D list;
    CanvasBatcher::Build(list);
    ASSERT_EQ(list.vertices.size(), 16u);
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.8f);  // the shadow, first
    EXPECT_FLOAT_EQ(list.vertices[8].color.a, 0.5f);
    EXPECT_NEAR(list.vertices[0].position.x - list.vertices[8].position.x, 4.0f, 1e-3f);
    EXPECT_NEAR(list.vertices[0].position.y - list.vertices[8].position.y, -6.0f, 1e-3f);
    go->AddComponent<CanvasGroup>()->alpha = 0.5f;
    list.Clear();
    CanvasBatcher::Build(list);
    // The group fades the shadow too: 0.8 * 0.5 = 0.4.
    EXPECT_FLOAT_EQ(list.vertices[0].color.a, 0.4f);
}

// An image that covers the whole screen and is fully opaque lets the batcher leave out what was
// drawn before it. Each of the other cases breaks one condition, and everything must then stay in
// the list, or the gap or see-through part would show nothing behind it.
TEST(CanvasBatcher, AnOpaqueFullScreenBackdropHidesWhatIsUnderIt) {
    struct Case {
        const char* what;
        float alpha;
        glm::vec2 inset;
        bool textured;
        bool covers;
    };
    const Case cases[] = {
        {"opaque, whole screen", 1.0f, {0, 0}, false, true},
        {"a little transparent", 0.99f, {0, 0}, false, false},
        {"one canvas unit short", 1.0f, {-2, 0}, false, false},
        {"a picture (may be see-through)", 1.0f, {0, 0}, true, false},
    };
    for (const Case& c : cases) {
        UiFixture ui(780, 1688);
        ui.Panel("under", nullptr, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300});
        GameObject* top = ui.app->scene().CreateObject("Top");
        // The higher sorting order puts this canvas over the fixture's own, which holds the image
        // underneath.
        top->AddComponent<Canvas>()->sortingOrder = 10;
        GameObject* screen = ui.app->scene().CreateObject("Screen", &top->transform());
        // With anchors stretched to the corners, the inset is added to the screen's size. A width
        // of -2 around a centred pivot leaves one unit open at each side.
        EnsureRect(*screen)->Set({0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, c.inset);
        auto* back = screen->AddComponent<Image>();
        back->color = Color(0.1f, 0.3f, 0.2f, c.alpha);
        if (c.textured) back->sprite = Shapes::Circle(16);
        ui.Panel("over", &screen->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});

        DrawList2D list;
        CanvasBatcher::Build(list);
        EXPECT_EQ(list.coversScreen, c.covers) << c.what;
        // Covered: the backdrop and what is over it; otherwise all three.
        EXPECT_EQ(list.vertices.size(), c.covers ? 8u : 12u) << c.what;
        // The green value identifies the first quad as the backdrop, so what was dropped is the
        // image under it and not the one over it.
        if (c.covers) EXPECT_FLOAT_EQ(list.vertices[0].color.g, 0.3f) << c.what;
    }
}
