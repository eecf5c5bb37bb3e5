#ifndef VEXODB_VEXODB_H
#define VEXODB_VEXODB_H

/* A thin C layer over one LMDB environment: its unnamed main table, several sorted values per
 * key, one write transaction at a time. Every function that can fail returns false and, when
 * an error record is passed, fills it with LMDB's (or the system's) error number and text.
 * Calls that need a transaction are refused with EINVAL outside one, and so is a begin inside
 * one: no absent handle ever reaches LMDB. */

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct vexo_db vexo_db_t;

typedef struct vexo_db_error {
    int32_t code;
    const char *message; /* LMDB's constant text; not owned */
} vexo_db_error_t;

/* Borrowed bytes: handed to a callback they point into the store's map and last until the
 * callback returns; filled by a caller they must last until the next fill or the end of the call. */
typedef struct vexo_db_item {
    const void *key;
    uint64_t key_size;
    const void *value;
    uint64_t value_size;
} vexo_db_item_t;

/* True to go on with the next item, false to stop. */
typedef bool (*vexo_db_walk_callback_t)(const vexo_db_item_t *item, void *context);
/* True after filling the item, false when there are no more. */
typedef bool (*vexo_db_fill_callback_t)(vexo_db_item_t *item, void *context);

/* `path` is the address of a slot holding the store's directory, which must exist. */
vexo_db_t *vexo_db_create(const char *const *path, vexo_db_error_t *error);
/* Ends an open transaction without saving and closes everything; null is ignored. */
void vexo_db_destroy(vexo_db_t *db);

bool vexo_db_begin(vexo_db_t *db, vexo_db_error_t *error);
bool vexo_db_commit(vexo_db_t *db, vexo_db_error_t *error);
bool vexo_db_rollback(vexo_db_t *db, vexo_db_error_t *error);

bool vexo_db_insert(vexo_db_t *db, const vexo_db_item_t *item, bool overwrite, vexo_db_error_t *error);
bool vexo_db_insert_from(vexo_db_t *db, bool overwrite, vexo_db_fill_callback_t fill, void *context,
                         vexo_db_error_t *error);
/* Removes the key with all its values; a missing key is success. */
bool vexo_db_delete(vexo_db_t *db, const void *key, uint32_t key_size, vexo_db_error_t *error);
/* Removes each value of the key that the callback approves, until it says stop. */
bool vexo_db_delete_into(vexo_db_t *db, const void *key, uint32_t key_size, vexo_db_walk_callback_t callback,
                         void *context, vexo_db_error_t *error);
bool vexo_db_select(vexo_db_t *db, const void *key, uint32_t key_size, vexo_db_walk_callback_t callback,
                    void *context, vexo_db_error_t *error);
bool vexo_db_select_all(vexo_db_t *db, vexo_db_walk_callback_t callback, void *context, vexo_db_error_t *error);
/* The number of items as measured at the last begin, commit or rollback (0 before any). */
uint64_t vexo_db_count(const vexo_db_t *db);

#ifdef __cplusplus
}
#endif

#endif
