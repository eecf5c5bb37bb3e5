#include "console.hpp"

#include <exception>

#include "console_output.hpp"
#include "data_paths.hpp"
#include "vexome/broker/profile.hpp"
#include "vexome/common/files.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/context/local_context.hpp"

namespace vexo {

namespace {

constexpr std::string_view shopKeyFile = "shop-server.json";
constexpr std::string_view startingProduct = "005930";

} // namespace

VexoConsole::VexoConsole() {
    try {
        shop = std::make_unique<VexoShop>(workingFileUrl(shopKeyFile));
    } catch (const std::exception&) {
        // "update shop" says so when it is used.
    }
    createSubpath("log");
    createSubpath("data");
    // A write cut short by a kill leaves its temporary file, possibly holding the token.
    removeStaleTemporaryFilesOnce(".");
    removeStaleTemporaryFilesOnce("data");
    lastLogin();
    loadLocalName();
    // Loaded in order, before the current product is set, so that it can be named.
    onLoadShop();
    onLoadIndex();
    setCurrent(std::string(startingProduct));
}

void VexoConsole::lastLogin() {
    std::optional<bool> isMock = VexoProfile().isMock();
    if (!isMock) return;
    std::optional<Credential> stored;
    try {
        stored = VexoCredential::fromServerFile(*isMock);
    } catch (const std::exception& error) {
        printLine(errorText(error));
        return;
    }
    auto resumed = std::make_unique<VexoAccount>(*stored);
    std::optional<Date> expired = resumed->accessTokenExpiredDate();
    if (!expired || *expired <= now()) return;
    credential = std::move(stored);
    account = std::move(resumed);
    std::optional<Date> shown = account->accessTokenExpiredDate();
    // The time printed is the coming expiry, although the line says "expired at".
    printLine(std::string("resume ") + (*isMock ? "mock login" : "real login") + " expired at " +
              (shown ? yyyyMMdd_HHmmss_forTime(*shown) : std::string()));
}

void VexoConsole::loadLocalName() { LocalContext::shared().load(workingFileUrl(localizedNamesFile)); }

void VexoConsole::onLoadShop() { loadShop(workingFileUrl(shopProductsFile), true); }

void VexoConsole::onLoadIndex() { indexContext.loadIndex(indexProductsFileUrl(), true); }

} // namespace vexo
