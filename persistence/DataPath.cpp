/*
 * Builds and edits member paths, keeping three things in step: the element texts, their optional
 * indices and the full text. Parsing and the single-element adds end in the Add that takes an
 * element and an index, which extends all three together. The static helpers work on a copy and
 * leave their source path unchanged.
 */
#include "persistence/DataPath.h"

#include <stdexcept>

#include "platform/text/InvariantText.h"

namespace ZarvikEngine {

namespace {

// A whole signed decimal number; the parse refuses blanks (already removed) and overflow.
bool ParseIndex(std::string_view text, int& index) {
    if (text.empty()) return false;
    std::size_t i = (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return platform::InvariantText::TryParseInt(text, index);
}

}  // namespace

DataPath::DataPath(std::string_view pathStr) {
    ParsePathStr(pathStr);
}

DataPath::DataPath(int idx) {
    Add(idx);
}

DataPath::DataPath(const IDataPathReadOnly& srcPath) {
    Copy(srcPath);
}

void DataPath::Reset() {
    _elements.clear();
    _indices.clear();
    _fullPath.clear();
}

void DataPath::ParsePathStr(std::string_view pathStr) {
    Reset();
    std::string text;
    for (char c : pathStr)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') text.push_back(c);
    std::size_t start = 0;
    // Runs one step past the end so that the last piece is added too. For a.b[2].c the pieces are
    // "a", "b", "2]" and "c".
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '.' && text[i] != '[') continue;
        std::string_view piece(text.data() + start, i - start);
        start = i + 1;
        if (piece.empty()) continue;
        if (piece.back() == ']') piece.remove_suffix(1);
        Add(piece);
    }
}

void DataPath::Add(std::string_view elem) {
    int index = 0;
    if (ParseIndex(elem, index))
        Add(index);
    else
        Add(std::string(elem), std::nullopt);
}

void DataPath::Add(int index) {
    Add(platform::InvariantText::ToString(index), index);
}

void DataPath::Add(std::string elem, std::optional<int> index) {
    // Must come before the move below, which leaves elem without its text.
    AppendToText(_fullPath, elem, index);
    _elements.push_back(std::move(elem));
    _indices.push_back(index);
}

void DataPath::Add(const IDataPathReadOnly* otherPath) {
    if (!otherPath) return;
    // Read first: the other path may be this one.
    const std::vector<std::string> elements = otherPath->_pElements();
    const std::vector<std::optional<int>> indices = otherPath->_pIndices();
    for (std::size_t i = 0; i < elements.size(); ++i) Add(elements[i], indices[i]);
}

void DataPath::AppendToText(std::string& text, const std::string& elem, std::optional<int> index) {
    // An index is written from its number, not from the element text, and takes no dot before it;
    // a name takes one unless it comes first. So 2 followed by x gives [2].x.
    if (index) {
        text += '[';
        text += platform::InvariantText::ToString(*index);
        text += ']';
    } else {
        if (!text.empty()) text += '.';
        text += elem;
    }
}

void DataPath::RemoveLast() {
    if (_elements.empty()) return;
    _elements.pop_back();
    _indices.pop_back();
    // Rebuilt rather than cut at the last separator, because a name may itself contain '.' or '['.
    _fullPath.clear();
    for (std::size_t i = 0; i < _elements.size(); ++i)
        AppendToText(_fullPath, _elements[i], _indices[i]);
}

void DataPath::Copy(const IDataPathReadOnly& srcPath) {
    if (&srcPath == this) return;
    _elements = srcPath._pElements();
    _indices = srcPath._pIndices();
    _fullPath = srcPath._pFullPath();
}

DataPath DataPath::Combine(const IDataPathReadOnly& path, std::string_view newElements) {
    DataPath combined(path);
    DataPath added(newElements);
    combined.Add(added);
    return combined;
}

DataPath DataPath::Combine(const IDataPathReadOnly& path, int newIndex) {
    DataPath combined(path);
    combined.Add(newIndex);
    return combined;
}

DataPath DataPath::Combine(const IDataPathReadOnly& path, const IDataPathReadOnly& otherPath) {
    DataPath combined(path);
    combined.Add(otherPath);
    return combined;
}

DataPath DataPath::GetParent(const IDataPathReadOnly& path) {
    // The parent of an empty path is empty, since RemoveLast does nothing there.
    DataPath parent(path);
    parent.RemoveLast();
    return parent;
}

std::shared_ptr<IDataPathReadOnly> DataPath::Subpath(int startIndex, int length) const {
    if (startIndex < 0) throw std::out_of_range("startIndex must not be negative");
    auto sub = std::make_shared<DataPath>();
    const std::size_t start = static_cast<std::size_t>(startIndex);
    std::size_t end = _elements.size();
    // A negative length means up to the end, and a start past the end gives an empty path. For
    // a.b[2].c, Subpath(1, 2) is b[2] and Subpath(2) is [2].c. The sum is made in std::size_t, so
    // two large ints cannot overflow it.
    if (length >= 0 && start + static_cast<std::size_t>(length) < end)
        end = start + static_cast<std::size_t>(length);
    for (std::size_t i = start; i < end; ++i) sub->Add(_elements[i], _indices[i]);
    return sub;
}

}  // namespace ZarvikEngine
