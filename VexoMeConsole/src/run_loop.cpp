#include <cstddef>
#include <cstdio>
#include <exception>
#include <string>

#include "console.hpp"
#include "console_output.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/output.hpp"
#include "vexome/common/text.hpp"
#include "vexome/common/utf8.hpp"

namespace vexo {

namespace {

constexpr int exitNeedLogin = 1;
constexpr int exitUnknownCommand = 2;
constexpr int exitOutputFailed = 3;

// Far above any command: a longer line is no command, and keeping it would let one line of input
// take any amount of memory.
constexpr std::size_t inputLineLimit = std::size_t{1} << 20;

// A run whose lines could not all be shown did not succeed, whatever it stored.
int exitCode(int code) { return code == 0 && standardOutputFailed() ? exitOutputFailed : code; }

std::string joined(const VexoConsole::Arguments& arguments) {
    std::string line;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        if (i > 0) line += ' ';
        line += arguments[i];
    }
    return line;
}

enum class InputLine { read, tooLong, ended };

// One line of standard input without its line end. A line longer than the limit is read to its
// end but not kept.
InputLine readLine(std::string& line) {
    line.clear();
    bool tooLong = false;
    int c = EOF;
    flockfile(stdin);
    while ((c = getc_unlocked(stdin)) != EOF && c != '\n') {
        // One byte more than the limit leaves room for the carriage return of a Windows line end.
        if (line.size() <= inputLineLimit) line.push_back(static_cast<char>(c));
        else tooLong = true;
    }
    funlockfile(stdin);
    if (c == EOF && line.empty() && !tooLong) return InputLine::ended;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return tooLong || line.size() > inputLineLimit ? InputLine::tooLong : InputLine::read;
}

} // namespace

int VexoConsole::run(const Arguments& programArguments) {
    if (!programArguments.empty()) {
        const std::string line = joined(programArguments);
        ParsedLine parsed = getCommand(line);
        if (parsed.command && needsLogin(*parsed.command) && !isLoggedIn()) {
            printLine("Need to login");
            return exitNeedLogin;
        }
        return exitCode(run(parsed.command, parsed.arguments, line) ? 0 : exitUnknownCommand);
    }

    printLine("Enter command:");
    std::string line;
    for (InputLine read = readLine(line); read != InputLine::ended; read = readLine(line)) {
        if (read == InputLine::tooLong) {
            printLine("Input line longer than " + byteSizeText(inputLineLimit) + ": ignored");
            continue;
        }
        ParsedLine parsed = getCommand(line);
        if (parsed.command && needsLogin(*parsed.command) && !isLoggedIn()) {
            printLine("Need to login");
            continue;
        }
        run(parsed.command, parsed.arguments, line);
        if (parsed.command == VexoCommand::quit) break;
    }
    // The end of the input ends the loop as "quit" does.
    return exitCode(0);
}

bool VexoConsole::run(std::optional<VexoCommand> command, const Arguments& args, const std::string& line) {
    if (!command) {
        printLine("Unknown command: " + line);
        return false;
    }
    // Text that is not UTF-8 could never be saved or shown faithfully; it is not echoed either.
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (!isValidUtf8(args[i])) {
            printLine("Invalid argument " + std::to_string(i + 1) + ": not UTF-8 text");
            return true;
        }
    }
    try {
        switch (*command) {
        case VexoCommand::quit:
        case VexoCommand::modify:
        case VexoCommand::showcase: break;
        case VexoCommand::loginMock: onLogin(true); break;
        case VexoCommand::loginReal: onLogin(false); break;
        case VexoCommand::logout: onLogout(); break;
        case VexoCommand::buy: onBuy(args); break;
        case VexoCommand::buyCheck: onBuyCheck(args); break;
        case VexoCommand::sell: onSell(args); break;
        case VexoCommand::cancel: onCancel(args); break;
        case VexoCommand::openBag: onOpenBag(); break;
        case VexoCommand::loadShop: onLoadShop(); break;
        case VexoCommand::updateShop: onUpdateShop(); break;
        case VexoCommand::look: onLook(args); break;
        case VexoCommand::loadIndex: onLoadIndex(); break;
        case VexoCommand::updateIndex: onUpdateIndex(); break;
        case VexoCommand::holiday: onHoliday(args); break;
        case VexoCommand::now: onNow(args); break;
        case VexoCommand::nowAll: onNowAll(args); break;
        case VexoCommand::investor: onInvestor(args); break;
        case VexoCommand::investorAll: onInvestorAll(args); break;
        case VexoCommand::shorts: onShorts(args); break;
        case VexoCommand::shortsAll: onShortsAll(args); break;
        case VexoCommand::top: onTop(args); break;
        case VexoCommand::topAll: onTopAll(args); break;
        case VexoCommand::index: onIndex(args); break;
        case VexoCommand::indexPortfolio: onIndexPortfolio(args); break;
        case VexoCommand::loves: onLoves(); break;
        case VexoCommand::love: onLove(args); break;
        case VexoCommand::hate: onHate(args); break;
        case VexoCommand::localizeNames: onLocalizeNames(); break;
        case VexoCommand::localizeOnOff: onLocalizeOnOff(args); break;
        case VexoCommand::candle: onCandle(args); break;
        case VexoCommand::candleAll: onCancleAll(args); break;
        case VexoCommand::candleDay: onCandleDay(args); break;
        case VexoCommand::candleWeek: onCandleWeek(args); break;
        case VexoCommand::candleValidate: onCandleValidate(args); break;
        case VexoCommand::db: onDB(args); break;
        case VexoCommand::test:
            // Only the one known test runs; anything else is silently nothing.
            if (args.size() == 1 && args.front() == "001") onTest_001();
            break;
        case VexoCommand::real: onReal(args); break;
        case VexoCommand::news: onNews(args); break;
        case VexoCommand::newsAll: onNewsAll(); break;
        }
    } catch (const std::exception& error) {
        // The one place a command's failure becomes its printed line: a handler that fails
        // stops where it is and the next command runs.
        printLine(errorText(error));
    }
    return true;
}

} // namespace vexo
