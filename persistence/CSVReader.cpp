/*
 * Turns comma-separated text into rows of typed cells. Read loads the resource and hands its text
 * to ReadText, which cuts it into lines, takes the first as header, then splits, cleans and
 * converts the cells of the others. The two split steps return views into the text they are given,
 * so that text must outlive them; the finished rows own copies.
 */
#include "persistence/CSVReader.h"

#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/text/InvariantText.h"

namespace {

// Strips every quote at both ends, then drops the backslashes: "a\"b" with its outer quotes
// becomes a"b. Doubled quotes inside a cell stay doubled.
std::string CleanCell(std::string_view part) {
    while (!part.empty() && part.front() == '"') part.remove_prefix(1);
    while (!part.empty() && part.back() == '"') part.remove_suffix(1);
    std::string cell;
    cell.reserve(part.size());
    for (char c : part)
        if (c != '\\') cell.push_back(c);
    return cell;
}

CSVReader::Value CellValue(std::string cell) {
    int i = 0;
    // The int parse must come first, since a whole number such as 42 would also parse as a float.
    if (platform::InvariantText::TryParseInt(cell, i)) return i;
    float f = 0.0f;
    if (platform::InvariantText::TryParseFloat(cell, f)) return f;
    return cell;
}

}  // namespace

std::vector<std::string_view> CSVReader::SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c != '\n' && c != '\r') {
            ++i;
            continue;
        }
        lines.push_back(text.substr(start, i - start));
        // "\r\n" and "\n\r" are one break each.
        const bool pair =
            i + 1 < text.size() && (text[i + 1] == '\n' || text[i + 1] == '\r') && text[i + 1] != c;
        i += pair ? 2 : 1;
        start = i;
    }
    // The text after the last break is a line even when empty, so the result is never empty and a
    // closing line break yields one blank line.
    lines.push_back(text.substr(start));
    return lines;
}

// Scans from the end, counting the quotes behind each position, so a long line is split in
// one pass.
std::vector<std::string_view> CSVReader::SplitLine(std::string_view line) {
    // Filled from right to left, hence the reverse walk below. In a,"b,c",d the commas at 7 and 1
    // have 0 and 2 quotes behind them and split; the one at 4 has 1 and stays.
    std::vector<std::size_t> commas;
    std::size_t quotesAfter = 0;
    for (std::size_t i = line.size(); i-- > 0;) {
        if (line[i] == '"')
            ++quotesAfter;
        else if (line[i] == ',' && quotesAfter % 2 == 0)
            commas.push_back(i);
    }
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (auto it = commas.rbegin(); it != commas.rend(); ++it) {
        parts.push_back(line.substr(start, *it - start));
        start = *it + 1;
    }
    parts.push_back(line.substr(start));
    return parts;
}

std::vector<CSVReader::Row> CSVReader::ReadText(std::string_view text) {
    std::vector<Row> rows;
    const std::vector<std::string_view> lines = SplitLines(text);
    if (lines.size() <= 1) return rows;
    const std::vector<std::string_view> header = SplitLine(lines[0]);
    for (std::size_t l = 1; l < lines.size(); ++l) {
        const std::vector<std::string_view> parts = SplitLine(lines[l]);
        // Skips blank lines, and also any row whose first cell is empty.
        if (parts.empty() || parts[0].empty()) continue;
        Row row;
        // Stops at the shorter of the two: surplus cells are dropped and missing ones have no key
        // in the row. Of columns with the same header text, the last wins.
        for (std::size_t c = 0; c < header.size() && c < parts.size(); ++c)
            row.insert_or_assign(std::string(header[c]), CellValue(CleanCell(parts[c])));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<CSVReader::Row> CSVReader::Read(std::string_view file) {
    platform::Ref<platform::TextAsset> asset = platform::Resources::Load<platform::TextAsset>(file);
    if (!asset) {
        platform::Debug::LogError(std::string(LOG_TAG) + "Read: No text resource named '" +
                                  std::string(file) + "'");
        return {};
    }
    return ReadText(asset->text());
}
