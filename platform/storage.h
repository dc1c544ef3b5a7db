#pragma once
// Named storage slots: a key -> value record held in memory and written to storage only on an
// explicit flush. Kept in SQLite, one row per key with the value as AMF3 bytes; a flush is one
// transaction and writes only the keys changed since the last good flush.
//
// A long list that changes an entry at a time (a stone list) can be kept entry by entry instead:
// each entry under a position of its own, positions ascending in list order, one row each, so
// that a flush writes only the entries changed, added or removed. Such a key reads as any other
// (get gives the whole array); its entries are held in memory as their bytes.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/value.h"

namespace plat {

class Storage_slot {
public:
    // Opens (creating if needed) the slot of this name under the data directory.
    static std::shared_ptr<Storage_slot> open(const std::string& name);
    // Forgets every opened slot and closes the database, so that the next open() reads it
    // again from the current data directory. Slots still held keep working on their own.
    static void close_all();
    virtual ~Storage_slot() = default;
    virtual const std::string& name() const = 0;
    virtual bool has(const std::string& key) const = 0;
    // nullptr when absent. Valid until the key changes and, for a list kept entry by entry,
    // until the next flush.
    virtual const Value* get(const std::string& key) const = 0;
    virtual void set(const std::string& key, Value v) = 0;
    virtual void remove(const std::string& key) = 0;
    virtual std::vector<std::string> keys() const = 0;  // in first-written order
    // The entries of a list kept entry by entry, with their positions.
    using Entries = std::vector<std::pair<int64_t, Value>>;
    using Entry_reader = std::function<void(int64_t position, const Value& entry)>;
    // Reads the array under key entry by entry, in order, with each entry's position; false, with
    // nothing read, when key is absent or holds no array. An array stored whole (as older saves
    // keep a list) is kept entry by entry from then on, under positions 1, 2, ..., and its
    // entries as they were stored; *stored_whole, when given, tells whether it was.
    virtual bool read_entries(const std::string& key, const Entry_reader& each,
                              bool* stored_whole = nullptr);
    // Stores the array under key whole, kept entry by entry under the positions given. False,
    // changing nothing, when the positions do not ascend or an entry cannot be serialised.
    virtual bool set_entries(const std::string& key, Entries entries);
    // One entry of a list kept entry by entry: set_entry replaces the entry at the position or,
    // when there is none, adds it in position order; erase_entry removes it. False, changing
    // nothing, when key is not kept entry by entry (this slot keeps every list whole, or
    // set_entries never ran on it), or erase_entry finds no entry there, or the entry cannot be
    // serialised.
    virtual bool set_entry(const std::string& key, int64_t position, Value entry);
    virtual bool erase_entry(const std::string& key, int64_t position);
    // Entries of the array under key, 0 when it holds no array.
    virtual size_t entry_count(const std::string& key) const;
    // Every stored key was read when the slot was opened. A slot that was not (the database was
    // out of reach, or its rows stopped at a read error) never writes over what is stored.
    virtual bool read_whole() const { return true; }
    // Writes the changed keys in one transaction. On failure reports on stderr, returns false and
    // keeps everything pending for the next flush.
    virtual bool flush() = 0;
};

// The start of a run, before any slot is opened. Claims the save for this process, so that a
// second game on the same data directory is refused; reads the database whole; puts the copy
// taken when the save was last read whole back in place of a damaged save (the damaged file is
// kept beside it); and takes a new copy of a good save. Tells the player on stderr what happened
// and which file holds what. False: the run must stop, and the save was left as it was; the
// reason is kept for the window (platform/refusal.h).
bool open_save();
// Takes the last-good copy anew from the save as it was last flushed, for a run that opened
// the save through open_save: a copy older than a count the server has seen would lock the
// player out once it replaced a damaged save. False when there is none to take or it failed.
bool renew_save_copy();
// True once a slot opened in this run could not read its stored keys (until close_all): the run
// must end as a failure.
bool save_unreadable();

// For crash tests: from now on each flush that has anything to write appends to the file at
// path, before its transaction, a line "flushing" and the slot as save-dump prints it, and
// after it a line "stored" (everything written) or "failed". "" turns it off.
void set_flush_log(const std::string& path);

// Where the slots' database and other per-user files live (--data-dir; default: XDG data dir).
void set_data_dir(const std::string& dir);
const std::string& data_dir();

}  // namespace plat
