#include "walk_bound.h"

#include <string.h>

/* Measured when first needed and again before failing: the walk's transaction may have added
 * items since, and the walk may have removed some. */
int walk_bound_measure(walk_bound_t *bound) {
    MDB_stat stat;
    const int rc = mdb_stat(bound->txn, bound->dbi, &stat);
    if (rc != MDB_SUCCESS) return rc;
    const uint64_t held = (uint64_t)stat.ms_entries + bound->removed;
    if (held > bound->allowed) bound->allowed = held;
    return bound->passed <= bound->allowed ? MDB_SUCCESS : MDB_CORRUPTED;
}

static int compare_sizes(size_t a, size_t b) { return a < b ? -1 : a > b ? 1 : 0; }

/* Equal heads make the shorter text, when it has at most 8 bytes, a prefix of the other. */
int walk_bound_compare_alike(const walk_bound_t *bound, const MDB_val *item) {
    const size_t common = bound->previous_size < item->mv_size ? bound->previous_size : item->mv_size;
    if (common <= walk_bound_head_size) return compare_sizes(bound->previous_size, item->mv_size);
    const unsigned char *bytes = item->mv_data;
    const int by_bytes =
        memcmp(bound->previous + walk_bound_head_size, bytes + walk_bound_head_size, common - walk_bound_head_size);
    return by_bytes != 0 ? by_bytes : compare_sizes(bound->previous_size, item->mv_size);
}

/* A copy, not the item's address: removing it, or a function adding items, moves the bytes. */
void walk_bound_keep_long(walk_bound_t *bound, const MDB_val *item) {
    bound->has_previous = item->mv_size <= sizeof bound->previous;
    if (bound->has_previous) memcpy(bound->previous, item->mv_data, item->mv_size);
}
