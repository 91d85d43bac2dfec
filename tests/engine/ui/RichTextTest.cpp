/*
 * Checks the markup parser on its own, then the label that lays the parsed text out as glyphs.
 * Parsing turns a string into runs, each with its text and the style in force there; Strip gives
 * the text without the recognised tags. The label test measures glyph boxes and line counts in the
 * label's own rectangle.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"

TEST(RichText, TagsBecomeStyledRuns) {
    auto runs = RichText::Parse("Pocket <color=#FF0000>red <b>bold</b></color> and <#00FF00>green</color>!");
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "Pocket ");
    EXPECT_FALSE(runs[0].color);
    EXPECT_EQ(runs[1].text, "red ");
    ASSERT_TRUE(runs[1].color);
    EXPECT_EQ(*runs[1].color, Color(1, 0, 0, 1));
    EXPECT_EQ(runs[2].text, "bold");
    EXPECT_TRUE(runs[2].bold);
    // The bold run is nested in the colour tag and keeps its red; closing both tags leaves the
    // next run with neither.
    EXPECT_EQ(*runs[2].color, Color(1, 0, 0, 1));
    EXPECT_EQ(runs[3].text, " and ");
    EXPECT_FALSE(runs[3].bold);
    EXPECT_FALSE(runs[3].color);
    // The short form without "color=" opens a colour too, and the ordinary closing tag ends it.
    EXPECT_EQ(*runs[4].color, Color(0, 1, 0, 1));
    EXPECT_EQ(runs[5].text, "!");
}

TEST(RichText, SizeAndBaselineOffsetsNestAndClose) {
    auto runs =
        RichText::Parse("x<size=+10>y<size=+5>z</size></size><voffset=0.3em>^</voffset><size=20>s</size>");
    ASSERT_EQ(runs.size(), 5u);
    EXPECT_EQ(runs[0].sizeOffset, 0.0f);
    EXPECT_EQ(runs[1].sizeOffset, 10.0f);
    // Signed sizes add up while nested: 10 + 5 = 15. A size without a sign is absolute and is kept
    // apart from the offset, as the last run shows.
    EXPECT_EQ(runs[2].sizeOffset, 15.0f);
    EXPECT_FLOAT_EQ(runs[3].voffsetEm, 0.3f);
    EXPECT_EQ(runs[3].sizeOffset, 0.0f);
    ASSERT_TRUE(runs[4].size);
    EXPECT_EQ(*runs[4].size, 20.0f);
}

// Unknown tags and malformed values stay as written, while a known tag vanishes even if it has
// nothing to close or to style.
TEST(RichText, WhatIsNotATagStaysText) {
    struct Case {
        const char* markup;
        const char* plain;
    } cases[] = {
        {"a < b", "a < b"},
        {"1 <3 2>", "1 <3 2>"},
        {"<i>x</i>", "<i>x</i>"},
        {"<color=#12>x", "<color=#12>x"},
        {"unclosed <b", "unclosed <b"},
        {"</b>stray close", "stray close"},
        {"<size=+4>", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(RichText::Strip(c.markup), c.plain) << c.markup;
}

TEST(TextLabel, WrapsAtSpacesAndColoursRuns) {
    UiFixture ui;
    GameObject* go = ui.app->scene().CreateObject("label", &ui.canvasObject->transform());
    EnsureRect(*go)->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 300});
    auto* label = go->AddComponent<Text>();
    label->fontSize = 50;
    label->alignment = TextAnchor::UpperLeft;
    label->text = "one";
    ASSERT_NE(Font::Regular(), nullptr);
    Text::Layout single = label->LayoutIn(label->rectTransform()->rect());
    EXPECT_EQ(single.lines, 1);
    EXPECT_EQ(single.glyphs.size(), 3u);

    label->text = "wrap these <color=#00FF00>words</color> onto lines";
    Text::Layout wrapped = label->LayoutIn(label->rectTransform()->rect());
    EXPECT_GT(wrapped.lines, 1);
    EXPECT_LE(wrapped.size.x, 400.0f + 0.01f);
    // The rectangle is 400 wide with its pivot in the middle, so glyph positions run from -200 to
    // 200.
    for (const auto& g : wrapped.glyphs) {
        EXPECT_GE(g.lo.x, -200.0f - 0.01f);
        EXPECT_LE(g.hi.x, 200.0f + 0.01f);
    }
    int green = 0;
    // Just the five letters of "words" may carry the tag's colour.
    for (const auto& g : wrapped.glyphs) green += g.runColor && g.color == Color(0, 1, 0, 1);
    EXPECT_EQ(green, 5);

    label->wrap = false;
    EXPECT_EQ(label->LayoutIn(label->rectTransform()->rect()).lines, 1);
    // The unwrapped text is wider than the rectangle, so the line breaks above were really needed.
    EXPECT_GT(label->preferredWidth(), 400.0f);
}
