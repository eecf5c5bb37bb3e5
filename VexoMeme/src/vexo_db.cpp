/*
 * Wraps the C store so that callers see owned C++ values and exceptions. Text gains a NUL through
 * CString on the way in and loses it in storedText on the way out, while byte items pass
 * unchanged. Batch inserts and walks give the shim a static function and a box on the stack,
 * through which the caller's function runs. The result then passes through settle, which throws a
 * caught exception again, and check, which turns false into VexoDBError. The calls share one error
 * record.
 */
#include "vexomeme/vexo_db.hpp"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <limits>

#include <lmdb.h>

#include "vexome/common/text.hpp"
#include "vexome/common/utf8.hpp"
#include "vexomeme/c_string.hpp"

namespace vexo {

namespace {

// A stored text: its bytes up to the first NUL, never beyond the item.
std::string storedText(const void* bytes, std::uint64_t size) {
    if (!bytes || size == 0) return {};
    const auto* start = static_cast<const char*>(bytes);
    // The search is bounded by the item's size, because values stored as bytes need not hold a
    // NUL. The four bytes of "abc" with its NUL give length 3; without a NUL the whole size
    // counts.
    const void* nul = std::memchr(start, '\0', size);
    const std::size_t length = nul ? static_cast<std::size_t>(static_cast<const char*>(nul) - start) : size;
    // LMDB's texts are ASCII; anything else is kept readable all the same.
    return withInvalidUtf8Replaced(std::string_view(start, length));
}

std::vector<std::uint8_t> storedBytes(const void* bytes, std::uint64_t size) {
    if (!bytes || size == 0) return {};
    const auto* start = static_cast<const std::uint8_t*>(bytes);
    return std::vector<std::uint8_t>(start, start + size);
}

// The item only borrows the two buffers, so both copies must outlive the call that reads it. The
// sizes include the NUL, which makes stored keys and lookup keys match byte for byte.
vexo_db_item_t itemOf(const CString& key, const CString& value) {
    return {key.cstring(), static_cast<std::uint64_t>(key.size()), value.cstring(), static_cast<std::uint64_t>(value.size())};
}

// The C callbacks never let an exception through: a failing function stops the walk and its
// exception is thrown again once the shim has returned.
struct CallbackFailure {
    std::exception_ptr failure;
    // The shim's answer, once a failure of the function has been thrown again.
    bool settle(bool succeeded) const {
        // This must come before check: a callback that stops makes the shim report success, so the
        // exception would otherwise be lost.
        if (failure) std::rethrow_exception(failure);
        return succeeded;
    }
};

struct InsertItemCallbackObject : CallbackFailure {
    const VexoDB::ItemSource* insertCallback;
    std::int64_t maxCount;
    std::int64_t index = 0;
    // The copies of the item last handed out, alive until the next one.
    std::optional<CString> cKey, cValue;

    static bool fillCallback(vexo_db_item_t* item, void* context) noexcept {
        auto* box = static_cast<InsertItemCallbackObject*>(context);
        if (!item || !box || !box->insertCallback || !*box->insertCallback) return false;
        // The limit is tested before the source is asked. With a maxCount of 2 the source sees
        // indexes 0 and 1, and the third fill ends the batch; zero or less ends it at once.
        if (box->index >= box->maxCount) return false;
        try {
            std::optional<VexoDB::Item> next = (*box->insertCallback)(box->index);
            if (!next) return false;
            ++box->index;
            // The shim reads the item after this function returns, when next is gone, so the
            // copies live in the box.
            box->cKey.emplace(next->key);
            box->cValue.emplace(next->value);
            *item = itemOf(*box->cKey, *box->cValue);
            return true;
        } catch (...) {
            box->failure = std::current_exception();
            return false;
        }
    }
};

// Declared for the byte-string batch insert, which is not offered.
struct InsertDataItemCallbackObject : CallbackFailure {
    const VexoDB::DataItemSource* insertCallback;
    std::int64_t maxCount;
    std::int64_t index = 0;
};

// The make function copies the borrowed bytes into an owned item before the caller's function sees
// them.
template <class ItemType, ItemType (*make)(const vexo_db_item_t&)>
struct WalkCallbackObject : CallbackFailure {
    const std::function<bool(const ItemType&)>* itemCallback;

    explicit WalkCallbackObject(const std::function<bool(const ItemType&)>& callback) : itemCallback(&callback) {}

    static bool selectCallback(const vexo_db_item_t* item, void* context) noexcept {
        auto* box = static_cast<WalkCallbackObject*>(context);
        // An empty function counts as approval: a select runs through without effect, and a
        // conditional delete removes each value of the key.
        if (!box || !item || !*box->itemCallback) return true;
        try {
            return (*box->itemCallback)(make(*item));
        } catch (...) {
            box->failure = std::current_exception();
            // False comes before the shim's delete step, so the value whose function threw stays.
            // Values removed earlier stay removed within the open transaction.
            return false;
        }
    }
    // A conditional delete asks the same question: true removes the value and goes on.
    static bool deleteCallback(const vexo_db_item_t* item, void* context) noexcept { return selectCallback(item, context); }
};

VexoDB::Item textItem(const vexo_db_item_t& item) {
    return {storedText(item.key, item.key_size), storedText(item.value, item.value_size)};
}
VexoDB::DataItem dataItem(const vexo_db_item_t& item) {
    return {storedBytes(item.key, item.key_size), storedBytes(item.value, item.value_size)};
}

using ItemCallbackObject = WalkCallbackObject<VexoDB::Item, &textItem>;
using DataItemCallbackObject = WalkCallbackObject<VexoDB::DataItem, &dataItem>;

// The shim takes key lengths of 32 bits; a longer key is refused before it is cut short.
std::uint32_t keyLength(std::size_t size) {
    if (size > std::numeric_limits<std::uint32_t>::max()) throw VexoDBError::general(EINVAL, mdb_strerror(EINVAL));
    return static_cast<std::uint32_t>(size);
}
std::uint32_t keyLength(const CString& key) { return keyLength(static_cast<std::size_t>(key.size())); }

} // namespace

// The base is built first and reads message while it is still whole; the move into message_ comes
// last.
VexoDBError::VexoDBError(int code, std::string message)
    : Error(caseText("general", {std::int64_t{code}, message})), code_(code), message_(std::move(message)) {}

VexoDBError VexoDBError::general(int code, std::string message) { return VexoDBError(code, std::move(message)); }

VexoDB::VexoDB(const std::filesystem::path& directory) : cError(std::make_unique<vexo_db_error_t>()) {
    const CString path(directory.string());
    const char* slot = path.cstring();
    cPtr = vexo_db_create(&slot, cError.get());
    // If this throws, the destructor does not run. Nothing is left open, since a failed create
    // releases its environment and returns null.
    check(cPtr != nullptr);
}

VexoDB::~VexoDB() { vexo_db_destroy(cPtr); }

// Call this directly after the shim call it judges, because a later failure overwrites the shared
// record. The text is copied into the exception.
void VexoDB::check(bool succeeded) const {
    if (succeeded) return;
    const char* message = cError->message;
    throw VexoDBError::general(cError->code, message ? withInvalidUtf8Replaced(message) : std::string());
}

std::int64_t VexoDB::count() const { return static_cast<std::int64_t>(vexo_db_count(cPtr)); }

void VexoDB::begin() { check(vexo_db_begin(cPtr, cError.get())); }
// A failed commit ends the transaction too, so a rollback after it is refused with EINVAL.
void VexoDB::commit() { check(vexo_db_commit(cPtr, cError.get())); }
void VexoDB::rollback() { check(vexo_db_rollback(cPtr, cError.get())); }

void VexoDB::insert(const Item& item) {
    const CString key(item.key), value(item.value);
    const vexo_db_item_t cItem = itemOf(key, value);
    // Passing true leaves out MDB_NOOVERWRITE; in a table with sorted duplicates that adds a value
    // instead of replacing one.
    check(vexo_db_insert(cPtr, &cItem, true, cError.get()));
}

void VexoDB::insertData(const DataItem& item) {
    // No NUL is added here. The bytes of "ab" make a two-byte key, while the text key "ab" takes
    // three, so the text calls do not find it.
    const vexo_db_item_t cItem{item.key.data(), item.key.size(), item.value.data(), item.value.size()};
    check(vexo_db_insert(cPtr, &cItem, true, cError.get()));
}

void VexoDB::insert(const ItemSource& from, std::int64_t count) {
    InsertItemCallbackObject box;
    box.insertCallback = &from;
    box.maxCount = count;
    // Passing false sets MDB_NOOVERWRITE, so a key repeated within the batch is refused as well,
    // even with a different value.
    check(box.settle(vexo_db_insert_from(cPtr, false, &InsertItemCallbackObject::fillCallback, &box, cError.get())));
}

void VexoDB::insertData(const DataItemSource&, std::int64_t) { throw VexoDBError::general(-99, "unimplemented"); }

void VexoDB::remove(std::string_view key) {
    const CString cKey(key);
    check(vexo_db_delete(cPtr, cKey.cstring(), keyLength(cKey), cError.get()));
}

void VexoDB::removeData(KeyBytes key) { check(vexo_db_delete(cPtr, key.data(), keyLength(key.size()), cError.get())); }

void VexoDB::remove(std::string_view key, const ItemCallback& into) {
    const CString cKey(key);
    ItemCallbackObject box(into);
    // A refusal also ends the walk. With values "1", "2" and "3" and only "1" approved, "2" and
    // "3" both stay, and "3" is never offered.
    check(box.settle(vexo_db_delete_into(cPtr, cKey.cstring(), keyLength(cKey),
                     &ItemCallbackObject::deleteCallback, &box, cError.get())));
}

void VexoDB::removeData(KeyBytes key, const DataItemCallback& into) {
    DataItemCallbackObject box(into);
    check(box.settle(vexo_db_delete_into(cPtr, key.data(), keyLength(key.size()),
                     &DataItemCallbackObject::deleteCallback, &box, cError.get())));
}

void VexoDB::select(std::string_view key, const ItemCallback& into) {
    const CString cKey(key);
    ItemCallbackObject box(into);
    // A missing key succeeds without calling the function. The function must not start another
    // walk on this object or end the transaction, because the shim keeps a single cursor for the
    // walk in progress.
    check(box.settle(vexo_db_select(cPtr, cKey.cstring(), keyLength(cKey),
                     &ItemCallbackObject::selectCallback, &box, cError.get())));
}

void VexoDB::selectData(KeyBytes key, const DataItemCallback& into) {
    DataItemCallbackObject box(into);
    check(box.settle(vexo_db_select(cPtr, key.data(), keyLength(key.size()),
                     &DataItemCallbackObject::selectCallback, &box, cError.get())));
}

void VexoDB::select(const ItemCallback& into) {
    ItemCallbackObject box(into);
    // A key with two values reaches the function twice, once for each value.
    check(box.settle(vexo_db_select_all(cPtr, &ItemCallbackObject::selectCallback, &box, cError.get())));
}

void VexoDB::selectData(const DataItemCallback& into) {
    DataItemCallbackObject box(into);
    check(box.settle(vexo_db_select_all(cPtr, &DataItemCallbackObject::selectCallback, &box, cError.get())));
}

// Use the difference between two calls; setting the system's time does not shift it.
double VexoDB::appTime() {
    // The steady clock counts from the machine's start.
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace vexo
