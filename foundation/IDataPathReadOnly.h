#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ZarvikEngine {

// A parsed member path such as a.b[2].c, read-only: element names and, in step with them,
// optional array indices, plus the canonical text. The JSON lookups of the foundation take
// it, so it lives below the save-data layer that makes paths (DataPath).
class IDataPathReadOnly {
public:
    virtual ~IDataPathReadOnly() = default;

    virtual const std::vector<std::string>& _pElements() const = 0;
    virtual const std::vector<std::optional<int>>& _pIndices() const = 0;
    virtual const std::string& _pFullPath() const = 0;
    // The elements from startIndex, length of them (-1: to the end), stopping at the end.
    virtual std::shared_ptr<IDataPathReadOnly> Subpath(int startIndex, int length = -1) const = 0;
};

}  // namespace ZarvikEngine
