#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vexo {

bool isDirectoryExists(const std::filesystem::path& path);
bool isFileExists(const std::filesystem::path& path);

// What a file read whole may hold at most: settings and key files are small, tables can be
// large. A larger file, or anything but a regular file (a device, a pipe, a folder), is refused.
inline constexpr std::size_t settingsFileLimit = std::size_t{1} << 20;
inline constexpr std::size_t tableFileLimit = std::size_t{1} << 30;

// The first `count` lines of a file, each with its line feed; a zero byte is a byte like any
// other. GeneralError::cannotReadFile when it cannot be opened, FileError when it is not a
// regular file, cannotReadFileLine when it has fewer lines (or is empty),
// cannotReadFileToConvertString when a line is not UTF-8. Reads only the lines asked for.
std::string linesOfFile(int count, const std::filesystem::path& path);
std::string firstLineOfFile(const std::filesystem::path& path);

// The header cells of a CSV file: its first line, trimmed of white space, split at every comma
// with empty cells kept.
std::vector<std::string> readCsvHeader(const std::filesystem::path& path);

// Appends the text at the end of an existing file; GeneralError::cannotReadFile when the file
// cannot be opened for writing. A symbolic link at the path is never followed: FileError.
void writeAppending(std::string_view text, const std::filesystem::path& path);

// The whole regular file as text; FileError when it cannot be read, is not a regular file or
// holds more than `maxBytes`.
std::string readWholeFile(const std::filesystem::path& path, std::size_t maxBytes = tableFileLimit);
// Read and write for the owner, read for everyone else.
inline constexpr std::filesystem::perms defaultFileMode = std::filesystem::perms::owner_read |
                                                          std::filesystem::perms::owner_write |
                                                          std::filesystem::perms::group_read |
                                                          std::filesystem::perms::others_read;

// Whether an atomic rewrite also waits until the new content is on the disk.
enum class FileSync { toDisk, none };

// The process's file-mode creation mask (umask) as it was when the program started. Reading it
// means setting it, which is not safe once threads create files, so it is read once, while the
// program loads; a mask the program sets later is not seen here.
std::filesystem::perms fileCreationMask();

// Replaces the file only when the new content is complete (temporary file in the same folder,
// then rename); FileError on failure, the old file untouched. The new file gets `mode` less the
// creation mask, as a newly created file would, and no permission bit the file it replaces lacks.
// With FileSync::toDisk the content and the rename are flushed to the disk before it returns,
// so that a power loss cannot leave an empty file either.
void writeFileAtomically(const std::filesystem::path& path, std::string_view content,
                         std::filesystem::perms mode = defaultFileMode, FileSync sync = FileSync::toDisk);

// A file replaced only once its new content is whole: the content goes to a temporary file in
// the same folder, which commit() renames over the file. Until then the old file is untouched;
// without a commit the temporary file is removed. FileError on every failure.
class AtomicFile {
public:
    explicit AtomicFile(std::filesystem::path path, std::filesystem::perms mode = defaultFileMode);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    void write(std::string_view piece);
    // With FileSync::toDisk the content and the rename reach the disk before it returns, so that a
    // power loss cannot leave an empty file either. The mode is that of writeFileAtomically,
    // measured against the file at the path as it is at the commit.
    void commit(FileSync sync);

private:
    [[noreturn]] void fail(const char* operation);

    std::filesystem::path path_;
    std::filesystem::path folder_;
    std::filesystem::path temporary_;
    std::filesystem::perms mode_;
    int fd_;
    bool committed_ = false;
};
// Removes what AtomicFile leaves behind when its process is killed before the rename: the
// regular files ".<name>.tmp-<pid>-<n>" directly in the folder whose process no longer runs
// (and this process's own only when it cannot have made them yet). Returns how many were
// removed. Errors are ignored: a file that stays is harmless.
std::size_t removeStaleTemporaryFiles(const std::filesystem::path& folder);

// The same, at most once a run for each folder. Every writer here calls it for the folder it
// writes into before it writes, so that each folder the program writes is rid of what a killed
// run left there without walking the whole tree.
void removeStaleTemporaryFilesOnce(const std::filesystem::path& folder);

// Writes the whole content in place, not atomically; returns false on failure.
bool writeWholeFile(const std::filesystem::path& path, std::string_view content);

// Walks everything below a path relative to the working directory, all depths, skipping
// hidden entries. Errors print "directoryEnumerator error at <path>:  <reason>" and the walk
// goes on. The visitor gets each entry's path relative to the working directory.
void subPathFiles(const std::filesystem::path& relative,
                  const std::function<void(const std::filesystem::path&)>& visit);

} // namespace vexo
