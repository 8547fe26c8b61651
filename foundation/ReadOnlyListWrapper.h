#pragma once

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/core/Delegate.h"

namespace ZarvikEngine {

// The list a read-only view looks at: a list given once, or a getter asked on every access.
// The view owns neither; it sees every later change of the list.
template <typename ElementT>
class ReadOnlyListWrapperBase {
public:
    using List = std::vector<ElementT>;
    using Getter = platform::Delegate<const List*()>;

    ReadOnlyListWrapperBase() = default;
    explicit ReadOnlyListWrapperBase(const List* wrappedList) : _wrappedList(wrappedList) {}
    explicit ReadOnlyListWrapperBase(Getter getWrappedList)
        : _getWrappedList(std::move(getWrappedList)) {}

    // The list when one was given, else the getter's answer, else none.
    const List* _pWrappedList() const {
        if (_wrappedList) return _wrappedList;
        if (_getWrappedList) return _getWrappedList();
        return nullptr;
    }

protected:
    const List* _wrappedList = nullptr;
    Getter _getWrappedList;
};

// A read-only list over someone else's list: reads go through to it, writes throw.
template <typename ElementT>
class ReadOnlyListWrapper : public ReadOnlyListWrapperBase<ElementT> {
public:
    using Base = ReadOnlyListWrapperBase<ElementT>;
    using typename Base::Getter;
    using typename Base::List;
    using value_type = ElementT;
    using const_iterator = typename List::const_iterator;

    explicit ReadOnlyListWrapper(const List* wrappedList) : Base(wrappedList) {}
    explicit ReadOnlyListWrapper(Getter getWrappedList) : Base(std::move(getWrappedList)) {}

    // Out of range throws std::out_of_range, as the list's own indexer does.
    const ElementT& operator[](int index) const {
        const List& list = Wrapped();
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            throw std::out_of_range("Index was out of range.");
        return list[static_cast<std::size_t>(index)];
    }
    int Count() const { return static_cast<int>(Wrapped().size()); }
    std::size_t size() const { return Wrapped().size(); }
    bool IsReadOnly() const { return true; }

    bool Contains(const ElementT& item) const { return IndexOf(item) != -1; }
    int IndexOf(const ElementT& item) const {
        const List& list = Wrapped();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) return static_cast<int>(i);
        return -1;
    }
    // Copies every element into array from arrayIndex on; the array must have room.
    void CopyTo(std::vector<ElementT>& array, int arrayIndex) const {
        const List& list = Wrapped();
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + list.size() > array.size())
            throw std::out_of_range("Destination array was not long enough.");
        for (std::size_t i = 0; i < list.size(); ++i)
            array[static_cast<std::size_t>(arrayIndex) + i] = list[i];
    }

    const_iterator begin() const { return Wrapped().begin(); }
    const_iterator end() const { return Wrapped().end(); }

    void Set(int /*index*/, const ElementT& /*item*/) {
        throw std::logic_error("Cannot set item in readonly list");
    }
    void Add(const ElementT& /*item*/) {
        throw std::logic_error("Cannot add item in readonly list");
    }
    void Clear() { throw std::logic_error("Cannot clear items in readonly list"); }
    void Insert(int /*index*/, const ElementT& /*item*/) {
        throw std::logic_error("Cannot insert item in readonly list");
    }
    bool Remove(const ElementT& /*item*/) {
        throw std::logic_error("Cannot remove item in readonly list");
    }
    void RemoveAt(int /*index*/) { throw std::logic_error("Cannot remove item in readonly list"); }

private:
    // A view over no list is misuse; say so instead of reading through a null pointer.
    const List& Wrapped() const {
        const List* list = this->_pWrappedList();
        if (!list) throw std::logic_error("list is null");
        return *list;
    }
};

}  // namespace ZarvikEngine
