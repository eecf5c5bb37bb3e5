#pragma once

// The folder of one candle database: never reached through a link planted at its name, and
// moved aside, never overwritten, when it holds no usable store.

#include <filesystem>

namespace vexo {

// FileError when the folder itself is a symbolic link; links above it are the user's.
const std::filesystem::path& refuseLinkedFolder(const std::filesystem::path& folder);

// Whether the folder is there as a folder of its own (a link is not).
bool isOwnFolder(const std::filesystem::path& folder);

// Whether a store error says the folder holds no store or a damaged one; a full disk, a
// permission or a lock never does.
bool isDamagedStore(int code);

// Renames the folder to "<name>.bad", or "<name>.bad1", "<name>.bad2"... when that is taken;
// returns the new path. FileError when it cannot be moved.
std::filesystem::path moveAside(const std::filesystem::path& folder);

} // namespace vexo
