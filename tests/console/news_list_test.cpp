/*
 * Checks how a day's headlines are written to and read from data-news/<day>/list.json. Each test
 * works in a temporary directory of its own, writes a list through writeNewsList or as raw text,
 * and then looks at the bytes or at what readNewsList returns. Failures are told apart by their
 * exception: undecodable content, a missing file, or a day that cannot be a folder name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "harness/fake_portals.hpp"
#include "news_list.hpp"
#include "support/working_directory.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/path_parts.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;

// The text must be a real day, since the result is dereferenced without a check.
Date day(std::string_view text) { return *yyyyMMdd_toDate(text); }

// The link has to parse, for the same reason as in day(); broken links are tested with raw text
// instead.
DomesticNews::NewsTitle headline(std::string title, std::string press, std::string_view link) {
    DomesticNews::NewsTitle made;
    made.title = std::move(title);
    made.press = std::move(press);
    made.url = *Url::parse(link);
    return made;
}

// The texts are picked for what JSON has to escape or leave alone: quotes, a line break,
// ampersands and Korean letters.
NewsList sample() {
    NewsList list;
    list.list = {headline("\"반도체\" 수출 &", "연합뉴스", "https://n.news.naver.com/mnews/article/001/0014100001?sid=101"),
                 headline("둘째\n줄", "AT&T", "https://n.news.naver.com/mnews/article/015/0004877777")};
    return list;
}

class NewsListFile : public ::testing::Test {
protected:
    // Made anew for each test, so the relative paths below never meet files of another test.
    TemporaryWorkingDirectory directory;
};

TEST_F(NewsListFile, WrittenCompactWithEscapedSlashesAndReadBack) {
    writeNewsList(sample(), day("20230801"));
    const std::string bytes = fileText("data-news/20230801/list.json");
    // The second title contains a line break, so this shows both that the file is compact and that
    // the break was written as an escape.
    EXPECT_EQ(bytes.find('\n'), std::string::npos);
    EXPECT_NE(bytes.find(R"(https:\/\/n.news.naver.com\/mnews\/article\/001\/0014100001?sid=101)"), std::string::npos);
    EXPECT_EQ(bytes.find("https://"), std::string::npos);
    EXPECT_NE(bytes.find("연합뉴스"), std::string::npos) << "Korean is written as UTF-8";
    const NewsList read = readNewsList(day("20230801"));
    ASSERT_EQ(read.list.size(), 2u);
    for (std::size_t i = 0; i < read.list.size(); ++i) {
        EXPECT_EQ(read.list[i].title, sample().list[i].title);
        EXPECT_EQ(read.list[i].press, sample().list[i].press);
        EXPECT_EQ(read.list[i].url, sample().list[i].url);
    }
}

TEST_F(NewsListFile, ASecondWriteReplacesTheDayAndAnEmptyDayStaysEmpty) {
    writeNewsList(sample(), day("20230801"));
    writeNewsList(NewsList{}, day("20230801"));
    EXPECT_EQ(fileText("data-news/20230801/list.json"), R"({"list":[]})");
    EXPECT_TRUE(readNewsList(day("20230801")).list.empty());
    // The list is the only entry in the folder, so replacing it leaves no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator("data-news/20230801"), fs::directory_iterator()), 1);
}

TEST_F(NewsListFile, AnotherWritersFileReadsTheSame) {
    fs::create_directories("data-news/20230801");
    // Indentation, unknown keys, another order of keys, and escaped or plain slashes must make no
    // difference to the reader.
    writeText("data-news/20230801/list.json", R"({
  "note": "written by hand",
  "list": [
    {
      "url": "https://n.news.naver.com/mnews/article/001/0014100001?sid=101",
      "press": "연합뉴스",
      "extra": [1, 2],
      "title": "\"반도체\" 수출 &"
    },
    {"title": "둘째\n줄", "url": "https:\/\/n.news.naver.com\/mnews\/article\/015\/0004877777", "press": "AT&T"}
  ]
}
)");
    const NewsList read = readNewsList(day("20230801"));
    ASSERT_EQ(read.list.size(), 2u);
    EXPECT_EQ(read.list[0].title, "\"반도체\" 수출 &");
    EXPECT_EQ(read.list[1].url, sample().list[1].url);
}

TEST_F(NewsListFile, ABadHeadlineFailsTheWholeFile) {
    // In turn: a missing press, a blank inside a link, an empty link, a number as link, no "list"
    // key, and text that breaks off. The first two start with a good headline, so skipping the bad
    // one and returning a shorter list would not pass.
    const std::string cases[] = {
        R"({"list":[{"title":"a","press":"p","url":"https://h/1"},{"title":"b","url":"https://h/2"}]})",
        R"({"list":[{"title":"a","press":"p","url":"https://h/1"},{"title":"b","press":"p","url":"https://h/a b"}]})",
        R"({"list":[{"title":"a","press":"p","url":""}]})",
        R"({"list":[{"title":"a","press":"p","url":7}]})",
        R"({"items":[]})",
        R"({"list":[)",
    };
    fs::create_directories("data-news/20230801");
    for (const std::string& text : cases) {
        writeText("data-news/20230801/list.json", text);
        EXPECT_THROW(readNewsList(day("20230801")), DecodingError) << text;
    }
}

TEST_F(NewsListFile, ReadingADayNeverCollectedFailsAndLeavesItsFolder) {
    EXPECT_THROW(readNewsList(day("20230802")), FileError);
    // The folder is made while the path is worked out, before the read fails; only the file is
    // missing.
    EXPECT_TRUE(fs::is_directory("data-news/20230802"));
    EXPECT_TRUE(fs::is_empty("data-news/20230802"));
}

TEST_F(NewsListFile, TheFolderIsMadeWhereTheDayNamesIt) {
    const fs::path url = newsListUrl("20240301");
    EXPECT_EQ(url, fs::current_path() / "data-news/20240301/list.json");
    EXPECT_TRUE(fs::is_directory("data-news/20240301"));
    // The day becomes part of a path, so one with separators is refused by an exception instead of
    // being joined.
    EXPECT_THROW(newsListUrl("../../x"), InvalidPathPartError);
    EXPECT_FALSE(fs::exists("x"));
}

} // namespace
} // namespace vexo::testing
