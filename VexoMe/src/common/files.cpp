#include "vexome/common/files.hpp"

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "vexome/common/errors.hpp"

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

void writeStandardOutputLine(std::string line) {
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
}

bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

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

std::string linesOfFile(int count, const fs::path& path) {
    const CFile file(std::fopen(path.c_str(), "r"));
    if (!file) throw GeneralError(GeneralError::Case::cannotReadFile);
    std::string result;
    if (count < 1) return result;
    LineBuffer buffer;
    while (count > 0) {
        const ssize_t length = ::getline(&buffer.data, &buffer.capacity, file.get());
        if (length < 0 || !buffer.data) throw GeneralError(GeneralError::Case::cannotReadFileLine);
        const std::string_view line(buffer.data, ::strnlen(buffer.data, static_cast<std::size_t>(length)));
        if (!isValidUtf8(line)) throw GeneralError(GeneralError::Case::cannotReadFileToConvertString);
        result += line;
        --count;
    }
    return result;
}

std::string firstLineOfFile(const fs::path& path) { return linesOfFile(1, path); }

std::vector<std::string> readCsvHeader(const fs::path& path) {
    const std::string line = firstLineOfFile(path);
    const std::string_view header = trimmed(line);
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = header.find(',', start);
        cells.emplace_back(header.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return cells;
}

void writeAppending(std::string_view text, const fs::path& path) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC));
    if (!file.valid()) throw GeneralError(GeneralError::Case::cannotReadFile);
    if (!writeAll(file.get(), text)) throw FileError("write", path.string(), reason(errno));
}

std::string readWholeFile(const fs::path& path) {
    Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (!file.valid()) throw FileError("read", path.string(), reason(errno));
    std::string content;
    struct stat info {};
    if (::fstat(file.get(), &info) == 0 && info.st_size > 0) content.reserve(static_cast<std::size_t>(info.st_size));
    char chunk[65536];
    while (true) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw FileError("read", path.string(), reason(errno));
        }
        if (got == 0) break;
        content.append(chunk, static_cast<std::size_t>(got));
    }
    return content;
}

void writeFileAtomically(const fs::path& path, std::string_view content, fs::perms mode, FileSync sync) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const fs::path temporary =
        folder / ("." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                  std::to_string(temporaryCounter.fetch_add(1, std::memory_order_relaxed)));

    Descriptor file(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, S_IRUSR | S_IWUSR));
    if (!file.valid()) throw FileError("write", path.string(), reason(errno));

    const auto fail = [&](const char* operation) {
        const int error = errno;
        if (file.valid()) file.close();
        ::unlink(temporary.c_str());
        throw FileError(operation, path.string(), reason(error));
    };
    if (!writeAll(file.get(), content)) fail("write");
    if (sync == FileSync::toDisk && ::fsync(file.get()) != 0) fail("write");
    if (::fchmod(file.get(), static_cast<mode_t>(mode & fs::perms::mask)) != 0) fail("chmod");
    if (!file.close()) fail("write");
    if (::rename(temporary.c_str(), path.c_str()) != 0) fail("rename");

    if (sync == FileSync::none) return;
    // Makes the rename itself durable; a folder that cannot be synced changes nothing above.
    Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.valid()) ::fsync(directory.get());
}

bool writeWholeFile(const fs::path& path, std::string_view content) {
    Descriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (!file.valid()) return false;
    if (!writeAll(file.get(), content)) return false;
    return file.close();
}

void subPathFiles(const fs::path& relative, const std::function<void(const fs::path&)>& visit) {
    const auto report = [](const fs::path& at, const std::error_code& error) {
        writeStandardOutputLine("directoryEnumerator error at " + at.string() + ": " + " " + error.message());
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
                std::error_code typeError;
                const fs::file_status status = it->symlink_status(typeError);
                if (typeError) report(entry, typeError);
                else if (fs::is_directory(status)) self(self, entry);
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

bool isValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    std::size_t i = 0;
    while (i < size) {
        const unsigned char lead = bytes[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        std::uint32_t code = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            code = lead & 0x1Fu;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            code = lead & 0x0Fu;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            code = lead & 0x07u;
        } else {
            return false; // continuation bytes, overlong leads C0/C1, F5 and above
        }
        if (size - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const unsigned char next = bytes[i + k];
            if ((next & 0xC0) != 0x80) return false;
            code = code << 6 | (next & 0x3Fu);
        }
        if ((length == 3 && code < 0x800) || (length == 4 && (code < 0x10000 || code > 0x10FFFF)) ||
            (code >= 0xD800 && code <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

} // namespace vexo
