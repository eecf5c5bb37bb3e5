/*
 * Checks how the request for the company code table turns the service's answers into a result or
 * an error. Expected rows are built here, written as XML, packed into a zip archive and served by
 * the fake, and the decoded list is compared with the same rows. The same path may also answer in
 * bare XML or JSON, where a status without rows must leave the list absent, not empty. The last
 * test serves damaged or foreign bodies and expects a corrupted-data error that names the failing
 * key where there is one.
 */
#include <gtest/gtest.h>

#include "harness/fake_disclosure.hpp"
#include "vexome/common/query.hpp"
#include "vexome/disclosure/corporation_codes.hpp"
#include "zip_archive.hpp"

namespace vexo::testing {
namespace {

using namespace DomesticDart;
using Item = CorporationCodesResult::Item;

constexpr const char* path = "/api/corpCode.xml";

// The table as the service writes it: companies in file order, unlisted ones with a blank
// stock code, an English name that the record does not keep.
std::vector<Item> companies(std::size_t count) {
    std::vector<Item> items;
    for (std::size_t i = 0; i < count; ++i) {
        // For i = 7 the number is 10000007, the row is unlisted since 7 % 3 is 1, and the date is
        // 2023 plus 0007. The date need not exist in the calendar, as it is compared as text.
        const std::string number = std::to_string(10000000 + i);
        const bool listed = i % 3 == 0;
        items.push_back(Item{number, "주식회사 한글" + std::to_string(i) + (i == 7 ? " & 아들" : ""),
                             listed ? std::to_string(100000 + i) : "", "2023" + number.substr(4)});
    }
    return items;
}

std::string corporationXml(const std::vector<Item>& items) {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<result>\n";
    for (const auto& item : items) {
        std::string name = item.corporationName;
        // Replaces the first ampersand only, which is enough because companies() puts at most one
        // in a name; a bare one would make the XML malformed.
        if (auto amp = name.find('&'); amp != std::string::npos) name.replace(amp, 1, "&amp;");
        // An empty stock code is written as one space, so getting the same items back needs the
        // blank turned into an empty text.
        xml += "    <list>\n        <corp_code>" + item.corporationCode + "</corp_code>\n        <corp_name>" + name +
               "</corp_name>\n        <corp_eng_name>Company</corp_eng_name>\n        <stock_code>" +
               (item.productNo.empty() ? std::string(" ") : item.productNo) +
               "</stock_code>\n        <modify_date>" + item.modifyDate + "</modify_date>\n    </list>\n";
    }
    return xml + "</result>\n";
}

void expectSameItems(const std::vector<Item>& got, const std::vector<Item>& expected) {
    // A fatal assertion leaves only this helper, but it keeps the loop from indexing past a
    // shorter expected list.
    ASSERT_EQ(got.size(), expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].corporationCode, expected[i].corporationCode) << i;
        EXPECT_EQ(got[i].corporationName, expected[i].corporationName) << i;
        EXPECT_EQ(got[i].productNo, expected[i].productNo) << i;
        EXPECT_EQ(got[i].modifyDate, expected[i].modifyDate) << i;
    }
}

class CorporationCodes : public DisclosureTest {};

TEST_F(CorporationCodes, ArchiveOfThousandsOfCompaniesReadsInFileOrder) {
    const auto expected = companies(3500);
    dart.bytes(path, zipArchive({{"CORPCODE.xml", corporationXml(expected)}}));
    const auto result = send(CorporationCodesRequest(std::string(FakeDisclosure::openApiKey)));
    expectDisclosureGet(dart.onlyRequest(), path, {{"crtfc_key", std::string(FakeDisclosure::openApiKey)}});
    EXPECT_EQ(result.status, "000");
    ASSERT_TRUE(result.list);
    expectSameItems(*result.list, expected);
    // Two special rows by literal value: row 7 must have its entity decoded, and row 1, unlisted,
    // an empty stock code instead of the space in the XML.
    EXPECT_EQ(result.list->at(7).corporationName, "주식회사 한글7 & 아들");
    EXPECT_EQ(result.list->at(1).productNo, "");
}

TEST_F(CorporationCodes, AnArchiveWithoutCompaniesHasAnEmptyList) {
    dart.bytes(path, zipArchive({{"CORPCODE.xml", corporationXml({})}}));
    const auto result = send(CorporationCodesRequest("k"));
    EXPECT_EQ(result.status, "000");
    // The archive was read and held no rows, so the list is present; an answer with only a status
    // leaves it absent.
    ASSERT_TRUE(result.list);
    EXPECT_TRUE(result.list->empty());
}

TEST_F(CorporationCodes, StatusAnswersInXmlOrJsonKeepTheirStatus) {
    dart.answer(path, ScriptedAnswer{200, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<result><status>013</status>"
                                          "<message>조회된 데이타가 없습니다.</message></result>",
                                     "application/xml"});
    const auto xml = send(CorporationCodesRequest("k"));
    EXPECT_EQ(xml.status, "013");
    EXPECT_EQ(xml.message, "조회된 데이타가 없습니다.");
    EXPECT_FALSE(xml.list);

    dart.json(path, R"({"status":"020","message":"요청 제한을 초과하였습니다."})");
    const auto json = send(CorporationCodesRequest("k"));
    EXPECT_EQ(json.status, "020");
    EXPECT_FALSE(json.list);

    dart.json(path, R"({"status":"000","message":"정상","list":[{"corp_code":"00126380","corp_name":"삼성전자",
        "stock_code":"","modify_date":"20240101"}]})");
    const auto listed = send(CorporationCodesRequest("k"));
    ASSERT_TRUE(listed.list);
    expectSameItems(*listed.list, {Item{"00126380", "삼성전자", "", "20240101"}});

    dart.json(path, R"({"status":"000","message":"정상","list":[]})");
    const auto empty = send(CorporationCodesRequest("k"));
    ASSERT_TRUE(empty.list);
    EXPECT_TRUE(empty.list->empty());
}

TEST_F(CorporationCodes, DamagedOrForeignAnswersFailAsCorruptedWithoutQuotingThem) {
    const std::string good = zipArchive({{"CORPCODE.xml", corporationXml(companies(50))}});
    std::string flipped = good;
    flipped[good.size() / 3] = static_cast<char>(flipped[good.size() / 3] ^ 0x5A);
    auto missingDate = companies(3);
    std::string withoutDate = corporationXml(missingDate);
    // The innermost search finds the first list element and the next, starting one character
    // later, the second, so the date removed belongs to the row with index 1. The erasure stops
    // before the line break and takes the whole element.
    const auto cut = withoutDate.find("<modify_date>", withoutDate.find("<list>", withoutDate.find("<list>") + 1));
    withoutDate.erase(cut, withoutDate.find("\n", cut) - cut);
    std::string bareTable = corporationXml(companies(2));
    // The opening tag has 8 characters, and replacing nothing at its end inserts the status there.
    // The answer is well-formed and reports success, yet must fail because its rows are not in an
    // archive.
    bareTable.replace(bareTable.find("<result>") + 8, 0, "<status>000</status><message>정상</message>");
    // Some 40 MB of markup that would parse into hundreds of megabytes, from archives of tens of kilobytes.
    std::string markupBomb = "<result>";
    // Each turn adds 4 bytes, so 8388609 turns make about 33.5 MB; the attribute loop below adds 5
    // bytes a turn, about 42 MB.
    for (int i = 0; i < (8 << 20) + 1; ++i) markupBomb += "<a/>";
    markupBomb += "</result>";
    std::string attributeBomb = "<result><a";
    for (int i = 0; i < (8 << 20) + 1; ++i) attributeBomb += " b=''";
    attributeBomb += "/></result>";
    // "한글" in EUC-KR: bytes that the parser passes through as they are.
    std::string eucKr = corporationXml(companies(2));
    eucKr.replace(eucKr.find("UTF-8"), 5, "EUC-KR");
    // Searching after the first closing list tag lands in the second company, hence index 1 in the
    // expected path. The name's opening tag is 11 characters long, so only the text between the
    // tags is replaced.
    const auto name = eucKr.find("<corp_name>", eucKr.find("</list>")) + 11;
    eucKr.replace(name, eucKr.find("</corp_name>", name) - name, "\xC7\xD1\xB1\xDB");

    // Each case has a name for the trace, the body to serve and the path the error must report; an
    // empty path means the failure belongs to no single key.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases{
        {"cut short", good.substr(0, good.size() / 2), ""},
        {"a damaged byte", flipped, ""},
        {"another file", zipArchive({{"OTHER.xml", corporationXml(companies(2))}}), ""},
        {"a company without its date", zipArchive({{"CORPCODE.xml", withoutDate}}), "list[1].modify_date"},
        {"broken XML inside", zipArchive({{"CORPCODE.xml", "<result><list><corp_code>1"}}), ""},
        {"an XML status without a message", "<result><status>013</status></result>", "result.message"},
        {"companies outside an archive", bareTable, ""},
        {"an archive of millions of elements", zipArchive({{"CORPCODE.xml", markupBomb}}), ""},
        {"an XML status of millions of elements", markupBomb, ""},
        {"an archive of millions of attributes", zipArchive({{"CORPCODE.xml", attributeBomb}}), ""},
        {"a name in EUC-KR", zipArchive({{"CORPCODE.xml", eucKr}}), "list[1].corp_name"},
        {"an XML status message in EUC-KR",
         "<?xml version=\"1.0\" encoding=\"EUC-KR\"?><result><status>013</status><message>\xC1\xA4</message></result>",
         "result.message"},
        {"an HTML page", "<html><body>주식회사 한글 점검 중</body></html>", ""},
        {"plain text", "주식회사 한글 00126380", ""},
        {"nothing", "", ""},
    };
    for (const auto& [name, body, failingPath] : cases) {
        SCOPED_TRACE(name);
        dart.answer(path, ScriptedAnswer{200, body, "application/octet-stream"});
        try {
            send(CorporationCodesRequest("k"));
            ADD_FAILURE() << "decoded";
        } catch (const DecodingError& error) {
            EXPECT_EQ(error.which(), DecodingError::Case::dataCorrupted) << error.text();
            EXPECT_EQ(error.path(), failingPath) << error.text();
            // The generated names contain the first text and the codes of the first ten companies
            // start with the second, so finding either shows that the message quotes the answer.
            EXPECT_EQ(error.text().find("한글"), std::string::npos) << error.text();
            EXPECT_EQ(error.text().find("1000000"), std::string::npos) << error.text();
        } catch (const Error& error) {
            ADD_FAILURE() << error.text();
        }
    }
}

} // namespace
} // namespace vexo::testing
