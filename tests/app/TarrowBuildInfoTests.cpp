/*
 * Checks how build facts are parsed from lines of KEY=VALUE text and which default each property
 * gives when its key is missing or empty. The text, and the width and height once read, live in
 * static state, so Fresh resets that state before it hands over a new text, and tear-down clears
 * it again. One large table covers parsing, with each row's read function called after its text is
 * in place. The resource tests leave out Initialize and let the first property read load the text.
 * The last test, built only when generated content is configured, reads the file that the build
 * wrote.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/TarrowBuildInfo.h"
#include "foundation/StaticResets.h"
#include "platform/core/Resources.h"
#include "support/EngineFixture.h"

namespace {

// The commas make empty pieces visible: "en|fr|" prints as "[en,fr,]", with nothing after the last
// comma.
std::string Join(const std::vector<std::string>& pieces) {
    std::string out = "[";
    for (std::size_t i = 0; i < pieces.size(); ++i) out += (i ? "," : "") + pieces[i];
    return out + "]";
}

// The text is read afresh for each row: the first read and the size cache are kept for ever.
void Fresh(const std::string& text) {
    // The reset has to come first. After Initialize it would wipe the new text, and without it a
    // width read for an earlier row would still be returned.
    StaticResets::ResetAll();
    TarrowBuildInfo::Initialize(text);
}

// What WIDTH and HEIGHT fall back to.
int ScreenWidth() {
    // An empty text has no WIDTH, so the property returns its fallback. Asking for it at run time
    // keeps a fixed screen size out of the table.
    Fresh("");
    return TarrowBuildInfo::_pWidth();
}
int ScreenHeight() {
    Fresh("");
    return TarrowBuildInfo::_pHeight();
}

class TarrowBuildInfoTest : public ::testing::Test {
protected:
    // The parsed text is static and would otherwise reach the next test in the same process.
    void TearDown() override { StaticResets::ResetAll(); }
};

// One row of the table. The value is held as a function, not a result, because it must be read
// after this row's text has been installed.
struct Case {
    const char* what;
    std::string text;
    std::function<std::string()> read;
    std::string expected;
};

TEST_F(TarrowBuildInfoTest, ParsesLinesAndFallsBackToDefaults) {
    using B = TarrowBuildInfo;
    // Both sizes are fetched before the loop because each helper installs an empty text, which
    // would replace that of the row being checked.
    const std::string screenW = std::to_string(ScreenWidth());
    const std::string screenH = std::to_string(ScreenHeight());
    // GetVar returns the fallback for a missing key and for an empty value alike, so "<default>"
    // marks both. Lines end at LF or CRLF, and a CR elsewhere is data: "A=1\r\r\nB=2" gives A the
    // value "1\r". Nothing is trimmed, so "TITLE = X" defines the key "TITLE " with the value "
    // X".
    auto var = [](const char* key) { return [key] { return B::GetVar(key, "<default>"); }; };
    // Wraps a property getter so that it runs later. The first line of a key decides even when it
    // is empty: with "VERSION=" before "VERSION=2.0", the version is the default "0".
    auto str = [](std::string (*property)()) { return [property] { return property(); }; };
    // The two kinds of flag treat blanks differently. SPLIT_APK accepts " TRUE ", while the export
    // format ignores case but not blanks, so "aab " does not count as AAB.
    auto flag = [](bool (*property)()) {
        return [property] { return std::string(property() ? "true" : "false"); };
    };
    // A size may have blanks around it and a sign. Letters, a fraction or a value outside the int
    // range give the screen size: 2147483647 is kept, 2147483648 is not.
    auto width = [] { return std::to_string(B::_pWidth()); };
    auto height = [] { return std::to_string(B::_pHeight()); };

    // GetDefine takes the first blank-separated piece that contains the key anywhere, then cuts
    // the key's length off the front of that piece. "VERSION_" has 8 characters, so "VERSION_3"
    // gives "3" but "MY_VERSION_3" gives "ON_3". An empty key matches the first piece, even an
    // empty one, and cuts nothing. GetLanguages uses its argument only when LANGS names no
    // language.
    const std::vector<Case> cases = {
        // Keys, values and lines.
        {"the first line of a key wins", "APP_NAME=Runner\nVERSION=\nVERSION=2.0",
         str(&B::_pAppName), "Runner"},
        {"an empty first value gives the default", "APP_NAME=Runner\nVERSION=\nVERSION=2.0",
         str(&B::_pVersion), "0"},
        {"text after a second '=' is dropped", "URL=a=b", var("URL"), "a"},
        {"a line without '=' has an empty value", "URL", var("URL"), "<default>"},
        {"blanks belong to the key", "TITLE = X", str(&B::_pTitle), "Project Title"},
        {"blanks belong to the value", "TITLE = X", var("TITLE "), " X"},
        {"keys compare with case", "app_name=x", str(&B::_pAppName), "VEMLAK"},
        {"CRLF and LF mix", "A=1\r\nB=2\nC=3\r\n", var("A"), "1"},
        {"CRLF and LF mix, last line", "A=1\r\nB=2\nC=3\r\n", var("C"), "3"},
        {"a lone CR stays in its line", "A=1\rB=2", var("A"), "1\rB"},
        {"a lone CR does not start a line", "A=1\rB=2", var("B"), "<default>"},
        {"a CR before CRLF stays", "A=1\r\r\nB=2", var("A"), "1\r"},
        {"a trailing newline adds an empty line", "A=1\n", var("A"), "1"},
        {"an empty key is a key", "A=1\n=x", var(""), "x"},
        {"a duplicate empty key: the first wins", "=first\n=second", var(""), "first"},
        {"a duplicate empty key with an empty first value", "=\n=second", var(""), "<default>"},

        // Defaults.
        {"missing: platform", "", str(&B::_pPlatform), "Web"},
        {"missing: build date", "", str(&B::_pBuildDate), "1985-08-26 01:20:00"},
        {"missing: build id", "", str(&B::_pBuildId), "Internal"},
        {"missing: bundle id", "", str(&B::_pBundleId), ""},
        {"missing: bundle version", "", str(&B::_pBundleVersion), "0"},
        {"missing: colour", "", str(&B::_pColour), "#000"},
        {"missing: title", "", str(&B::_pTitle), "Project Title"},
        {"missing: bamboo version", "", str(&B::_pBambooVersion), "0"},
        {"missing: export format", "", str(&B::_pExportFormat), ""},
        {"the project code defaults by itself", "PROJECT=Other", str(&B::_pProjectCode), "VEMLAK"},
        {"an empty project code gives the default", "PROJECT_CODE=\nPROJECT=Other",
         str(&B::_pProjectCode), "VEMLAK"},
        {"the project code is read", "PROJECT_CODE=ABC", str(&B::_pProjectCode), "ABC"},
        {"the project is read", "PROJECT=Other", str(&B::_pProject), "Other"},

        // Defines.
        {"a define's tail", "DEFINES=DEBUG VERSION_3", [] { return B::GetDefine("VERSION_", "x"); },
         "3"},
        {"no define holds the key", "DEFINES=DEBUG VERSION_3",
         [] { return B::GetDefine("VERSION_9", "1"); }, "1"},
        {"a key inside a piece cuts at the key's length", "DEFINES=MY_VERSION_3",
         [] { return B::GetDefine("VERSION_", "x"); }, "ON_3"},
        {"the first matching piece wins", "DEFINES=LEVEL_1 LEVEL_2",
         [] { return B::GetDefine("LEVEL_", "x"); }, "1"},
        {"empty pieces are kept", "DEFINES= A", [] { return B::GetDefine("", "x"); }, ""},
        {"no defines", "", [] { return B::GetDefine("DEBUG", "none"); }, "none"},

        // Languages.
        {"languages keep empty pieces", "LANGS=en|fr|", [] { return Join(B::_pLanguages()); },
         "[en,fr,]"},
        {"an empty LANGS is no language", "LANGS=", [] { return Join(B::_pLanguages()); }, "[]"},
        {"no language gives the default", "LANGS=", [] { return Join(B::GetLanguages("EN")); },
         "[EN]"},
        {"languages win over the default", "LANGS=de", [] { return Join(B::GetLanguages("EN")); },
         "[de]"},

        // Width and height.
        {"a negative width", "WIDTH=-5", width, "-5"},
        {"blanks around a width", "WIDTH= 12 ", width, "12"},
        {"a plus sign", "WIDTH=+7", width, "7"},
        {"a width that is not a number", "WIDTH=abc", width, screenW},
        {"a width with a fraction", "WIDTH=12.5", width, screenW},
        {"the largest width", "WIDTH=2147483647", width, "2147483647"},
        {"a width past the int range", "WIDTH=2147483648", width, screenW},
        {"a width far past the int range", "WIDTH=99999999999999999999", width, screenW},
        {"the smallest width", "WIDTH=-2147483648", width, "-2147483648"},
        {"a width below the int range", "WIDTH=-2147483649", width, screenW},
        {"no width", "", width, screenW},
        {"a height", "HEIGHT=640", height, "640"},
        {"a height that is not a number", "HEIGHT=tall", height, screenH},

        // Flags.
        {"split APK, upper case and blanks", "SPLIT_APK= TRUE ", flag(&B::_pSplitApk), "true"},
        {"split APK, not a boolean", "SPLIT_APK=yes", flag(&B::_pSplitApk), "false"},
        {"split APK, false", "SPLIT_APK=False", flag(&B::_pSplitApk), "false"},
        {"split APK, missing", "", flag(&B::_pSplitApk), "false"},
        {"AAB in any case", "EXPORT_FORMAT=AAB", flag(&B::_pWantAab), "true"},
        {"AAB with a blank", "EXPORT_FORMAT=aab ", flag(&B::_pWantAab), "false"},
        {"bitcode in any case", "EXPORT_FORMAT=BitCode", flag(&B::_pWantBitcode), "true"},
        {"bitcode is not AAB", "EXPORT_FORMAT=bitcode", flag(&B::_pWantAab), "false"},
    };
    for (const Case& c : cases) {
        Fresh(c.text);
        // The text is printed with the row's name, since several rows share a text or differ by a
        // single character.
        EXPECT_EQ(c.read(), c.expected) << c.what << " (text \"" << c.text << "\")";
    }
}

TEST_F(TarrowBuildInfoTest, KeepsTheFirstSizeItReadEvenWhenTheTextIsReplaced) {
    Fresh("WIDTH=5\nHEIGHT=6");
    // Reading the width here is what fixes it at 5. The height is left unread on purpose, so that
    // it can still follow the second text.
    EXPECT_EQ(TarrowBuildInfo::_pWidth(), 5);
    // Called directly and not through Fresh, because the reset would clear the remembered width as
    // well.
    TarrowBuildInfo::Initialize("WIDTH=9\nHEIGHT=10");
    EXPECT_EQ(TarrowBuildInfo::_pWidth(), 5);
    EXPECT_EQ(TarrowBuildInfo::_pHeight(), 10);  // not read before the new text
    // GetVar looks at the current text, so from here on it reports 9 while the width property
    // stays at 5.
    EXPECT_EQ(TarrowBuildInfo::GetVar("WIDTH", ""), "9");
    EXPECT_EQ(TarrowBuildInfo::GetData(), "WIDTH=9\nHEIGHT=10");
}

// Uses the engine fixture because the text now comes from a resource file and not from Initialize.
class TarrowBuildInfoResourceTest : public EngineTest {};

TEST_F(TarrowBuildInfoResourceTest, ReadsTheResourceOnceOnTheFirstRequest) {
    // The line endings are mixed: the build id must come out without its CR, while GetData has to
    // return the text unchanged, CR included.
    const std::string text = "BUILD_ID=0123abc\r\nPLATFORM=Linux\nVERSION=1.4.0\n";
    WriteContent("resources/BuildInfo.txt", text);
    EXPECT_EQ(TarrowBuildInfo::GetData(), std::nullopt);  // nothing read yet

    // This first property read loads the file. GetData above does not start a load; it reports
    // nullopt until one has happened.
    EXPECT_EQ(TarrowBuildInfo::_pBuildId(), "0123abc");
    EXPECT_EQ(TarrowBuildInfo::_pPlatform(), "Linux");
    EXPECT_EQ(TarrowBuildInfo::_pVersion(), "1.4.0");
    EXPECT_EQ(TarrowBuildInfo::GetData(), text);

    // A changed file is not read again.
    WriteContent("resources/BuildInfo.txt", "BUILD_ID=other\n");
    // Unloading unused assets rules out that the old id comes from an asset still held in memory;
    // it must come from the text already parsed.
    platform::Resources::UnloadUnusedAssets();
    EXPECT_EQ(TarrowBuildInfo::_pBuildId(), "0123abc");
}

TEST_F(TarrowBuildInfoResourceTest, WithoutTheResourceEveryPropertyHasItsDefaultSilently) {
    EXPECT_EQ(TarrowBuildInfo::_pPlatform(), "Web");
    EXPECT_EQ(TarrowBuildInfo::_pBuildDate(), "1985-08-26 01:20:00");
    EXPECT_EQ(TarrowBuildInfo::_pBuildId(), "Internal");
    // An empty string and not nullopt: the read was tried, found nothing, and is remembered as an
    // empty text.
    EXPECT_EQ(TarrowBuildInfo::GetData(), "");
    // A missing resource is a normal case, so it must not leave even a warning in the log.
    EXPECT_TRUE(log_.Lines().empty());
}

#ifdef VEMLAK_GENERATED_CONTENT
// The build writes the resource from its own facts.
TEST_F(TarrowBuildInfoTest, TheBuildWritesItsOwnFacts) {
    // The macro expands to a string literal naming the content folder. Binary mode keeps the line
    // endings as the build wrote them.
    std::ifstream in(std::string(VEMLAK_GENERATED_CONTENT) + "/resources/BuildInfo.txt",
                     std::ios::binary);
    // Ends the test if the file cannot be opened. Going on with an empty text would yield the
    // default id "Internal", which the pattern below accepts.
    ASSERT_TRUE(in) << "no generated BuildInfo";
    std::ostringstream text;
    text << in.rdbuf();
    Fresh(text.str());
    // The whole id has to match: either 40 lowercase hexadecimal digits or the word "Internal".
    EXPECT_TRUE(std::regex_match(TarrowBuildInfo::_pBuildId(), std::regex("[0-9a-f]{40}|Internal")))
        << TarrowBuildInfo::_pBuildId();
    // Checks the shape of the date only, as its value changes with each build.
    EXPECT_TRUE(std::regex_match(TarrowBuildInfo::_pBuildDate(),
                                 std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d)")));
    EXPECT_EQ(TarrowBuildInfo::_pPlatform(), "Linux");
    EXPECT_EQ(TarrowBuildInfo::_pAppName(), "VEMLAK");
}
#endif

}  // namespace
