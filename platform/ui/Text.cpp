#include "platform/ui/Text.h"

#include "platform/core/TypeRegistry.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIGeometry.h"

namespace platform {

Font* Text::font() const {
    return _font ? _font.get() : Font::Default();
}

TextSettings Text::Settings(const Vector2& size) const {
    TextSettings s;
    s.font = font();
    s.fontSize = _fontSize;
    s.style = _fontStyle;
    s.color = _color;
    s.alignment = _alignment;
    s.horizontalOverflow = _horizontalOverflow;
    s.verticalOverflow = _verticalOverflow;
    s.lineSpacing = _lineSpacing;
    s.richText = _richText;
    const Canvas* c = canvas();
    s.pixelsPerUnit = c ? c->scaleFactor() : 1.0f;
    s.size = size;
    return s;
}

const TextLayoutResult& Text::Cached(const TextSettings& settings, TextLayoutResult& cache,
                                     TextSettings& key, std::string& keyText, bool& valid) const {
    if (!valid || !(key == settings) || keyText != _text) {
        cache = LayOutText(_text, settings);
        key = settings;
        keyText = _text;
        valid = true;
    }
    return cache;
}

const TextLayoutResult& Text::layout() const {
    const RectTransform* rt = rectTransform();
    const Vector2 size = rt ? rt->rect().size() : Vector2::zero();
    return Cached(Settings(size), layout_, layoutKey_, layoutText_, layoutValid_);
}

float Text::preferredWidth() const {
    TextSettings s = Settings(Vector2(1e9f, 1e9f));
    s.horizontalOverflow = HorizontalWrapMode::Overflow;
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return Cached(s, measure_, measureKey_, measureText_, measureValid_).width;
}

float Text::preferredHeight() const {
    const RectTransform* rt = rectTransform();
    TextSettings s = Settings(Vector2(rt ? rt->rect().width() : 0.0f, 1e9f));
    s.verticalOverflow = VerticalWrapMode::Overflow;
    return Cached(s, measure_, measureKey_, measureText_, measureValid_).height;
}

Texture* Text::mainTexture() const {
    Font* f = font();
    return f ? f->page(0) : nullptr;
}

void Text::PopulateMesh(UIGeometry& out, const Rect& rect, const Color& multiplier) {
    const TextLayoutResult& l = layout();
    Font* f = font();
    if (!f) return;
    for (const LaidGlyph& g : l.glyphs) {
        out.SetTexture(f->page(g.page));
        const float x0 = rect.xMin() + g.quad.xMin(), y0 = rect.yMin() + g.quad.yMin();
        out.AddQuad(x0, y0, x0 + g.quad.width(), y0 + g.quad.height(), g.uv.xMin(), g.uv.yMin(),
                    g.uv.xMax(), g.uv.yMax(), g.color * multiplier);
    }
}

int Text::FindIntersectingLink(const Vector2& screenPoint, const Camera* camera) const {
    const RectTransform* rt = rectTransform();
    Vector2 local;
    if (!rt ||
        !RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screenPoint, camera, local))
        return -1;
    const Rect r = rt->rect();
    const Vector2 p = local - r.min();
    const auto& links = layout().links;
    for (std::size_t i = 0; i < links.size(); ++i)
        for (const Rect& box : links[i].boxes)
            if (box.Contains(p)) return static_cast<int>(i);
    return -1;
}

VEMLAK_REGISTER_TYPE(Text, "Text", "platform.Text") {
    type.Base<Graphic>()
        .Field("_text", &Text::_text)
        .Field("_font", &Text::_font)
        .Field("_fontSize", &Text::_fontSize)
        .Field("_fontStyle", &Text::_fontStyle)
        .Field("_alignment", &Text::_alignment)
        .Field("_horizontalOverflow", &Text::_horizontalOverflow)
        .Field("_verticalOverflow", &Text::_verticalOverflow)
        .Field("_lineSpacing", &Text::_lineSpacing)
        .Field("_richText", &Text::_richText);
}

}  // namespace platform
