#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/gui/GUIFont.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/TextLayout.h"

struct ImFont;

namespace platform {

// The colours of one state of a control: its background (none when clear) and its text.
struct GUIStyleState {
    Color background = Color::clear();
    Color textColor = Color::white();
};

struct GUIRectOffset {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// How immediate-GUI text and controls look. A font size of 0 is the font's own size; no
// font is the GUI's built-in one at size 0, and DejaVu Sans at any other size. Rich text
// reads <color=#RRGGBB[AA]>...</color> and drops <b>, <i> and <size=n> tags. Fixed sizes
// are what scroll bars and sliders take as their thickness (0: the skin's default).
class GUIStyle {
public:
    GUIStyle() = default;
    explicit GUIStyle(std::string name_) : name(std::move(name_)) {}

    std::string name;
    std::shared_ptr<GUIFont> font;
    int fontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wordWrap = false;
    bool richText = false;
    bool clipping = true;
    GUIStyleState normal;
    GUIStyleState hover;
    GUIStyleState active;
    GUIRectOffset padding;
    float rounding = 0.0f;
    Color border = Color::clear();
    float fixedWidth = 0.0f;
    float fixedHeight = 0.0f;

    // The size the text needs on one block (lines only where the text breaks them), with
    // the padding.
    Vector2 CalcSize(std::string_view text) const;
    // The height the text needs when wrapped at `width` (the padding included).
    float CalcHeight(std::string_view text, float width) const;

    // Drawing: the face and pixel size of the text.
    ImFont* imFont() const;
    float pixelSize() const;
};

// The styles of the immediate GUI's controls.
struct GUISkin {
    GUIStyle box{"box"};
    GUIStyle label{"label"};
    GUIStyle button{"button"};
    GUIStyle textArea{"textarea"};
    GUIStyle horizontalScrollbar{"horizontalscrollbar"};
    GUIStyle horizontalScrollbarThumb{"horizontalscrollbarthumb"};
    GUIStyle verticalScrollbar{"verticalscrollbar"};
    GUIStyle verticalScrollbarThumb{"verticalscrollbarthumb"};
    GUIStyle horizontalSlider{"horizontalslider"};
    GUIStyle horizontalSliderThumb{"horizontalsliderthumb"};
    GUIStyle verticalSlider{"verticalslider"};
    GUIStyle verticalSliderThumb{"verticalsliderthumb"};

    // The built-in look: dark boxes and buttons, white text, 15-pixel scroll bars.
    static GUISkin Default();
};

namespace detail {
// The text without its rich-text tags.
std::string StripRichText(std::string_view text);
}  // namespace detail

}  // namespace platform
