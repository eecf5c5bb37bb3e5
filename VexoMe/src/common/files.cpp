#include "vexome/common/files.hpp"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_set>
#include <utility>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "vexome/common/decimal.hpp"
#include "vexome/common/errors.hpp"
#include "vexome/common/output.hpp"
#include "vexome/common/text.hpp"
#include "vexome/common/utf8.hpp"

namespace vexo {

namespace fs = std::filesystem;

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using CFile = std::unique_ptr<std::FILE, FileCloser>;

// The buffer that getline grows; freed however the reading ends.
struct LineBuffer {
    char* data = nullptr;
    std::size_t capacity = 0;
    LineBuffer() = default;
    LineBuffer(const LineBuffer&) = delete;
    LineBuffer& operator=(const LineBuffer&) = delete;
    ~LineBuffer() { std::free(data); }
};

// A POSIX descriptor closed on scope exit unless released by an explicit close().
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release() { return std::exchange(fd_, -1); }
    // The close result matters where a delayed write error can surface there.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view content) {
    while (!content.empty()) {
        const ssize_t written = ::write(fd, content.data(), content.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        content.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

std::string reason(int error) { return std::strerror(error); }

// Unicode white space beyond ASCII, as UTF-8 bytes.
constexpr std::string_view unicodeSpaces[] = {
    "\u0085", "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004", "\u2005", "\u2006",
    "\u2007", "\u2008", "\u2009", "\u200A", "\u2028", "\u2029", "\u202F", "\u205F", "\u3000",
};

std::size_t leadingSpace(std::string_view text) {
    if (text.empty()) return 0;
    if (isAsciiSpace(text.front())) return 1;
    for (std::string_view space : unicodeSpaces)
        if (text.starts_with(space)) return space.size();
    return 0;
}

std::size_t trailingSpace(std::string_view text) {
    if (text.empty()) return 0;
    if (isAsciiSpace(text.back())) return 1;
    for (std::string_view space : unicodeSpaces)
        if (text.ends_with(space)) return space.size();
    return 0;
}

std::string_view trimmed(std::string_view text) {
    while (std::size_t n = leadingSpace(text)) text.remove_prefix(n);
    while (std::size_t n = trailingSpace(text)) text.remove_suffix(n);
    return text;
}

std::atomic<unsigned long> temporaryCounter{0};

fs::path folderOf(const fs::path& path) { return path.has_parent_path() ? path.parent_path() : fs::path("."); }

} // namespace

bool isDirectoryExists(const fs::path& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

bool isFileExists(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return fs::exists(status) && !fs::is_directory(status);
}

namespace {

[[noreturn]] void throwTooLarge(const fs::path& path, std::size_t maxBytes) {
    throw FileError("read", path.string(), "The file is larger than " + byteSizeText(maxBytes) + ".");
}

// Opens a file for reading only when it is a regular file of at most `maxBytes`; -1 with errno
// set when it cannot be opened at all. A pipe is opened without waiting for a writer, so that
// it can be refused rather than hang the program.
int openRegularFile(const fs::path& path, std::size_t maxBytes) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!file.valid()) return -1;
    struct stat info {};
    if (::fstat(file.get(), &info) != 0) throw FileError("read", path.string(), reason(errno));
    if (!S_ISREG(info.st_mode)) throw FileError("read", path.string(), "The file is not a regular file.");
    if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) throwTooLarge(path, maxBytes);
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags >= 0) ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
    return file.release();
}

} // namespace

std::string linesOfFile(int count, const fs::path& path) {
    const int fd = openRegularFile(path, tableFileLimit);
    if (fd < 0) throw GeneralError(GeneralError::Case::cannotReadFile);
    const CFile file(::fdopen(fd, "r"));
    if (!file) {
        ::close(fd);
        throw GeneralError(GeneralError::Case::cannotReadFile);
    }
    std::string result;
    if (count < 1) return result;
    LineBuffer buffer;
    while (count > 0) {
        const ssize_t length = ::getline(&buffer.data, &buffer.capacity, file.get());
        if (length < 0 || !buffer.data) throw GeneralError(GeneralError::Case::cannotReadFileLine);
        const std::string_view line(buffer.data, static_cast<std::size_t>(length));
        if (!isValidUtf8(line)) throw GeneralError(GeneralError::Case::cannotReadFileToConvertString);
        result += line;
        --count;
    }
    return result;
}

std::string firstLineOfFile(const fs::path& path) { return linesOfFile(1, path); }

std::vector<std::string> readCsvHeader(const fs::path& path) {
    const std::string line = firstLineOfFile(path);
    return splitPieces(trimmed(line), ',');
}

void writeAppending(std::string_view text, const fs::path& path) {
    removeStaleTemporaryFilesOnce(folderOf(path));
    // A link planted at the name must not send the rows to the file it points at.
    Descriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOFOLLOW));
    if (!file.valid() && errno == ELOOP)
        throw FileError("write", path.string(), "The file is a symbolic link; it is not followed.");
    if (!file.valid()) throw GeneralError(GeneralError::Case::cannotReadFile);
    if (!writeAll(file.get(), text)) throw FileError("write", path.string(), reason(errno));
}

namespace {

// Appends what is left to read of the descriptor, up to `maxBytes` in all.
void readRest(int fd, const fs::path& path, std::string& content, std::size_t maxBytes) {
    char chunk[65536];
    while (true) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileError("read", path.string(), reason(errno));
        }
        if (got == 0) break;
        content.append(chunk, static_cast<std::size_t>(got));
        // The file may have grown since it was measured.
        if (content.size() > maxBytes) throwTooLarge(path, maxBytes);
    }
}

} // namespace

std::string readWholeFile(const fs::path& path, std::size_t maxBytes) {
    Descriptor file(openRegularFile(path, maxBytes));
    if (!file.valid()) throw FileError("read", path.string(), reason(errno));
    std::string content;
    struct stat info {};
    if (::fstat(file.get(), &info) == 0 && info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
    readRest(file.get(), path, content, maxBytes);
    return content;
}

fs::perms fileCreationMask() {
    static const fs::perms mask = [] {
        const mode_t current = ::umask(0);
        ::umask(current);
        return static_cast<fs::perms>(current) & fs::perms::mask;
    }();
    return mask;
}

namespace {

// Read while the program loads, before any of its threads can create a file in the moment the
// mask is cleared.
[[maybe_unused]] const fs::perms creationMaskAtLoad = fileCreationMask();

// The mode of a file about to replace the one at `path`: the mode asked for less the creation
// mask, and less every bit the file now there lacks, so that a file the user has closed stays
// closed. A link at the path is replaced, never followed: its own mode is what counts, and that
// takes nothing away. Empty, with errno set, when the path cannot be examined.
std::optional<mode_t> replacingMode(const fs::path& path, fs::perms requested) {
    mode_t mode = static_cast<mode_t>(requested & ~fileCreationMask() & fs::perms::mask);
    struct stat existing {};
    if (::lstat(path.c_str(), &existing) == 0) return mode & (existing.st_mode & 07777);
    if (errno == ENOENT) return mode;
    return std::nullopt;
}

} // namespace

AtomicFile::AtomicFile(fs::path path, fs::perms mode)
    : path_(std::move(path)),
      folder_(folderOf(path_)),
      temporary_(folder_ / ("." + path_.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                            std::to_string(temporaryCounter.fetch_add(1, std::memory_order_relaxed)))),
      mode_(mode),
      fd_(-1) {
    removeStaleTemporaryFilesOnce(folder_);
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd_ < 0) throw FileError("write", path_.string(), reason(errno));
}

AtomicFile::~AtomicFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temporary_.c_str());
}

void AtomicFile::fail(const char* operation) {
    const int error = errno;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    throw FileError(operation, path_.string(), reason(error));
}

void AtomicFile::write(std::string_view piece) {
    if (fd_ < 0) throw FileError("write", path_.string(), "The file is closed.");
    if (!writeAll(fd_, piece)) fail("write");
}

void AtomicFile::commit(FileSync sync) {
    if (fd_ < 0) throw FileError("write", path_.string(), "The file is closed.");
    if (sync == FileSync::toDisk && ::fsync(fd_) != 0) fail("write");
    const std::optional<mode_t> mode = replacingMode(path_, mode_);
    if (!mode) fail("stat");
    if (::fchmod(fd_, *mode) != 0) fail("chmod");
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) fail("write");
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) fail("rename");
    committed_ = true;

    if (sync == FileSync::none) return;
    // Makes the rename itself durable; a folder that cannot be synced changes nothing above.
    Descriptor directory(::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid()) ::fsync(directory.get());
}

void writeFileAtomically(const fs::path& path, std::string_view content, fs::perms mode, FileSync sync) {
    AtomicFile file(path, mode);
    file.write(content);
    file.commit(sync);
}

namespace {

constexpr std::string_view temporaryMarker = ".tmp-";

// A number only in the form std::to_string gives it: no sign, no leading zero.
std::optional<unsigned long long> canonicalNumber(std::string_view text) {
    const std::optional<std::int64_t> value = decimalInteger(text);
    if (!value || *value < 0 || std::to_string(*value) != text) return std::nullopt;
    return static_cast<unsigned long long>(*value);
}

// The process id and the number in a name AtomicFile gives its temporary files.
std::optional<std::pair<pid_t, unsigned long long>> temporaryNameParts(std::string_view name) {
    if (!name.starts_with('.')) return std::nullopt;
    const std::size_t marker = name.rfind(temporaryMarker);
    if (marker == std::string_view::npos || marker < 2) return std::nullopt;
    const std::string_view tail = name.substr(marker + temporaryMarker.size());
    const std::size_t dash = tail.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const auto pid = canonicalNumber(tail.substr(0, dash));
    const auto number = canonicalNumber(tail.substr(dash + 1));
    if (!pid || !number || *pid == 0 || *pid > static_cast<unsigned long long>(std::numeric_limits<pid_t>::max()))
        return std::nullopt;
    return std::pair{static_cast<pid_t>(*pid), *number};
}

bool processRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Whether the folder could be listed, and how many files were removed.
std::optional<std::size_t> removeStaleTemporaryFilesIn(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    if (error) return std::nullopt;
    std::size_t removed = 0;
    for (const fs::directory_iterator end; !error && it != end; it.increment(error)) {
        const auto parts = temporaryNameParts(it->path().filename().string());
        if (!parts) continue;
        std::error_code typeError;
        if (!fs::is_regular_file(it->symlink_status(typeError)) || typeError) continue;
        const auto [pid, number] = *parts;
        // A number this process has not reached yet cannot be one of its writes in progress.
        const bool stale = pid == ::getpid() ? number >= temporaryCounter.load() : !processRuns(pid);
        if (stale && ::unlink(it->path().c_str()) == 0) ++removed;
    }
    return removed;
}

// The folders of this run already rid of stale temporary files, by absolute path.
std::mutex cleanedFoldersMutex;
std::unordered_set<std::string> cleanedFolders;

} // namespace

std::size_t removeStaleTemporaryFiles(const fs::path& folder) { return removeStaleTemporaryFilesIn(folder).value_or(0); }

void removeStaleTemporaryFilesOnce(const fs::path& folder) {
    std::error_code error;
    fs::path key = fs::absolute(folder, error).lexically_normal();
    if (error) return;
    if (!key.has_filename()) key = key.parent_path();
    // Held while the folder is listed, so that no second writer lists it at the same time.
    const std::lock_guard lock(cleanedFoldersMutex);
    if (cleanedFolders.contains(key.string())) return;
    // A folder that cannot be listed yet is tried again at the next write into it.
    if (removeStaleTemporaryFilesIn(folder)) cleanedFolders.insert(key.string());
}

bool writeWholeFile(const fs::path& path, std::string_view content) {
    removeStaleTemporaryFilesOnce(folderOf(path));
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file.valid()) return false;
    if (!writeAll(file.get(), content)) return false;
    return file.close();
}

void subPathFiles(const fs::path& relative, const std::function<void(const fs::path&)>& visit) {
    const auto report = [](const fs::path& at, const std::error_code& error) {
        printLine("directoryEnumerator error at " + at.string() + ": " + " " + error.message());
    };
    // Depth-first, each folder before its contents; links are listed, never followed.
    const auto walk = [&](const auto& self, const fs::path& folder) -> void {
        std::error_code error;
        fs::directory_iterator it(folder, error);
        if (error) {
            report(folder, error);
            return;
        }
        for (const fs::directory_iterator end; it != end;) {
            const fs::path entry = it->path();
            const std::string name = entry.filename().string();
            if (!name.starts_with(".")) {
                visit(entry);
                // The type the listing gave, so that a walk over thousands of files asks the
                // file system nothing more; a link is never followed.
                std::error_code typeError;
                const bool isDirectory = !it->is_symlink(typeError) && !typeError && it->is_directory(typeError);
                if (typeError) report(entry, typeError);
                else if (isDirectory) self(self, entry);
            }
            it.increment(error);
            if (error) {
                report(folder, error);
                return;
            }
        }
    };
    walk(walk, relative);
}

} // namespace vexo
