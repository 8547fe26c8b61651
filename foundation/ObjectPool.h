#pragma once

#include <functional>
#include <stdexcept>
#include <utility>

#include "platform/core/Delegate.h"

namespace ZarvikEngine {

template <typename T>
class ObjectPoolList;
template <typename T>
class ObjectPool;

// One link of a pool list. It records the list that holds it, so a move from the wrong
// list is refused instead of corrupting both; a node that dies while listed unlinks itself.
template <typename T>
class ObjectPoolListNode {
public:
    ObjectPoolListNode() = default;
    explicit ObjectPoolListNode(T value) : value_(std::move(value)) {}
    ~ObjectPoolListNode() {
        if (list_) list_->Remove(this);
    }
    ObjectPoolListNode(const ObjectPoolListNode&) = delete;
    ObjectPoolListNode& operator=(const ObjectPoolListNode&) = delete;

    const T& Value() const { return value_; }
    ObjectPoolListNode* Next() const { return next_; }
    ObjectPoolListNode* Previous() const { return prev_; }
    // The list that holds the node, or none.
    const ObjectPoolList<T>* List() const { return list_; }

private:
    friend class ObjectPoolList<T>;
    friend class ObjectPool<T>;

    T value_{};
    ObjectPoolListNode* prev_ = nullptr;
    ObjectPoolListNode* next_ = nullptr;
    ObjectPoolList<T>* list_ = nullptr;
    bool ownedByPool_ = false;  // made by ObjectPool::InitListNode, deleted by the pool
};

// A doubly linked list of nodes it does not own.
template <typename T>
class ObjectPoolList {
public:
    using Node = ObjectPoolListNode<T>;

    ObjectPoolList() = default;
    ~ObjectPoolList() {
        while (first_) Unlink(first_);
    }
    ObjectPoolList(const ObjectPoolList&) = delete;
    ObjectPoolList& operator=(const ObjectPoolList&) = delete;

    Node* First() const { return first_; }
    Node* Last() const { return last_; }
    int Count() const { return count_; }
    bool Empty() const { return count_ == 0; }

    void AddLast(Node* node) {
        if (!node) throw std::invalid_argument("node is null");
        if (node->list_) throw std::logic_error("The list node already belongs to a list");
        node->list_ = this;
        node->prev_ = last_;
        node->next_ = nullptr;
        if (last_)
            last_->next_ = node;
        else
            first_ = node;
        last_ = node;
        ++count_;
    }

    // Checked before anything changes, so a refused removal leaves the list as it was.
    void Remove(Node* node) {
        if (!node) throw std::invalid_argument("node is null");
        if (node->list_ != this)
            throw std::logic_error("The list node does not belong to this list");
        Unlink(node);
    }

    class const_iterator {
    public:
        explicit const_iterator(const Node* node) : node_(node) {}
        const T& operator*() const { return node_->Value(); }
        const_iterator& operator++() {
            node_ = node_->Next();
            return *this;
        }
        bool operator==(const const_iterator& other) const = default;

    private:
        const Node* node_;
    };
    const_iterator begin() const { return const_iterator(first_); }
    const_iterator end() const { return const_iterator(nullptr); }

private:
    void Unlink(Node* node) {
        if (node->prev_)
            node->prev_->next_ = node->next_;
        else
            first_ = node->next_;
        if (node->next_)
            node->next_->prev_ = node->prev_;
        else
            last_ = node->prev_;
        node->prev_ = node->next_ = nullptr;
        node->list_ = nullptr;
        --count_;
    }

    Node* first_ = nullptr;
    Node* last_ = nullptr;
    int count_ = 0;
};

// A set number of reusable objects in two ordered lists, free and active. T is a handle
// (a pointer or shared pointer) whose default value is none. Allocation takes the first
// free object and a free appends to the free list's end, so the object freed longest ago
// is handed out first. The pool makes and disposes of objects only through the owner's
// two functions, and only when its size is set.
template <typename T>
class ObjectPool {
public:
    using DInternalAlloc = platform::Delegate<T()>;
    using DInternalFree = platform::Delegate<void(T)>;
    using ListNode = ObjectPoolListNode<T>;
    using List = ObjectPoolList<T>;

    // A derived pool that overrides InitListNode passes size 0 here and sets the size in
    // its own constructor, where its override is in effect.
    explicit ObjectPool(int size, DInternalAlloc internalAllocFn = {},
                        DInternalFree internalFreeFn = {})
        : _internalAlloc(internalAllocFn ? std::move(internalAllocFn)
                                         : DInternalAlloc([] { return T{}; })),
          _internalFree(internalFreeFn ? std::move(internalFreeFn) : DInternalFree([](T) {})) {
        Size(size);
    }
    virtual ~ObjectPool() {
        Release(_freeList);
        Release(_activeList);
    }
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    int Size() const { return _freeList.Count() + _activeList.Count(); }
    // Growing appends new objects to the free list. Shrinking disposes of the newest free
    // objects first, then of the newest allocations; disposing of active objects that
    // owners still hold is the owner's risk.
    void Size(int value) {
        int current = Size();
        for (; current < value; ++current) {
            T obj = _internalAlloc();
            _freeList.AddLast(InitListNode(obj));
        }
        for (; current > value && !_freeList.Empty(); --current) Dispose(_freeList.Last());
        for (; current > value && !_activeList.Empty(); --current) Dispose(_activeList.Last());
    }

    int FreeCount() const { return _freeList.Count(); }
    int ActiveCount() const { return _activeList.Count(); }
    // Oldest allocation first.
    const List& ActiveList() const { return _activeList; }

    // The next free object (moved to the end of the active list), or none when no object
    // is free. The pool never grows by itself.
    T Allocate() {
        ListNode* node = _freeList.First();
        if (!node) return T{};
        _freeList.Remove(node);
        _activeList.AddLast(node);
        return node->Value();
    }

    // Nothing for none or for an object that is not active.
    void Free(const T& obj) {
        if (obj == T{}) return;
        if (ListNode* node = GetActiveListNode(obj)) FreeNode(node);
    }

    void FreeOldest(int count = 1) {
        for (; count > 0 && !_activeList.Empty(); --count) FreeNode(_activeList.First());
    }

    // Frees, in list order, every active object the predicate holds for; nothing when the
    // predicate is none.
    void FreeSome(const std::function<bool(const T&)>& predicate) {
        if (!predicate) return;
        for (ListNode* node = _activeList.First(); node;) {
            ListNode* next = node->Next();
            // The predicate may have freed the object itself.
            if (predicate(node->Value()) && node->list_ == &_activeList) FreeNode(node);
            node = next;
        }
    }

    void FreeAll() {
        while (!_activeList.Empty()) FreeNode(_activeList.First());
    }

    // Takes obj out of whichever list holds it, without the free function, for owners
    // whose objects can die outside the pool. The size shrinks by one. False when the
    // pool does not hold obj.
    bool Remove(const T& obj) {
        ListNode* node = FindListNode(obj);
        if (!node) return false;
        node->list_->Remove(node);
        if (node->ownedByPool_) delete node;
        return true;
    }

    // The active objects, oldest first. Each step reads the successor before it yields, so
    // the object just yielded may be freed during the walk.
    class ActiveSequence {
    public:
        class iterator {
        public:
            explicit iterator(const ListNode* node)
                : node_(node), next_(node ? node->Next() : nullptr) {}
            const T& operator*() const { return node_->Value(); }
            iterator& operator++() {
                node_ = next_;
                next_ = node_ ? node_->Next() : nullptr;
                return *this;
            }
            bool operator==(const iterator& other) const { return node_ == other.node_; }

        private:
            const ListNode* node_;
            const ListNode* next_;
        };
        explicit ActiveSequence(const List& list) : list_(list) {}
        iterator begin() const { return iterator(list_.First()); }
        iterator end() const { return iterator(nullptr); }

    private:
        const List& list_;
    };
    ActiveSequence ActiveObjects() const { return ActiveSequence(_activeList); }

protected:
    // The node that holds obj in the pool's lists.
    virtual ListNode* InitListNode(const T& obj) {
        auto* node = new ListNode(obj);
        node->ownedByPool_ = true;
        return node;
    }
    // obj's node in the active list, or none.
    virtual ListNode* GetActiveListNode(const T& obj) {
        for (ListNode* node = _activeList.First(); node; node = node->Next())
            if (node->Value() == obj) return node;
        return nullptr;
    }
    // obj's node in either list, or none.
    virtual ListNode* FindListNode(const T& obj) {
        if (ListNode* node = GetActiveListNode(obj)) return node;
        for (ListNode* node = _freeList.First(); node; node = node->Next())
            if (node->Value() == obj) return node;
        return nullptr;
    }

    bool Holds(const ListNode* node) const {
        return node && (node->List() == &_freeList || node->List() == &_activeList);
    }
    bool IsActive(const ListNode* node) const { return node && node->List() == &_activeList; }

private:
    // The removal refuses a node outside the active list before either list changes.
    void FreeNode(ListNode* node) {
        _activeList.Remove(node);
        _freeList.AddLast(node);
    }

    void Dispose(ListNode* node) {
        T obj = node->Value();
        node->list_->Remove(node);
        if (node->ownedByPool_) delete node;
        _internalFree(std::move(obj));
    }

    static void Release(List& list) {
        while (ListNode* node = list.First()) {
            list.Remove(node);
            if (node->ownedByPool_) delete node;
        }
    }

    List _freeList;
    List _activeList;
    DInternalAlloc _internalAlloc;
    DInternalFree _internalFree;
};

}  // namespace ZarvikEngine
