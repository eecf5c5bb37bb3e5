#ifndef VEXODB_WALK_BOUND_H
#define VEXODB_WALK_BOUND_H

/* What one walk of the table has handed out. A damaged store can make LMDB's cursor step for
 * ever, every item it hands out lying inside the file: a walk is refused once it passes more
 * items than the table holds, or once its items stop rising in the table's order. Beside LMDB's
 * own step the check of an item must cost next to nothing: it is inline, and a key of up to 8
 * bytes is compared as one number, with no call. */

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include <lmdb.h>

/* LMDB's longest key or sorted value; a longer one is not kept for the next comparison. */
enum { walk_bound_copy_size = 512 };
enum { walk_bound_head_size = sizeof(uint64_t) };

typedef struct walk_bound {
    MDB_txn *txn;
    MDB_dbi dbi;
    uint64_t passed;  /* items admitted, the one in hand included */
    uint64_t allowed; /* the most items the table has held, as last measured */
    uint64_t removed; /* items the walk itself removed */
    /* The key or value compared with the next: its first 8 bytes as a number, and a copy of a
     * longer one. */
    bool has_previous;
    size_t previous_size;
    uint64_t previous_head;
    unsigned char previous[walk_bound_copy_size];
} walk_bound_t;

/* The table measured again once the walk passes what it held when last measured: MDB_SUCCESS
 * when it holds that many now, MDB_CORRUPTED when not, mdb_stat's error when it cannot tell. */
int walk_bound_measure(walk_bound_t *bound);
/* The order of the previous item and this one of the same head, as memcmp tells it. */
int walk_bound_compare_alike(const walk_bound_t *bound, const MDB_val *item);
/* Keeps the bytes of an item longer than its head, or none when they do not fit. */
void walk_bound_keep_long(walk_bound_t *bound, const MDB_val *item);

static inline void walk_bound_start(walk_bound_t *bound, MDB_txn *txn, MDB_dbi dbi) {
    bound->txn = txn;
    bound->dbi = dbi;
    bound->passed = 0;
    bound->allowed = 0;
    bound->removed = 0;
    bound->has_previous = false;
    bound->previous_size = 0;
    bound->previous_head = 0;
}

static inline uint64_t walk_bound_four_bytes(const unsigned char *bytes) {
    return (uint32_t)bytes[0] << 24 | (uint32_t)bytes[1] << 16 | (uint32_t)bytes[2] << 8 | (uint32_t)bytes[3];
}

/* The first 8 bytes as a number, first byte highest, a shorter text padded with zeros. Bytes read
 * twice (the two halves overlap for fewer than 8) land on the same place. */
static inline uint64_t walk_bound_head(const MDB_val *item) {
    const unsigned char *bytes = item->mv_data;
    const size_t size = item->mv_size;
    if (size >= walk_bound_head_size) return walk_bound_four_bytes(bytes) << 32 | walk_bound_four_bytes(bytes + 4);
    if (size >= 4)
        return walk_bound_four_bytes(bytes) << 32 | walk_bound_four_bytes(bytes + size - 4) << (8 * (8 - size));
    if (size == 0) return 0;
    const size_t middle = size / 2, last = size - 1;
    return (uint64_t)bytes[0] << 56 | (uint64_t)bytes[middle] << (56 - 8 * middle) |
           (uint64_t)bytes[last] << (56 - 8 * last);
}

/* `equal_allowed`: the keys of a walk of every item never fall, a key's several values sharing
 * it; the values of one key each rise above the one before. The table's order is LMDB's default
 * for keys and sorted values, the one the store is made with: bytes as unsigned numbers, a
 * prefix before the longer text. Unequal heads settle it. */
static inline int walk_bound_admit(walk_bound_t *bound, const MDB_val *item, bool equal_allowed) {
    if (++bound->passed > bound->allowed) {
        const int rc = walk_bound_measure(bound);
        if (rc != MDB_SUCCESS) return rc;
    }
    const uint64_t head = walk_bound_head(item);
    if (bound->has_previous) {
        const int order = head != bound->previous_head ? (bound->previous_head < head ? -1 : 1)
                                                       : walk_bound_compare_alike(bound, item);
        if (order > 0 || (order == 0 && !equal_allowed)) return MDB_CORRUPTED;
    }
    bound->has_previous = true;
    bound->previous_size = item->mv_size;
    bound->previous_head = head;
    if (item->mv_size > walk_bound_head_size) walk_bound_keep_long(bound, item);
    return MDB_SUCCESS;
}

/* MDB_SUCCESS when the item may be handed out; MDB_CORRUPTED when it is one more than the table
 * holds or out of order; mdb_stat's error when the table cannot be measured. */
static inline int walk_bound_admit_key(walk_bound_t *bound, const MDB_val *key) {
    return walk_bound_admit(bound, key, true);
}
static inline int walk_bound_admit_value(walk_bound_t *bound, const MDB_val *value) {
    return walk_bound_admit(bound, value, false);
}

/* The item last admitted was removed from the table. */
static inline void walk_bound_note_removal(walk_bound_t *bound) { ++bound->removed; }

#endif
