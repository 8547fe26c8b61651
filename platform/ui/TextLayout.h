#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Rect.h"
#include "platform/math/Vector2.h"

namespace platform {

class Font;

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1 };

struct TextSettings {
    Font* font = nullptr;
    float fontSize = 14.0f;  // canvas units
    FontStyle style = FontStyle::Normal;
    Color color = Color::white();
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool richText = true;
    float pixelsPerUnit = 1.0f;  // the canvas scale: glyphs are rasterised at size x this
    Vector2 size;                // of the rectangle the text sits in

    bool operator==(const TextSettings&) const = default;
};

struct LaidGlyph {
    Rect quad;  // from the rectangle's lower left corner, canvas units
    Rect uv;
    int page = 0;
    Color color;
    int character = 0;  // index into the shown characters
    int link = -1;
};

// A span of text marked <link="id">...</link>, with the boxes its characters cover.
struct TextLinkInfo {
    std::string id;
    std::string text;
    std::vector<Rect> boxes;  // from the rectangle's lower left corner
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;
    std::vector<TextLinkInfo> links;
    std::string shownText;  // without tags
    int lineCount = 0;      // of the lines shown
    float width = 0.0f;     // of the widest line
    float height = 0.0f;    // of all lines, truncated or not
    float lineHeight = 0.0f;
};

// Lays out text: rich-text tags (<b>, <color=#rrggbb[aa]> or a colour name, <link="id">;
// a tag that does not parse is shown as text), line breaks at spaces to fit the width when
// wrapping (a word longer than the line breaks anywhere), '\n' always; lines that do not fit
// the height are dropped when truncating; then alignment in the rectangle.
TextLayoutResult LayOutText(std::string_view text, const TextSettings& settings);

}  // namespace platform
