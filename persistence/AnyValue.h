/*
 * Holds tree-shaped data as shared nodes, whose kind is chosen by the New... factory that makes
 * them and decides which storage field is in use. The list and dictionary members reach their
 * container through Elements() or Fields(), which test the kind first, so the wrong face throws
 * before anything is touched. Count, the walk and most Try... reads test _type themselves instead.
 * Nodes hold their children by shared pointer, so a node added in two places is one node, and a
 * change to it shows in both.
 */
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/EnumTable.h"

namespace ZarvikEngine {

// The trailing underscore is needed because NULL is a macro in the standard headers.
enum class EAnyValueType : std::int32_t { NULL_ = 0, SIMPLE = 1, ARRAY = 2, OBJECT = 3 };

namespace AnyValueExtensions {
inline bool IsSimple(EAnyValueType type) {
    return type == EAnyValueType::SIMPLE;
}
inline bool IsArray(EAnyValueType type) {
    return type == EAnyValueType::ARRAY;
}
inline bool IsObject(EAnyValueType type) {
    return type == EAnyValueType::OBJECT;
}
}  // namespace AnyValueExtensions

// A tree value: empty (NULL), a text (SIMPLE), an array of values (ARRAY) or named values
// in insertion order (OBJECT). Values are shared, like the system's reference types. It has
// a list face, for ARRAY values, and a dictionary face, for OBJECT values; using a face on a
// value of another kind is misuse and throws std::logic_error, and so do Count and the
// untyped walk of a SIMPLE or NULL value. The Try... reads never throw.
template <typename AnyValueT>
class AnyValueBase {
public:
    using Ptr = std::shared_ptr<AnyValueT>;
    using Pair = std::pair<std::string, Ptr>;
    static constexpr std::string_view LOG_TAG = "[AnyValue] ";

    static Ptr NewSimple(std::string simpleValue) {
        Ptr value = std::make_shared<AnyValueT>();
        value->_type = EAnyValueType::SIMPLE;
        value->_simpleValue = std::move(simpleValue);
        return value;
    }
    static Ptr NewArray() {
        Ptr value = std::make_shared<AnyValueT>();
        value->_type = EAnyValueType::ARRAY;
        // Creates the empty vector. Elements() and the length reads dereference this optional
        // without testing it, so an ARRAY value must have it filled from the start.
        value->_arrayElements.emplace();
        return value;
    }
    static Ptr NewObject() {
        Ptr value = std::make_shared<AnyValueT>();
        value->_type = EAnyValueType::OBJECT;
        value->_objectFields.emplace();
        return value;
    }

    EAnyValueType _pType() const { return _type; }
    const std::string& _pSimpleValue() const { return _simpleValue; }
    // Leaves _type alone: text stored in a value of another kind can be read through the getter,
    // but TryGetSimpleValue still returns false for it.
    void _pSimpleValue(std::string value) { _simpleValue = std::move(value); }

    bool TryGetSimpleValue(std::optional<std::string>& simpleValue) const {
        if (_type != EAnyValueType::SIMPLE) {
            simpleValue.reset();
            return false;
        }
        simpleValue = _simpleValue;
        return true;
    }
    bool TryGetObjectField(std::string_view key, Ptr& value) const {
        // Cleared before any test, so a failed read never leaves the caller holding an earlier
        // result.
        value.reset();
        // The kind is tested here because TryGetValue goes through Fields(), which throws for
        // anything but an OBJECT.
        if (_type != EAnyValueType::OBJECT) return false;
        return TryGetValue(key, value);
    }
    bool TryGetArrayLength(int& length) const {
        length = 0;
        if (_type != EAnyValueType::ARRAY) return false;
        length = static_cast<int>(_arrayElements->size());
        return true;
    }
    bool TryGetArrayElement(int index, Ptr& element) const {
        element.reset();
        if (_type != EAnyValueType::ARRAY || index < 0 ||
            index >= static_cast<int>(_arrayElements->size()))
            return false;
        element = (*_arrayElements)[static_cast<std::size_t>(index)];
        return true;
    }

    // Fields of an OBJECT, elements of an ARRAY.
    int Count() const {
        if (_type == EAnyValueType::OBJECT) return static_cast<int>(_objectFields->size());
        if (_type == EAnyValueType::ARRAY) return static_cast<int>(_arrayElements->size());
        throw NotImplemented();
    }
    bool IsReadOnly() const { return false; }
    // Clears the elements of an ARRAY or the fields of an OBJECT.
    void Clear() {
        if (_type == EAnyValueType::OBJECT) return _objectFields->clear();
        // Also the path of SIMPLE and NULL values, for which Elements() throws. An emptied ARRAY
        // or OBJECT keeps its kind and counts 0.
        Elements().clear();
    }
    // Untyped walk: the fields (with their keys) of an OBJECT, the elements (no key) of an
    // ARRAY.
    void ForEach(const std::function<void(const std::string* key, const Ptr& value)>& visit) const {
        // The callback runs inside a loop over the live vector, so it must not add or remove
        // entries of this same value; that would invalidate the iteration. Changing a visited
        // child is fine. The key pointer refers into the field itself and should not be kept.
        if (_type == EAnyValueType::OBJECT) {
            for (const Pair& field : *_objectFields) visit(&field.first, field.second);
        } else if (_type == EAnyValueType::ARRAY) {
            for (const Ptr& element : *_arrayElements) visit(nullptr, element);
        } else {
            throw NotImplemented();
        }
    }

    // ---- The list face (ARRAY) ----

    const Ptr& operator[](int index) const { return Elements().at(CheckedIndex(index, false)); }
    void Set(int index, Ptr value) { Elements().at(CheckedIndex(index, false)) = std::move(value); }
    // Compares shared pointers, not contents: two SIMPLE values that both hold "a" are different
    // items, and only the same node is found. Contains and Remove for list items follow this rule
    // too. Of duplicates, the first position is returned.
    int IndexOf(const Ptr& item) const {
        const auto& elements = Elements();
        const auto it = std::find(elements.begin(), elements.end(), item);
        return it == elements.end() ? -1 : static_cast<int>(it - elements.begin());
    }
    void Insert(int index, Ptr item) {
        auto& elements = Elements();
        // The end position is allowed here, so inserting at 3 into three elements appends.
        elements.insert(elements.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index, true)),
                        std::move(item));
    }
    void RemoveAt(int index) {
        auto& elements = Elements();
        elements.erase(elements.begin() + static_cast<std::ptrdiff_t>(CheckedIndex(index, false)));
    }
    void Add(Ptr item) { Elements().push_back(std::move(item)); }
    bool Contains(const Ptr& item) const { return IndexOf(item) >= 0; }
    void CopyTo(std::vector<Ptr>& array, int arrayIndex) const {
        const auto& elements = Elements();
        CopyInto(elements, array, arrayIndex);
    }
    bool Remove(const Ptr& item) {
        const int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    const std::vector<Ptr>& Elements() const {
        if (_type != EAnyValueType::ARRAY) throw std::logic_error("AnyValue is not an ARRAY");
        return *_arrayElements;
    }

    // ---- The dictionary face (OBJECT) ----

    // A missing key throws std::out_of_range.
    const Ptr& operator[](std::string_view key) const {
        // Linear search in insertion order. The returned reference points into the vector and
        // holds only until a field is added or removed.
        for (const Pair& field : Fields())
            if (field.first == key) return field.second;
        throw std::out_of_range("The given key '" + std::string(key) +
                                "' was not present in the dictionary.");
    }
    // Replaces the value in its place, or adds the key at the end.
    void Set(std::string_view key, Ptr value) {
        for (Pair& field : Fields())
            if (field.first == key) {
                field.second = std::move(value);
                return;
            }
        Fields().emplace_back(std::string(key), std::move(value));
    }
    std::vector<std::string> Keys() const {
        std::vector<std::string> keys;
        for (const Pair& field : Fields()) keys.push_back(field.first);
        return keys;
    }
    std::vector<Ptr> Values() const {
        std::vector<Ptr> values;
        for (const Pair& field : Fields()) values.push_back(field.second);
        return values;
    }
    // A key that is there already throws std::invalid_argument.
    void Add(std::string_view key, Ptr value) {
        // Set and Add both look for the key before they append, which keeps keys unique; the other
        // lookups rely on that and stop at the first match.
        if (ContainsKey(key))
            throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                        std::string(key));
        Fields().emplace_back(std::string(key), std::move(value));
    }
    void Add(const Pair& pair) { Add(pair.first, pair.second); }
    bool ContainsKey(std::string_view key) const {
        for (const Pair& field : Fields())
            if (field.first == key) return true;
        return false;
    }
    bool Remove(std::string_view key) {
        auto& fields = Fields();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (it->first == key) {
                // Erasing from the vector shifts the later fields down, so the order of the rest
                // is kept.
                fields.erase(it);
                return true;
            }
        return false;
    }
    bool TryGetValue(std::string_view key, Ptr& value) const {
        for (const Pair& field : Fields())
            if (field.first == key) {
                value = field.second;
                return true;
            }
        value.reset();
        return false;
    }
    bool Contains(const Pair& pair) const {
        // A pair matches when the key text is equal and the value is the same node; an equal key
        // with another node of the same content does not match.
        for (const Pair& field : Fields())
            if (field == pair) return true;
        return false;
    }
    void CopyTo(std::vector<Pair>& array, int arrayIndex) const {
        CopyInto(Fields(), array, arrayIndex);
    }
    bool Remove(const Pair& pair) {
        auto& fields = Fields();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            if (*it == pair) {
                fields.erase(it);
                return true;
            }
        return false;
    }
    const std::vector<Pair>& Fields() const {
        if (_type != EAnyValueType::OBJECT) throw std::logic_error("AnyValue is not an OBJECT");
        return *_objectFields;
    }

private:
    static std::logic_error NotImplemented() {
        return std::logic_error("The method or operation is not implemented.");
    }

    // Reuses the const overload, so the kind test stands in one place. Casting const away is valid
    // because this overload runs only on a non-const object.
    std::vector<Ptr>& Elements() {
        return const_cast<std::vector<Ptr>&>(std::as_const(*this).Elements());
    }
    std::vector<Pair>& Fields() {
        return const_cast<std::vector<Pair>&>(std::as_const(*this).Fields());
    }

    // Elements() comes first, so a value of the wrong kind throws std::logic_error whatever the
    // index. With three elements, 0 to 2 pass, 3 passes only when allowEnd is set, and -1 or 4
    // throws.
    std::size_t CheckedIndex(int index, bool allowEnd) const {
        const int count = static_cast<int>(Elements().size());
        if (index < 0 || index > count || (index == count && !allowEnd))
            throw std::out_of_range("Index was out of range.");
        return static_cast<std::size_t>(index);
    }

    template <typename T>
    static void CopyInto(const std::vector<T>& from, std::vector<T>& array, int arrayIndex) {
        // The destination is never grown; it must already have the room. Copying 3 items into a
        // vector of 5 works at index 2 (2 + 3 = 5) and throws at index 3, before anything is
        // written.
        if (arrayIndex < 0 || static_cast<std::size_t>(arrayIndex) + from.size() > array.size())
            throw std::out_of_range("Destination array is not long enough.");
        std::copy(from.begin(), from.end(), array.begin() + arrayIndex);
    }

    // Decides which field below counts: _arrayElements is filled for ARRAY, _objectFields for
    // OBJECT. There is no setter, because changing the kind alone would leave the matching
    // optional empty.
    EAnyValueType _type = EAnyValueType::NULL_;
    std::string _simpleValue;
    std::optional<std::vector<Ptr>> _arrayElements;
    std::optional<std::vector<Pair>> _objectFields;
};

// Passes itself to the base as the template argument, so Ptr is a shared pointer to AnyValue and
// the factories create AnyValue objects. One made with the default constructor is NULL.
class AnyValue : public AnyValueBase<AnyValue> {
public:
    AnyValue() = default;
};

}  // namespace ZarvikEngine

// Stands outside ZarvikEngine because a specialization must be declared in a namespace that
// encloses the primary template. The array size is written out, so a new kind needs both an entry
// and a larger count.
template <>
struct platform::EnumTable<ZarvikEngine::EAnyValueType> {
    static constexpr std::array<EnumEntry<ZarvikEngine::EAnyValueType>, 4> entries{
        {{ZarvikEngine::EAnyValueType::NULL_, "NULL"},
         {ZarvikEngine::EAnyValueType::SIMPLE, "SIMPLE"},
         {ZarvikEngine::EAnyValueType::ARRAY, "ARRAY"},
         {ZarvikEngine::EAnyValueType::OBJECT, "OBJECT"}}};
};
