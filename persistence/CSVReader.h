#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// Comma-separated rows from a text resource, keyed by the header row. A comma splits only
// when the rest of the line holds an even number of double quotes (outside quoted text);
// cells lose their surrounding quotes and every backslash, and become an int, else a float
// (both invariant), else text. Lines end with CR LF, LF CR, LF or CR.
class CSVReader {
public:
    using Value = std::variant<int, float, std::string>;
    using Row = std::map<std::string, Value, std::less<>>;

    static constexpr std::string_view LOG_TAG = "[CSVReader] ";

    // A missing resource, or one that is not text, logs an error and gives no rows.
    static std::vector<Row> Read(std::string_view file);
    // The rows of a text, as Read makes them.
    static std::vector<Row> ReadText(std::string_view text);

    static std::vector<std::string_view> SplitLines(std::string_view text);
    static std::vector<std::string_view> SplitLine(std::string_view line);
};
