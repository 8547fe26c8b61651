/*
 * Follows a path step by step through types or live objects. GetValue and SetValue share Step,
 * which checks that a member or element exists before it reads it; GetType makes the same walk on
 * type information alone. All three read elements and indices in parallel, so a path must supply
 * both lists at equal length.
 */
#include "persistence/DataPathExtensions.h"

#include "foundation/ExtensionsReflection.h"

namespace ZarvikEngine {

using platform::Boxed;
using platform::TypeInfo;

namespace {

bool IndexInside(const Boxed& target, int index) {
    return index >= 0 && index < Extensions::GetArrayOrListSize(target);
}

// One step of a walk; none when it fails.
Boxed Step(const Boxed& current, const std::string& element, std::optional<int> index) {
    if (index) {
        // The kind is tested first, so a size is asked only of an array or list.
        if (!Extensions::IsArrayOrList(current) || !IndexInside(current, *index)) return Boxed();
        return Extensions::GetArrayOrListElement(current, *index);
    }
    if (!Extensions::HasFieldOrProperty(current, element)) return Boxed();
    return Extensions::GetFieldOrProperty(current, element);
}

}  // namespace

std::optional<std::string> DataPathExtensions::GetLastElement(const IDataPathReadOnly& path) {
    // For an index this is the element's text, "2" for a DataPath ending in [2].
    if (path._pElements().empty()) return std::nullopt;
    return path._pElements().back();
}

std::optional<int> DataPathExtensions::GetLastIndex(const IDataPathReadOnly& path) {
    if (path._pIndices().empty()) return std::nullopt;
    return path._pIndices().back();
}

const TypeInfo* DataPathExtensions::GetType(const IDataPathReadOnly& path,
                                            const TypeInfo* rootType) {
    const TypeInfo* current = rootType;
    const auto& elements = path._pElements();
    const auto& indices = path._pIndices();
    for (std::size_t i = 0; i < elements.size() && current; ++i) {
        if (indices[i]) {
            // No range test is possible here, as a type has no element count: an index beyond the
            // end still yields the element type, where GetValue would give none.
            current = Extensions::IsArrayOrList(current)
                          ? Extensions::GetArrayOrListElementType(current)
                          : nullptr;
        } else {
            current = Extensions::GetFieldOrPropertyType(current, elements[i]);
        }
    }
    return current;
}

Boxed DataPathExtensions::GetValue(const IDataPathReadOnly& path, const Boxed& rootObject) {
    // With an empty path the loop never runs and the root itself is returned.
    Boxed current = rootObject;
    const auto& elements = path._pElements();
    const auto& indices = path._pIndices();
    for (std::size_t i = 0; i < elements.size() && !current.isNone(); ++i)
        current = Step(current, elements[i], indices[i]);
    return current;
}

void DataPathExtensions::SetValue(const IDataPathReadOnly& path, const Boxed& rootObject,
                                  const Boxed& newValue) {
    const auto& elements = path._pElements();
    const auto& indices = path._pIndices();
    // There is no last step to assign to, and indices.back() below needs a non-empty list.
    if (elements.empty()) return;
    Boxed current = rootObject;
    // Stops one short of the end, so current becomes the owner of the last member or element. For
    // a.b[2] it is the list b, and [2] is then set on it.
    for (std::size_t i = 0; i + 1 < elements.size(); ++i) {
        if (current.isNone()) return;
        current = Step(current, elements[i], indices[i]);
    }
    if (current.isNone()) return;
    const std::optional<int> lastIndex = indices.back();
    if (lastIndex) {
        if (Extensions::IsArrayOrList(current) && IndexInside(current, *lastIndex))
            Extensions::SetArrayOrListElement(current, *lastIndex, newValue);
    } else if (Extensions::HasFieldOrProperty(current, elements.back())) {
        Extensions::SetFieldOrProperty(current, elements.back(), newValue);
    }
}

}  // namespace ZarvikEngine
