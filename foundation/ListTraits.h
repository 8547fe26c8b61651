#pragma once

#include <concepts>
#include <cstddef>
#include <type_traits>
#include <vector>

#include "platform/core/Delegate.h"

// What the list helpers share. A read-only list is anything with a size and an index:
// vectors, strings, spans and ReadOnlyListWrapper. The helpers take counts as int and
// read the count again on every step, so a callback that changes the list is followed.
namespace listdetail {

template <typename L>
concept ReadOnlyList = requires(const L& list, std::size_t i) {
    typename L::value_type;
    { list.size() } -> std::convertible_to<std::size_t>;
    list[i];
};

template <typename L>
using ElementOf = std::remove_cvref_t<typename L::value_type>;

template <typename T>
using Predicate = platform::Delegate<bool(const T&)>;
template <typename T>
using Action = platform::Delegate<void(const T&)>;

template <typename L>
int Count(const L& list) {
    return static_cast<int>(list.size());
}

template <typename L>
decltype(auto) At(const L& list, int index) {
    return list[static_cast<std::size_t>(index)];
}

// Element equality: the list's element on the left, the searched item on the right.
template <ReadOnlyList L>
int IndexOf(const L& list, const ElementOf<L>& item) {
    for (int i = 0; i < Count(list); ++i)
        if (At(list, i) == item) return i;
    return -1;
}

template <ReadOnlyList L>
void ForEach(const L& list, const Action<ElementOf<L>>& elementAction) {
    if (!elementAction) return;
    for (int i = 0; i < Count(list); ++i) {
        // A copy, so an action that grows the list cannot leave its argument dangling.
        const ElementOf<L> element = At(list, i);
        elementAction(element);
    }
}

template <ReadOnlyList L>
std::vector<ElementOf<L>> FindAll(const L& list, const Predicate<ElementOf<L>>& elementMatch) {
    std::vector<ElementOf<L>> found;
    for (int i = 0; i < Count(list); ++i) {
        const ElementOf<L> element = At(list, i);
        if (!elementMatch || elementMatch(element)) found.push_back(element);
    }
    return found;
}

}  // namespace listdetail
