#ifndef VEXODB_WALK_BOUND_H
#define VEXODB_WALK_BOUND_H

/* What one walk of the table has handed out. A damaged store can make LMDB's cursor step for
 * ever, every item it hands out lying inside the file: a walk is refused once it passes more
 * items than the table holds, or once its items stop rising in the table's order. */

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#include <lmdb.h>

/* LMDB's longest key or sorted value; a longer item is not kept for the next comparison. */
enum { walk_bound_copy_size = 512 };

typedef struct walk_bound {
    MDB_txn *txn;
    MDB_dbi dbi;
    uint64_t passed;  /* items admitted, the one in hand included */
    uint64_t allowed; /* the most items the table has held, as last measured */
    uint64_t removed; /* items the walk itself removed */
    bool has_previous;
    size_t previous_key_size, previous_value_size;
    unsigned char previous_key[walk_bound_copy_size];
    unsigned char previous_value[walk_bound_copy_size];
} walk_bound_t;

void walk_bound_start(walk_bound_t *bound, MDB_txn *txn, MDB_dbi dbi);
/* MDB_SUCCESS when the item may be handed out; MDB_CORRUPTED when it is one more than the table
 * holds or does not rise above the one before; mdb_stat's error when the table cannot be measured. */
int walk_bound_admit(walk_bound_t *bound, const MDB_val *key, const MDB_val *value);
/* The item last admitted was removed from the table. */
void walk_bound_note_removal(walk_bound_t *bound);

#endif
