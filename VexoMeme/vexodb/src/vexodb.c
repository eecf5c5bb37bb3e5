#define _GNU_SOURCE /* fallocate */
#include "vexodb/vexodb.h"

#include <errno.h>
#include <fcntl.h>
#include <inttypes.h>
#include <limits.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <lmdb.h>

#include "walk_bound.h"

struct vexo_db {
    MDB_env *env;
    MDB_dbi dbi;
    MDB_txn *txn;
    MDB_cursor *cursor;
    uint64_t count;
    bool dbi_open;
    /* The map of the data file and how much of it the file held when last measured. */
    const char *map;
    uint64_t map_size;
    uint64_t file_size;
};

enum {
    vexo_db_max_readers = 10,
    vexo_db_mode = 0664,
};
static const size_t vexo_db_map_size = (size_t)0x10000000000ULL;
/* No MDB_FIXEDMAP: with it LMDB maps the file at the address recorded in the store and fails
 * with EBUSY whenever that address is taken in this process, so reopening a store fails at
 * random. */
static const unsigned int vexo_db_env_flags = MDB_NOSYNC;
static const unsigned int vexo_db_table_flags = MDB_CREATE | MDB_DUPSORT;

static bool report(vexo_db_error_t *error, int code) {
    if (error) {
        error->code = code;
        error->message = mdb_strerror(code);
    }
    return false;
}

/* The checks every call in a transaction makes before LMDB sees anything. */
static bool in_transaction(const vexo_db_t *db, vexo_db_error_t *error) {
    if (!db || !db->txn) return report(error, EINVAL);
    return true;
}

static bool measure_file(vexo_db_t *db) {
    mdb_filehandle_t fd;
    struct stat file;
    if (mdb_env_get_fd(db->env, &fd) != MDB_SUCCESS || fstat(fd, &file) != 0 || file.st_size < 0) return false;
    db->file_size = (uint64_t)file.st_size;
    return true;
}

/* LMDB maps far more than the file holds, and touching the map beyond the file's end kills the
 * process (SIGBUS). A file cut short (a copy that ran out of room) or a damaged size leads there:
 * such a store is refused as corrupted before anything is read past the end. */
static bool file_holds_every_page(vexo_db_t *db) {
    MDB_envinfo info;
    MDB_stat stat;
    if (!measure_file(db) || mdb_env_info(db->env, &info) != MDB_SUCCESS || mdb_env_stat(db->env, &stat) != MDB_SUCCESS)
        return false;
    return ((uint64_t)info.me_last_pgno + 1) * stat.ms_psize <= db->file_size;
}

/* LMDB tells where it mapped the file only with MDB_FIXEDMAP. Bytes it handed out before this
 * transaction wrote anything lie in the map, and the process's list of mappings gives the one
 * that holds them. Not found: items cannot be held to the file's end. */
static void find_map(vexo_db_t *db, const void *inside) {
    FILE *maps = fopen("/proc/self/maps", "re");
    if (!maps) return;
    const uintptr_t at = (uintptr_t)inside;
    char line[512];
    bool line_start = true;
    while (fgets(line, sizeof line, maps)) {
        /* The rest of a line longer than the buffer (a long file name) is no mapping. */
        const bool starts = line_start;
        line_start = strchr(line, '\n') != NULL;
        uintptr_t start = 0, end = 0;
        unsigned long long offset = 0;
        if (!starts || sscanf(line, "%" SCNxPTR "-%" SCNxPTR " %*s %llx", &start, &end, &offset) != 3) continue;
        if (start <= at && at < end) {
            if (offset == 0) {
                db->map = (const char *)start;
                db->map_size = (uint64_t)(end - start);
            }
            break;
        }
    }
    fclose(maps);
}

static void find_map_once(vexo_db_t *db) {
    if (db->map) return;
    MDB_cursor *cursor = NULL;
    if (mdb_cursor_open(db->txn, db->dbi, &cursor) != MDB_SUCCESS) return;
    MDB_val key, value;
    if (mdb_cursor_get(cursor, &key, &value, MDB_FIRST) == MDB_SUCCESS) find_map(db, key.mv_data);
    mdb_cursor_close(cursor);
}

/* A key or value read back must lie wholly inside the file before anything reads it: a damaged
 * size in a node points past the file's end. With several values per key LMDB stores nothing
 * longer than its key limit either. Bytes outside the map are pages this transaction wrote
 * itself; the file may have grown since it was measured (pages spilled by a large transaction). */
static bool lies_in_file(vexo_db_t *db, const MDB_val *bytes) {
    if (bytes->mv_size > (size_t)mdb_env_get_maxkeysize(db->env)) return false;
    const uintptr_t at = (uintptr_t)bytes->mv_data, map = (uintptr_t)db->map;
    if (!db->map || at < map || at - map >= db->map_size) return true;
    const uint64_t end = (uint64_t)(at - map) + bytes->mv_size;
    return end <= db->file_size || (measure_file(db) && end <= db->file_size);
}

static bool item_lies_in_file(vexo_db_t *db, const MDB_val *key, const MDB_val *value) {
    return lies_in_file(db, key) && lies_in_file(db, value);
}

static void measure(vexo_db_t *db) {
    MDB_stat stat;
    if (mdb_stat(db->txn, db->dbi, &stat) == MDB_SUCCESS) db->count = stat.ms_entries;
}

static MDB_val value_of(const void *bytes, size_t size) {
    MDB_val value;
    value.mv_size = size;
    value.mv_data = (void *)bytes;
    return value;
}

static vexo_db_item_t item_of(const MDB_val *key, const MDB_val *value) {
    vexo_db_item_t item;
    item.key = key->mv_data;
    item.key_size = key->mv_size;
    item.value = value->mv_data;
    item.value_size = value->mv_size;
    return item;
}

static bool close_cursor(vexo_db_t *db, bool result) {
    mdb_cursor_close(db->cursor);
    db->cursor = NULL;
    return result;
}

static bool fail_walk(vexo_db_t *db, vexo_db_error_t *error, int code) {
    return close_cursor(db, report(error, code));
}

static bool open_cursor(vexo_db_t *db, vexo_db_error_t *error) {
    const int rc = mdb_cursor_open(db->txn, db->dbi, &db->cursor);
    if (rc == MDB_SUCCESS) return true;
    db->cursor = NULL;
    return report(error, rc);
}

/* The files LMDB keeps in the store's directory. */
static const char *const vexo_db_file_names[] = {"data.mdb", "lock.mdb"};
enum { vexo_db_data_file, vexo_db_lock_file, vexo_db_file_count };

static bool file_path(char *into, size_t size, const char *directory, int which) {
    const int length = snprintf(into, size, "%s/%s", directory, vexo_db_file_names[which]);
    return length > 0 && (size_t)length < size;
}

/* LMDB sizes its lock file without giving it room and then writes it through a map, which on a
 * full disk kills the process (SIGBUS). The room is claimed first, where a full disk is an error:
 * one page holds the lock of the few readers set here. */
static int claim_lock_room(const char *lock_path) {
    const int fd = open(lock_path, O_RDWR | O_CREAT | O_CLOEXEC, vexo_db_mode);
    if (fd < 0) return errno;
    const long page = sysconf(_SC_PAGESIZE);
    int rc = fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, page > 0 ? (off_t)page : 4096) == 0 ? 0 : errno;
    /* A file system that cannot claim room ahead leaves it to LMDB. */
    if (rc == EOPNOTSUPP || rc == ENOSYS) rc = 0;
    close(fd);
    return rc;
}

vexo_db_t *vexo_db_create(const char *const *path, vexo_db_error_t *error) {
    if (!path || !*path) {
        report(error, EINVAL);
        return NULL;
    }
    char files[vexo_db_file_count][PATH_MAX];
    bool existed[vexo_db_file_count];
    for (int which = 0; which < vexo_db_file_count; ++which) {
        if (!file_path(files[which], sizeof files[which], *path, which)) {
            report(error, ENAMETOOLONG);
            return NULL;
        }
        struct stat file;
        existed[which] = lstat(files[which], &file) == 0;
    }
    vexo_db_t *db = calloc(1, sizeof *db);
    if (!db) {
        report(error, ENOMEM);
        return NULL;
    }
    int rc = claim_lock_room(files[vexo_db_lock_file]);
    if (rc == MDB_SUCCESS) rc = mdb_env_create(&db->env);
    if (rc == MDB_SUCCESS) rc = mdb_env_set_maxreaders(db->env, vexo_db_max_readers);
    if (rc == MDB_SUCCESS) rc = mdb_env_set_mapsize(db->env, vexo_db_map_size);
    if (rc == MDB_SUCCESS) rc = mdb_env_open(db->env, *path, vexo_db_env_flags, vexo_db_mode);
    if (rc != MDB_SUCCESS) {
        report(error, rc);
        if (db->env) mdb_env_close(db->env);
        free(db);
        /* A store whose making failed is no store: what this call made goes again. */
        for (int which = 0; which < vexo_db_file_count; ++which)
            if (!existed[which]) unlink(files[which]);
        return NULL;
    }
    return db;
}

void vexo_db_destroy(vexo_db_t *db) {
    if (!db) return;
    if (db->txn) mdb_txn_abort(db->txn);
    if (db->dbi_open) mdb_dbi_close(db->env, db->dbi);
    mdb_env_close(db->env);
    free(db);
}

bool vexo_db_begin(vexo_db_t *db, vexo_db_error_t *error) {
    /* A second write transaction of the same thread would wait for the first for ever. */
    if (!db || db->txn) return report(error, EINVAL);
    MDB_txn *txn = NULL;
    int rc = mdb_txn_begin(db->env, NULL, 0, &txn);
    if (rc != MDB_SUCCESS) return report(error, rc);
    if (!file_holds_every_page(db)) {
        mdb_txn_abort(txn);
        return report(error, MDB_CORRUPTED);
    }
    rc = mdb_dbi_open(txn, NULL, vexo_db_table_flags, &db->dbi);
    if (rc != MDB_SUCCESS) {
        mdb_txn_abort(txn);
        return report(error, rc);
    }
    db->dbi_open = true;
    db->txn = txn;
    find_map_once(db);
    measure(db);
    return true;
}

bool vexo_db_commit(vexo_db_t *db, vexo_db_error_t *error) {
    if (!in_transaction(db, error)) return false;
    measure(db);
    const int rc = mdb_txn_commit(db->txn);
    db->txn = NULL; /* over, saved or not */
    return rc == MDB_SUCCESS ? true : report(error, rc);
}

bool vexo_db_rollback(vexo_db_t *db, vexo_db_error_t *error) {
    if (!in_transaction(db, error)) return false;
    measure(db);
    mdb_txn_abort(db->txn);
    db->txn = NULL;
    return true;
}

static bool put(vexo_db_t *db, const vexo_db_item_t *item, bool overwrite, vexo_db_error_t *error) {
    if ((!item->key && item->key_size > 0) || (!item->value && item->value_size > 0)) return report(error, EINVAL);
    MDB_val key = value_of(item->key, (size_t)item->key_size);
    MDB_val value = value_of(item->value, (size_t)item->value_size);
    const int rc = mdb_put(db->txn, db->dbi, &key, &value, overwrite ? 0 : MDB_NOOVERWRITE);
    return rc == MDB_SUCCESS ? true : report(error, rc);
}

bool vexo_db_insert(vexo_db_t *db, const vexo_db_item_t *item, bool overwrite, vexo_db_error_t *error) {
    if (!in_transaction(db, error)) return false;
    if (!item) return report(error, EINVAL);
    return put(db, item, overwrite, error);
}

bool vexo_db_insert_from(vexo_db_t *db, bool overwrite, vexo_db_fill_callback_t fill, void *context,
                         vexo_db_error_t *error) {
    if (!in_transaction(db, error)) return false;
    if (!fill) return report(error, EINVAL);
    for (;;) {
        vexo_db_item_t item = {NULL, 0, NULL, 0};
        if (!fill(&item, context)) return true;
        if (!put(db, &item, overwrite, error)) return false;
    }
}

bool vexo_db_delete(vexo_db_t *db, const void *key, uint32_t key_size, vexo_db_error_t *error) {
    if (!in_transaction(db, error)) return false;
    if (!key && key_size > 0) return report(error, EINVAL);
    MDB_val k = value_of(key, key_size);
    const int rc = mdb_del(db->txn, db->dbi, &k, NULL);
    return rc == MDB_SUCCESS || rc == MDB_NOTFOUND ? true : report(error, rc);
}

/* Opens the scratch cursor on the key's first value: true with `found` set when the key is there,
 * true without when it is missing (no error), false with the error reported otherwise. */
static bool position(vexo_db_t *db, MDB_val *key, MDB_val *value, bool *found, vexo_db_error_t *error) {
    *found = false;
    if (!in_transaction(db, error)) return false;
    if (!key->mv_data && key->mv_size > 0) return report(error, EINVAL);
    if (!open_cursor(db, error)) return false;
    const int rc = mdb_cursor_get(db->cursor, key, value, MDB_SET);
    if (rc == MDB_NOTFOUND) return close_cursor(db, true);
    if (rc != MDB_SUCCESS) return fail_walk(db, error, rc);
    *found = true;
    return true;
}

static bool approves(vexo_db_walk_callback_t callback, const MDB_val *key, const MDB_val *value, void *context) {
    if (!callback) return true;
    const vexo_db_item_t item = item_of(key, value);
    return callback(&item, context);
}

/* The values of one key in order, each removed after the callback approves it when `removing`.
 * Only the end of the key's values ends the walk well; any other failing step is reported, so
 * that a damaged store never looks like a short one, nor like an endless one. */
static bool walk_key(vexo_db_t *db, const void *key, uint32_t key_size, vexo_db_walk_callback_t callback,
                     void *context, bool removing, vexo_db_error_t *error) {
    MDB_val k = value_of(key, key_size), v = value_of(NULL, 0);
    bool found = false;
    if (!position(db, &k, &v, &found, error)) return false;
    if (!found) return true;
    walk_bound_t bound;
    walk_bound_start(&bound, db->txn, db->dbi);
    for (;;) {
        if (!item_lies_in_file(db, &k, &v)) return fail_walk(db, error, MDB_CORRUPTED);
        int rc = walk_bound_admit_value(&bound, &v);
        if (rc != MDB_SUCCESS) return fail_walk(db, error, rc);
        if (!approves(callback, &k, &v, context)) return close_cursor(db, true);
        rc = removing ? mdb_cursor_del(db->cursor, 0) : MDB_SUCCESS;
        if (rc != MDB_SUCCESS) return fail_walk(db, error, rc);
        if (removing) walk_bound_note_removal(&bound);
        rc = mdb_cursor_get(db->cursor, &k, &v, MDB_NEXT_DUP);
        if (rc == MDB_NOTFOUND) return close_cursor(db, true);
        if (rc != MDB_SUCCESS) return fail_walk(db, error, rc);
    }
}

bool vexo_db_select(vexo_db_t *db, const void *key, uint32_t key_size, vexo_db_walk_callback_t callback,
                    void *context, vexo_db_error_t *error) {
    return walk_key(db, key, key_size, callback, context, false, error);
}

bool vexo_db_delete_into(vexo_db_t *db, const void *key, uint32_t key_size, vexo_db_walk_callback_t callback,
                         void *context, vexo_db_error_t *error) {
    return walk_key(db, key, key_size, callback, context, true, error);
}

bool vexo_db_select_all(vexo_db_t *db, vexo_db_walk_callback_t callback, void *context, vexo_db_error_t *error) {
    if (!in_transaction(db, error)) return false;
    if (!open_cursor(db, error)) return false;
    MDB_val k = value_of(NULL, 0), v = value_of(NULL, 0);
    walk_bound_t bound;
    walk_bound_start(&bound, db->txn, db->dbi);
    for (;;) {
        /* From the unpositioned cursor the first step lands on the table's first item. */
        int rc = mdb_cursor_get(db->cursor, &k, &v, MDB_NEXT);
        if (rc == MDB_NOTFOUND) return close_cursor(db, true);
        if (rc != MDB_SUCCESS) return fail_walk(db, error, rc);
        if (!item_lies_in_file(db, &k, &v)) return fail_walk(db, error, MDB_CORRUPTED);
        rc = walk_bound_admit_key(&bound, &k);
        if (rc != MDB_SUCCESS) return fail_walk(db, error, rc);
        if (!approves(callback, &k, &v, context)) return close_cursor(db, true);
    }
}

uint64_t vexo_db_count(const vexo_db_t *db) { return db ? db->count : 0; }
