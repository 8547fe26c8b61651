/*
 * Checks how a download's address becomes a file name, how the answer's headers are written to a
 * text file and read back, and how they decide when a kept copy expires. The first tests call the
 * static text functions directly. The CopyExpiry tests run a whole request: they put a copy and
 * its header file in place, set the clock and look at the final status. The age of the copy is
 * thus the set clock minus the DATE in the header file.
 */
#include <gtest/gtest.h>

#include <string>

#include "online/DownloadRequest.h"
#include "online/DownloadRequestPresets.h"
#include "online/DownloadTestFixture.h"

namespace {

using platform::DateTime;
using platform::TimeSpan;
using Headers = DownloadRequest::Headers;

// "://" becomes a single underscore, while the two control bytes after b give one each. That input
// has an explicit length of 8 because a plain C string would end at its zero byte, and it is split
// into two literals so that the c is not read as another hex digit of \x7f.
TEST(DownloadCacheFiles, FileNamesComeFromTheWholeUrl) {
    EXPECT_EQ(DownloadRequest::GenerateFileNameFromURL("https://a.b/c/d.png?x=1"),
              "https_a_b_c_d_png_x_1");
    // Backslashes and control characters cannot reach the file system either.
    EXPECT_EQ(DownloadRequest::GenerateFileNameFromURL(std::string("a\\b\x01\x7f"
                                                                   "c\0d",
                                                                   8)),
              "a_b__c_d");
    // Addresses that differ only in '?', '&' or '=' share one copy.
    EXPECT_EQ(DownloadRequest::GenerateFileNameFromURL("http://h/p?a=1&b=2"),
              DownloadRequest::GenerateFileNameFromURL("http://h/p&a?1=b&2"));
    EXPECT_EQ(DownloadRequest::HeaderInfoPathOf("/data/https_a_b"),
              "/data/https_a_b_headerInfo.txt");
    // Only a dot in the last part of the path starts an extension: .txt is replaced, the dot in
    // da.ta stays.
    EXPECT_EQ(DownloadRequest::HeaderInfoPathOf("/data/file.txt"), "/data/file_headerInfo.txt");
    EXPECT_EQ(DownloadRequest::HeaderInfoPathOf("/da.ta/file"), "/da.ta/file_headerInfo.txt");
}

TEST(DownloadCacheFiles, TheHeaderFileIsWrittenByteForByte) {
    // With no headers even the opening brace is absent, and the reader has to take this text as an
    // empty list.
    EXPECT_EQ(DownloadRequest::BuildHeaderInfoText({}), "\r\n}");
    EXPECT_EQ(DownloadRequest::BuildHeaderInfoText({{"DATE", "x"}}), "{\r\n\t\"DATE\":\"x\"\r\n}");
    EXPECT_EQ(DownloadRequest::BuildHeaderInfoText(
                  {{"DATE", "Tue, 15 Nov 1994 08:12:31 GMT"}, {"CACHE-CONTROL", "max-age=3600"}}),
              "{\r\n\t\"DATE\":\"Tue, 15 Nov 1994 08:12:31 GMT\",\r\n\t\"CACHE-CONTROL\":\"max-age="
              "3600\"\r\n}");
}

TEST(DownloadCacheFiles, EveryWrittenHeaderReadsBackAsWritten) {
    // LOCATION has colons inside its value, which must not cut it short. The four X- values hold
    // characters the layout itself uses, so these headers are left out whole and their names
    // reported in input order.
    const Headers headers{{"LOCATION", "http://h:8080/a"},
                          {"X-QUOTED", "say \"hi\""},
                          {"X-BRACE", "{1}"},
                          {"X-TAB", "a\tb"},
                          {"X-LINES", "a\r\nb"},
                          {"ETAG", "W/abc"}};
    std::vector<std::string> skipped;
    const std::string text = DownloadRequest::BuildHeaderInfoText(headers, &skipped);
    EXPECT_EQ(skipped, (std::vector<std::string>{"X-QUOTED", "X-BRACE", "X-TAB", "X-LINES"}));
    Headers read;
    DownloadRequest::ReadHeaderInfoPairs(DownloadRequest::StripHeaderInfoText(text), read);
    EXPECT_EQ(read, (Headers{{"LOCATION", "http://h:8080/a"}, {"ETAG", "W/abc"}}));

    // Reading: names upper-cased, the first of a name wins, no headers reads as none.
    read.clear();
    DownloadRequest::ReadHeaderInfoPairs(
        DownloadRequest::StripHeaderInfoText("{\r\n\t\"date\":\"a\",\r\n\t\"Date\":\"b\"\r\n}"),
        read);
    EXPECT_EQ(read, (Headers{{"DATE", "a"}}));
    read.clear();
    DownloadRequest::ReadHeaderInfoPairs(DownloadRequest::StripHeaderInfoText("\r\n}"), read);
    EXPECT_TRUE(read.empty());
}

struct CacheControlCase {
    const char* name;
    const char* value;
    // -1 stands for no usable max-age, which includes max-age=0.
    double seconds;
};

void PrintTo(const CacheControlCase& c, std::ostream* os) {
    *os << c.name;
}

class CacheControl : public ::testing::TestWithParam<CacheControlCase> {};

TEST_P(CacheControl, GivesTheCacheTimeOut) {
    EXPECT_EQ(DownloadRequest::ParseCacheTimeout(GetParam().value),
              TimeSpan::FromSeconds(GetParam().seconds))
        << GetParam().value;
}

// The later directive decides: max-age=60 followed by no-cache gives -1, the reverse order gives
// 60.
INSTANTIATE_TEST_SUITE_P(
    Table, CacheControl,
    ::testing::Values(CacheControlCase{"MaxAgeThenNoCache", "max-age=60, no-cache", -1},
                      CacheControlCase{"NoCacheThenMaxAge", "no-cache, max-age=60", 60},
                      CacheControlCase{"MaxAgeZero", "max-age=0", -1},
                      CacheControlCase{"MaxAgeNotANumber", "max-age=abc", -1},
                      CacheControlCase{"PublicAlone", "public", -1},
                      CacheControlCase{"BlanksAround", " max-age = 60 ", 60},
                      CacheControlCase{"ThreeParts", "max-age=60=1", -1},
                      CacheControlCase{"CaseKept", "Max-Age=60", -1},
                      CacheControlCase{"NoStore", "no-store", -1},
                      CacheControlCase{"SharedMaxAgeIgnored", "s-maxage=10", -1}),
    [](const auto& info) { return std::string(info.param.name); });

// A copy in the data folder with a header file: whether it is used depends on its date,
// its cache control and the clock.
class CopyExpiry : public DownloadTest {
protected:
    static constexpr const char* kUrl = "http://127.0.0.1:9/config.json";
    // The same moment as the DATE in HeaderFile. Change both together, or the offsets passed to
    // RunAt no longer equal the copy's age.
    const DateTime kDownloaded{2024, 3, 5, 14, 7, 9, platform::DateTimeKind::Utc};

    DownloadStatus RunAt(const std::string& headerFile, TimeSpan later) {
        // The probe is not started; setting its address is enough to work out the local path, so
        // both files exist before the real request is made.
        DownloadRequest probe;
        probe.requestUrl(kUrl);
        WriteFile(probe.localFilePath, "{}");
        WriteFile(DownloadRequest::HeaderInfoPathOf(probe.localFilePath), headerFile);
        SetClock(kDownloaded + later);
        auto request = Make<DownloadRequest_LocalOnly>(kUrl);
        EXPECT_TRUE(RunToEnd(*request));
        return request->_pCurrentStatus();
    }
    static std::string HeaderFile(const std::string& cacheControl) {
        std::string text = "{\r\n\t\"DATE\":\"Tue, 05 Mar 2024 14:07:09 GMT\"";
        if (!cacheControl.empty()) text += ",\r\n\t\"CACHE-CONTROL\":\"" + cacheControl + "\"";
        return text + "\r\n}";
    }
};

TEST_F(CopyExpiry, ACopyIsInDateUntilItsMaxAgeHasPassed) {
    EXPECT_EQ(RunAt(HeaderFile("max-age=60"), TimeSpan::FromSeconds(59)),
              DownloadStatus::SUCCEEDED);
    // At exactly 60 seconds the copy has already expired.
    EXPECT_EQ(RunAt(HeaderFile("max-age=60"), TimeSpan::FromSeconds(60)), DownloadStatus::FAILED);
}

TEST_F(CopyExpiry, ACopyWithoutCacheControlNeverExpires) {
    EXPECT_EQ(RunAt(HeaderFile(""), TimeSpan::FromDays(3650)), DownloadStatus::SUCCEEDED);
}

TEST_F(CopyExpiry, ADateAtTheCalendarsEndDoesNotOverflow) {
    // The date plus some 68 years of max-age lies beyond the year 9999. With the clock still in
    // 2024 the copy must count as in date.
    const std::string farFuture =
        "{\r\n\t\"DATE\":\"Fri, 31 Dec 9999 23:59:59 GMT\",\r\n\t\"CACHE-CONTROL\":"
        "\"max-age=2147483647\"\r\n}";
    EXPECT_EQ(RunAt(farFuture, TimeSpan::Zero), DownloadStatus::SUCCEEDED);
}

}  // namespace
