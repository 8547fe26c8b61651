#pragma once

#include <concepts>

#include "foundation/ObjectPool.h"

namespace ZarvikEngine {

// An item that carries its own pool list node, whose value is the item itself. The node
// belongs to no list when the item joins a pool.
template <typename T>
class IObjectPoolFFItem {
public:
    virtual ~IObjectPoolFFItem() = default;
    virtual ObjectPoolListNode<T*>* _pObjectPoolListNode() = 0;
};

// ObjectPool over items that hold their own list node, so freeing one needs no search.
// Freeing an item that is not active is misuse: the node's list marker makes it a
// std::logic_error that leaves both lists as they were.
template <typename T>
requires std::derived_from<T, IObjectPoolFFItem<T>>
class ObjectPoolFF : public ObjectPool<T*> {
    using Base = ObjectPool<T*>;

public:
    using typename Base::DInternalAlloc;
    using typename Base::DInternalFree;
    using typename Base::ListNode;

    explicit ObjectPoolFF(int size, DInternalAlloc internalAllocFn = {},
                          DInternalFree internalFreeFn = {})
        : Base(0, std::move(internalAllocFn), std::move(internalFreeFn)) {
        this->Size(size);
    }

    // True when the item's node sits in this pool's active list.
    bool IsActive(const T* item) const {
        return item && Base::IsActive(const_cast<T*>(item)->_pObjectPoolListNode());
    }

protected:
    // A none item (from a pool made without functions) has no node of its own.
    ListNode* InitListNode(T* const& item) override {
        return item ? item->_pObjectPoolListNode() : Base::InitListNode(item);
    }
    ListNode* GetActiveListNode(T* const& item) override { return item->_pObjectPoolListNode(); }
    ListNode* FindListNode(T* const& item) override {
        if (!item) return Base::FindListNode(item);
        ListNode* node = item->_pObjectPoolListNode();
        return this->Holds(node) ? node : nullptr;
    }
};

}  // namespace ZarvikEngine
