/*
 * Checks from outside what the console's news and real commands print, request and store. The
 * fixture points the console's news services at a fake portal. Each test scripts that portal's
 * answers or writes a stored list, runs the console with arguments, and compares the printed
 * lines, the recorded requests and the files left in the working directory. Collected days live
 * under data-news, one folder per day, and "news all" reads the list of one fixed day from there.
 * The real command is tested here too, against the stored login.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "console_fixture.hpp"
#include "harness/service_hosts_file.hpp"

namespace vexo::testing {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

constexpr std::string_view listPath = "/main/list.naver";

// No status is set, so the answer keeps ScriptedAnswer's default one. The charset is given apart
// from the content type because the pages hold Korean text as UTF-8.
ScriptedAnswer html(std::string body) {
    ScriptedAnswer answer;
    answer.body = std::move(body);
    answer.contentType = "text/html";
    answer.charset = "UTF-8";
    return answer;
}

// The title goes into the markup as it stands, so a caller that wants an ampersand on the page has
// to write the entity itself, as the first headline of the collecting test does.
std::string listItem(const std::string& title, const std::string& press, const std::string& link) {
    return "<li ><a href=\"" + link + "\"class=\"nclicks(fls.list)\">" + title + "</a><span class=\"writing\">" +
           press + "</span></li>";
}

// The console with the news portal faked as well. Each "news" run waits one real second per
// list page, so every list here is one page long.
class NewsCommandsTest : public ConsoleTest {
protected:
    // Both services share one fake, so requestCount() covers list and article requests together,
    // and a count of zero means that neither was asked.
    NewsCommandsTest() { pointServicesAt({{"newsList", news.baseUrl()}, {"newsArticle", news.baseUrl()}}); }

    std::vector<RecordedRequest> requestsTo(std::string_view path) const {
        std::vector<RecordedRequest> found;
        for (auto& request : news.requests())
            if (request.path == path) found.push_back(request);
        return found;
    }

    // Writes the day that "news all" reads, so a test of that command needs no collection first.
    // The path is relative and lands in the test's working directory, where the console looks for
    // it.
    void storeList(const std::string& json) {
        fs::create_directories("data-news/20230801");
        writeText("data-news/20230801/list.json", json);
    }

    FakeServer news;
};

TEST_F(NewsCommandsTest, NewsWithoutOneReadableDaySaysSo) {
    // No day, a day too many, seven digits, nine digits, and a letter O in place of a zero. The
    // last has the right length, so checking the length alone would let it through.
    const std::vector<std::string> cases[] = {
        {"news"}, {"news", "20230801", "20230802"}, {"news", "2023080"}, {"news", "202308011"}, {"news", "2023O801"},
    };
    for (const auto& arguments : cases) {
        ConsoleRun run = console(arguments);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(commandLines(run), Lines{"Missing day"}) << arguments.size();
    }
    // The day is judged before anything else happens: a refused one causes no request and does not
    // even make the data-news folder.
    EXPECT_EQ(news.requestCount(), 0u);
    EXPECT_FALSE(fs::exists("data-news"));
}

TEST_F(NewsCommandsTest, NewsCollectsTheNormalisedDayAndReplacesItsFile) {
    // The answers are used up in order, one by each run: the first run gets two headlines and the
    // second an empty list. A run that asked for a second page would take the answer meant for the
    // next one.
    news.answerSequence(std::string(listPath),
                        {html("<ul>" + listItem("삼성&amp;LG", "한국경제", "https://n.news.naver.com/mnews/article/015/1") +
                              listItem("둘째", "연합뉴스", "https://n.news.naver.com/mnews/article/001/2") + "</ul>"),
                         html("<ul></ul>")});
    // 2024 is a leap year, so February ends on the 29th and the 30th rolls over to 1 March. The
    // request, the success line and the folder name must all carry 20240301.
    ConsoleRun first = console({"news", "20240230"});
    ASSERT_FALSE(first.timedOut);
    // The printed address is compared as exact text, so the order of the query items counts; they
    // come sorted by name.
    const std::string query = "date=20240301&listType=title&mid=sec&mode=LSD&page=1&sid1=001";
    EXPECT_EQ(commandLines(first),
              (Lines{"REQUEST GET " + news.baseUrl() + "/main/list.naver?" + query, "[]", "Success 20240301 total: 2"}));
    const std::string stored = fileText("data-news/20240301/list.json");
    // The entity from the page is decoded before storing, while the slashes of the link are
    // written escaped.
    EXPECT_NE(stored.find(R"("title":"삼성&LG")"), std::string::npos) << stored;
    EXPECT_NE(stored.find(R"(https:\/\/n.news.naver.com\/mnews\/article\/015\/1)"), std::string::npos) << stored;

    // The same day again, now without headlines: the file holds only the second collection.
    ConsoleRun second = console({"news", "20240301"});
    EXPECT_EQ(commandLines(second).back(), "Success 20240301 total: 0");
    EXPECT_EQ(fileText("data-news/20240301/list.json"), R"({"list":[]})");
}

TEST_F(NewsCommandsTest, AFailedCollectionPrintsOnlyTheErrorAndWritesNothing) {
    // The request line is printed before the answer is known, so it appears even though the
    // connection drops. The error follows it, and no success line may.
    ScriptedAnswer dropped;
    dropped.dropConnection = true;
    news.answer(std::string(listPath), dropped);
    ConsoleRun run = console({"news", "20230801"});
    const Lines lines = commandLines(run);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].starts_with("REQUEST GET "));
    EXPECT_TRUE(lines[1].starts_with("transportError(")) << lines[1];
    EXPECT_FALSE(fs::exists("data-news/20230801/list.json"));
}

TEST_F(NewsCommandsTest, NewsAllWithoutAStoredListPrintsTheReadError) {
    ConsoleRun run = console({"news", "all"});
    EXPECT_EQ(commandLines(run),
              Lines{"fileError(\"read\", \"" + (fs::current_path() / "data-news/20230801/list.json").string() +
                    "\", \"No such file or directory\")"});
    // Working out the path of the list already makes the day's folder, so the folder exists
    // although reading the list failed.
    EXPECT_TRUE(fs::is_directory("data-news/20230801"));
    EXPECT_EQ(news.requestCount(), 0u);
}

TEST_F(NewsCommandsTest, NewsAllReadsTheFixedDayAndPrintsTheFirstArticle) {
    storeList(R"({"list":[
        {"title":"첫째","press":"연합뉴스","url":"https://n.news.naver.com/mnews/article/001/0014100001?sid=101"},
        {"title":"둘째","press":"연합뉴스","url":"https://n.news.naver.com/mnews/article/001/0014100002"},
        {"title":"셋째","press":"연합뉴스","url":"https://n.news.naver.com/mnews/article/001/0014100003"}]})");
    news.answer("/mnews/article/001/0014100001",
                html("<h2 id=\"title_area\" class=\"media_end_head_headline\">\"반도체\"\x1B[31m 수출</h2>"
                     "<span class=\"media_end_head_top_channel_layer_text\"><strong>연합뉴스</strong>"
                     "<em class=\"media_end_head_journalist_name\">홍길동 기자</em><a data-journalistId=\"7\">"
                     "<span class=\"media_end_head_info_datestamp_time _ARTICLE_DATE_TIME\" data-date-time=\"2023-08-01 "
                     "09:12:33\">"
                     "<div id=\"dic_area\" class=\"go_trans _article_content\">첫 줄\n\t둘째\x7F\xC2\x85 끝\\</div>"));
    // The extra day has no effect: the list of 20230801 is read all the same.
    ConsoleRun run = console({"news", "all", "20240101"});
    EXPECT_EQ(commandLines(run),
              (Lines{"Success 20230801 total: 3",
                     "REQUEST GET " + news.baseUrl() + "/mnews/article/001/0014100001",
                     R"(NewsArticle(title: "\"반도체\"\u001B[31m 수출", press: "연합뉴스", author: "홍길동 기자", )"
                     R"(authorId: 7, lastTime: "2023-08-01 09:12:33", content: "첫 줄\n\t둘째\u007F\u0085 끝\\", )"
                     R"(url: https://n.news.naver.com/mnews/article/001/0014100001?sid=101))"}));
    // Three headlines are stored but only the first article is fetched.
    ASSERT_EQ(news.requestCount(), 1u);
}

TEST_F(NewsCommandsTest, NewsAllWithAnEmptyListOrAFailedArticle) {
    storeList(R"({"list":[]})");
    EXPECT_EQ(commandLines(console({"news", "all"})), Lines{"Success 20230801 total: 0"});
    EXPECT_EQ(news.requestCount(), 0u);

    // Here the list is readable and the article is not, so the total and the request line come
    // before the error.
    storeList(R"({"list":[{"title":"t","press":"p","url":"https://n.news.naver.com/mnews/gone"}]})");
    ScriptedAnswer dropped;
    dropped.dropConnection = true;
    news.answer("/mnews/gone", dropped);
    const Lines lines = commandLines(console({"news", "all"}));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Success 20230801 total: 1");
    EXPECT_TRUE(lines[2].starts_with("transportError(")) << lines[2];

    // Without its press the headline cannot be decoded. That fails before the total is printed,
    // which leaves the error as the only line.
    storeList(R"({"list":[{"title":"t","url":"https://n.news.naver.com/mnews/gone"}]})");
    const Lines unreadable = commandLines(console({"news", "all"}));
    ASSERT_EQ(unreadable.size(), 1u);
    EXPECT_TRUE(unreadable[0].starts_with("keyNotFound(")) << unreadable[0];
}

TEST_F(NewsCommandsTest, RealOnlyAnswersWithAMessage) {
    EXPECT_EQ(console({"real", "005930", "on"}).lines().back(), "Need to login");
    storeLogin();
    // The option must be exactly "on" or "off" in lower case, and the number of arguments is
    // judged first: "real on" is reported as missing arguments. "ANY" passes, so the product is
    // not looked up in the catalogue.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"real", "005930", "on"}, "WebSocket listening on for 005930"},
        {{"real", "ANY", "off"}, "WebSocket listening off for ANY"},
        {{"real", "005930", "ON"}, "Invalid on/off option"},
        {{"real", "005930", "of"}, "Invalid on/off option"},
        {{"real", "on"}, "Missing PNO and on/off"},
        {{"real"}, "Missing PNO and on/off"},
        {{"real", "005930", "on", "x"}, "Missing PNO and on/off"},
    };
    for (const auto& [arguments, line] : cases) EXPECT_EQ(commandLines(console(arguments)), Lines{line});
    EXPECT_TRUE(broker.requests().empty());
}

} // namespace
} // namespace vexo::testing
