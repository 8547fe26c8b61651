#pragma once

// The stateless list helpers: the static classes CollectionExtensions, IListExtensions and
// RandomExtensions, ZarvikEngine::ReadOnlyListExtensions, the list members of the Extensions
// namespace, and what they share (listdetail). ReadOnlyListWrapper.h holds the read-only view.

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/core/Delegate.h"
#include "platform/core/Random.h"
#include "platform/text/InvariantText.h"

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

// Stateless helpers over lists and arrays. Lists and arrays are std::vector; read-only
// lists are anything ListTraits accepts. Where a helper tolerates a missing list it takes
// a pointer (or an optional for SetLength); the reference overloads are for present lists.
// Random picks draw from the engine's random source only, one integer per pick.
class CollectionExtensions {
public:
    template <typename T>
    using Predicate = listdetail::Predicate<T>;
    template <typename T>
    using Action = listdetail::Action<T>;
    using IndexAction = platform::Delegate<void(int)>;

    // A count argument out of its range: the parameter's name and value travel with it.
    class ArgumentOutOfRange : public std::out_of_range {
    public:
        ArgumentOutOfRange(std::string paramName, long long actualValue, const std::string& message)
            : std::out_of_range(message),
              paramName_(std::move(paramName)),
              actualValue_(actualValue) {}
        const std::string& ParamName() const { return paramName_; }
        long long ActualValue() const { return actualValue_; }

    private:
        std::string paramName_;
        long long actualValue_;
    };

    // ---- New arrays ----

    template <listdetail::ReadOnlyList L>
    static std::vector<listdetail::ElementOf<L>> Add(
        const L& targ, const std::vector<listdetail::ElementOf<L>>& others) {
        std::vector<listdetail::ElementOf<L>> result;
        result.reserve(targ.size() + others.size());
        for (int i = 0; i < listdetail::Count(targ); ++i) result.push_back(listdetail::At(targ, i));
        result.insert(result.end(), others.begin(), others.end());
        return result;
    }

    template <listdetail::ReadOnlyList L, listdetail::ReadOnlyList M>
    requires std::same_as<listdetail::ElementOf<L>, listdetail::ElementOf<M>>
    static std::vector<listdetail::ElementOf<L>> Concat(const L& targ, const M& other) {
        std::vector<listdetail::ElementOf<L>> result;
        result.reserve(targ.size() + other.size());
        for (int i = 0; i < listdetail::Count(targ); ++i) result.push_back(listdetail::At(targ, i));
        for (int i = 0; i < listdetail::Count(other); ++i)
            result.push_back(listdetail::At(other, i));
        return result;
    }

    template <typename T>
    static std::vector<T> Push(const std::vector<T>& targ, const std::type_identity_t<T>& item) {
        std::vector<T> result;
        result.reserve(targ.size() + 1);
        result.insert(result.end(), targ.begin(), targ.end());
        result.push_back(item);
        return result;
    }

    // ---- Search ----

    template <listdetail::ReadOnlyList L>
    static int IndexOf(const L& targ, const listdetail::ElementOf<L>& item) {
        return listdetail::IndexOf(targ, item);
    }

    template <listdetail::ReadOnlyList L>
    static bool Contains(const L& targ, const listdetail::ElementOf<L>& item) {
        return listdetail::IndexOf(targ, item) != -1;
    }

    template <listdetail::ReadOnlyList L>
    static listdetail::ElementOf<L> First(const L& targ) {
        if (listdetail::Count(targ) == 0) return listdetail::ElementOf<L>{};
        return listdetail::At(targ, 0);
    }

    template <listdetail::ReadOnlyList L>
    static listdetail::ElementOf<L> Last(const L& targ) {
        const int count = listdetail::Count(targ);
        if (count == 0) return listdetail::ElementOf<L>{};
        return listdetail::At(targ, count - 1);
    }

    template <listdetail::ReadOnlyList L>
    static void ForEach(const L& thisList, const Action<listdetail::ElementOf<L>>& elementAction) {
        listdetail::ForEach(thisList, elementAction);
    }

    // Always a new list; with no predicate it holds every element.
    template <listdetail::ReadOnlyList L>
    static std::vector<listdetail::ElementOf<L>> FindAll(
        const L& thisList, const Predicate<listdetail::ElementOf<L>>& elementMatch) {
        return listdetail::FindAll(thisList, elementMatch);
    }

    // ---- Random picks ----

    // The default element, without a draw, when the list is empty.
    template <listdetail::ReadOnlyList L>
    static listdetail::ElementOf<L> GetRandom(const L& list) {
        const int count = listdetail::Count(list);
        if (count == 0) return listdetail::ElementOf<L>{};
        return listdetail::At(list, platform::Random::Range(0, count));
    }

    // The flag must be a bool, so that GetRandom(ints, 3) means "excluding 3".
    template <typename T, typename B>
    requires std::same_as<B, bool>
    static T GetRandom(std::vector<T>& list, B doRemove) {
        const int count = listdetail::Count(list);
        if (count == 0) return T{};
        const int index = platform::Random::Range(0, count);
        T picked = list[static_cast<std::size_t>(index)];
        if (doRemove) list.erase(list.begin() + index);
        return picked;
    }

    template <listdetail::ReadOnlyList L>
    static listdetail::ElementOf<L> GetRandom(
        const L& targ, const Predicate<listdetail::ElementOf<L>>& predicate) {
        return GetRandom(listdetail::FindAll(targ, predicate));
    }

    // One draw in [0, count - 1), counted on from the first occurrence of the excluded
    // value, so every other position is equally likely.
    template <listdetail::ReadOnlyList L>
    static listdetail::ElementOf<L> GetRandom(const L& list,
                                              const listdetail::ElementOf<L>& excluding) {
        const int excluded = listdetail::IndexOf(list, excluding);
        if (excluded < 0) return GetRandom(list);
        const int count = listdetail::Count(list);
        if (count == 1) return listdetail::ElementOf<L>{};
        const int r = platform::Random::Range(0, count - 1);
        return listdetail::At(list, (excluded + 1 + r) % count);
    }

    // ---- Changing lists ----

    // Removes the first equal element for each entry of items; missing ones are skipped.
    template <typename T, listdetail::ReadOnlyList L>
    requires std::same_as<T, listdetail::ElementOf<L>>
    static void Remove(std::vector<T>& targ, const L& items) {
        for (int i = 0; i < listdetail::Count(items); ++i) {
            const T item = listdetail::At(items, i);
            const int at = listdetail::IndexOf(targ, item);
            if (at >= 0) targ.erase(targ.begin() + at);
        }
    }

    template <typename T>
    static void SafeClear(std::vector<T>* list) {
        if (list && !list->empty()) list->clear();
    }

    // Copies at most count elements; stops at the end of the list or of the array.
    template <listdetail::ReadOnlyList L, typename T>
    static void SafeCopyTo(const L* thisList, int thisStartIdx, std::vector<T>* toArray,
                           int toStartIdx, int count) {
        if (!thisList || thisStartIdx < 0 || toStartIdx < 0 ||
            thisStartIdx >= listdetail::Count(*thisList) || !toArray ||
            toStartIdx >= listdetail::Count(*toArray) || count <= 0)
            return;
        for (int k = 0; k < count; ++k) {
            const int from = thisStartIdx + k;
            const int to = toStartIdx + k;
            if (from >= listdetail::Count(*thisList) || to >= listdetail::Count(*toArray)) break;
            (*toArray)[static_cast<std::size_t>(to)] = listdetail::At(*thisList, from);
        }
    }
    template <listdetail::ReadOnlyList L, typename T>
    static void SafeCopyTo(const L& thisList, int thisStartIdx, std::vector<T>& toArray,
                           int toStartIdx, int count) {
        SafeCopyTo(&thisList, thisStartIdx, &toArray, toStartIdx, count);
    }

    // A missing array is made (or, without instantiateIfNull, the error is logged); a
    // length change keeps the leading elements and fills new slots with value.
    template <typename T>
    static void SetLength(std::optional<std::vector<T>>& array, int length,
                          const std::type_identity_t<T>& value = T{},
                          bool instantiateIfNull = true) {
        CheckNonNegative("length", length);
        if (!array) {
            if (!instantiateIfNull) {
                platform::Debug::LogError("array is null");
                return;
            }
            array.emplace(static_cast<std::size_t>(length), value);
            return;
        }
        SetLength(*array, length, value);
    }
    template <typename T>
    static void SetLength(std::vector<T>& array, int length,
                          const std::type_identity_t<T>& value = T{}) {
        CheckNonNegative("length", length);
        if (listdetail::Count(array) == length) return;
        const T fill = value;  // value may be one of the array's own elements
        array.resize(static_cast<std::size_t>(length), fill);
    }

    // Makes toList equal to thisList, overwriting its slots before growing or shrinking it.
    template <listdetail::ReadOnlyList L, typename T>
    requires std::same_as<T, listdetail::ElementOf<L>>
    static void CloneTo(const L& thisList, std::vector<T>* toList) {
        if (!toList) return;
        const int shared = std::min(listdetail::Count(thisList), listdetail::Count(*toList));
        for (int i = 0; i < shared; ++i)
            (*toList)[static_cast<std::size_t>(i)] = listdetail::At(thisList, i);
        for (int i = shared; i < listdetail::Count(thisList); ++i)
            toList->push_back(listdetail::At(thisList, i));
        while (listdetail::Count(*toList) > listdetail::Count(thisList)) toList->pop_back();
    }
    template <listdetail::ReadOnlyList L, typename T>
    requires std::same_as<T, listdetail::ElementOf<L>>
    static void CloneTo(const L& thisList, std::vector<T>& toList) { CloneTo(thisList, &toList); }

    // ---- Count setting with callbacks ----

    // onPreAdd gets the index the new entry will take, onAdded the index it took.
    template <typename T>
    static void SetCountAtLeast(std::vector<T>* list, int countAtLeast,
                                const std::type_identity_t<T>& value = T{},
                                const IndexAction& onPreAdd = {}, const IndexAction& onAdded = {}) {
        CheckList(list);
        const T fill = value;
        while (listdetail::Count(*list) < countAtLeast) {
            if (onPreAdd) onPreAdd(listdetail::Count(*list));
            list->push_back(fill);
            if (onAdded) onAdded(listdetail::Count(*list) - 1);
        }
    }
    template <typename T>
    static void SetCountAtLeast(std::vector<T>& list, int countAtLeast,
                                const std::type_identity_t<T>& value = T{},
                                const IndexAction& onPreAdd = {}, const IndexAction& onAdded = {}) {
        SetCountAtLeast(&list, countAtLeast, value, onPreAdd, onAdded);
    }

    // Removes from the end; onPreRemove gets the last index, onRemoved the index removed.
    template <typename T>
    static void SetCountAtMost(std::vector<T>* list, int countAtMost,
                               const IndexAction& onPreRemove = {},
                               const IndexAction& onRemoved = {}) {
        CheckList(list);
        CheckNonNegative("countAtMost", countAtMost);
        ShrinkTo(*list, countAtMost, onPreRemove, onRemoved);
    }
    template <typename T>
    static void SetCountAtMost(std::vector<T>& list, int countAtMost,
                               const IndexAction& onPreRemove = {},
                               const IndexAction& onRemoved = {}) {
        SetCountAtMost(&list, countAtMost, onPreRemove, onRemoved);
    }

    template <typename T>
    static void SetCount(std::vector<T>* list, int count,
                         const std::type_identity_t<T>& defaultValue = T{},
                         const IndexAction& onPreAdd = {}, const IndexAction& onAdded = {},
                         const IndexAction& onPreRemove = {}, const IndexAction& onRemoved = {}) {
        CheckList(list);
        CheckNonNegative("count", count);
        SetCountAtLeast(list, count, defaultValue, onPreAdd, onAdded);
        ShrinkTo(*list, count, onPreRemove, onRemoved);
    }
    template <typename T>
    static void SetCount(std::vector<T>& list, int count,
                         const std::type_identity_t<T>& defaultValue = T{},
                         const IndexAction& onPreAdd = {}, const IndexAction& onAdded = {},
                         const IndexAction& onPreRemove = {}, const IndexAction& onRemoved = {}) {
        SetCount(&list, count, defaultValue, onPreAdd, onAdded, onPreRemove, onRemoved);
    }

private:
    template <typename T>
    static void CheckList(const std::vector<T>* list) {
        if (!list) throw std::invalid_argument("list is null");
    }

    static void CheckNonNegative(const char* paramName, int value) {
        if (value < 0) throw ArgumentOutOfRange(paramName, value, "expected non-negative value");
    }

    template <typename T>
    static void ShrinkTo(std::vector<T>& list, int countAtMost, const IndexAction& onPreRemove,
                         const IndexAction& onRemoved) {
        while (listdetail::Count(list) > countAtMost) {
            if (onPreRemove) onPreRemove(listdetail::Count(list) - 1);
            // The callback may have shortened the list itself.
            if (list.empty()) break;
            list.pop_back();
            if (onRemoved) onRemoved(listdetail::Count(list));
        }
    }
};

// Shuffles through the engine's random source.
class IListExtensions {
public:
    // Fisher-Yates from the front: j in [i, count) for i = 0 to count - 2. Despite the
    // name it shuffles the whole list.
    template <typename T>
    static void PartialShuffle(std::vector<T>& ts) {
        const int count = static_cast<int>(ts.size());
        for (int i = 0; i < count - 1; ++i) {
            const int j = platform::Random::Range(i, count);
            std::swap(ts[static_cast<std::size_t>(i)], ts[static_cast<std::size_t>(j)]);
        }
    }
};

// Shuffles that draw from the caller's generator instead of the engine's: anything whose
// Next(n) gives an integer in [0, n). Lists and arrays are both std::vector here.
class RandomExtensions {
public:
    template <typename Rng, typename T>
    requires requires(Rng& rng, int n) {
        { rng.Next(n) } -> std::convertible_to<int>;
    }
    static void Shuffle(Rng& rng, std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = static_cast<int>(rng.Next(n));
            // A generator outside its contract must not reach past the list.
            if (k < 0 || k >= n) throw std::out_of_range("Next(n) returned a value outside [0, n)");
            --n;
            std::swap(list[static_cast<std::size_t>(n)], list[static_cast<std::size_t>(k)]);
        }
    }
};

namespace ZarvikEngine {

// Find-all and for-each over a read-only list, as CollectionExtensions does over a list.
class ReadOnlyListExtensions {
public:
    // Always a new list; with no predicate it holds every element.
    template <listdetail::ReadOnlyList L>
    static std::vector<listdetail::ElementOf<L>> FindAll(
        const L& thisList, const listdetail::Predicate<listdetail::ElementOf<L>>& elementMatch) {
        return listdetail::FindAll(thisList, elementMatch);
    }

    template <listdetail::ReadOnlyList L>
    static void ForEach(const L& thisList,
                        const listdetail::Action<listdetail::ElementOf<L>>& elementAction) {
        listdetail::ForEach(thisList, elementAction);
    }
};

}  // namespace ZarvikEngine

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
