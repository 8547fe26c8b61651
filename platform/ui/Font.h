#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/FieldValue.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/math/Rect.h"
#include "platform/render/Texture.h"

namespace platform {

// A TrueType font read with FreeType, its glyphs rasterised on first use into atlas pages
// (white, the coverage in alpha). Fonts are found by name: NAME.ttf under the resources'
// "Fonts" folder, then in the system font folder the build found (Debian's DejaVu fonts).
// Bold comes from NAME-Bold.ttf beside it, or is made by thickening the outlines.
class Font final : public Object {
public:
    struct Glyph {
        bool drawn = false;  // has pixels (a space has none)
        int page = 0;
        Rect uv;                      // in the page, 0..1
        float left = 0, top = 0;      // bearing, pixels from the pen and the baseline
        float width = 0, height = 0;  // pixels
        float advance = 0;            // pixels
    };
    struct Metrics {
        float ascender = 0;   // pixels above the baseline
        float descender = 0;  // pixels below it (negative)
        float lineHeight = 0;
    };

    ~Font() override;

    // "DejaVuSans".
    static Font* Default();
    // Cached by name; none (with an error) when no file holds it.
    static Font* Load(std::string_view name);
    // Where system fonts are looked for.
    static std::filesystem::path systemFolder();

    const Glyph& GetGlyph(char32_t codepoint, int pixelSize, bool bold);
    Metrics MetricsAt(int pixelSize, bool bold);
    Texture2D* page(int index) const;
    int pageCount() const { return static_cast<int>(pages_.size()); }

    static constexpr int kPageSize = 512;

private:
    struct Face;
    Font();
    bool Open(const std::filesystem::path& path, const std::filesystem::path& boldPath);
    Face* FaceFor(bool bold, bool& synthetic);
    bool Pack(int w, int h, int& x, int& y, int& page);

    std::unique_ptr<Face> regular_, bold_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<Ref<Texture2D>> pages_;
    int penX_ = 0, penY_ = 0, rowHeight_ = 0;
};

// "_font": "DejaVuSans".
template <>
struct FieldCodec<Ref<Font>> {
    static FieldValue Encode(const Ref<Font>& v);
    static bool Decode(const FieldValue& f, Ref<Font>& out);
};

}  // namespace platform
