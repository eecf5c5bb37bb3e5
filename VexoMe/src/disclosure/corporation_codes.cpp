#include "vexome/disclosure/corporation_codes.hpp"

#include <algorithm>
#include <memory>

#include <pugixml.hpp>
#include <zip.h>

#include "vexome/common/query.hpp"
#include "vexome/common/record_codec.hpp"
#include "vexome/common/utf8.hpp"

namespace vexo::DomesticDart {

namespace {

constexpr std::string_view archiveMagic = "PK\x03\x04";
constexpr std::string_view corporationFile = "CORPCODE.xml";
// The real table unpacks to some tens of megabytes; far more is no table but a bomb.
constexpr zip_uint64_t unpackedLimit = zip_uint64_t{512} << 20;
// Each markup start can become two parsed nodes of some 64 bytes each, and each '=' an attribute
// of 40: a text short in bytes but dense in markup would still take gigabytes once parsed. The
// real table holds about a dozen per company, well under a tenth of this.
constexpr std::size_t markupLimit = std::size_t{8} << 20;

std::size_t markupCount(std::string_view text) {
    const auto startsMarkup = [](char c) { return c == '<' || c == '='; };
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), startsMarkup));
}

[[noreturn]] void corrupted(std::string path, std::string detail) {
    throw DecodingError(DecodingError::Case::dataCorrupted, std::move(path), std::move(detail));
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};

[[noreturn]] void damaged() { corrupted("", "The corporation-code archive is damaged."); }

std::string unpackedCorporationFile(std::string_view body) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(body.data(), body.size(), 0, &error);
    zip_error_fini(&error);
    if (!source) damaged();
    zip_error_init(&error);
    std::unique_ptr<zip_t, ArchiveCloser> archive(zip_open_from_source(source, ZIP_RDONLY, &error));
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(source); // only an opened archive owns its source
        damaged();
    }
    const std::string name(corporationFile);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat(archive.get(), name.c_str(), 0, &stat) != 0)
        corrupted("", "The corporation-code archive holds no " + name + ".");
    if (!(stat.valid & ZIP_STAT_SIZE) || stat.size > unpackedLimit) damaged();
    std::unique_ptr<zip_file_t, EntryCloser> entry(zip_fopen(archive.get(), name.c_str(), 0));
    if (!entry) damaged();
    std::string text(static_cast<std::size_t>(stat.size), '\0');
    zip_uint64_t filled = 0;
    while (filled < stat.size) {
        const zip_int64_t read = zip_fread(entry.get(), text.data() + filled, stat.size - filled);
        if (read <= 0) damaged();
        filled += static_cast<zip_uint64_t>(read);
    }
    // The checksum is compared once the entry is read to its end.
    char beyond = 0;
    if (zip_fread(entry.get(), &beyond, 1) != 0) damaged();
    return text;
}

std::string requiredChild(const pugi::xml_node& node, const char* name, const std::string& path) {
    const pugi::xml_node child = node.child(name);
    if (!child) corrupted(path + "." + name, "A required element is missing.");
    // The parser passes bytes of encodings it does not know (EUC-KR) through unchanged.
    std::string text = child.text().get();
    if (!isValidUtf8(text)) corrupted(path + "." + name, "An element is not UTF-8 text.");
    return text;
}

// The root `result` of an XML answer, parsed in `document` (in place: a second copy of a table of
// hundreds of megabytes is not needed).
pugi::xml_node xmlResult(pugi::xml_document& document, std::string& text) {
    if (markupCount(text) > markupLimit)
        corrupted("", "The XML answer holds more markup than any table.");
    if (!document.load_buffer_inplace(text.data(), text.size())) corrupted("", "The answer is not valid XML.");
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "result") corrupted("", "The XML answer has no result element.");
    return root;
}

// The table unpacked from the archive: its companies as `list` elements.
CorporationCodesResult tableFromXml(std::string text) {
    pugi::xml_document document;
    const pugi::xml_node root = xmlResult(document, text);
    CorporationCodesResult result;
    result.status = "000";
    result.message = "정상";
    std::vector<CorporationCodesResult::Item> items;
    for (const pugi::xml_node& company : root.children("list")) {
        const std::string path = "list[" + std::to_string(items.size()) + "]";
        CorporationCodesResult::Item& item = items.emplace_back();
        item.corporationCode = requiredChild(company, "corp_code", path);
        item.corporationName = requiredChild(company, "corp_name", path);
        item.productNo = requiredChild(company, "stock_code", path);
        item.modifyDate = requiredChild(company, "modify_date", path);
    }
    result.list = std::move(items);
    return result;
}

// A bare XML answer: a status only. Only the archive carries the table; companies here are no
// answer of the service.
CorporationCodesResult statusFromXml(std::string text) {
    pugi::xml_document document;
    const pugi::xml_node root = xmlResult(document, text);
    if (root.child("list")) corrupted("", "An XML status answer holds companies.");
    CorporationCodesResult result;
    result.status = requiredChild(root, "status", "result");
    result.message = requiredChild(root, "message", "result");
    return result;
}

std::string_view withoutLeadingBlanks(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const auto first = text.find_first_not_of(" \t\r\n");
    return first == std::string_view::npos ? std::string_view() : text.substr(first);
}

} // namespace

CorporationCodesResult CorporationCodesResult::fromAnswer(std::string_view body) {
    if (body.starts_with(archiveMagic)) return tableFromXml(unpackedCorporationFile(body));
    const std::string_view start = withoutLeadingBlanks(body);
    if (start.starts_with("{")) {
        frame::checkJsonValueCount(body);
        return RecordCodec<CorporationCodesResult>::decode(body);
    }
    if (start.starts_with("<")) return statusFromXml(std::string(body));
    corrupted("", "The answer is neither a corporation-code archive, XML nor JSON.");
}

} // namespace vexo::DomesticDart

VEXO_DART_CODECS(CorporationCodesResult);
