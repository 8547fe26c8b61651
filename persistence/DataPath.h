#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/IDataPathReadOnly.h"

namespace ZarvikEngine {

// A member path: element names with optional indices and its canonical text, in which a
// name follows '.' (or stands first) and an index is "[n]": a.b[2].c. Parsing removes
// blanks, cuts at '.' and '[', skips empty pieces and drops a closing ']'; a piece that is
// a whole signed decimal number becomes an index, so "a.2" and "a[2]" are both a[2], and
// "a.03" is a[3] (the element's text is the number's own, "3").
class DataPath : public IDataPathReadOnly {
public:
    static constexpr std::string_view LOG_TAG = "[DataPath] ";

    DataPath() = default;
    explicit DataPath(std::string_view pathStr);
    explicit DataPath(int idx);
    explicit DataPath(const IDataPathReadOnly& srcPath);

    bool _pIsEmpty() const { return _elements.empty(); }
    const std::vector<std::string>& _pElements() const override { return _elements; }
    const std::vector<std::optional<int>>& _pIndices() const override { return _indices; }
    const std::string& _pFullPath() const override { return _fullPath; }
    std::string ToString() const { return _fullPath; }

    void Reset();
    void ParsePathStr(std::string_view pathStr);

    // A number text is added as an index, anything else as a name.
    void Add(std::string_view elem);
    void Add(int index);
    // Taken as given: an element text holding '.', '[' or ']' stays one element.
    void Add(std::string elem, std::optional<int> index);
    // Every element of the other path with its own index; nothing for none.
    void Add(const IDataPathReadOnly* otherPath);
    void Add(const IDataPathReadOnly& otherPath) { Add(&otherPath); }

    // Drops the last element; the text is made again from the elements that stay.
    void RemoveLast();
    void Copy(const IDataPathReadOnly& srcPath);

    static DataPath Combine(const IDataPathReadOnly& path, std::string_view newElements);
    static DataPath Combine(const IDataPathReadOnly& path, int newIndex);
    static DataPath Combine(const IDataPathReadOnly& path, const IDataPathReadOnly& otherPath);
    static DataPath GetParent(const IDataPathReadOnly& path);

    // A negative start is misuse (std::out_of_range).
    std::shared_ptr<IDataPathReadOnly> Subpath(int startIndex, int length = -1) const override;

private:
    static void AppendToText(std::string& text, const std::string& elem, std::optional<int> index);

    std::vector<std::string> _elements;
    std::vector<std::optional<int>> _indices;
    std::string _fullPath;
};

}  // namespace ZarvikEngine
