#pragma once
// Named storage slots: a key -> value record held in memory and written to storage only on an
// explicit flush. Kept in SQLite, one row per key with the value as AMF3 bytes; a flush is one
// transaction and writes only the keys changed since the last good flush.
#include <memory>
#include <string>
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
    virtual const Value* get(const std::string& key) const = 0;  // nullptr when absent
    virtual void set(const std::string& key, Value v) = 0;
    virtual void remove(const std::string& key) = 0;
    virtual std::vector<std::string> keys() const = 0;  // in first-written order
    // Writes the changed keys in one transaction. On failure reports on stderr, returns false and
    // keeps everything pending for the next flush.
    virtual bool flush() = 0;
};

// Where the slots' database and other per-user files live (--data-dir; default: XDG data dir).
void set_data_dir(const std::string& dir);
const std::string& data_dir();

}  // namespace plat
