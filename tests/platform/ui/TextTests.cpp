/*
 * Checks how text becomes placed glyphs: finding the default font, wrapping, truncation,
 * alignment, rich text tags, link hit tests and fitting a rectangle to its text. The layout tests
 * call LayOutText directly on a TextSettings value and need no canvas; the last two put a Text
 * component on a canvas and read its layout back. Glyph widths depend on the font, so the checks
 * use bounds, comparisons and measured line heights rather than exact widths.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Font.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/TextLayout.h"
#include "support/EngineFixture.h"
#include "support/UiBuilder.h"

using namespace platform;

namespace {

class TextTest : public EngineTest {
protected:
    // Only the font, its size and the box are set. Wrap modes, alignment and rich text keep the
    // TextSettings defaults, and the rich text test relies on that for its first layout.
    TextSettings Settings(Vector2 size, float fontSize = 20.0f) {
        TextSettings s;
        s.font = Font::Default();
        s.fontSize = fontSize;
        s.size = size;
        return s;
    }
    static Rect Extent(const TextLayoutResult& r) {
        // Starts from an inverted box so that the first glyph sets all four edges. With no glyphs
        // the corners stay inverted, at 1e9 and -1e9.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const LaidGlyph& g : r.glyphs) {
            x0 = std::min(x0, g.quad.xMin());
            y0 = std::min(y0, g.quad.yMin());
            x1 = std::max(x1, g.quad.xMax());
            y1 = std::max(y1, g.quad.yMax());
        }
        return Rect::MinMaxRect(x0, y0, x1, y1);
    }
};

TEST_F(TextTest, TheDefaultFontComesFromTheSystemFolder) {
    Font* font = Font::Default();
    ASSERT_NE(font, nullptr) << "looked in " << Font::systemFolder();
    const Font::Glyph& a = font->GetGlyph('A', 32, false);
    EXPECT_TRUE(a.drawn);
    EXPECT_GT(a.advance, 10.0f);
    // A space still yields a glyph entry, just one with nothing to draw.
    EXPECT_FALSE(font->GetGlyph(' ', 32, false).drawn);
    // A name that climbs out of the folder gives null just as an unknown name does; the log is
    // checked for the unknown one.
    EXPECT_EQ(Font::Load("../etc/passwd"), nullptr);
    EXPECT_EQ(Font::Load("NoSuchFont"), nullptr);
    EXPECT_TRUE(log_.Contains("Font: no font 'NoSuchFont'"));
}

TEST_F(TextTest, LinesWrapAtSpacesAndDropWhatDoesNotFit) {
    const std::string text = "one two three four five six seven";
    struct Case {
        const char* name;
        HorizontalWrapMode wrap;
        VerticalWrapMode vertical;
        float height;
        int expectedLines;  // -1: more than one
    };
    const Case cases[] = {
        {"wrapped", HorizontalWrapMode::Wrap, VerticalWrapMode::Overflow, 1000, -1},
        {"one long line", HorizontalWrapMode::Overflow, VerticalWrapMode::Overflow, 1000, 1},
        {"two lines fit", HorizontalWrapMode::Wrap, VerticalWrapMode::Truncate, 0, 2},
    };
    for (const Case& c : cases) {
        TextSettings s = Settings({100, c.height});
        s.horizontalOverflow = c.wrap;
        s.verticalOverflow = c.vertical;
        // Height 0 marks the case whose box is sized from the font. Two and a half line heights
        // hold two whole lines, and Truncate drops the third, which would need 3.0. The measuring
        // call runs while the height is still 0, so lineHeight has to be reported even then.
        if (c.height == 0) s.size.y = 2.5f * LayOutText("x", s).lineHeight;
        const TextLayoutResult r = LayOutText(text, s);
        // How many lines the wrapped text takes depends on the font's advances, so this case asks
        // for at least three and then checks the width, with half a unit of slack.
        if (c.expectedLines < 0) {
            EXPECT_GT(r.lineCount, 2) << c.name;
            EXPECT_LE(Extent(r).xMax(), 100.5f) << c.name << ": no line is wider than the box";
        } else {
            EXPECT_EQ(r.lineCount, c.expectedLines) << c.name;
        }
    }
    // A word longer than the line breaks inside it.
    TextSettings s = Settings({40, 1000});
    s.verticalOverflow = VerticalWrapMode::Overflow;
    EXPECT_GT(LayOutText("abcdefghijkl", s).lineCount, 1);
    // Single letters fit easily in 40 units, so the breaks come from the new lines alone: a, b, an
    // empty line and c make four.
    EXPECT_EQ(LayOutText("a\nb\n\nc", s).lineCount, 4) << "new lines always break";
}

TEST_F(TextTest, AlignmentPlacesTheTextInItsRectangle) {
    struct Case {
        TextAnchor anchor;
        float centreX, centreY;  // of the glyphs' extent, in a 200 x 100 box; <0: not checked
    };
    for (Case c : {Case{TextAnchor::MiddleCenter, 100, 50}, Case{TextAnchor::UpperLeft, -1, -1},
                   Case{TextAnchor::LowerRight, -1, -1}}) {
        TextSettings s = Settings({200, 100});
        s.alignment = c.anchor;
        const Rect e = Extent(LayOutText("Hello", s));
        // Layout coordinates have y pointing up, so upper text ends near y = 100 and lower text
        // starts near 0. The extent covers the glyph quads and not the whole line box, hence the
        // wider vertical margins.
        if (c.centreX >= 0) {
            EXPECT_NEAR(e.center().x, c.centreX, 2.0f);
            EXPECT_NEAR(e.center().y, c.centreY, 4.0f);
        } else if (c.anchor == TextAnchor::UpperLeft) {
            EXPECT_LT(e.xMin(), 3.0f);
            EXPECT_GT(e.yMax(), 100.0f - 8.0f);
        } else {
            EXPECT_GT(e.xMax(), 200.0f - 3.0f);
            EXPECT_LT(e.yMin(), 8.0f);
        }
        EXPECT_GE(e.xMin(), -0.5f);
        EXPECT_LE(e.xMax(), 200.5f);
    }
}

TEST_F(TextTest, RichTextColoursAndBoldensAndShowsWhatItCannotParse) {
    TextSettings s = Settings({1000, 100});
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    // Well-formed color and b tags vanish from the shown text, while the i tag and the unparsable
    // colour value stay in it as plain characters.
    const TextLayoutResult r =
        LayOutText("<color=#ff0000>red</color> <b>mmm</b> mmm <i>x</i> <color=nope>", s);
    EXPECT_EQ(r.shownText, "red mmm mmm <i>x</i> <color=nope>");
    ASSERT_GE(r.glyphs.size(), 3u);
    EXPECT_EQ(r.glyphs[0].color, Color(1, 0, 0, 1));
    EXPECT_EQ(r.glyphs[3].color, Color::white()) << "the colour ends with its tag";
    // The bold run is wider than the same letters plain.
    auto widthOf = [&](int first, int last) {
        // Characters are counted in the shown text, without the removed tags: "red" is 0 to 2, the
        // bold run 4 to 6 and the plain run 8 to 10.
        float x0 = 1e9f, x1 = -1e9f;
        for (const LaidGlyph& g : r.glyphs)
            if (g.character >= first && g.character <= last) {
                x0 = std::min(x0, g.quad.xMin());
                x1 = std::max(x1, g.quad.xMax());
            }
        return x1 - x0;
    };
    EXPECT_GT(widthOf(4, 6), widthOf(8, 10));
    s.richText = false;
    EXPECT_EQ(LayOutText("<b>x</b>", s).shownText, "<b>x</b>");
}

TEST_F(TextTest, LinksAreHitTestedAtTheirCharacters) {
    Canvas* canvas = uitest::MakeCanvas();
    RectTransform* rt = uitest::MakeCentred(canvas, "Legal", {0, 0}, {400, 60});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text("Tap <link=\"terms\">the terms</link> to read");
    text->fontSize(24);
    // No frame has run since the text and size were set, so linkInfo must already reflect both.
    ASSERT_EQ(text->linkInfo().size(), 1u);
    const TextLinkInfo& link = text->linkInfo()[0];
    EXPECT_EQ(link.id, "terms");
    EXPECT_EQ(link.text, "the terms");
    ASSERT_FALSE(link.boxes.empty());
    // Overlay canvas: screen points are world points.
    auto screenOf = [&](Vector2 local) {
        const Vector3 w = rt->transform()->TransformPoint(
            Vector3(local.x + rt->rect().xMin(), local.y + rt->rect().yMin(), 0));
        return Vector2(w.x, w.y);
    };
    const Rect box = link.boxes[1];
    // The result is an index into linkInfo, or -1 when the point is on no link.
    EXPECT_EQ(text->FindIntersectingLink(screenOf(box.center()), nullptr), 0);
    const Rect first = text->layout().glyphs.front().quad;  // the "T"
    EXPECT_EQ(text->FindIntersectingLink(screenOf(first.center()), nullptr), -1);
}

TEST_F(TextTest, AFitterSizesARectangleToItsText) {
    Canvas* canvas = uitest::MakeCanvas();
    RectTransform* rt = uitest::MakeCentred(canvas, "Label", {0, 0}, {10, 10});
    auto* text = rt->gameObject()->AddComponent<Text>();
    text->text("A fitted label");
    text->fontSize(30);
    auto* fitter = rt->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->_horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    fitter->_verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    // Rebuilds at once, so the new size can be read without running a frame.
    LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
    EXPECT_NEAR(rt->rect().width(), text->preferredWidth(), 1e-3f);
    // The 10 x 10 start size is far below this bound, so it shows that the fitter really widened
    // the rectangle.
    EXPECT_GT(rt->rect().width(), 150.0f);
    // Wrapping at exactly the preferred width must not push the last word to a second line; the
    // height check below relies on that single line.
    EXPECT_EQ(text->layout().lineCount, 1) << "it fits on one line";
    EXPECT_NEAR(rt->rect().height(), text->layout().lineHeight, 1e-3f);
}

}  // namespace
