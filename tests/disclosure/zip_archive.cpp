/*
 * Writes a zip archive into a growing libzip buffer and returns its bytes. Entries are only
 * registered in the loop; zip_close does the compressing and writing, after which the buffer is
 * reopened and read. Failures are thrown as std::runtime_error.
 */
#include "zip_archive.hpp"

#include <stdexcept>

#include <zip.h>

namespace vexo::testing {

std::string zipArchive(const std::vector<std::pair<std::string, std::string>>& files) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_error_fini(&error);
    if (!buffer) throw std::runtime_error("no zip buffer");
    zip_source_keep(buffer); // still read once the archive is closed
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    zip_error_fini(&error);
    if (!archive) {
        zip_source_free(buffer);
        throw std::runtime_error("no zip archive");
    }
    for (const auto& [name, content] : files) {
        // The final 0 leaves ownership of the content with the caller. libzip reads it during
        // zip_close, so `files` must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        if (!source || zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            // zip_file_add takes over the source only on success, so a failed one is released
            // here.
            zip_source_free(source);
            zip_discard(archive);
            zip_source_free(buffer);
            throw std::runtime_error("cannot add to the zip archive");
        }
    }
    if (zip_close(archive) != 0) {
        // A failed zip_close leaves the archive open, so it still has to be discarded.
        zip_discard(archive);
        zip_source_free(buffer);
        throw std::runtime_error("cannot write the zip archive");
    }
    std::string bytes;
    if (zip_source_open(buffer) == 0) {
        zip_source_seek(buffer, 0, SEEK_END);
        bytes.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
        zip_source_seek(buffer, 0, SEEK_SET);
        // A short read empties the result, so it ends in the same exception as a failed open.
        if (zip_source_read(buffer, bytes.data(), bytes.size()) != static_cast<zip_int64_t>(bytes.size())) bytes.clear();
        zip_source_close(buffer);
    }
    zip_source_free(buffer);
    if (bytes.empty()) throw std::runtime_error("cannot read the zip archive back");
    return bytes;
}

} // namespace vexo::testing
