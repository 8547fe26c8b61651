#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Delegate.h"
#include "platform/core/Random.h"
#include "platform/text/InvariantText.h"

// The list members of Extensions. Extensions is a namespace so that each group of its
// members (objects, reflection, JSON, lists, text) can live in its own header.
namespace Extensions {

// Appends the elements in order.
template <typename T, typename... E>
requires(sizeof...(E) > 0 && (std::convertible_to<E, T> && ...)) void Add(std::vector<T>& list,
                                                                          E&&... elements) {
    (list.push_back(T(std::forward<E>(elements))), ...);
}

// The same with the elements given as an array; the list may be the array itself.
template <typename T>
void Add(std::vector<T>& list, const std::vector<T>& elements) {
    const std::vector<T> copy = elements;
    list.insert(list.end(), copy.begin(), copy.end());
}

// Fisher-Yates from the end: j in [0, i] for i = count - 1 down to 1.
template <typename T>
void Shuffle(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
        const int j = platform::Random::Range(0, i + 1);
        std::swap(list[static_cast<std::size_t>(j)], list[static_cast<std::size_t>(i)]);
    }
}

// Each element's text form with the separator between neighbours; "NULL" for no array.
template <typename T>
std::string StringJoin(const std::vector<T>* array, std::string_view separator) {
    if (!array) return "NULL";
    std::string joined;
    for (std::size_t i = 0; i < array->size(); ++i) {
        if (i > 0) joined += separator;
        joined += platform::FormatArg((*array)[i]).ToString({});
    }
    return joined;
}
template <typename T>
std::string StringJoin(const std::vector<T>& array, std::string_view separator) {
    return StringJoin(&array, separator);
}

// In the dictionary's own enumeration order.
template <typename Map>
void EnumerateDictionary(const Map& dict,
                         const platform::Delegate<void(const typename Map::key_type&,
                                                       const typename Map::mapped_type&)>& action) {
    for (const auto& [key, value] : dict) action(key, value);
}

}  // namespace Extensions
