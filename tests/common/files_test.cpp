/*
 * Checks the file helpers against real files: reading whole files, first lines and CSV headers,
 * appending, atomic replacement, folder walks and the removal of leftover temporary files.
 * FilesTest gives each test its own folder, where files are planted with plain streams and results
 * are mostly judged by reading content, modes and names back directly. Failures come in two forms
 * that the tests keep apart: GeneralError, compared by its case, and FileError, compared by parts
 * of its text. FilesWalk also changes the working directory of the whole process, so its set-up
 * and tear-down have to stay paired.
 */
#include "vexome/common/files.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <functional>
#include <ios>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "support/ended_process.hpp"
#include "support/file_mode.hpp"
#include "support/unprivileged.hpp"
#include "support/working_directory.hpp"
#include "vexome/common/errors.hpp"

namespace {

namespace fs = std::filesystem;
using Case = vexo::GeneralError::Case;

// A fresh folder per test, removed afterwards.
class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id separates test programs running side by side; the counter separates
        // repeated runs of one test inside the same process.
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() /
                ("vexo-files-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + info->name());
        fs::create_directories(root_);
    }
    void TearDown() override {
        // Clean-up is best effort: the overloads taking an error code do not throw, and an
        // iterator that meets an error becomes the end iterator, which stops the loop. An entry
        // gets its permissions before the iterator advances, so a locked folder is opened up
        // before it is entered.
        std::error_code ignored;
        // Restore access first so that folders made read-only in a test can be removed.
        for (auto it = fs::recursive_directory_iterator(root_, ignored); it != fs::recursive_directory_iterator();
             it.increment(ignored))
            fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
        fs::remove_all(root_, ignored);
    }

    // Creates missing parent folders and replaces earlier content. The unnamed stream is closed at
    // the end of its statement, so the content is complete before the path is returned.
    fs::path file(const std::string& name, const std::string& content) const {
        const fs::path path = root_ / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    static std::string contentOf(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> namesInRoot() const {
        std::vector<std::string> names;
        // Hidden names are included, so a temporary file left behind shows up in the comparison.
        // Sorting is needed because the order of a directory listing is unspecified.
        for (const auto& entry : fs::directory_iterator(root_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
};

// Passes only if the call throws a GeneralError of the expected case. Another exception type is
// not caught here and fails the test in the framework.
template <class F>
void expectGeneralError(F&& call, Case expected) {
    try {
        call();
        ADD_FAILURE() << "no error, expected " << vexo::GeneralError::caseName(expected);
    } catch (const vexo::GeneralError& error) {
        EXPECT_EQ(error.which(), expected) << error.text();
    }
}

TEST_F(FilesTest, ExistenceChecks) {
    const fs::path plain = file("plain.txt", "x");
    EXPECT_TRUE(vexo::isFileExists(plain));
    EXPECT_FALSE(vexo::isDirectoryExists(plain));
    EXPECT_TRUE(vexo::isDirectoryExists(root_));
    // Each check asks for the kind as well as the presence: a folder is not a file, and a missing
    // path gives false instead of an error.
    EXPECT_FALSE(vexo::isFileExists(root_));
    EXPECT_FALSE(vexo::isFileExists(root_ / "missing"));
    EXPECT_FALSE(vexo::isDirectoryExists(root_ / "missing"));
}

TEST_F(FilesTest, LinesAsAsked) {
    // The newline belongs to the returned line. Counts of zero or less give an empty string, while
    // asking for three lines out of two is an error and not a short result: the final newline does
    // not begin a third, empty line.
    const fs::path two = file("two.txt", "one\ntwo\n");
    EXPECT_EQ(vexo::firstLineOfFile(two), "one\n");
    EXPECT_EQ(vexo::linesOfFile(1, two), "one\n");
    EXPECT_EQ(vexo::linesOfFile(2, two), "one\ntwo\n");
    EXPECT_EQ(vexo::linesOfFile(0, two), "");
    EXPECT_EQ(vexo::linesOfFile(-3, two), "");
    expectGeneralError([&] { vexo::linesOfFile(3, two); }, Case::cannotReadFileLine);

    // A last line without a newline still counts as a line, and none is added to it.
    const fs::path unterminated = file("unterminated.txt", "one\ntwo");
    EXPECT_EQ(vexo::linesOfFile(2, unterminated), "one\ntwo");
    EXPECT_EQ(vexo::firstLineOfFile(file("crlf.csv", "a,b\r\nc\r\n")), "a,b\r\n");
}

TEST_F(FilesTest, EmptyFileHasNoLine) {
    const fs::path empty = file("empty.txt", "");
    // An empty file has zero lines, so asking for one fails while asking for zero succeeds.
    expectGeneralError([&] { vexo::firstLineOfFile(empty); }, Case::cannotReadFileLine);
    EXPECT_EQ(vexo::linesOfFile(0, empty), "");
}

TEST_F(FilesTest, MissingFileCannotBeReadWhateverTheCount) {
    // The counts -1 and 0 would return an empty string for a file that exists, so the file has to
    // be opened before the count can cut the work short.
    for (int count : {-1, 0, 1, 5}) {
        SCOPED_TRACE(count);
        expectGeneralError([&] { vexo::linesOfFile(count, root_ / "missing.txt"); }, Case::cannotReadFile);
    }
}

TEST_F(FilesTest, LinesMustBeUtf8) {
    // The bytes 0xff and 0xfe cannot occur in valid UTF-8.
    const fs::path bad = file("bad.txt", "ok 한글\n\xff\xfe\n");
    EXPECT_EQ(vexo::firstLineOfFile(bad), "ok 한글\n"); // the bad line is never read
    expectGeneralError([&] { vexo::linesOfFile(2, bad); }, Case::cannotReadFileToConvertString);
}

// The first lines of a table must read as the whole table does, where a zero byte is a byte.
TEST_F(FilesTest, ZeroByteIsKeptInItsLine) {
    // The length has to be given, since a string built from the bare literal would stop at the
    // zero byte. The first line takes 6 bytes and the second 5, which makes 11.
    const fs::path zero = file("zero.txt", std::string("ab\0cd\nnext\n", 11));
    EXPECT_EQ(vexo::firstLineOfFile(zero), std::string("ab\0cd\n", 6));
    EXPECT_EQ(vexo::linesOfFile(2, zero), std::string("ab\0cd\nnext\n", 11));
}

TEST_F(FilesTest, CsvHeaderCells) {
    using Cells = std::vector<std::string>;
    // White space is trimmed at the two ends of the line, not around each cell: " a , b" gives "a
    // " and " b". Empty cells are kept, so a blank line is one empty cell and ",a," is three
    // cells.
    EXPECT_EQ(vexo::readCsvHeader(file("gap.csv", "a,,b\n1,2,3\n")), (Cells{"a", "", "b"}));
    EXPECT_EQ(vexo::readCsvHeader(file("blank.csv", "\nrow\n")), (Cells{""}));
    EXPECT_EQ(vexo::readCsvHeader(file("crlf.csv", "  date,price \r\n")), (Cells{"date", "price"}));
    EXPECT_EQ(vexo::readCsvHeader(file("inner.csv", " a , b\n")), (Cells{"a ", " b"}));
    EXPECT_EQ(vexo::readCsvHeader(file("edges.csv", ",a,\n")), (Cells{"", "a", ""}));
    // Trimming covers spaces outside ASCII too, here the no-break space and the ideographic space.
    EXPECT_EQ(vexo::readCsvHeader(file("nbsp.csv", "\u00A0a,b\u3000\n")), (Cells{"a", "b"}));
    expectGeneralError([&] { vexo::readCsvHeader(file("empty.csv", "")); }, Case::cannotReadFileLine);
    expectGeneralError([&] { vexo::readCsvHeader(root_ / "none.csv"); }, Case::cannotReadFile);
}

TEST_F(FilesTest, AppendingNeedsAnExistingFile) {
    const fs::path log = file("log.txt", "first\n");
    vexo::writeAppending("second\n", log);
    vexo::writeAppending("셋째\n", log);
    EXPECT_EQ(contentOf(log), "first\nsecond\n셋째\n");

    // Appending never creates the file, which the next check confirms. A folder is refused with
    // the same case as a missing file.
    expectGeneralError([&] { vexo::writeAppending("x", root_ / "missing.txt"); }, Case::cannotReadFile);
    EXPECT_FALSE(fs::exists(root_ / "missing.txt"));
    expectGeneralError([&] { vexo::writeAppending("x", root_); }, Case::cannotReadFile);
}

TEST_F(FilesTest, WholeFileRead) {
    // Five bytes with a zero and an invalid UTF-8 byte: a whole read returns them as they are,
    // unlike linesOfFile, which insists on UTF-8.
    const std::string binary("a\0b\xff\n", 5);
    EXPECT_EQ(vexo::readWholeFile(file("binary", binary)), binary);
    EXPECT_EQ(vexo::readWholeFile(file("empty", "")), "");
    EXPECT_THROW(vexo::readWholeFile(root_ / "missing"), vexo::FileError);
    EXPECT_THROW(vexo::readWholeFile(root_), vexo::FileError);
    // The text has to name both the operation and the file. If nothing were thrown this block
    // would pass, but the EXPECT_THROW above already rules that out.
    try {
        vexo::readWholeFile(root_ / "missing");
    } catch (const vexo::FileError& error) {
        EXPECT_NE(error.text().find("read"), std::string::npos) << error.text();
        EXPECT_NE(error.text().find("missing"), std::string::npos) << error.text();
    }
}

// Follows links. The mask is 07777, so the set-id and sticky bits are compared as well as the nine
// access bits.
fs::perms permissionsOf(const fs::path& path) { return fs::status(path).permissions() & fs::perms::mask; }

TEST_F(FilesTest, AtomicWriteCreatesAndReplaces) {
    const fs::path target = root_ / "profile.json";
    vexo::writeFileAtomically(target, "{}", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(contentOf(target), "{}");
    EXPECT_EQ(permissionsOf(target), fs::perms::owner_read | fs::perms::owner_write);

    // The mode applies also to a file that already existed with a wider one.
    fs::permissions(target, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read);
    // The file is at 0744 here, so the narrower mode asked for has to win over what was there.
    vexo::writeFileAtomically(target, "{\"a\":1}", fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(contentOf(target), "{\"a\":1}");
    EXPECT_EQ(permissionsOf(target), fs::perms::owner_read | fs::perms::owner_write);

    // A wider mode asked for is not given over a narrower file.
    vexo::writeFileAtomically(target, "");
    EXPECT_EQ(contentOf(target), "");
    EXPECT_EQ(permissionsOf(target), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(namesInRoot(), std::vector<std::string>{"profile.json"}); // no temporary left behind
}

// The mode a file asked for with `mode` gets when newly created by this process.
std::optional<unsigned> lessUmask(unsigned mode) {
    const std::optional<mode_t> mask = vexo::testing::reportedUmask();
    if (!mask) return std::nullopt;
    // With a umask of 0022, for example, 0666 becomes 0644 and 0600 stays 0600.
    return mode & ~*mask;
}

TEST_F(FilesTest, TheCreationMaskIsTheKernelsAndStaysInPlace) {
    const std::optional<mode_t> before = vexo::testing::reportedUmask();
    if (!before) GTEST_SKIP() << "the kernel does not report the umask";
    EXPECT_EQ(static_cast<unsigned>(vexo::fileCreationMask()), *before);
    // POSIX umask() can only be read by setting a new value. A mask left changed would show here,
    // and would alter the modes of files created by later tests.
    EXPECT_EQ(vexo::testing::reportedUmask(), before);
}

TEST_F(FilesTest, AtomicWriteOfANewFileGetsTheModeLessTheUmask) {
    using vexo::testing::permissionBits;
    // Zero less any mask is zero; the call only asks whether the umask can be known, because the
    // expected modes below depend on it.
    if (!lessUmask(0)) GTEST_SKIP() << "the kernel does not report the umask";
    for (unsigned mode : {0666u, 0644u, 0600u, 0777u}) {
        // The name holds the mode in decimal, so 0666 gives new-438. It only has to differ from
        // round to round, since an existing file would limit the mode.
        const fs::path target = root_ / ("new-" + std::to_string(mode));
        vexo::writeFileAtomically(target, "x", fs::perms(mode), vexo::FileSync::none);
        EXPECT_EQ(permissionBits(target), *lessUmask(mode)) << std::oct << mode;
    }
    const fs::path table = root_ / "table.csv";
    vexo::writeFileAtomically(table, "a\n");
    EXPECT_EQ(permissionBits(table), *lessUmask(0644)) << "the default mode";
}

TEST_F(FilesTest, AtomicRewriteKeepsEveryBitTheOldFileLacks) {
    using vexo::testing::permissionBits;
    if (!lessUmask(0)) GTEST_SKIP() << "the kernel does not report the umask";
    const fs::path target = root_ / "table.csv";
    for (unsigned existing : {0600u, 0640u, 0604u, 0400u, 0755u}) {
        file("table.csv", "old");
        fs::permissions(target, fs::perms(existing));
        vexo::writeFileAtomically(target, "new");
        EXPECT_EQ(contentOf(target), "new");
        // The result is what the default 0644 and the old mode have in common, less the umask.
        // With a umask of 0022, 0604 stays 0604, while 0755 becomes 0644 because the default has
        // no execute bits to give.
        EXPECT_EQ(permissionBits(target), *lessUmask(0644 & existing)) << std::oct << existing;
    }
}

TEST_F(FilesTest, AtomicFileMeasuresTheOldFileAtTheCommit) {
    using vexo::testing::permissionBits;
    if (!lessUmask(0)) GTEST_SKIP() << "the kernel does not report the umask";
    const fs::path target = file("table.csv", "old");
    fs::permissions(target, fs::perms(0644));
    vexo::AtomicFile narrowed(target);
    narrowed.write("new");
    // The mode changes between opening and commit. Had it been measured at opening, the result
    // would be 0644 and a file narrowed during a long write would be widened again.
    fs::permissions(target, fs::perms(0600));
    narrowed.commit(vexo::FileSync::none);
    EXPECT_EQ(permissionBits(target), 0600u & *lessUmask(0644));

    // A file removed meanwhile is a new file.
    vexo::AtomicFile recreated(target);
    recreated.write("again");
    fs::remove(target);
    recreated.commit(vexo::FileSync::none);
    EXPECT_EQ(contentOf(target), "again");
    // The file had been 0600 until it was removed; with no old file left to limit it, the full
    // default applies.
    EXPECT_EQ(permissionBits(target), *lessUmask(0644));
}

// The link is replaced, as it always was; the file it points at neither changes nor lends its mode.
TEST_F(FilesTest, AtomicWriteOverALinkNeitherFollowsNorConsultsIt) {
    using vexo::testing::permissionBits;
    if (!lessUmask(0)) GTEST_SKIP() << "the kernel does not report the umask";
    const fs::path elsewhere = file("elsewhere.csv", "kept");
    fs::permissions(elsewhere, fs::perms(0600));
    const fs::path target = root_ / "table.csv";
    fs::create_symlink(elsewhere, target);
    vexo::writeFileAtomically(target, "new");
    // symlink_status looks at the entry itself. A plain check would follow a surviving link and
    // pass as well.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
    EXPECT_EQ(contentOf(target), "new");
    // The file behind the link is 0600, so the wider mode shows that it was not consulted.
    EXPECT_EQ(permissionBits(target), *lessUmask(0644));
    EXPECT_EQ(contentOf(elsewhere), "kept");
    EXPECT_EQ(permissionBits(elsewhere), 0600u);
}

TEST_F(FilesTest, AtomicFileReplacesTheOldOneOnlyOnCommit) {
    const fs::path target = root_ / "table.csv";
    std::ofstream(target) << "old";
    {
        // This object goes out of scope without a commit, so its destructor has to drop the
        // written data and the temporary file.
        vexo::AtomicFile file(target);
        file.write("new ");
        file.write("content");
        EXPECT_EQ(contentOf(target), "old");
    }
    EXPECT_EQ(contentOf(target), "old");
    EXPECT_EQ(namesInRoot(), std::vector<std::string>{"table.csv"}); // the abandoned one is gone

    vexo::AtomicFile file(target);
    file.write("new ");
    file.write("content");
    file.commit(vexo::FileSync::none);
    EXPECT_EQ(contentOf(target), "new content");
    EXPECT_EQ(namesInRoot(), std::vector<std::string>{"table.csv"});
    // A commit ends the object's use: a later write is an error and not the start of another
    // version.
    EXPECT_THROW(file.write("more"), vexo::FileError);
}

TEST_F(FilesTest, AtomicWriteOverAFolderFailsCleanly) {
    const fs::path folder = root_ / "target";
    fs::create_directories(folder / "inside");
    // The system refuses to rename a file onto a folder, so this can fail as late as the final
    // step. The listing below shows that the temporary file is removed even then.
    EXPECT_THROW(vexo::writeFileAtomically(folder, "data"), vexo::FileError);
    EXPECT_TRUE(fs::is_directory(folder / "inside"));
    EXPECT_EQ(namesInRoot(), std::vector<std::string>{"target"});
}

TEST_F(FilesTest, AtomicWriteIntoAMissingFolderFails) {
    EXPECT_THROW(vexo::writeFileAtomically(root_ / "no" / "file.json", "data"), vexo::FileError);
    // A missing parent folder is an error and is not created on the way.
    EXPECT_FALSE(fs::exists(root_ / "no"));
}

TEST_F(FilesTest, AtomicWriteKeepsTheOldFileInAReadOnlyFolder) {
    // Root is not bound by permission bits, so the failure can only be provoked as an ordinary
    // user.
    vexo::testing::asUnprivilegedUser(root_, [&] {
        const fs::path folder = root_ / "locked";
        fs::create_directories(folder);
        const fs::path target = folder / "state.json";
        std::ofstream(target) << "old";
        // Without write permission the folder takes no new entries and no renames, yet the file in
        // it could still be opened for writing. A helper that fell back to writing in place would
        // therefore change the content checked below.
        fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_THROW(vexo::writeFileAtomically(target, "new"), vexo::FileError);
        fs::permissions(folder, fs::perms::owner_all);
        EXPECT_EQ(contentOf(target), "old");
        // The one entry is state.json itself, so no temporary file is left next to it.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
    });
}

TEST_F(FilesTest, PlainWholeWrite) {
    // The old content is longer than the new one, so a write that did not truncate would leave a
    // visible tail.
    const fs::path target = file("plain.txt", "a much longer old content");
    EXPECT_TRUE(vexo::writeWholeFile(target, "short"));
    EXPECT_EQ(contentOf(target), "short");
    EXPECT_TRUE(vexo::writeWholeFile(root_ / "new.txt", ""));
    EXPECT_TRUE(fs::exists(root_ / "new.txt"));
    // This helper reports failure by returning false, where the atomic one throws.
    EXPECT_FALSE(vexo::writeWholeFile(root_ / "no" / "such.txt", "x"));
    EXPECT_FALSE(vexo::writeWholeFile(root_, "x"));
}

// The walker takes paths relative to the working directory, so these tests work inside root_.
class FilesWalk : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        // The base set-up has to run first, because it creates the folder entered here.
        saved_ = fs::current_path();
        fs::current_path(root_);
    }
    void TearDown() override {
        // Leave the folder before the base class deletes it; otherwise the process would be left
        // in a directory that no longer exists, and later relative paths would fail.
        fs::current_path(saved_);
        FilesTest::TearDown();
    }

    struct Walk {
        std::vector<std::string> visited;
        std::string output;
    };
    // Keeps the paths in the order of the visits. Standard output is captured because the walker
    // prints its errors there and does not throw them.
    static Walk walk(const fs::path& relative) {
        Walk result;
        testing::internal::CaptureStdout();
        vexo::subPathFiles(relative, [&](const fs::path& path) { result.visited.push_back(path.string()); });
        result.output = testing::internal::GetCapturedStdout();
        return result;
    }

private:
    fs::path saved_;
};

TEST_F(FilesWalk, EveryDepthWithoutHiddenEntries) {
    file("data/a.csv", "1");
    file("data/sub/b.csv", "2");
    file("data/sub/deeper/c.csv", "3");
    // This file's own name is not hidden, but its folder's is, so the whole branch has to be
    // skipped.
    file("data/.hidden/d.csv", "4");
    file("data/.e.csv", "5");
    file("data/sub/.f", "6");

    const Walk result = walk("data");
    EXPECT_EQ(result.output, "");
    // The order of siblings is unspecified, so a sorted copy is compared as a whole, while the
    // original order is kept for the parent-before-child checks. The starting folder itself is not
    // among the visited paths.
    std::vector<std::string> sorted = result.visited;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<std::string>{"data/a.csv", "data/sub", "data/sub/b.csv", "data/sub/deeper",
                                                "data/sub/deeper/c.csv"}));
    // A folder comes before what it holds.
    const auto at = [&](const std::string& name) {
        return std::find(result.visited.begin(), result.visited.end(), name) - result.visited.begin();
    };
    EXPECT_LT(at("data/sub"), at("data/sub/b.csv"));
    EXPECT_LT(at("data/sub/deeper"), at("data/sub/deeper/c.csv"));
}

TEST_F(FilesWalk, LinksAreListedNotFollowed) {
    file("data/real/x.csv", "1");
    // The relative target is resolved from the link's own folder, data, and so reaches data/real.
    // A walker that followed the link would also report data/link/x.csv.
    fs::create_directory_symlink("real", root_ / "data" / "link");
    std::vector<std::string> visited = walk("data").visited;
    std::sort(visited.begin(), visited.end());
    EXPECT_EQ(visited, (std::vector<std::string>{"data/link", "data/real", "data/real/x.csv"}));
}

TEST_F(FilesWalk, MissingFolderIsReportedOnStandardOutput) {
    const Walk result = walk("missing");
    EXPECT_TRUE(result.visited.empty());
    // The path is printed as it was passed in, and two spaces follow the colon. The comparison is
    // exact, so rewording the message fails here.
    EXPECT_EQ(result.output, "directoryEnumerator error at missing:  No such file or directory\n");
}

TEST_F(FilesWalk, UnreadableFolderIsReportedAndTheWalkGoesOn) {
    vexo::testing::asUnprivilegedUser(root_, [&] {
        file("data/closed/secret.csv", "1");
        file("data/open/a.csv", "2");
        // With no permission bits the folder cannot be listed, although its parent can still name
        // it.
        fs::permissions(root_ / "data" / "closed", fs::perms::none);
        const Walk result = walk("data");
        fs::permissions(root_ / "data" / "closed", fs::perms::owner_all);
        // Whether closed or open comes first is not fixed, so only the presence of the readable
        // file is checked, not its place.
        EXPECT_NE(std::find(result.visited.begin(), result.visited.end(), "data/open/a.csv"), result.visited.end());
        EXPECT_EQ(std::find(result.visited.begin(), result.visited.end(), "data/closed/secret.csv"),
                  result.visited.end());
        EXPECT_EQ(result.output, "directoryEnumerator error at data/closed:  Permission denied\n");
    });
}

} // namespace

namespace {

// What a whole-file read refuses, with a clear error instead of growing without end or hanging.
struct RefusedRead {
    const char* name;
    std::function<fs::path(const fs::path& root)> make;
    std::size_t limit;
    const char* reason;
};

class FilesRefusedRead : public ::testing::TestWithParam<RefusedRead> {
protected:
    vexo::testing::TemporaryWorkingDirectory directory;
};

fs::path writtenFile(const fs::path& path, std::size_t size) {
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
    return path;
}

TEST_P(FilesRefusedRead, WithAClearError) {
    const RefusedRead& c = GetParam();
    const fs::path path = c.make(directory.path());
    try {
        vexo::readWholeFile(path, c.limit);
        ADD_FAILURE() << "read " << path;
    } catch (const vexo::FileError& error) {
        EXPECT_NE(error.text().find(c.reason), std::string::npos) << error.text();
    }
    // linesOfFile takes no limit argument, so it is tried only with the rows that use the table
    // limit. Even a request for one line has to be refused for these paths.
    if (c.limit == vexo::tableFileLimit) {
        EXPECT_THROW(vexo::linesOfFile(1, path), vexo::FileError);
    }
}

// The sizes 17 against 16 and settingsFileLimit + 1 are the smallest that must be refused; a file
// exactly at its limit is read in the next test. The last function turns each row's name into a
// test name, so names must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, FilesRefusedRead,
    ::testing::Values(
        RefusedRead{"linkToDevZero",
                    [](const fs::path& root) {
                        // Reading this device never reaches an end. What the link leads to is the
                        // reason for the refusal, not the link, since a link to a regular file is
                        // accepted.
                        fs::create_symlink("/dev/zero", root / "mock-server.json");
                        return root / "mock-server.json";
                    },
                    vexo::settingsFileLimit, "not a regular file"},
        RefusedRead{"linkToUrandom",
                    [](const fs::path& root) {
                        fs::create_symlink("/dev/urandom", root / "shop-products.csv");
                        return root / "shop-products.csv";
                    },
                    vexo::tableFileLimit, "not a regular file"},
        RefusedRead{"pipeWithoutWriter",
                    [](const fs::path& root) {
                        ::mkfifo((root / "fifo").c_str(), 0600);
                        // An ordinary open of a pipe for reading blocks until a writer appears.
                        // None ever does here, so a reader that opened it that way would hang the
                        // test.
                        return root / "fifo";
                    },
                    vexo::tableFileLimit, "not a regular file"},
        RefusedRead{"folder", [](const fs::path& root) { return root; }, vexo::tableFileLimit, "not a regular file"},
        RefusedRead{"oneByteOverTheLimit",
                    [](const fs::path& root) { return writtenFile(root / "big.json", 17); }, 16,
                    "larger than 16 bytes"},
        RefusedRead{"overOneMebibyte",
                    [](const fs::path& root) { return writtenFile(root / "big.json", vexo::settingsFileLimit + 1); },
                    vexo::settingsFileLimit, "larger than 1 MiB"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace

TEST_F(FilesTest, FileAtTheLimitIsRead) {
    // The limit is inclusive: 16 bytes pass with a limit of 16.
    EXPECT_EQ(vexo::readWholeFile(file("sixteen", std::string(16, 'x')), 16), std::string(16, 'x'));
    const fs::path target = file("target.json", "{}");
    fs::create_symlink(target, root_ / "link.json");
    EXPECT_EQ(vexo::readWholeFile(root_ / "link.json", 16), "{}") << "a link to a regular file is read";
}

TEST_F(FilesTest, AppendingNeverFollowsALink) {
    const fs::path elsewhere = file("elsewhere.txt", "kept\n");
    fs::create_symlink(elsewhere, root_ / "table.csv");
    try {
        // Reading accepts a link to a regular file, but appending refuses one, and with a
        // FileError instead of the GeneralError used for a missing file.
        vexo::writeAppending("row\n", root_ / "table.csv");
        ADD_FAILURE() << "appended through a link";
    } catch (const vexo::FileError& error) {
        EXPECT_NE(error.text().find("symbolic link"), std::string::npos) << error.text();
    }
    EXPECT_EQ(contentOf(elsewhere), "kept\n");
}

TEST_F(FilesTest, StaleTemporaryFilesOfEndedProcessesAreRemoved) {
    vexo::writeFileAtomically(root_ / "made.json", "{}"); // this process has now made a temporary file
    const std::string ended = std::to_string(vexo::testing::endedProcessId());
    const std::string self = std::to_string(::getpid());
    // A name qualifies when it is a dot, a file name, ".tmp-", a process id, a dash and a number,
    // with nothing after it and no leading zeros. The rows set to false each break one part of
    // that form or belong to a process that may still be writing.
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {".profile.json.tmp-" + ended + "-0", true},
        {".shop-products.csv.tmp-" + ended + "-17", true},
        {".profile.json.tmp-" + self + "-99999999999", true}, // a number this process never reached
        {".profile.json.tmp-" + self + "-0", false},          // may be a write of this process in progress
        {".profile.json.tmp-1-0", false},                     // its process still runs
        {"profile.json.tmp-" + ended + "-0", false},          // not a name of ours
        {".profile.json.tmp-" + ended, false},
        {".profile.json.tmp-" + ended + "-x", false},
        {".profile.json.tmp-0" + ended + "-0", false}, // AtomicFile writes no leading zero
        {".profile.json.tmp-" + ended + "-00", false},
        {".profile.json.tmp-" + ended + "-0.bak", false},
        {".tmp-" + ended + "-0", false},
        {".profile.json", false},
    };
    for (const auto& c : cases) file(c.name, "FAKE-TOKEN-55aa");
    // The folder and the link have names of the right form, but only regular files may be removed.
    fs::create_directory(root_ / (".folder.tmp-" + ended + "-0"));
    fs::create_symlink(root_ / "made.json", root_ / (".link.tmp-" + ended + "-0"));

    // Three is the number of rows marked as removed, so counting the folder or the link would fail
    // here as well.
    EXPECT_EQ(vexo::removeStaleTemporaryFiles(root_), 3u);
    for (const auto& c : cases) EXPECT_EQ(fs::exists(root_ / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::exists(root_ / (".folder.tmp-" + ended + "-0")));
    EXPECT_TRUE(fs::is_symlink(root_ / (".link.tmp-" + ended + "-0")));
    // A folder that does not exist counts as nothing to remove and is no error.
    EXPECT_EQ(vexo::removeStaleTemporaryFiles(root_ / "missing"), 0u);
}

// A write into a folder first removes what killed runs left there, so that nested folders are
// covered without a walk at start; a folder is listed once a run, not before every write.
TEST_F(FilesTest, AWriteRemovesTheStaleTemporaryFilesOfItsFolderOnce) {
    const std::string ended = std::to_string(vexo::testing::endedProcessId());
    const std::string running = std::to_string(::getppid());
    const auto atomically = [](const fs::path& path) { vexo::writeFileAtomically(path, "{}"); };
    // The rows cover the atomic write, the append and the plain whole write, since each of them
    // has to trigger the clean-up. Every row uses a folder of its own, because a folder already
    // listed in this run would not be cleaned again.
    const struct {
        const char* name;
        fs::path folder;
        std::string target;
        std::function<void(const fs::path&)> write;
    } cases[] = {
        {"a nested data folder", "data/005930/min", "candle-20261224.csv", atomically},
        {"a news folder", "data-news/20230801", "list.json", atomically},
        {"a table appended to", "data/005930/price", "prices-20261201.csv",
         [](const fs::path& path) { vexo::writeAppending("row\n", path); }},
        {"a log written in place", "log", "20261224_103000_0000_quote.json",
         [](const fs::path& path) { EXPECT_TRUE(vexo::writeWholeFile(path, "{}")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = root_ / c.folder;
        const std::string temporary = "." + c.target + ".tmp-";
        const std::pair<std::string, bool> planted[] = {
            {temporary + ended + "-0", true},
            {"." + c.target + "x.tmp-" + ended + "-3", true}, // of another file in the folder
            {temporary + running + "-0", false},              // its process still runs
            {c.target + ".tmp-" + ended + "-0", false},       // not the exact form
            {temporary + "0" + ended + "-0", false},
            {temporary + ended + "-0~", false},
        };
        // These have to be in place before the first write, which is the one that lists the
        // folder. The helper also creates the nested folders.
        for (const auto& [name, removed] : planted) file((c.folder / name).string(), "FAKE-TOKEN-55aa");
        // The target must exist beforehand, because writeAppending refuses a missing file.
        file((c.folder / c.target).string(), "old\n");

        c.write(folder / c.target);
        for (const auto& [name, removed] : planted) EXPECT_EQ(fs::exists(folder / name), !removed) << name;

        // Left after the folder was listed, it stays until the next run.
        const std::string later = temporary + ended + "-1";
        file((c.folder / later).string(), "");
        c.write(folder / c.target);
        // This name has the same form as the first planted one, which was removed, so its survival
        // shows that the second write did not list the folder again.
        EXPECT_TRUE(fs::exists(folder / later));
    }
}
