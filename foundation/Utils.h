#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/Texture.h"

// Small stateless helpers: safe identifiers, byte sizes, inspector labels, solid textures,
// wildcard matching and a shared list element. Utils is a namespace, as Extensions is, so
// that a helper can live in the header of its own kind.
namespace Utils {

inline constexpr char DEFAULT_WILD_CARD_CHAR = '*';

// Every UTF-16 code unit that is not an ASCII letter, digit or underscore becomes one '_'
// (so a character outside the BMP becomes two), then the text is cut to maxLength units
// when maxLength >= 0. Stored keys are made with it, so the unit count must not change.
// "My Save-Slot #2" -> "My_Save_Slot__2".
std::string MakeSafeIDStr(std::string_view unsafeIDStr, int maxLength = -1);

// The size in the largest fitting unit of B, KB, MB, GB and TB, with the number format,
// a blank and the unit padded to minSuffixLength: 1536 -> "1.5 KB". The magnitude passes
// through single precision first, so sizes above 2^24 bytes lose their low digits.
std::string MemSizeToString(std::int64_t bytes, std::string_view numberFormat = "0.0",
                            int minSuffixLength = 0);

// A field name as capitalised words: "_myFieldName" -> "My Field Name", "HTTPServer" ->
// "HTTP Server", "level2Count" -> "Level2 Count". Letters are told apart in ASCII only.
std::string FormatLikeInspectorVariable(std::string_view fieldName);

// A new texture of width x height texels, every texel the colour, already applied.
platform::Ref<platform::Texture2D> GetSolidTexture(const platform::Color& colour, int width = 1,
                                                   int height = 1);

// The pattern split at every wildcard: wildcards + 1 parts, empty ones kept ("*a*" gives
// "", "a", "").
std::vector<std::string> GetWildcardPatternParts(std::string_view pattern,
                                                 char wildcard = DEFAULT_WILD_CARD_CHAR);
// The text starts with the first part, holds the middle parts in order after it and ends
// with the last part, without the parts overlapping. One part means equality; the empty
// pattern (one empty part) matches every text, as "no filter". False for no parts.
bool TextMatchesWildcardPattern(std::string_view text,
                                const std::vector<std::string>& patternParts);
bool TextMatchesWildcardPattern(std::string_view text,
                                const std::vector<std::string>* patternParts);
bool TextMatchesWildcardPattern(std::string_view text, std::string_view pattern,
                                char wildcard = DEFAULT_WILD_CARD_CHAR);

// The first element of listA, in order, that listB holds (by ==). False, with elemOut set
// to T's default, when either list is none or they share nothing.
template <typename L, typename T>
bool TryGetCommonListElement(const L* listA, const L* listB, T& elemOut) {
    if (listA && listB) {
        for (std::size_t i = 0; i < listA->size(); ++i) {
            for (std::size_t j = 0; j < listB->size(); ++j) {
                if ((*listB)[j] == (*listA)[i]) {
                    elemOut = (*listA)[i];
                    return true;
                }
            }
        }
    }
    elemOut = T{};
    return false;
}
template <typename L, typename T>
bool TryGetCommonListElement(const L& listA, const L& listB, T& elemOut) {
    return TryGetCommonListElement(&listA, &listB, elemOut);
}

}  // namespace Utils
