/*
 * Exercises the path from a text resource on disk to typed rows: the fixture writes the text, the
 * reader loads it by resource name, and the first line supplies the keys of each row map. The
 * tests fix which lines become rows, how a cell becomes an int, a float or a string, and what is
 * returned when there is nothing to read. One test also calls the line splitter directly.
 */
#include "persistence/CSVReader.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "support/EngineFixture.h"

namespace {

using Row = CSVReader::Row;
using Value = CSVReader::Value;

class CSVReaderTest : public EngineTest {
protected:
    // Each text under a name of its own: a loaded resource stays cached.
    std::vector<Row> ReadResource(const std::string& text) {
        const std::string name = "table" + std::to_string(next_++);
        // The file must exist before the read, which looks it up by the bare name without folder
        // or extension.
        WriteContent("resources/" + name + ".txt", text);
        return CSVReader::Read(name);
    }
    int next_ = 0;
};

TEST_F(CSVReaderTest, RowsAreKeyedByTheHeaderAndCellsTyped) {
    const std::vector<Row> rows = ReadResource(
        "name,count,ratio,\"quoted head\"\n"
        "\"12\",1.5,a\\b,x\n"
        "short\n"
        "\n"
        ",skipped,line\n"
        "\"a, b\",\"say \"\"hi\"\"\",-3,extra,ignored\n");
    // Five data lines give three rows: the blank line and the line whose first cell is empty are
    // both dropped.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("name"), Value(12));
    EXPECT_EQ(rows[0].at("count"), Value(1.5f));
    // The backslash in a\b is removed from the cell, not treated as an escape.
    EXPECT_EQ(rows[0].at("ratio"), Value(std::string("ab")));
    EXPECT_EQ(rows[0].at("\"quoted head\""), Value(std::string("x")));  // the header as it stands
    EXPECT_EQ(rows[1], (Row{{"name", Value(std::string("short"))}}));   // missing columns left out
    EXPECT_EQ(rows[2].at("name"), Value(std::string("a, b")));
    // Quotes are trimmed from both ends, all three at the tail, while the doubled pair inside
    // stays as it is.
    EXPECT_EQ(rows[2].at("count"), Value(std::string("say \"\"hi")));
    EXPECT_EQ(rows[2].at("ratio"), Value(-3));
    EXPECT_EQ(rows[2].size(), 4u);
}

TEST_F(CSVReaderTest, EveryLineBreakKindSplitsLines) {
    for (const std::string brk : {"\r\n", "\n\r", "\n", "\r"}) {
        // A two-character break counts as one, and the break at the end of the text adds no row.
        const std::vector<Row> rows = ReadResource("a,b" + brk + "1,2" + brk + "3,4" + brk);
        ASSERT_EQ(rows.size(), 2u) << static_cast<int>(brk[0]);
        EXPECT_EQ(rows[1].at("b"), Value(4));
    }
    EXPECT_TRUE(ReadResource("only,a,header").empty());
    EXPECT_TRUE(ReadResource("only,a,header\n").empty());
    EXPECT_TRUE(ReadResource("").empty());
}

TEST_F(CSVReaderTest, NumbersAreReadInTheInvariantCulture) {
    const std::vector<Row> rows = ReadResource("v\n1.25\n1e3\n\"1,5\"\n");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].at("v"), Value(1.25f));
    EXPECT_EQ(rows[1].at("v"), Value(1000.0f));
    // A comma is no decimal or group separator here, so the cell stays a string.
    EXPECT_EQ(rows[2].at("v"), Value(std::string("1,5")));
}

TEST_F(CSVReaderTest, AVeryLongLineSplitsInOnePass) {
    std::string line;
    for (int i = 0; i < 10000; ++i) line += i ? ",\"q,q\"" : "\"q,q\"";
    while (line.size() < 100000) line += 'x';
    const std::vector<std::string_view> parts = CSVReader::SplitLine(line);
    EXPECT_EQ(parts.size(), 10000u);
    const std::vector<Row> rows = ReadResource("h\n" + line + "\n");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].at("h"), Value(std::string("q,q")));
}

TEST_F(CSVReaderTest, AMissingOrNonTextResourceGivesNoRows) {
    EXPECT_TRUE(CSVReader::Read("nothing-here").empty());
    WriteContent("resources/tmpl.json", R"({"object": {"name": "T"}})");
    EXPECT_TRUE(CSVReader::Read("tmpl").empty());
    // The missing resource and the JSON one each log the same message, hence two.
    EXPECT_EQ(log_.Count("[CSVReader] Read: No text resource named '"), 2u);
}

}  // namespace
