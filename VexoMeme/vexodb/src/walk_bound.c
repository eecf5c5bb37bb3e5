#include "walk_bound.h"

#include <string.h>

void walk_bound_start(walk_bound_t *bound, MDB_txn *txn, MDB_dbi dbi) {
    bound->txn = txn;
    bound->dbi = dbi;
    bound->passed = 0;
    bound->allowed = 0;
    bound->removed = 0;
    bound->has_previous = false;
    bound->previous_key_size = 0;
    bound->previous_value_size = 0;
}

/* The table's order: bytes as unsigned numbers, a prefix before the longer text. The store is
 * made with LMDB's default order for keys and sorted values, which is this one. */
static int compare_bytes(const void *a, size_t a_size, const MDB_val *b) {
    const size_t common = a_size < b->mv_size ? a_size : b->mv_size;
    const int by_bytes = common > 0 ? memcmp(a, b->mv_data, common) : 0;
    if (by_bytes != 0) return by_bytes;
    return a_size < b->mv_size ? -1 : a_size > b->mv_size ? 1 : 0;
}

static bool rises(const walk_bound_t *bound, const MDB_val *key, const MDB_val *value) {
    if (!bound->has_previous) return true;
    const int by_key = compare_bytes(bound->previous_key, bound->previous_key_size, key);
    return by_key < 0 || (by_key == 0 && compare_bytes(bound->previous_value, bound->previous_value_size, value) < 0);
}

/* A copy, not the item's address: removing it, or a function adding items, moves the bytes. */
static void keep_previous(walk_bound_t *bound, const MDB_val *key, const MDB_val *value) {
    bound->has_previous = key->mv_size <= sizeof bound->previous_key && value->mv_size <= sizeof bound->previous_value;
    if (!bound->has_previous) return;
    bound->previous_key_size = key->mv_size;
    bound->previous_value_size = value->mv_size;
    if (key->mv_size > 0) memcpy(bound->previous_key, key->mv_data, key->mv_size);
    if (value->mv_size > 0) memcpy(bound->previous_value, value->mv_data, value->mv_size);
}

int walk_bound_admit(walk_bound_t *bound, const MDB_val *key, const MDB_val *value) {
    if (++bound->passed > bound->allowed) {
        /* Measured when first needed and again before failing: the walk's transaction may have
         * added items since, and the walk may have removed some. */
        MDB_stat stat;
        const int rc = mdb_stat(bound->txn, bound->dbi, &stat);
        if (rc != MDB_SUCCESS) return rc;
        const uint64_t held = (uint64_t)stat.ms_entries + bound->removed;
        if (held > bound->allowed) bound->allowed = held;
        if (bound->passed > bound->allowed) return MDB_CORRUPTED;
    }
    if (!rises(bound, key, value)) return MDB_CORRUPTED;
    keep_previous(bound, key, value);
    return MDB_SUCCESS;
}

void walk_bound_note_removal(walk_bound_t *bound) { ++bound->removed; }
