#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/ui/Font.h"

namespace platform {
namespace {

struct Char {
    char32_t code;
    Color color;
    bool bold;
    int link;
    std::size_t byte;  // in the shown text
    std::size_t bytes;
};

bool ParseHex(std::string_view hex, Color& out) {
    if (hex.size() != 6 && hex.size() != 8) return false;
    std::uint32_t v = 0;
    for (char c : hex) {
        int d = (c >= '0' && c <= '9')   ? c - '0'
                : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                         : -1;
        if (d < 0) return false;
        v = v * 16 + static_cast<std::uint32_t>(d);
    }
    if (hex.size() == 6) v = (v << 8) | 0xFFu;
    out = Color(((v >> 24) & 0xFF) / 255.0f, ((v >> 16) & 0xFF) / 255.0f,
                ((v >> 8) & 0xFF) / 255.0f, (v & 0xFF) / 255.0f);
    return true;
}

bool ParseColor(std::string_view value, Color& out) {
    if (!value.empty() && value.front() == '"' && value.size() >= 2 && value.back() == '"')
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value.front() == '#') return ParseHex(value.substr(1), out);
    struct Named {
        std::string_view name;
        Color color;
    };
    static const Named names[] = {
        {"white", Color::white()},
        {"black", Color::black()},
        {"red", Color::red()},
        {"green", Color::green()},
        {"blue", Color::blue()},
        {"yellow", Color::yellow()},
        {"cyan", Color::cyan()},
        {"magenta", Color::magenta()},
        {"grey", Color::grey()},
        {"gray", Color::gray()},
        {"orange", Color(1.0f, 0.647f, 0.0f, 1.0f)},
        {"clear", Color::clear()},
    };
    for (const Named& n : names)
        if (n.name == value) return out = n.color, true;
    return false;
}

// Decodes one UTF-8 sequence; a broken one reads as U+FFFD and one byte.
char32_t Decode(std::string_view s, std::size_t i, std::size_t& length) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    auto cont = [&](std::size_t k) {
        return i + k < s.size() && (static_cast<unsigned char>(s[i + k]) & 0xC0) == 0x80;
    };
    auto at = [&](std::size_t k) {
        return static_cast<char32_t>(static_cast<unsigned char>(s[i + k]) & 0x3F);
    };
    length = 1;
    if (c < 0x80) return c;
    if ((c & 0xE0) == 0xC0 && cont(1)) {
        length = 2;
        return (static_cast<char32_t>(c & 0x1F) << 6) | at(1);
    }
    if ((c & 0xF0) == 0xE0 && cont(1) && cont(2)) {
        length = 3;
        return (static_cast<char32_t>(c & 0x0F) << 12) | (at(1) << 6) | at(2);
    }
    if ((c & 0xF8) == 0xF0 && cont(1) && cont(2) && cont(3)) {
        length = 4;
        return (static_cast<char32_t>(c & 0x07) << 18) | (at(1) << 12) | (at(2) << 6) | at(3);
    }
    return 0xFFFD;
}

struct Parsed {
    std::vector<Char> chars;
    std::string shown;
    std::vector<TextLinkInfo> links;
};

Parsed Parse(std::string_view text, const TextSettings& s) {
    Parsed p;
    std::vector<Color> colors{s.color};
    int boldDepth = s.style == FontStyle::Bold ? 1 : 0;
    int link = -1;
    std::size_t i = 0;
    while (i < text.size()) {
        if (s.richText && text[i] == '<') {
            const std::size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                const std::string_view tag = text.substr(i + 1, close - i - 1);
                bool taken = true;
                Color c;
                if (tag == "b") {
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > (s.style == FontStyle::Bold ? 1 : 0)) {
                    --boldDepth;
                } else if (tag.substr(0, 6) == "color=" && ParseColor(tag.substr(6), c)) {
                    colors.push_back(Color(c.r, c.g, c.b, c.a * s.color.a));
                } else if (tag == "/color" && colors.size() > 1) {
                    colors.pop_back();
                } else if (tag.substr(0, 5) == "link=" && link < 0 && tag.size() > 5) {
                    std::string_view id = tag.substr(5);
                    if (id.size() >= 2 && id.front() == '"' && id.back() == '"')
                        id = id.substr(1, id.size() - 2);
                    link = static_cast<int>(p.links.size());
                    p.links.push_back({std::string(id), {}, {}});
                } else if (tag == "/link" && link >= 0) {
                    link = -1;
                } else {
                    taken = false;
                }
                if (taken) {
                    i = close + 1;
                    continue;
                }
            }
        }
        std::size_t length = 1;
        const char32_t code = Decode(text, i, length);
        p.chars.push_back({code, colors.back(), boldDepth > 0, link, p.shown.size(), length});
        p.shown.append(text.substr(i, length));
        if (link >= 0) p.links[static_cast<std::size_t>(link)].text.append(text.substr(i, length));
        i += length;
    }
    return p;
}

}  // namespace

TextLayoutResult LayOutText(std::string_view text, const TextSettings& s) {
    TextLayoutResult out;
    Font* font = s.font;
    Parsed parsed = Parse(text, s);
    out.shownText = std::move(parsed.shown);
    out.links = std::move(parsed.links);
    if (!font || !(s.fontSize > 0.0f)) return out;
    const float scale = s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit : 1.0f;
    const int px = std::max(1, static_cast<int>(std::lround(s.fontSize * scale)));
    const Font::Metrics metrics = font->MetricsAt(px, s.style == FontStyle::Bold);
    const float ascender = metrics.ascender / scale;
    const float descender = metrics.descender / scale;
    const float lineHeight = metrics.lineHeight / scale * s.lineSpacing;
    out.lineHeight = lineHeight;
    const std::vector<Char>& chars = parsed.chars;

    std::vector<float> advance(chars.size());
    for (std::size_t k = 0; k < chars.size(); ++k)
        advance[k] = chars[k].code == '\n'
                         ? 0.0f
                         : font->GetGlyph(chars[k].code, px, chars[k].bold).advance / scale;

    // Lines as [begin, end) ranges of characters; spaces at a wrap are left out.
    struct Line {
        std::size_t begin, end;
        float width;
    };
    std::vector<Line> lines;
    const bool wrap = s.horizontalOverflow == HorizontalWrapMode::Wrap;
    const float maxWidth = s.size.x;
    std::size_t begin = 0;
    auto widthOf = [&](std::size_t b, std::size_t e) {
        float w = 0.0f;
        for (std::size_t k = b; k < e; ++k) w += advance[k];
        // Trailing spaces do not count for alignment.
        for (std::size_t k = e; k > b && chars[k - 1].code == ' '; --k) w -= advance[k - 1];
        return w;
    };
    float width = 0.0f;
    std::size_t lastSpace = std::string::npos;
    for (std::size_t k = 0; k < chars.size(); ++k) {
        const char32_t code = chars[k].code;
        if (code == '\n') {
            lines.push_back({begin, k, widthOf(begin, k)});
            begin = k + 1;
            width = 0.0f;
            lastSpace = std::string::npos;
            continue;
        }
        if (wrap && code != ' ' && width + advance[k] > maxWidth + 0.001f && k > begin) {
            if (lastSpace != std::string::npos && lastSpace >= begin) {
                lines.push_back({begin, lastSpace, widthOf(begin, lastSpace)});
                begin = lastSpace + 1;
            } else {
                lines.push_back({begin, k, widthOf(begin, k)});
                begin = k;
            }
            lastSpace = std::string::npos;
            width = 0.0f;
            for (std::size_t j = begin; j < k; ++j) width += advance[j];
        }
        if (code == ' ') lastSpace = k;
        width += advance[k];
    }
    lines.push_back({begin, chars.size(), widthOf(begin, chars.size())});

    out.height = static_cast<float>(lines.size()) * lineHeight;
    std::size_t shown = lines.size();
    if (s.verticalOverflow == VerticalWrapMode::Truncate) {
        const float room = s.size.y + 0.001f;
        shown = lineHeight > 0.0f ? static_cast<std::size_t>(std::floor(room / lineHeight)) : 0;
        shown = std::min(shown, lines.size());
    }
    out.lineCount = static_cast<int>(shown);
    for (const Line& l : lines) out.width = std::max(out.width, l.width);

    const int column = static_cast<int>(s.alignment) % 3;
    const int row = static_cast<int>(s.alignment) / 3;
    const float block = static_cast<float>(shown) * lineHeight;
    float top = s.size.y;
    if (row == 1) top = s.size.y * 0.5f + block * 0.5f;
    if (row == 2) top = block;
    for (std::size_t li = 0; li < shown; ++li) {
        const Line& line = lines[li];
        float x = 0.0f;
        if (column == 1) x = (s.size.x - line.width) * 0.5f;
        if (column == 2) x = s.size.x - line.width;
        const float lineTop = top - static_cast<float>(li) * lineHeight;
        const float baseline = lineTop - ascender;
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const Char& c = chars[k];
            const Font::Glyph& g = font->GetGlyph(c.code, px, c.bold);
            if (c.link >= 0)
                out.links[static_cast<std::size_t>(c.link)].boxes.push_back(
                    Rect(x, baseline + descender, advance[k], ascender - descender));
            if (g.drawn) {
                LaidGlyph lg;
                const float gx = x + g.left / scale, gy = baseline + g.top / scale;
                lg.quad = Rect(gx, gy - g.height / scale, g.width / scale, g.height / scale);
                lg.uv = g.uv;
                lg.page = g.page;
                lg.color = c.color;
                lg.character = static_cast<int>(k);
                lg.link = c.link;
                out.glyphs.push_back(lg);
            }
            x += advance[k];
        }
    }
    return out;
}

}  // namespace platform
