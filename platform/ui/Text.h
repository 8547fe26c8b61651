#pragma once

#include <string>

#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextLayout.h"

namespace platform {

// Text in its rectangle (see LayOutText for tags, wrapping and truncation). Glyphs are
// rasterised at the canvas's scale, so text stays sharp on a scaled canvas. Spans marked
// <link="id"> can be hit-tested with FindIntersectingLink.
class Text final : public Graphic {
public:
    Text() = default;

    const std::string& text() const { return _text; }
    void text(std::string value) { _text = std::move(value); }
    Font* font() const;
    void font(Font* value) { _font = Ref<Font>(value); }
    float fontSize() const { return _fontSize; }
    void fontSize(float value) { _fontSize = value; }
    FontStyle fontStyle() const { return _fontStyle; }
    void fontStyle(FontStyle value) { _fontStyle = value; }
    TextAnchor alignment() const { return _alignment; }
    void alignment(TextAnchor value) { _alignment = value; }
    HorizontalWrapMode horizontalOverflow() const { return _horizontalOverflow; }
    void horizontalOverflow(HorizontalWrapMode value) { _horizontalOverflow = value; }
    VerticalWrapMode verticalOverflow() const { return _verticalOverflow; }
    void verticalOverflow(VerticalWrapMode value) { _verticalOverflow = value; }
    float lineSpacing() const { return _lineSpacing; }
    void lineSpacing(float value) { _lineSpacing = value; }
    bool supportRichText() const { return _richText; }
    void supportRichText(bool value) { _richText = value; }

    // The layout for the current rectangle and canvas scale (kept until either changes).
    const TextLayoutResult& layout() const;
    const std::vector<TextLinkInfo>& linkInfo() const { return layout().links; }
    // The link under the screen point, or -1.
    int FindIntersectingLink(const Vector2& screenPoint, const Camera* camera) const;

    Texture* mainTexture() const override;
    void PopulateMesh(UIGeometry& out, const Rect& rect, const Color& multiplier) override;
    // Unwrapped width; height wrapped at the current width.
    float preferredWidth() const override;
    float preferredHeight() const override;

    std::string _text;
    Ref<Font> _font;
    float _fontSize = 14.0f;
    FontStyle _fontStyle = FontStyle::Normal;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode _horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode _verticalOverflow = VerticalWrapMode::Truncate;
    float _lineSpacing = 1.0f;
    bool _richText = true;

private:
    TextSettings Settings(const Vector2& size) const;
    const TextLayoutResult& Cached(const TextSettings& settings, TextLayoutResult& cache,
                                   TextSettings& key, std::string& keyText, bool& valid) const;

    mutable TextLayoutResult layout_, measure_;
    mutable TextSettings layoutKey_, measureKey_;
    mutable std::string layoutText_, measureText_;
    mutable bool layoutValid_ = false, measureValid_ = false;
};

}  // namespace platform
