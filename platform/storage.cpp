// Slots live in one SQLite database, <data dir>/saves.sqlite, one row per key:
//   slot_kv(slot, key, seq, value)   value = the AMF3 bytes, seq = first-written order.
// WAL journal with synchronous=FULL: a flush that reports success has reached the disk, and a
// flush costs one small sync, cheap at the game's rate of about one flush a second.
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <unordered_map>

#include "platform/amf3.h"
#include "platform/storage.h"

namespace plat {

namespace {

// One connection to the database file, shared by the slots opened from it. Opened lazily and
// reopened after a failure, so a data directory that becomes writable later still works.
class Db {
public:
    explicit Db(std::string path) : path_(std::move(path)) {}
    ~Db() { close(); }
    Db(const Db&) = delete;
    Db& operator=(const Db&) = delete;

    const std::string& path() const { return path_; }

    sqlite3* get() {
        if (db_) return db_;
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
        sqlite3* db = nullptr;
        int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                 nullptr);
        if (rc != SQLITE_OK) {
            std::fprintf(stderr, "storage: cannot open %s: %s\n", path_.c_str(),
                         db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
            sqlite3_close(db);
            return nullptr;
        }
        // Another process holding the file: wait briefly rather than fail at once, but never
        // long enough to stall a frame noticeably.
        sqlite3_busy_timeout(db, 100);
        const char* setup =
            "PRAGMA journal_mode=WAL;"
            "PRAGMA synchronous=FULL;"
            "CREATE TABLE IF NOT EXISTS slot_kv(slot TEXT NOT NULL, key TEXT NOT NULL,"
            " seq INTEGER NOT NULL, value BLOB NOT NULL, PRIMARY KEY(slot, key));";
        char* err = nullptr;
        if (sqlite3_exec(db, setup, nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "storage: cannot prepare %s: %s\n", path_.c_str(),
                         err ? err : "unknown error");
            sqlite3_free(err);
            sqlite3_close(db);
            return nullptr;
        }
        db_ = db;
        return db_;
    }

    void close() {
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
    }

private:
    std::string path_;
    sqlite3* db_ = nullptr;
};

class Stmt {
public:
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    explicit operator bool() const { return s_ != nullptr; }
    sqlite3_stmt* get() { return s_; }

private:
    sqlite3_stmt* s_ = nullptr;
};

class Sqlite_slot final : public Storage_slot {
public:
    Sqlite_slot(std::string name, std::shared_ptr<Db> db) : name_(std::move(name)), db_(db) {
        load();
    }

    const std::string& name() const override { return name_; }
    bool has(const std::string& key) const override { return values_.count(key) != 0; }

    const Value* get(const std::string& key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second.value;
    }

    void set(const std::string& key, Value v) override {
        auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(key, Entry{std::move(v), take_seq()});
        } else {
            it->second.value = std::move(v);
        }
        dirty_.insert(key);
        removed_.erase(key);
    }

    void remove(const std::string& key) override {
        if (values_.erase(key) == 0) return;
        dirty_.erase(key);
        removed_.insert(key);
    }

    std::vector<std::string> keys() const override {
        // Stored order numbers need not be unique (an edited database): ties go by name, and
        // no key is dropped.
        std::vector<std::pair<int64_t, const std::string*>> by_seq;
        by_seq.reserve(values_.size());
        for (auto& [k, e] : values_) by_seq.emplace_back(e.seq, &k);
        std::sort(by_seq.begin(), by_seq.end(), [](auto& a, auto& b) {
            return a.first != b.first ? a.first < b.first : *a.second < *b.second;
        });
        std::vector<std::string> out;
        out.reserve(by_seq.size());
        for (auto& [seq, k] : by_seq) out.push_back(*k);
        return out;
    }

    bool flush() override {
        if (dirty_.empty() && removed_.empty()) return true;
        sqlite3* db = db_->get();
        if (!db) {
            std::fprintf(stderr, "storage: slot %s not written: no database\n", name_.c_str());
            return false;
        }
        if (!loaded_) load();  // the database was out of reach at open
        std::set<std::string> unwritable;
        if (!write(db, unwritable)) {
            std::fprintf(stderr, "storage: slot %s not written: %s\n", name_.c_str(),
                         sqlite3_errmsg(db));
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        // A value that cannot be serialised (nested too deep) must not hold back the others:
        // they are written, it stays pending and the flush still reports failure.
        dirty_ = std::move(unwritable);
        removed_.clear();
        return dirty_.empty();
    }

private:
    struct Entry {
        Value value;
        int64_t seq;
    };

    bool write(sqlite3* db, std::set<std::string>& unwritable) {
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        Stmt up(db,
                "INSERT INTO slot_kv(slot, key, seq, value) VALUES(?1, ?2, ?3, ?4)"
                " ON CONFLICT(slot, key) DO UPDATE SET seq = excluded.seq, value = excluded.value");
        Stmt del(db, "DELETE FROM slot_kv WHERE slot = ?1 AND key = ?2");
        if (!up || !del) return false;
        std::vector<uint8_t> bytes;
        for (auto& key : dirty_) {
            const Entry& e = values_.at(key);
            bytes.clear();
            if (!amf3::write(e.value, bytes)) {
                std::fprintf(stderr, "storage: slot %s key %s cannot be serialised\n",
                             name_.c_str(), key.c_str());
                unwritable.insert(key);
                continue;
            }
            sqlite3_stmt* s = up.get();
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, name_.data(), static_cast<int>(name_.size()), SQLITE_STATIC);
            sqlite3_bind_text(s, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int64(s, 3, e.seq);
            sqlite3_bind_blob(s, 4, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
            if (sqlite3_step(s) != SQLITE_DONE) return false;
        }
        for (auto& key : removed_) {
            sqlite3_stmt* s = del.get();
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, name_.data(), static_cast<int>(name_.size()), SQLITE_STATIC);
            sqlite3_bind_text(s, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            if (sqlite3_step(s) != SQLITE_DONE) return false;
        }
        return sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;
    }

    // Reads the stored keys. A value whose bytes do not read back is skipped with a message:
    // the key is then absent, as if never written.
    // Loaded late (the database was out of reach at open), keys set or removed in memory
    // meanwhile win over stored ones, and keys new to storage follow the stored ones.
    void load() {
        sqlite3* db = db_->get();
        if (!db) return;
        std::vector<std::pair<int64_t, std::string>> earlier;
        for (auto& [k, e] : values_) earlier.emplace_back(e.seq, k);
        std::sort(earlier.begin(), earlier.end());
        Stmt q(db, "SELECT key, seq, value FROM slot_kv WHERE slot = ?1 ORDER BY seq");
        if (!q) return;
        sqlite3_bind_text(q.get(), 1, name_.data(), static_cast<int>(name_.size()),
                          SQLITE_STATIC);
        while (sqlite3_step(q.get()) == SQLITE_ROW) {
            auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
            std::string key = k ? std::string(k, sqlite3_column_bytes(q.get(), 0)) : "";
            int64_t seq = sqlite3_column_int64(q.get(), 1);
            auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(q.get(), 2));
            const auto size = static_cast<size_t>(sqlite3_column_bytes(q.get(), 2));
            auto v = amf3::read(blob, size, nullptr, amf3::limits_for_input(size));
            if (!v) {
                std::fprintf(stderr, "storage: slot %s key %s unreadable, ignored\n",
                             name_.c_str(), key.c_str());
                continue;
            }
            // The order number comes from the file: the next one saturates instead of overflowing.
            if (seq >= next_seq_) next_seq_ = seq < max_seq ? seq + 1 : max_seq;
            if (removed_.count(key)) continue;
            auto [it, fresh] = values_.emplace(key, Entry{std::move(*v), seq});
            if (!fresh) {
                it->second.seq = seq;
                auto old = std::find_if(earlier.begin(), earlier.end(),
                                        [&](auto& p) { return p.second == key; });
                if (old != earlier.end()) earlier.erase(old);
            }
        }
        for (auto& [old_seq, k] : earlier) values_.at(k).seq = take_seq();
        loaded_ = true;
    }

    std::string name_;
    std::shared_ptr<Db> db_;
    std::unordered_map<std::string, Entry> values_;
    std::set<std::string> dirty_;
    std::set<std::string> removed_;
    int64_t take_seq() { return next_seq_ < max_seq ? next_seq_++ : max_seq; }

    static constexpr int64_t max_seq = std::numeric_limits<int64_t>::max();
    int64_t next_seq_ = 1;
    bool loaded_ = false;
};

struct Registry {
    std::shared_ptr<Db> db;
    std::map<std::string, std::shared_ptr<Storage_slot>> slots;
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

std::shared_ptr<Storage_slot> Storage_slot::open(const std::string& name) {
    Registry& r = registry();
    if (auto it = r.slots.find(name); it != r.slots.end()) return it->second;
    if (!r.db) r.db = std::make_shared<Db>(data_dir() + "/saves.sqlite");
    auto slot = std::make_shared<Sqlite_slot>(name, r.db);
    r.slots.emplace(name, slot);
    return slot;
}

void Storage_slot::close_all() {
    Registry& r = registry();
    r.slots.clear();
    r.db.reset();
}

}  // namespace plat
