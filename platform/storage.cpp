// Slots live in one SQLite database, <data dir>/saves.sqlite, one row per key:
//   slot_kv(slot, key, seq, value)   value = the AMF3 bytes, seq = first-written order.
// A list kept entry by entry has an empty value there and one row per entry beside it:
//   slot_list(slot, key, pos, value) value = the entry's AMF3 bytes, in ascending pos.
// WAL journal with synchronous=FULL: a flush that reports success has reached the disk, and a
// flush costs one small sync, cheap at the game's rate of about one flush a second.
//
// A save that cannot be read whole is never taken for an empty one: the start of a run checks
// the whole database, and a slot whose keys were not all read never writes. Beside the save:
//   saves-last-good.sqlite          copy taken at the last start that read the save whole, and
//                                   again after each good login has been counted
//   saves-damaged-<UTC time>.sqlite a damaged save, kept when the copy was put back in its place
//   saves.lock                      held by the running game, so a second one is refused
#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <unordered_map>

#include "platform/amf3.h"
#include "platform/refusal.h"
#include "platform/storage.h"
#include "platform/value_json.h"

namespace plat {

namespace {

namespace fs = std::filesystem;

// The flush log of crash tests (set_flush_log); empty when off.
std::string flush_log_path;

void log_flush(const std::string& text) {
    if (flush_log_path.empty()) return;
    if (FILE* f = std::fopen(flush_log_path.c_str(), "a")) {
        std::fputs(text.c_str(), f);
        std::fclose(f);  // in the kernel's hands from here: a killed process loses none of it
    }
}

bool unreadable_slot = false;  // a slot of this run could not read its stored keys

// What went wrong with a database, in the words of SQLite, sorted by what the player can do.
struct Failure {
    enum Kind { none, in_use, read_only, damaged, unreachable } kind = none;
    std::string why;
};

Failure failure_of(int code, std::string why) {
    switch (code & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return {Failure::in_use, std::move(why)};
    case SQLITE_READONLY: return {Failure::read_only, std::move(why)};
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB: return {Failure::damaged, std::move(why)};
    default: return {Failure::unreachable, std::move(why)};
    }
}

// Opens a database and makes it ready for the slots. Null with the reason on failure.
sqlite3* open_db(const std::string& path, Failure& f) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        f = failure_of(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        sqlite3_close(db);
        return nullptr;
    }
    // SQLite falls back to reading only when the file refuses writing: every flush would fail.
    if (sqlite3_db_readonly(db, "main") == 1) {
        f = {Failure::read_only, "the file is read-only"};
        sqlite3_close(db);
        return nullptr;
    }
    // Until it has been read whole, closing must not fold the journal into the file: a damaged
    // save stays exactly as it was found.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Another process holding the file: wait briefly rather than fail at once, but never
    // long enough to stall a frame noticeably.
    sqlite3_busy_timeout(db, 100);
    const char* setup =
        "PRAGMA journal_mode=WAL;"
        "PRAGMA synchronous=FULL;"
        "CREATE TABLE IF NOT EXISTS slot_kv(slot TEXT NOT NULL, key TEXT NOT NULL,"
        " seq INTEGER NOT NULL, value BLOB NOT NULL, PRIMARY KEY(slot, key));"
        "CREATE TABLE IF NOT EXISTS slot_list(slot TEXT NOT NULL, key TEXT NOT NULL,"
        " pos INTEGER NOT NULL, value BLOB NOT NULL, PRIMARY KEY(slot, key, pos)) WITHOUT ROWID;";
    if (sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        f = failure_of(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

// Reads every page of the database: a damaged page shows here even where a plain read of the
// rows would stop early or, through a damaged index, quietly return only some of them.
Failure check_whole(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &s, nullptr) != SQLITE_OK)
        return failure_of(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
    Failure f;
    int rc = sqlite3_step(s);
    if (rc == SQLITE_ROW) {
        auto* t = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        std::string text = t ? t : "";
        if (text != "ok") {
            // "*** in database main ***\nPage 3: ..." : the line that names the fault.
            if (auto nl = text.rfind('\n'); nl != std::string::npos) text.erase(0, nl + 1);
            f = {Failure::damaged, text};
        }
    } else {
        f = failure_of(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
    }
    sqlite3_finalize(s);
    return f;
}

bool holds_rows(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    bool rows = false;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM slot_kv LIMIT 1", -1, &s, nullptr) == SQLITE_OK)
        rows = sqlite3_step(s) == SQLITE_ROW;
    sqlite3_finalize(s);
    return rows;
}

std::string errno_text() { return std::strerror(errno); }

bool sync_path(const std::string& path, bool dir) {
    int fd = ::open(path.c_str(), (dir ? O_RDONLY | O_DIRECTORY : O_RDONLY) | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Puts a finished, synced file in place in one step: a crash leaves the old file or the new one.
// `durable`: the new name itself is synced, not only the file under it.
std::string replace_with(const std::string& tmp, const std::string& path, bool durable) {
    std::error_code ec;
    fs::rename(tmp, path, ec);
    if (ec) {
        std::string why = ec.message();
        fs::remove(tmp, ec);
        return why;
    }
    if (durable) sync_path(fs::path(path).parent_path().string(), true);
    return "";
}

// A consistent copy of an open database, journal included, written to `tmp` and synced.
std::string copy_db(sqlite3* src, const std::string& tmp) {
    std::error_code ec;
    fs::remove(tmp, ec);
    sqlite3* dst = nullptr;
    std::string error;
    if (sqlite3_open_v2(tmp.c_str(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        error = dst ? sqlite3_errmsg(dst) : "cannot create the file";
    } else {
        // A half-written temporary file is thrown away, so it needs no journal of its own, and
        // it is synced once when whole.
        sqlite3_exec(dst, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF", nullptr, nullptr,
                     nullptr);
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        if (!b) {
            error = sqlite3_errmsg(dst);
        } else {
            int rc = sqlite3_backup_step(b, -1);
            sqlite3_backup_finish(b);
            if (rc != SQLITE_DONE) error = sqlite3_errstr(rc);
        }
    }
    if (sqlite3_close(dst) != SQLITE_OK && error.empty()) error = "cannot close the file";
    if (error.empty() && !sync_path(tmp, false)) error = errno_text();
    if (!error.empty()) fs::remove(tmp, ec);
    return error;
}

// A byte-for-byte copy, synced: keeps a damaged file exactly as it was found.
std::string copy_bytes(const std::string& from, const std::string& to) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) return errno_text();
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (out < 0) {
        std::string e = errno_text();
        ::close(in);
        return e;
    }
    std::string error;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(in, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = errno_text();
            break;
        }
        if (n == 0) break;
        for (ssize_t done = 0; done < n && error.empty();) {
            ssize_t w = ::write(out, buf + done, size_t(n - done));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) error = errno_text();
            else done += w;
        }
        if (!error.empty()) break;
    }
    if (error.empty() && ::fsync(out) != 0) error = errno_text();
    if (::close(out) != 0 && error.empty()) error = errno_text();
    ::close(in);
    if (!error.empty()) {
        std::error_code ec;
        fs::remove(to, ec);
    }
    return error;
}

std::string utc_stamp() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

// One connection to the database file, shared by the slots opened from it. Opened lazily and
// reopened after a failure, so a data directory that becomes writable later still works; the
// start of a run opens it through open_checked instead.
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
        fs::create_directories(fs::path(path_).parent_path(), ec);
        Failure f;
        db_ = open_db(path_, f);
        if (db_) {
            sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        } else {
            std::fprintf(stderr, "storage: cannot open %s: %s\n", path_.c_str(), f.why.c_str());
        }
        return db_;
    }

    // The start of a run: see open_save.
    bool open_checked() {
        if (db_ && checked_) return true;
        close();
        std::error_code ec;
        const bool existed = fs::exists(path_, ec);
        Failure f;
        sqlite3* db = open_db(path_, f);
        if (db && existed) f = check_whole(db);
        // An emptied or vanished save is lost progress, not a new game, while its copy holds one.
        if (f.kind == Failure::none && db && !holds_rows(db) && copy_holds_rows())
            f = {Failure::damaged, existed ? "it holds nothing" : "it is missing"};
        if (f.kind == Failure::damaged) {
            sqlite3_close(db);
            db = put_back_copy(f.why);
            if (!db) return false;
        } else if (f.kind != Failure::none) {
            sqlite3_close(db);
            tell_stop(f);
            return false;
        } else if (existed && holds_rows(db)) {
            if (std::string error = keep_copy(db); !error.empty()) {
                sqlite3_close(db);
                refuse_start(error);
                return false;
            }
        }
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        db_ = db;
        checked_ = true;
        return true;
    }

    // A new last-good copy of the save as it stands now, once the run has opened it checked.
    bool renew_copy() const {
        if (!db_ || !checked_) return false;
        const std::string error = keep_copy(db_);
        if (!error.empty()) std::fprintf(stderr, "glorb: %s\n", error.c_str());
        return error.empty();
    }

    void close() {
        if (db_) sqlite3_close_v2(db_);
        db_ = nullptr;
        checked_ = false;
    }

private:
    std::string dir() const { return fs::path(path_).parent_path().string(); }
    std::string copy_path() const { return dir() + "/saves-last-good.sqlite"; }

    void tell_stop(const Failure& f) const {
        const std::string p = "\"" + path_ + "\"";
        switch (f.kind) {
        case Failure::in_use:
            refuse_start("the save " + p + " is in use by another program (" + f.why +
                         "); close it and start again. The save was left as it is.");
            break;
        case Failure::read_only: refuse_start("cannot keep the save in " + p + ": " + f.why); break;
        default:
            refuse_start("cannot read the save " + p + " (" + f.why +
                         "). The save was left as it is.");
            break;
        }
    }

    bool copy_holds_rows() const {
        std::error_code ec;
        if (!fs::exists(copy_path(), ec)) return false;
        sqlite3* db = nullptr;
        bool rows = sqlite3_open_v2(copy_path().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) ==
                        SQLITE_OK && holds_rows(db);
        sqlite3_close(db);
        return rows;
    }

    // A folder that cannot take the copy cannot take the save's next flushes either (a full
    // disk): at the start the run stops rather than play on without keeping anything. What to
    // tell the player when it failed, "" when the copy was taken.
    std::string keep_copy(sqlite3* db) const {
        const std::string copy = copy_path();
        std::string error = copy_db(db, copy + ".tmp");
        // Should the new name not outlive a crash, the copy before it is there: good as well.
        if (error.empty()) error = replace_with(copy + ".tmp", copy, false);
        if (error.empty()) return "";
        return "cannot keep the save in \"" + path_ + "\": its copy \"" + copy +
               "\" cannot be written (" + error + "). The save was left as it is.";
    }

    // The save is damaged: keeps it beside under a name that says so and puts the last good copy
    // in its place. Null, with the player told why, when that cannot be done; the save is then
    // left as it was.
    sqlite3* put_back_copy(const std::string& why) const {
        const std::string copy = copy_path();
        const std::string tmp = path_ + ".restoring";
        auto refuse = [&](const std::string& about_copy) -> sqlite3* {
            refuse_start("the save \"" + path_ + "\" is damaged (" + why + "), and " + about_copy +
                         ". The save was left as it is.");
            return nullptr;
        };
        std::error_code ec;
        if (!fs::exists(copy, ec)) return refuse("there is no copy of it to put back");
        Failure cf;
        sqlite3* from = open_db(copy, cf);
        if (from) cf = check_whole(from);
        if (cf.kind == Failure::none && !holds_rows(from)) cf = {Failure::damaged, "it is empty"};
        std::string error;
        if (cf.kind == Failure::none) {
            error = copy_db(from, tmp);
            sqlite3_db_config(from, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
        }
        sqlite3_close(from);
        if (cf.kind != Failure::none)
            return refuse("its copy \"" + copy + "\" cannot be read either (" + cf.why + ")");
        if (!error.empty())
            return refuse("its copy \"" + copy + "\" could not be put back (" + error + ")");

        std::string kept = dir() + "/saves-damaged-" + utc_stamp() + ".sqlite";
        for (int n = 2; fs::exists(kept, ec); ++n)
            kept = dir() + "/saves-damaged-" + utc_stamp() + "-" + std::to_string(n) + ".sqlite";
        const std::string wal = path_ + "-wal";
        error = copy_bytes(path_, kept);
        if (error.empty() && fs::exists(wal, ec) && fs::file_size(wal, ec) > 0)
            error = copy_bytes(wal, kept + "-wal");
        // The damaged save's journal must not be replayed onto the copy put in its place.
        if (error.empty() && !fs::remove(wal, ec) && ec) error = ec.message();
        if (error.empty()) fs::remove(path_ + "-shm", ec);
        if (error.empty()) error = replace_with(tmp, path_, true);
        if (!error.empty()) {
            fs::remove(tmp, ec);
            fs::remove(kept, ec);
            fs::remove(kept + "-wal", ec);
            return refuse("it could not be kept aside (" + error + ")");
        }

        Failure f;
        sqlite3* db = open_db(path_, f);
        if (db) f = check_whole(db);
        if (f.kind != Failure::none) {
            sqlite3_close(db);
            refuse_start("the save \"" + path_ + "\" was damaged (" + why + ") and is kept in \"" +
                         kept + "\"; the copy put in its place cannot be read (" + f.why + ").");
            return nullptr;
        }
        std::fprintf(stderr,
                     "glorb: the save \"%s\" was damaged (%s). It is kept in \"%s\", and the copy "
                     "taken when the save was last read whole, \"%s\", was put in its place: "
                     "play goes on from that copy.\n",
                     path_.c_str(), why.c_str(), kept.c_str(), copy.c_str());
        return db;
    }

    std::string path_;
    sqlite3* db_ = nullptr;
    bool checked_ = false;  // opened by open_checked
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
        if (it == values_.end()) return nullptr;
        const Entry& e = it->second;
        if (!e.rows) return &e.value;
        // Made when asked (a dump, a cloud copy of the slot) and dropped at the list's next change
        // or the next good flush, so that the entries are held only as their bytes while play
        // goes on.
        if (!e.rows->whole) {
            Value_array a;
            a.reserve(e.rows->rows.size());
            for (const Row& r : e.rows->rows)
                if (auto v = decode(r)) a.push_back(std::move(*v));
            e.rows->whole = std::make_unique<Value>(std::move(a));
            decoded_ = true;
        }
        return e.rows->whole.get();
    }

    void set(const std::string& key, Value v) override {
        auto it = values_.find(key);
        if (it == values_.end()) {
            values_.emplace(key, Entry{std::move(v), take_seq(), nullptr});
        } else {
            if (it->second.rows) unrowed_.insert(key);
            it->second.rows.reset();
            it->second.value = std::move(v);
        }
        dirty_.insert(key);
        removed_.erase(key);
        entries_dirty_.erase(key);
    }

    void remove(const std::string& key) override {
        auto it = values_.find(key);
        if (it == values_.end()) return;
        if (it->second.rows) unrowed_.insert(key);
        values_.erase(it);
        dirty_.erase(key);
        entries_dirty_.erase(key);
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

    bool read_entries(const std::string& key, const Entry_reader& each, bool* stored_whole) override {
        auto it = values_.find(key);
        if (it == values_.end()) return false;
        Entry& e = it->second;
        if (!e.rows) {
            // Read from the array as it was stored: its entries are at hand already.
            const Value whole = e.value;
            if (keep_by_entry(key, e)) {
                if (stored_whole) *stored_whole = true;
                int64_t pos = 0;
                for (const Value& v : whole.array()) each(++pos, v);
                return true;
            }
            return Storage_slot::read_entries(key, each, stored_whole);
        }
        if (stored_whole) *stored_whole = false;
        std::vector<Row>& rows = e.rows->rows;
        for (size_t i = 0; i < rows.size();) {
            if (auto v = decode(rows[i])) {
                each(rows[i].pos, *v);
                ++i;
                continue;
            }
            // As an unreadable key is absent: the entry is gone, here and at the next flush.
            std::fprintf(stderr, "storage: slot %s key %s entry %lld unreadable, ignored\n",
                         name_.c_str(), key.c_str(), static_cast<long long>(rows[i].pos));
            note_erased(key, *e.rows, rows[i].pos);
            rows.erase(rows.begin() + std::ptrdiff_t(i));
        }
        return true;
    }

    bool set_entries(const std::string& key, Entries entries) override {
        auto rows = std::make_unique<Rows>();
        rows->rows.reserve(entries.size());
        for (auto& [pos, v] : entries) {
            if (!rows->rows.empty() && pos <= rows->rows.back().pos) return false;
            Row r{pos, {}};
            if (!encode(key, v, r.bytes)) return false;
            rows->rows.push_back(std::move(r));
        }
        auto it = values_.find(key);
        if (it == values_.end()) it = values_.emplace(key, Entry{Value(), take_seq(), nullptr}).first;
        it->second.value = Value();
        it->second.rows = std::move(rows);
        dirty_.insert(key);  // the list written anew, every row of it
        removed_.erase(key);
        entries_dirty_.erase(key);
        return true;
    }

    bool set_entry(const std::string& key, int64_t position, Value entry) override {
        Rows* r = rows_of(key);
        if (!r) return false;
        Row row{position, {}};
        if (!encode(key, entry, row.bytes)) return false;
        auto at = r->at(position);
        if (at != r->rows.end() && at->pos == position) at->bytes = std::move(row.bytes);
        else r->rows.insert(at, std::move(row));
        r->whole.reset();
        if (!dirty_.count(key)) {
            r->erased.erase(position);
            r->changed.insert(position);
            entries_dirty_.insert(key);
        }
        return true;
    }

    bool erase_entry(const std::string& key, int64_t position) override {
        Rows* r = rows_of(key);
        if (!r) return false;
        auto at = r->at(position);
        if (at == r->rows.end() || at->pos != position) return false;
        r->rows.erase(at);
        note_erased(key, *r, position);
        return true;
    }

    size_t entry_count(const std::string& key) const override {
        if (const Rows* r = rows_of(key)) return r->rows.size();
        return Storage_slot::entry_count(key);
    }

    bool read_whole() const override { return loaded_ && !blocked_; }

    bool flush() override {
        if (dirty_.empty() && removed_.empty() && entries_dirty_.empty()) return drop_decoded(), true;
        if (blocked_) return false;  // told once, when it was found
        sqlite3* db = db_->get();
        if (!db) {
            std::fprintf(stderr, "storage: slot %s not written: no database\n", name_.c_str());
            return false;
        }
        if (!loaded_ && !load_late(db)) return false;
        if (!flush_log_path.empty()) log_flush("flushing\n" + slot_to_json(*this));
        std::set<std::string> unwritable;
        std::string error = write(db, unwritable);
        log_flush(error.empty() && unwritable.empty() ? "stored\n" : "failed\n");
        if (!error.empty()) {
            std::fprintf(stderr, "storage: slot %s not written: %s\n", name_.c_str(),
                         error.c_str());
            if (!sqlite3_get_autocommit(db)) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        }
        // A value that cannot be serialised (nested too deep) must not hold back the others:
        // they are written, it stays pending and the flush still reports failure.
        dirty_ = std::move(unwritable);
        removed_.clear();
        unrowed_.clear();
        for (const std::string& key : entries_dirty_)
            if (Rows* r = rows_of(key)) r->changed.clear(), r->erased.clear();
        entries_dirty_.clear();
        if (dirty_.empty()) drop_decoded();
        return dirty_.empty();
    }

private:
    struct Row {
        int64_t pos;
        std::vector<uint8_t> bytes;
    };
    // A list kept entry by entry, and what the next flush writes of it when the list is not
    // written whole.
    struct Rows {
        std::vector<Row> rows;  // ascending positions
        std::set<int64_t> changed, erased;
        std::unique_ptr<Value> whole;  // get()'s array, until the next change

        // The row at position p or, when there is none, where it would go.
        std::vector<Row>::iterator at(int64_t p) { return row_at(rows, p); }
        std::vector<Row>::const_iterator at(int64_t p) const { return row_at(rows, p); }
        template <class List>
        static decltype(std::declval<List&>().begin()) row_at(List& list, int64_t p) {
            return std::lower_bound(list.begin(), list.end(), p,
                                    [](const Row& a, int64_t q) { return a.pos < q; });
        }
    };
    struct Entry {
        Value value;
        int64_t seq;
        std::unique_ptr<Rows> rows;  // set: the list is kept entry by entry, value is unused
    };

    Rows* rows_of(const std::string& key) const {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : it->second.rows.get();
    }

    std::optional<Value> decode(const Row& r) const {
        return amf3::read(r.bytes.data(), r.bytes.size(), nullptr,
                          amf3::limits_for_input(r.bytes.size()));
    }

    bool encode(const std::string& key, const Value& v, std::vector<uint8_t>& out) const {
        if (amf3::write(v, out)) return true;
        std::fprintf(stderr, "storage: slot %s key %s: an entry cannot be serialised\n",
                     name_.c_str(), key.c_str());
        return false;
    }

    // The arrays get() made of lists kept entry by entry.
    void drop_decoded() {
        if (!decoded_) return;
        for (auto& [key, e] : values_)
            if (e.rows) e.rows->whole.reset();
        decoded_ = false;
    }

    void note_erased(const std::string& key, Rows& r, int64_t position) {
        r.whole.reset();
        if (dirty_.count(key)) return;
        r.changed.erase(position);
        r.erased.insert(position);
        entries_dirty_.insert(key);
    }

    // A whole array, stored as one value, kept entry by entry under positions 1, 2, ... from
    // now on; the next flush writes it so. False when it is no array or an entry cannot be
    // serialised: it then stays as it is.
    bool keep_by_entry(const std::string& key, Entry& e) {
        if (!e.value.is_array()) return false;
        auto rows = std::make_unique<Rows>();
        rows->rows.reserve(e.value.array().size());
        int64_t pos = 0;
        for (const Value& v : e.value.array()) {
            Row r{++pos, {}};
            if (!encode(key, v, r.bytes)) return false;
            rows->rows.push_back(std::move(r));
        }
        e.value = Value();
        e.rows = std::move(rows);
        dirty_.insert(key);
        return true;
    }

    // Empty on success, else the database's own words for the failure, taken at once: finalising
    // the statements or rolling back would replace them with "not an error".
    std::string write(sqlite3* db, std::set<std::string>& unwritable) {
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(db);
        Stmt up(db,
                "INSERT INTO slot_kv(slot, key, seq, value) VALUES(?1, ?2, ?3, ?4)"
                " ON CONFLICT(slot, key) DO UPDATE SET seq = excluded.seq, value = excluded.value");
        if (!up) return sqlite3_errmsg(db);
        Stmt del(db, "DELETE FROM slot_kv WHERE slot = ?1 AND key = ?2");
        if (!del) return sqlite3_errmsg(db);
        // The statements of lists kept entry by entry, made only when a list is written.
        std::optional<Stmt> row_up, row_del, rows_del;
        auto list_stmts = [&]() -> bool {
            if (row_up) return true;
            row_up.emplace(db, "INSERT INTO slot_list(slot, key, pos, value) VALUES(?1, ?2, ?3, ?4)"
                               " ON CONFLICT(slot, key, pos) DO UPDATE SET value = excluded.value");
            row_del.emplace(db, "DELETE FROM slot_list WHERE slot = ?1 AND key = ?2 AND pos = ?3");
            rows_del.emplace(db, "DELETE FROM slot_list WHERE slot = ?1 AND key = ?2");
            return *row_up && *row_del && *rows_del;
        };
        auto bind_key = [&](sqlite3_stmt* s, const std::string& key) {
            sqlite3_reset(s);
            sqlite3_bind_text(s, 1, name_.data(), static_cast<int>(name_.size()), SQLITE_STATIC);
            sqlite3_bind_text(s, 2, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        };
        auto put_row = [&](const std::string& key, const Row& r) {
            sqlite3_stmt* s = row_up->get();
            bind_key(s, key);
            sqlite3_bind_int64(s, 3, r.pos);
            sqlite3_bind_blob(s, 4, r.bytes.data(), static_cast<int>(r.bytes.size()), SQLITE_STATIC);
            return sqlite3_step(s) == SQLITE_DONE;
        };
        auto drop_rows = [&](const std::string& key) {
            bind_key(rows_del->get(), key);
            return sqlite3_step(rows_del->get()) == SQLITE_DONE;
        };
        std::vector<uint8_t> bytes;
        for (auto& key : dirty_) {
            const Entry& e = values_.at(key);
            bytes.clear();
            if (!e.rows && !amf3::write(e.value, bytes)) {
                std::fprintf(stderr, "storage: slot %s key %s cannot be serialised\n",
                             name_.c_str(), key.c_str());
                unwritable.insert(key);
                continue;
            }
            sqlite3_stmt* s = up.get();
            bind_key(s, key);
            sqlite3_bind_int64(s, 3, e.seq);
            // A list kept entry by entry leaves its value empty, as no value's bytes ever are.
            if (e.rows) sqlite3_bind_zeroblob(s, 4, 0);
            else sqlite3_bind_blob(s, 4, bytes.data(), static_cast<int>(bytes.size()), SQLITE_STATIC);
            if (sqlite3_step(s) != SQLITE_DONE) return sqlite3_errmsg(db);
            if (!e.rows && !unrowed_.count(key)) continue;
            if (!list_stmts() || !drop_rows(key)) return sqlite3_errmsg(db);
            if (e.rows)
                for (const Row& r : e.rows->rows)
                    if (!put_row(key, r)) return sqlite3_errmsg(db);
        }
        for (auto& key : entries_dirty_) {
            const Rows* r = rows_of(key);
            if (!r) continue;
            if (!list_stmts()) return sqlite3_errmsg(db);
            for (int64_t pos : r->erased) {
                sqlite3_stmt* s = row_del->get();
                bind_key(s, key);
                sqlite3_bind_int64(s, 3, pos);
                if (sqlite3_step(s) != SQLITE_DONE) return sqlite3_errmsg(db);
            }
            for (int64_t pos : r->changed) {
                auto at = r->at(pos);
                if (at != r->rows.end() && at->pos == pos && !put_row(key, *at))
                    return sqlite3_errmsg(db);
            }
        }
        for (auto& key : removed_) {
            sqlite3_stmt* s = del.get();
            bind_key(s, key);
            if (sqlite3_step(s) != SQLITE_DONE) return sqlite3_errmsg(db);
            if (unrowed_.count(key) && (!list_stmts() || !drop_rows(key))) return sqlite3_errmsg(db);
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
            return sqlite3_errmsg(db);
        return "";
    }

    // Reads the stored keys. A value whose bytes do not read back is skipped with a message:
    // the key is then absent, as if never written. Rows that stop at a read error are not the
    // end of the slot: it is then not read whole and never writes. The entries of a list kept
    // entry by entry are read as their bytes; they are read back when asked for.
    void load() {
        sqlite3* db = db_->get();
        if (!db) {
            unreadable_slot = true;
            return;
        }
        bool lists = false;
        {
            Stmt q(db, "SELECT key, seq, value FROM slot_kv WHERE slot = ?1 ORDER BY seq");
            if (!q) return stop_reading(sqlite3_errmsg(db));
            sqlite3_bind_text(q.get(), 1, name_.data(), static_cast<int>(name_.size()),
                              SQLITE_STATIC);
            int rc;
            while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
                auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
                std::string key = k ? std::string(k, sqlite3_column_bytes(q.get(), 0)) : "";
                int64_t seq = sqlite3_column_int64(q.get(), 1);
                auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(q.get(), 2));
                const auto size = static_cast<size_t>(sqlite3_column_bytes(q.get(), 2));
                Entry e{Value(), seq, nullptr};
                if (size == 0) {
                    e.rows = std::make_unique<Rows>();
                    lists = true;
                } else if (auto v = amf3::read(blob, size, nullptr, amf3::limits_for_input(size))) {
                    e.value = std::move(*v);
                } else {
                    std::fprintf(stderr, "storage: slot %s key %s unreadable, ignored\n",
                                 name_.c_str(), key.c_str());
                    continue;
                }
                // The order number comes from the file: the next one saturates instead of
                // overflowing.
                if (seq >= next_seq_) next_seq_ = seq < max_seq ? seq + 1 : max_seq;
                values_.insert_or_assign(key, std::move(e));
            }
            if (rc != SQLITE_DONE) return stop_reading(sqlite3_errmsg(db));
        }
        if (lists) {
            Stmt q(db, "SELECT key, pos, value FROM slot_list WHERE slot = ?1 ORDER BY key, pos");
            if (!q) return stop_reading(sqlite3_errmsg(db));
            sqlite3_bind_text(q.get(), 1, name_.data(), static_cast<int>(name_.size()),
                              SQLITE_STATIC);
            std::string key;
            Rows* into = nullptr;
            bool first = true;
            int rc;
            while ((rc = sqlite3_step(q.get())) == SQLITE_ROW) {
                auto* k = reinterpret_cast<const char*>(sqlite3_column_text(q.get(), 0));
                const std::string_view row_key(k ? k : "", k ? size_t(sqlite3_column_bytes(q.get(), 0)) : 0);
                if (first || row_key != key) {
                    first = false;
                    key = row_key;
                    // Rows of a key that holds no list (left by a build that wrote the list
                    // whole) are no part of the slot.
                    into = rows_of(key);
                }
                if (!into) continue;
                auto* blob = static_cast<const uint8_t*>(sqlite3_column_blob(q.get(), 2));
                const auto size = static_cast<size_t>(sqlite3_column_bytes(q.get(), 2));
                into->rows.push_back({sqlite3_column_int64(q.get(), 1),
                                      std::vector<uint8_t>(blob, blob + size)});
            }
            if (rc != SQLITE_DONE) return stop_reading(sqlite3_errmsg(db));
        }
        loaded_ = true;
    }

    void stop_reading(const std::string& why) {
        blocked_ = true;
        unreadable_slot = true;
        refuse_start("the save \"" + db_->path() + "\" could not be read whole (" + why +
                     "): slot " + name_ + " is neither played as empty nor written over.");
    }

    // The database was out of reach when the slot was opened, and this run has played on without
    // the stored keys. It may write only where nothing was stored: anything else is a save it
    // never read, and writing would put its own keys over that save.
    bool load_late(sqlite3* db) {
        Stmt q(db, "SELECT 1 FROM slot_kv WHERE slot = ?1 LIMIT 1");
        int rc = SQLITE_ERROR;
        if (q) {
            sqlite3_bind_text(q.get(), 1, name_.data(), static_cast<int>(name_.size()),
                              SQLITE_STATIC);
            rc = sqlite3_step(q.get());
        }
        if (rc == SQLITE_DONE) {
            loaded_ = true;
            return true;
        }
        if (rc == SQLITE_ROW) {
            blocked_ = true;
            std::fprintf(stderr,
                         "glorb: slot %s of \"%s\" holds a save that this run could not read at "
                         "its start: it is not written over.\n",
                         name_.c_str(), db_->path().c_str());
        } else {
            std::fprintf(stderr, "storage: slot %s not written: %s\n", name_.c_str(),
                         sqlite3_errmsg(db));
        }
        return false;
    }

    std::string name_;
    std::shared_ptr<Db> db_;
    std::unordered_map<std::string, Entry> values_;
    std::set<std::string> dirty_;          // written whole at the next flush
    std::set<std::string> removed_;
    std::set<std::string> entries_dirty_;  // lists kept entry by entry with entries to write
    std::set<std::string> unrowed_;        // lists whose entry rows the next flush deletes
    int64_t take_seq() { return next_seq_ < max_seq ? next_seq_++ : max_seq; }

    static constexpr int64_t max_seq = std::numeric_limits<int64_t>::max();
    int64_t next_seq_ = 1;
    bool loaded_ = false;   // every stored key was read
    bool blocked_ = false;  // a save is stored that this slot did not read: never write
    mutable bool decoded_ = false;  // get() made an array of a list kept entry by entry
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

// A slot of its own kind keeps every list whole, as one value.
bool Storage_slot::read_entries(const std::string& key, const Entry_reader& each,
                                bool* stored_whole) {
    const Value* v = get(key);
    if (!v || !v->is_array()) return false;
    if (stored_whole) *stored_whole = true;
    int64_t pos = 0;
    for (const Value& e : v->array()) each(++pos, e);
    return true;
}

bool Storage_slot::set_entries(const std::string& key, Entries entries) {
    Value_array a;
    a.reserve(entries.size());
    for (auto& [pos, e] : entries) a.push_back(std::move(e));
    set(key, Value(std::move(a)));
    return true;
}

bool Storage_slot::set_entry(const std::string&, int64_t, Value) { return false; }

bool Storage_slot::erase_entry(const std::string&, int64_t) { return false; }

size_t Storage_slot::entry_count(const std::string& key) const {
    const Value* v = get(key);
    return v && v->is_array() ? v->array().size() : 0;
}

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
    unreadable_slot = false;
}

bool open_save() {
    const std::string dir = data_dir();
    // Held until the process ends; not passed on to programs the game starts (the browser).
    static std::string claimed;
    static int claim_fd = -1;
    const std::string lock = dir + "/saves.lock";
    if (claimed != lock) {
        if (claim_fd >= 0) ::close(claim_fd);
        claim_fd = -1;
        claimed.clear();
        int fd = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0) {
            refuse_start("cannot keep the save in \"" + dir + "\": " + errno_text());
            return false;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int e = errno;
            ::close(fd);
            if (e == EWOULDBLOCK) {
                refuse_start("the save in \"" + dir + "\" is in use by another game; only one "
                             "can play on it at a time.");
                return false;
            }
            // A file system without locks: play on, unguarded against a second game.
        } else {
            claim_fd = fd;
            claimed = lock;
        }
    }
    Registry& r = registry();
    if (!r.db) r.db = std::make_shared<Db>(dir + "/saves.sqlite");
    return r.db->open_checked();
}

bool save_unreadable() { return unreadable_slot; }

void set_flush_log(const std::string& path) { flush_log_path = path; }

bool renew_save_copy() {
    Registry& r = registry();
    return r.db && r.db->renew_copy();
}

}  // namespace plat
