/*
 * Draws immediate-mode controls onto ImGui's background draw list and works out their clicks and
 * scrolling itself. ResetGuiFrameState must run first in each frame; then a control maps its
 * rectangle through the current group and matrix to pixels, tests the mouse where it reacts to it,
 * and draws box and text. Colours, skin, matrix, group stack and the pressed control live in one
 * shared state, so a setting affects the calls after it. Control ids come from call order, so a
 * press finds its release only if the controls before it are called alike in both frames. Each
 * Begin call needs its End.
 */
#include "platform/gui/GUI.h"

#include <imgui.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "platform/gui/ImmediateGui.h"

namespace platform {
namespace {

constexpr float kWheelStep = 40.0f;
constexpr float kMinThumb = 10.0f;

struct Group {
    Vector2 origin;  // GUI space
    Rect clip;       // screen pixels
};

struct ScrollFrame {
    Vector2 scroll;
};

// The mouse and scroll position at the press. A drag is worked out from these anew each frame, so
// clamping at an end does not make the thumb slip from the mouse.
struct Drag {
    int control = 0;
    float startMouse = 0.0f;
    float startValue = 0.0f;
};

struct State {
    Color tint = Color::white();
    Color background = Color::white();
    Color content = Color::white();
    bool enabled = true;
    Matrix4x4 matrix = Matrix4x4::identity();
    std::shared_ptr<const GUISkin> skin;
    std::vector<Group> groups;
    int nextControl = 0;
    // Id of the control that took the mouse press, 0 for none; it outlives a frame, while ids are
    // counted afresh.
    int hot = 0;
    Drag drag;
    bool wheelUsed = false;
};

State& S() {
    static State state;
    return state;
}

const GUISkin& DefaultSkin() {
    static const GUISkin skin = GUISkin::Default();
    return skin;
}

Vector2 Origin() {
    return S().groups.empty() ? Vector2(0, 0) : S().groups.back().origin;
}

Rect ScreenClip() {
    if (!S().groups.empty()) return S().groups.back().clip;
    ImVec2 size = ImGui::GetIO().DisplaySize;
    return Rect(0, 0, size.x, size.y);
}

// Of the matrix, just the diagonal scale and the translation are used here, so a rotation has no
// effect of its own on drawing or hit tests.
float ScaleX() {
    return S().matrix(0, 0);
}
float ScaleY() {
    return S().matrix(1, 1);
}

// A GUI-space rectangle of the current group in screen pixels.
Rect ToScreen(const Rect& r) {
    const Matrix4x4& m = S().matrix;
    Vector2 o = Origin();
    // The group origin is added before scaling: with scale 2, translation 10, origin 5 and x 3 the
    // result is 10 + 2 * 8 = 26.
    return Rect(m(0, 3) + m(0, 0) * (o.x + r.x()), m(1, 3) + m(1, 1) * (o.y + r.y()),
                m(0, 0) * r.width(), m(1, 1) * r.height());
}

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Rectangles that do not meet give an empty one rather than a negative size: 0..10 with 20..30
    // becomes 20..20.
    return Rect::MinMaxRect(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

Vector2 Mouse() {
    ImVec2 p = ImGui::GetIO().MousePos;
    return {p.x, p.y};
}

// The clip test keeps parts scrolled or cut out of a group from reacting, and a disabled GUI
// reports no hover, so it takes no new presses.
bool Hover(const Rect& screen) {
    if (!S().enabled) return false;
    Vector2 m = Mouse();
    return screen.Contains(m) && ScreenClip().Contains(m);
}

Color Mul(const Color& a, const Color& b) {
    return Color(a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a);
}

ImU32 ToU32(const Color& c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

ImDrawList* List() {
    return ImGui::GetBackgroundDrawList();
}

void PushClip(const Rect& r) {
    List()->PushClipRect(ImVec2(r.xMin(), r.yMin()), ImVec2(r.xMax(), r.yMax()), true);
}

void PopClip() {
    List()->PopClipRect();
}

void FillRect(const Rect& r, const Color& color, float rounding) {
    Color c = Mul(Mul(color, S().background), S().tint);
    if (c.a <= 0.0f || r.width() <= 0.0f || r.height() <= 0.0f) return;
    List()->AddRectFilled(ImVec2(r.xMin(), r.yMin()), ImVec2(r.xMax(), r.yMax()), ToU32(c),
                          rounding);
}

void Outline(const Rect& r, const Color& color, float rounding) {
    Color c = Mul(color, S().tint);
    if (c.a <= 0.0f) return;
    List()->AddRect(ImVec2(r.xMin(), r.yMin()), ImVec2(r.xMax(), r.yMax()), ToU32(c), rounding);
}

struct Run {
    std::string text;
    Color color;
};

// Takes six or eight hex digits with an optional '#'; six leave alpha at 255. The pair "80" gives
// 8 * 16 + 0 = 128, about 0.5. On failure out is left untouched.
bool ParseHexColor(std::string_view hex, Color& out) {
    if (!hex.empty() && hex[0] == '#') hex.remove_prefix(1);
    if (hex.size() != 6 && hex.size() != 8) return false;
    unsigned value[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < hex.size() / 2; ++i) {
        unsigned v = 0;
        for (char ch : hex.substr(i * 2, 2)) {
            v <<= 4;
            if (ch >= '0' && ch <= '9')
                v |= static_cast<unsigned>(ch - '0');
            else if (ch >= 'a' && ch <= 'f')
                v |= static_cast<unsigned>(ch - 'a' + 10);
            else if (ch >= 'A' && ch <= 'F')
                v |= static_cast<unsigned>(ch - 'A' + 10);
            else
                return false;
        }
        value[i] = v;
    }
    out = Color(value[0] / 255.0f, value[1] / 255.0f, value[2] / 255.0f, value[3] / 255.0f);
    return true;
}

// The text in runs of one colour; lines stay inside the runs.
std::vector<Run> RichRuns(std::string_view text, const Color& base) {
    std::vector<Run> runs{{std::string(), base}};
    // The bottom entry is the base colour and is not popped, so a surplus closing tag changes
    // nothing.
    std::vector<Color> stack{base};
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            std::size_t end = text.find('>', i);
            if (end != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, end - i - 1);
                Color c;
                if (tag.starts_with("color=") && ParseHexColor(tag.substr(6), c)) {
                    stack.push_back(Color(c.r, c.g, c.b, c.a * base.a));
                    runs.push_back({std::string(), stack.back()});
                    i = end;
                    continue;
                }
                if (tag == "/color") {
                    if (stack.size() > 1) stack.pop_back();
                    runs.push_back({std::string(), stack.back()});
                    i = end;
                    continue;
                }
                // These tags are dropped without changing the font. Any other tag, and a '<' with
                // no '>', falls through and is drawn as text.
                if (tag == "b" || tag == "/b" || tag == "i" || tag == "/i" ||
                    tag.starts_with("size=") || tag == "/size") {
                    i = end;
                    continue;
                }
            }
        }
        runs.back().text += text[i];
    }
    return runs;
}

// Text inside `screen` (already in pixels), padded and aligned by the style.
void DrawText(const Rect& screen, std::string_view text, const GUIStyle& style,
              const GUIStyleState& state) {
    if (text.empty()) return;
    ImFont* font = style.imFont();
    float size = style.pixelSize() * ScaleY();
    Rect inner(screen.x() + style.padding.left * ScaleX(),
               screen.y() + style.padding.top * ScaleY(),
               screen.width() - (style.padding.left + style.padding.right) * ScaleX(),
               screen.height() - (style.padding.top + style.padding.bottom) * ScaleY());
    Color color = Mul(Mul(state.textColor, S().content), S().tint);
    if (color.a <= 0.0f) return;
    // Wrapped text goes out in one call with one colour, so its tags are stripped and their
    // colours not used.
    const bool rich = style.richText && !style.wordWrap;
    std::string plain = style.richText ? detail::StripRichText(text) : std::string(text);
    // ImGui takes 0 as no wrapping, so a box narrower than its padding uses 1 instead.
    float wrap = style.wordWrap ? std::max(1.0f, inner.width()) : 0.0f;
    ImVec2 extent =
        font->CalcTextSizeA(size, FLT_MAX, wrap, plain.data(), plain.data() + plain.size());
    // The alignment is read as rows of three: 5 gives column 2 and row 1, the right edge at middle
    // height.
    int column = static_cast<int>(style.alignment) % 3;
    int row = static_cast<int>(style.alignment) / 3;
    float y = inner.y() + (row == 0   ? 0.0f
                           : row == 1 ? (inner.height() - extent.y) * 0.5f
                                      : inner.height() - extent.y);
    if (style.clipping) PushClip(Intersect(screen, ScreenClip()));
    auto lineX = [&](float width) {
        return inner.x() + (column == 0   ? 0.0f
                            : column == 1 ? (inner.width() - width) * 0.5f
                                          : inner.width() - width);
    };
    if (!rich && (column == 0 || style.wordWrap)) {
        // One call; wrapped text keeps to the left edge of its block.
        List()->AddText(font, size, ImVec2(lineX(extent.x), y), ToU32(color), plain.data(),
                        plain.data() + plain.size(), wrap);
    } else {
        // Plain text comes here too when centred or right-aligned, because each of its lines needs
        // its own x.
        std::vector<Run> runs = rich ? RichRuns(text, color) : std::vector<Run>{{plain, color}};
        // Line by line, each line's runs side by side.
        std::vector<std::vector<Run>> lines(1);
        for (const Run& r : runs) {
            std::size_t start = 0;
            while (true) {
                std::size_t nl = r.text.find('\n', start);
                // At the last piece nl is npos and substr stops at the end of the text. The next
                // run then continues on the same line.
                lines.back().push_back({r.text.substr(start, nl - start), r.color});
                if (nl == std::string::npos) break;
                lines.emplace_back();
                start = nl + 1;
            }
        }
        for (const auto& line : lines) {
            float width = 0.0f;
            for (const Run& r : line)
                width += font->CalcTextSizeA(size, FLT_MAX, 0.0f, r.text.data(),
                                             r.text.data() + r.text.size())
                             .x;
            float x = lineX(width);
            for (const Run& r : line) {
                if (r.text.empty()) continue;
                List()->AddText(font, size, ImVec2(x, y), ToU32(r.color), r.text.data(),
                                r.text.data() + r.text.size());
                x += font->CalcTextSizeA(size, FLT_MAX, 0.0f, r.text.data(),
                                         r.text.data() + r.text.size())
                         .x;
            }
            y += size;
        }
    }
    if (style.clipping) PopClip();
}

void DrawStyled(const Rect& screen, std::string_view text, const GUIStyle& style,
                const GUIStyleState& state) {
    PushClip(ScreenClip());
    FillRect(screen, state.background, style.rounding);
    Outline(screen, style.border, style.rounding);
    PopClip();
    DrawText(screen, text, style, state);
}

// Increments first, so ids start at 1 and 0 can mean no control.
int NextControl() {
    return ++S().nextControl;
}

// One scroll bar; returns the new scroll value in 0..max.
float ScrollBar(const Rect& track, bool vertical, float value, float visible, float content,
                const GUIStyle& barStyle, const GUIStyle& thumbStyle) {
    const int id = NextControl();
    const float maxValue = std::max(0.0f, content - visible);
    const float length = vertical ? track.height() : track.width();
    // Track and thumb are in pixels, visible and content in GUI units, where just their ratio
    // counts. A track of 200 showing 100 of 400 gets a thumb of 50 and a travel of 150.
    float thumb =
        content > 0.0f ? std::max(kMinThumb, length * std::min(1.0f, visible / content)) : length;
    // A track shorter than the minimum thumb would otherwise give a negative travel.
    thumb = std::min(thumb, length);
    const float travel = length - thumb;
    auto thumbRect = [&](float v) {
        float at = maxValue > 0.0f ? travel * v / maxValue : 0.0f;
        return vertical ? Rect(track.x(), track.y() + at, track.width(), thumb)
                        : Rect(track.x() + at, track.y(), thumb, track.height());
    };
    ImGuiIO& io = ImGui::GetIO();
    Vector2 mouse = Mouse();
    float along = vertical ? mouse.y : mouse.x;
    if (io.MouseClicked[0] && Hover(track)) {
        Rect t = thumbRect(value);
        if (t.Contains(mouse)) {
            S().hot = id;
            S().drag = {id, along, value};
        } else if (maxValue > 0.0f) {
            // A press on the track pages towards it.
            float page = visible;
            value += along < (vertical ? t.y() : t.x()) ? -page : page;
        }
    }
    // Follows the mouse even off the track while the button is held. With a travel of 150 and a
    // maximum of 300, a move of 15 pixels scrolls by 30; a travel of 0 is kept out of the
    // division.
    if (S().hot == id && S().drag.control == id && io.MouseDown[0] && travel > 0.0f)
        value = S().drag.startValue + (along - S().drag.startMouse) * maxValue / travel;
    // Covers paging and dragging past either end, and an old offset after the content shrank.
    value = std::clamp(value, 0.0f, maxValue);
    PushClip(ScreenClip());
    FillRect(track, barStyle.normal.background, barStyle.rounding);
    FillRect(thumbRect(value), thumbStyle.normal.background, thumbStyle.rounding);
    PopClip();
    return value;
}

}  // namespace

// Called by ImmediateGui at the start of every GUI frame.
void ResetGuiFrameState() {
    State& s = S();
    s.tint = s.background = s.content = Color::white();
    s.enabled = true;
    s.matrix = Matrix4x4::identity();
    s.skin.reset();
    s.groups.clear();
    s.nextControl = 0;
    s.wheelUsed = false;
    ImGuiIO& io = ImGui::GetIO();
    // The press is kept through the frame of the release, because Button needs it there to report
    // a click. Dropping it afterwards also frees a press whose control is no longer drawn.
    if (!io.MouseDown[0] && !io.MouseReleased[0]) s.hot = 0;
}

void GUI::Box(const Rect& position, std::string_view text) {
    Box(position, text, skin().box);
}

void GUI::Box(const Rect& position, std::string_view text, const GUIStyle& style) {
    if (!ImmediateGui::inFrame()) return;
    DrawStyled(ToScreen(position), text, style, style.normal);
}

void GUI::Label(const Rect& position, std::string_view text) {
    Label(position, text, skin().label);
}

void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    if (!ImmediateGui::inFrame()) return;
    DrawStyled(ToScreen(position), text, style, style.normal);
}

bool GUI::Button(const Rect& position, std::string_view text) {
    return Button(position, text, skin().button);
}

bool GUI::Button(const Rect& position, std::string_view text, const GUIStyle& style) {
    if (!ImmediateGui::inFrame()) return false;
    const int id = NextControl();
    Rect screen = ToScreen(position);
    bool over = Hover(screen);
    ImGuiIO& io = ImGui::GetIO();
    bool clicked = false;
    // Where buttons overlap, the one called last takes the press, as it overwrites the id.
    if (io.MouseClicked[0] && over) S().hot = id;
    if (S().hot == id && io.MouseReleased[0]) {
        S().hot = 0;
        // Letting go away from the button cancels the click, but the press is cleared either way.
        clicked = over;
    }
    const GUIStyleState& state = S().hot == id && io.MouseDown[0] ? style.active
                                 : over                           ? style.hover
                                                                  : style.normal;
    DrawStyled(screen, text, style, state);
    return clicked;
}

// Shows the text without editing it and returns it unchanged, inside a frame or not.
std::string GUI::TextArea(const Rect& position, std::string_view text) {
    if (ImmediateGui::inFrame()) {
        NextControl();
        const GUIStyle& style = skin().textArea;
        DrawStyled(ToScreen(position), text, style, style.normal);
    }
    return std::string(text);
}

Vector2 GUI::BeginScrollView(const Rect& position, Vector2 scroll, const Rect& viewRect,
                             bool alwaysShowHorizontal, bool alwaysShowVertical) {
    if (!ImmediateGui::inFrame()) return scroll;
    const GUISkin& sk = skin();
    const float barW = sk.verticalScrollbar.fixedWidth > 0 ? sk.verticalScrollbar.fixedWidth : 15;
    const float barH =
        sk.horizontalScrollbar.fixedHeight > 0 ? sk.horizontalScrollbar.fixedHeight : 15;
    bool needV = alwaysShowVertical || viewRect.height() > position.height();
    bool needH = alwaysShowHorizontal || viewRect.width() > position.width() - (needV ? barW : 0);
    // Each bar takes room from the other direction. With a 100 by 100 view, bars of 15 and content
    // 120 by 90, the horizontal bar leaves a height of 85, so the vertical one is needed as well.
    if (needH && !needV) needV = viewRect.height() > position.height() - barH;
    Rect clip(position.x(), position.y(), position.width() - (needV ? barW : 0),
              position.height() - (needH ? barH : 0));
    Rect screenClip = Intersect(ToScreen(clip), ScreenClip());
    // The wheel scrolls the innermost view under the mouse that is drawn first.
    ImGuiIO& io = ImGui::GetIO();
    if (!S().wheelUsed && io.MouseWheel != 0.0f && Hover(ToScreen(position))) {
        S().wheelUsed = true;
        // The wheel moves sideways only when there is no vertical bar; a wheel value of -1 adds 40
        // to the offset.
        if (needV)
            scroll.y -= io.MouseWheel * kWheelStep;
        else if (needH)
            scroll.x -= io.MouseWheel * kWheelStep;
    }
    // The bars are drawn before the new group is pushed, so they keep the parent's origin and clip
    // and do not scroll.
    if (needV)
        scroll.y = ScrollBar(ToScreen(Rect(clip.xMax(), position.y(), barW, clip.height())), true,
                             scroll.y, clip.height(), viewRect.height(), sk.verticalScrollbar,
                             sk.verticalScrollbarThumb);
    if (needH)
        scroll.x = ScrollBar(ToScreen(Rect(position.x(), clip.yMax(), clip.width(), barH)), false,
                             scroll.x, clip.width(), viewRect.width(), sk.horizontalScrollbar,
                             sk.horizontalScrollbarThumb);
    // Repeated here because ScrollBar does not run for a hidden bar; content that fits is brought
    // back to 0.
    scroll.x = std::clamp(scroll.x, 0.0f, std::max(0.0f, viewRect.width() - clip.width()));
    scroll.y = std::clamp(scroll.y, 0.0f, std::max(0.0f, viewRect.height() - clip.height()));
    Vector2 origin = Origin();
    // Moves the content against the scroll: with a position of 10, a scroll of 40 and a view
    // starting at 0, an item at x 40 appears at 10.
    S().groups.push_back({Vector2(origin.x + position.x() - scroll.x - viewRect.x(),
                                  origin.y + position.y() - scroll.y - viewRect.y()),
                          screenClip});
    // The offset is not remembered here, so the caller must pass the result back in the next
    // frame.
    return scroll;
}

void GUI::EndScrollView() {
    if (!S().groups.empty()) S().groups.pop_back();
}

void GUI::BeginGroup(const Rect& position) {
    if (!ImmediateGui::inFrame()) return;
    Vector2 origin = Origin();
    Rect clip = Intersect(ToScreen(position), ScreenClip());
    // Origins add up unscaled: a group at 5 inside one at 10 starts at 15. The clip was cut with
    // the parent's, so it cannot be larger.
    S().groups.push_back({Vector2(origin.x + position.x(), origin.y + position.y()), clip});
}

void GUI::EndGroup() {
    if (!S().groups.empty()) S().groups.pop_back();
}

Color GUI::color() {
    return S().tint;
}

// Multiplies fills, outlines and text of the calls that follow, until changed or reset at the next
// frame; the background colour affects fills alone and the content colour text alone.
void GUI::color(const Color& value) {
    S().tint = value;
}

Color GUI::backgroundColor() {
    return S().background;
}

void GUI::backgroundColor(const Color& value) {
    S().background = value;
}

Color GUI::contentColor() {
    return S().content;
}

void GUI::contentColor(const Color& value) {
    S().content = value;
}

bool GUI::enabled() {
    return S().enabled;
}

// Works through the hover test: new presses and the wheel are ignored, but a thumb already being
// dragged keeps moving.
void GUI::enabled(bool value) {
    S().enabled = value;
}

Matrix4x4 GUI::matrix() {
    return S().matrix;
}

// Groups already open keep the clip worked out with the former matrix, while their origins are
// scaled by the new one.
void GUI::matrix(const Matrix4x4& value) {
    S().matrix = value;
}

const GUISkin& GUI::skin() {
    return S().skin ? *S().skin : DefaultSkin();
}

// A null pointer brings back the default skin.
void GUI::skin(std::shared_ptr<const GUISkin> value) {
    S().skin = std::move(value);
}

}  // namespace platform
