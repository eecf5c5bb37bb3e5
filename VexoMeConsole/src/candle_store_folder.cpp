#include "candle_store_folder.hpp"

#include <fcntl.h>
#include <lmdb.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include "vexome/common/errors.hpp"

namespace vexo {

namespace fs = std::filesystem;

namespace {

// Far more than anyone keeps; the search for a free name ends by itself.
constexpr int maxAsideNumber = 9999;

} // namespace

const fs::path& refuseLinkedFolder(const fs::path& folder) {
    std::error_code ignored;
    if (fs::is_symlink(fs::symlink_status(folder, ignored)))
        throw FileError("open", folder.string(), "The folder is a symbolic link; it is not followed.");
    return folder;
}

bool isOwnFolder(const fs::path& folder) {
    std::error_code ignored;
    return fs::is_directory(fs::symlink_status(folder, ignored));
}

bool isDamagedStore(int code) { return code == MDB_INVALID || code == MDB_VERSION_MISMATCH || code == MDB_CORRUPTED; }

fs::path moveAside(const fs::path& folder) {
    for (int number = 0; number <= maxAsideNumber; ++number) {
        fs::path aside = folder;
        aside += number == 0 ? std::string(".bad") : ".bad" + std::to_string(number);
        // Never over a name that is taken, not even an empty folder's.
        if (::renameat2(AT_FDCWD, folder.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE) == 0) return aside;
        if (errno != EEXIST) throw FileError("rename", folder.string(), std::strerror(errno));
    }
    throw FileError("rename", folder.string(), "Every name to move it aside to is taken.");
}

} // namespace vexo
