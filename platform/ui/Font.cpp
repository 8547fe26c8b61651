/*
 * Finds TrueType fonts by name, opens them through FreeType and rasterises glyphs on first request
 * into shared atlas textures. Load consults a process-wide cache, then the font folders, and hands
 * a new font to the current World, keeping just a reference. GetGlyph looks in the glyph map, and
 * on a miss renders the character, has Pack reserve room on the newest page and copies the
 * coverage there. A face serves many pixel sizes, so it has to be set to the wanted size before
 * metrics or glyphs are read from it. The field codec stores a font as its name and loads it again
 * when decoding.
 */
#include "platform/ui/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_SYNTHESIS_H

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"

namespace platform {
namespace {

constexpr const char* kDefaultFont = "DejaVuSans";
// Empty texels on each side of a glyph, so filtered sampling at its edge does not pick up a
// neighbour: a 10x12 glyph takes a 12x14 cell.
constexpr int kPadding = 1;

// Null when FreeType could not start. The attempt is not repeated; Face::Open tests for null, so
// the failure surfaces as a font that cannot be read.
FT_Library Library() {
    // One library for the process; FreeType keeps little in it.
    static FT_Library library = [] {
        FT_Library l = nullptr;
        if (FT_Init_FreeType(&l) != 0) l = nullptr;
        return l;
    }();
    return library;
}

// Holds references to fonts that a World owns, so an entry can outlive its font and has to be
// tested before use. The transparent comparator lets find take a string_view without building a
// string.
std::map<std::string, Ref<Font>, std::less<>>& Cache() {
    static std::map<std::string, Ref<Font>, std::less<>> cache;
    return cache;
}

// A font name from content names a file, nothing else: no folders up, no absolute paths.
bool SafeFontName(std::string_view name) {
    // A slash further in is allowed, so "menu/Title" passes, while ".." is refused anywhere, even
    // in "a..b". An empty name is refused too.
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '/' ||
              c == '.' || c == ' '))
            return false;
    return true;
}

// An empty file counts as a failure, like one that cannot be opened.
bool ReadBytes(const std::filesystem::path& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !out.empty();
}

}  // namespace

// One opened font file with its current size. The destructor body runs before the members are
// destroyed, so the face is closed while its bytes still exist.
struct Font::Face {
    FT_Face face = nullptr;
    std::vector<unsigned char> bytes;  // FreeType reads from them while the face lives
    int pixelSize = 0;
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    bool Open(const std::filesystem::path& path) {
        if (!Library() || !ReadBytes(path, bytes)) return false;
        return FT_New_Memory_Face(Library(), bytes.data(), static_cast<FT_Long>(bytes.size()), 0,
                                  &face) == 0;
    }
    // Remembers the last size set, so a run of glyphs at one size does not make FreeType rescale
    // the face each time.
    void Size(int px) {
        if (px != pixelSize) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
            pixelSize = px;
        }
    }
};

Font::Font() = default;
Font::~Font() = default;

std::filesystem::path Font::systemFolder() {
#ifdef VEMLAK_FONT_DIR
    return std::filesystem::path(VEMLAK_FONT_DIR);
#else
    return "/usr/share/fonts/truetype/dejavu";
#endif
}

Font* Font::Default() {
    return Load(kDefaultFont);
}

Font* Font::Load(std::string_view name) {
    auto& cache = Cache();
    // An entry whose font has died falls through and is loaded afresh, replacing the dead
    // reference. Failures are not cached: a missing name is searched for and logged on each call.
    if (auto it = cache.find(name); it != cache.end() && it->second) return it->second.get();
    if (!SafeFontName(name)) {
        Debug::LogError(fmt::format("Font: '{}' is not a font name", name));
        return nullptr;
    }
    World* world = World::CurrentOrNull();
    if (!world) return nullptr;
    const std::string file = std::string(name) + ".ttf";
    const std::string boldFile = std::string(name) + "-Bold.ttf";
    // The resources folder comes first, so a font there hides a system font of the same name.
    for (const std::filesystem::path& dir : {Resources::root() / "Fonts", systemFolder()}) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(dir / file, ec)) continue;
        std::unique_ptr<Font> font(new Font());
        // A file that exists but cannot be read ends the search; the next folder is not tried.
        if (!font->Open(dir / file, dir / boldFile)) {
            Debug::LogError(fmt::format("Font: '{}' cannot be read", (dir / file).string()));
            return nullptr;
        }
        font->name(std::string(name));
        // Ownership passes to the world here, so from now on the raw pointer and the cache refer
        // to its object.
        Font* raw = static_cast<Font*>(world->AdoptAsset(std::move(font)));
        cache[std::string(name)] = Ref<Font>(raw);
        return raw;
    }
    Debug::LogError(fmt::format("Font: no font '{}' in {} or {}", name,
                                (Resources::root() / "Fonts").string(), systemFolder().string()));
    return nullptr;
}

bool Font::Open(const std::filesystem::path& path, const std::filesystem::path& boldPath) {
    regular_ = std::make_unique<Face>();
    if (!regular_->Open(path)) return false;
    std::error_code ec;
    // The bold file is optional. If it is absent or unreadable, bold_ stays empty and FaceFor asks
    // for thickened regular outlines instead.
    if (std::filesystem::is_regular_file(boldPath, ec)) {
        bold_ = std::make_unique<Face>();
        if (!bold_->Open(boldPath)) bold_.reset();
    }
    return true;
}

Font::Face* Font::FaceFor(bool bold, bool& synthetic) {
    synthetic = bold && !bold_;
    return bold && bold_ ? bold_.get() : regular_.get();
}

// FreeType gives these values in 1/64 pixel, so 1216 becomes 19. With no bold face, bold text gets
// the regular face's metrics.
Font::Metrics Font::MetricsAt(int pixelSize, bool bold) {
    bool synthetic = false;
    Face* f = FaceFor(bold, synthetic);
    f->Size(pixelSize);
    const FT_Size_Metrics& m = f->face->size->metrics;
    Metrics out;
    out.ascender = static_cast<float>(m.ascender) / 64.0f;
    out.descender = static_cast<float>(m.descender) / 64.0f;
    out.lineHeight = static_cast<float>(m.height) / 64.0f;
    return out;
}

Texture2D* Font::page(int index) const {
    if (index < 0 || index >= pageCount()) return nullptr;
    return pages_[static_cast<std::size_t>(index)].get();
}

// Fills a page in rows from left to right, each as high as its tallest cell. On a new page a 10x12
// glyph lands at (1, 1) and moves the pen to 12; a 20x8 one then lands at (13, 1) in the same row,
// which stays 14 high. Returns false when a side exceeds 510, as it could not fit even on an empty
// page.
bool Font::Pack(int w, int h, int& x, int& y, int& page) {
    if (w + 2 * kPadding > kPageSize || h + 2 * kPadding > kPageSize) return false;
    auto newPage = [&] {
        Texture2D* t = Texture2D::Create(kPageSize, kPageSize, name() + " atlas");
        t->wrapMode(TextureWrapMode::Clamp);
        // Transparent but white, so blending at a glyph's edge fades the alpha without darkening
        // the colour.
        t->SetPixels32(std::vector<Color32>(static_cast<std::size_t>(kPageSize) * kPageSize,
                                            Color32(255, 255, 255, 0)));
        pages_.emplace_back(t);
        penX_ = penY_ = rowHeight_ = 0;
    };
    if (pages_.empty() || !pages_.back()) newPage();
    // The row break comes before the page check, because the check needs the height at which the
    // new row starts.
    if (penX_ + w + 2 * kPadding > kPageSize) {
        penX_ = 0;
        penY_ += rowHeight_;
        rowHeight_ = 0;
    }
    if (penY_ + h + 2 * kPadding > kPageSize) newPage();
    x = penX_ + kPadding;
    y = penY_ + kPadding;
    penX_ += w + 2 * kPadding;
    rowHeight_ = std::max(rowHeight_, h + 2 * kPadding);
    page = pageCount() - 1;
    return true;
}

const Font::Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize, bool bold) {
    // Bit 0 is the weight, bits 1 to 23 the pixel size and the rest the character: 'A' (65) at 16
    // pixels in bold gives 65 << 24 | 33.
    const std::uint64_t key = (static_cast<std::uint64_t>(codepoint) << 24) |
                              (static_cast<std::uint64_t>(pixelSize & 0x7FFFFF) << 1) |
                              (bold ? 1u : 0u);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // The entry is stored before loading, so a glyph that fails stays cached as undrawn and is not
    // tried again. References into an unordered_map survive later insertions, so returned glyphs
    // stay valid as the map grows.
    Glyph& glyph = glyphs_[key];
    bool synthetic = false;
    Face* f = FaceFor(bold, synthetic);
    f->Size(pixelSize);
    FT_Face face = f->face;
    if (FT_Load_Char(face, codepoint, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return glyph;
    // Thickening works on the outline, so it must precede rendering; it can also widen the
    // advance, which is read afterwards.
    if (synthetic) FT_GlyphSlot_Embolden(face->glyph);
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) return glyph;
    const FT_GlyphSlot slot = face->glyph;
    glyph.advance = static_cast<float>(slot->advance.x) / 64.0f;
    glyph.left = static_cast<float>(slot->bitmap_left);
    glyph.top = static_cast<float>(slot->bitmap_top);
    const int w = static_cast<int>(slot->bitmap.width), h = static_cast<int>(slot->bitmap.rows);
    glyph.width = static_cast<float>(w);
    glyph.height = static_cast<float>(h);
    // A space ends here with its advance set and drawn still false. A glyph too large to pack
    // likewise keeps its metrics without pixels.
    if (w == 0 || h == 0) return glyph;
    int x = 0, y = 0, pageIndex = 0;
    if (!Pack(w, h, x, y, pageIndex)) return glyph;
    Texture2D* t = pages_[static_cast<std::size_t>(pageIndex)].get();
    // Bitmap rows run top down; texture rows bottom up.
    for (int row = 0; row < h; ++row) {
        const unsigned char* src = slot->bitmap.buffer + row * slot->bitmap.pitch;
        // With y = 1 and h = 12, source row 0 goes to texture row 12 and source row 11 to row 1.
        const int ty = y + (h - 1 - row);
        for (int col = 0; col < w; ++col)
            t->SetPixel(x + col, ty, Color(1.0f, 1.0f, 1.0f, src[col] / 255.0f));
    }
    t->Apply();
    glyph.drawn = true;
    glyph.page = pageIndex;
    const float size = static_cast<float>(kPageSize);
    // Covers the glyph without its padding: x = 1 and w = 10 give a left edge of 1/512 and a width
    // of 10/512.
    glyph.uv = Rect(x / size, y / size, w / size, h / size);
    return glyph;
}

FieldValue FieldCodec<Ref<Font>>::Encode(const Ref<Font>& v) {
    return v ? FieldValue(v->name()) : FieldValue();
}

// None decodes successfully to an empty reference. A name that loads no font fails and leaves
// `out` empty; a value of another kind fails and leaves `out` untouched.
bool FieldCodec<Ref<Font>>::Decode(const FieldValue& f, Ref<Font>& out) {
    if (f.isNone()) return out.reset(), true;
    if (auto* s = std::get_if<std::string>(&f.value)) {
        out = Ref<Font>(Font::Load(*s));
        return out.alive();
    }
    return false;
}

VEMLAK_REGISTER_TYPE(Font, "Font", "platform.Font") {}

}  // namespace platform
