#pragma once

#include <optional>
#include <string>

#include "foundation/IDataPathReadOnly.h"
#include "platform/core/Boxed.h"

namespace ZarvikEngine {

// Walks a member path through an object graph by reflection: a name steps into the field
// or property of that name, an index into the array or list element. A step that fails (no
// such member, an index on something that is no array or list, or outside it) ends the
// walk quietly with none.
class DataPathExtensions {
public:
    // None for an empty path.
    static std::optional<std::string> GetLastElement(const IDataPathReadOnly& path);
    // None for an empty path or a last element that is a name.
    static std::optional<int> GetLastIndex(const IDataPathReadOnly& path);

    static const platform::TypeInfo* GetType(const IDataPathReadOnly& path,
                                             const platform::TypeInfo* rootType);
    static platform::Boxed GetValue(const IDataPathReadOnly& path,
                                    const platform::Boxed& rootObject);
    // Sets the element or member the last step names, when every step before it succeeds
    // and the last one exists; nothing otherwise.
    static void SetValue(const IDataPathReadOnly& path, const platform::Boxed& rootObject,
                         const platform::Boxed& newValue);
};

}  // namespace ZarvikEngine
