#pragma once

// A key/value record store over one LMDB environment in a directory: byte-string keys, several
// sorted values per key, one write transaction at a time. Text items are stored as UTF-8 with
// their terminating NUL (a key of three letters takes four bytes).
//
// Use: make the object, then rounds of begin(), operations and commit() or rollback(); an
// open transaction is discarded when the object goes away. A transaction begins and ends on
// one thread, and one directory is open at most once in a process.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "vexodb/vexodb.h"
#include "vexome/common/errors.hpp"

namespace vexo {

// A failure of the store: LMDB's (or the system's) error number and its text.
class VexoDBError : public Error {
public:
    static VexoDBError general(int code, std::string message);

    int code() const noexcept { return code_; }
    const std::string& message() const noexcept { return message_; }

private:
    VexoDBError(int code, std::string message);

    int code_;
    std::string message_;
};

class VexoDB {
public:
    struct Item {
        std::string key;
        std::string value;
        bool operator==(const Item&) const = default;
    };
    struct DataItem {
        std::vector<std::uint8_t> key;
        std::vector<std::uint8_t> value;
        bool operator==(const DataItem&) const = default;
    };
    using KeyBytes = std::span<const std::uint8_t>;
    // Walk functions: true to go on (and, in a conditional delete, to remove the value).
    using ItemCallback = std::function<bool(const Item&)>;
    using DataItemCallback = std::function<bool(const DataItem&)>;
    // Batch producers: the item of an index 0, 1, 2, ..., nothing when there are no more.
    using ItemSource = std::function<std::optional<Item>(std::int64_t)>;
    using DataItemSource = std::function<std::optional<DataItem>(std::int64_t)>;

    // Opens the store in an existing directory.
    explicit VexoDB(const std::filesystem::path& directory);
    ~VexoDB();
    VexoDB(const VexoDB&) = delete;
    VexoDB& operator=(const VexoDB&) = delete;

    // The item count as measured at the last begin, commit or rollback; 0 before the first.
    std::int64_t count() const;

    void begin();
    void commit();
    void rollback();

    // An identical value under its key adds nothing; another value is added beside the others.
    void insert(const Item& item);
    void insertData(const DataItem& item);
    // At most `count` items; any key already stored is refused (MDB_KEYEXIST), the items put
    // before it stay in the transaction.
    void insert(const ItemSource& from, std::int64_t count);
    // Not offered: always general(-99, "unimplemented").
    void insertData(const DataItemSource& from, std::int64_t count);

    // The key with all its values; a missing key is no error. (`delete` is a keyword.)
    void remove(std::string_view key);
    void removeData(KeyBytes key);
    // Each value of the key in order, removed while the function approves; no function removes all.
    void remove(std::string_view key, const ItemCallback& into);
    void removeData(KeyBytes key, const DataItemCallback& into);

    // Each value of the key, smallest first.
    void select(std::string_view key, const ItemCallback& into);
    void selectData(KeyBytes key, const DataItemCallback& into);
    // Every item of the store in key order.
    void select(const ItemCallback& into);
    void selectData(const DataItemCallback& into);

    // Seconds of the machine's uptime, for timing.
    static double appTime();

private:
    void check(bool succeeded) const;

    vexo_db_t* cPtr = nullptr;
    std::unique_ptr<vexo_db_error_t> cError;
};

} // namespace vexo
