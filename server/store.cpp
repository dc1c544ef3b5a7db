/*
 * Keeps settings, players, accounts and their cloud copies in an SQLite database. Open has to
 * succeed first, since the other methods use the connection it leaves in db_. They hold mutex_
 * while they prepare a Stmt, bind its values and step it; the Stmt is declared after the lock and
 * so is finalized before the lock is released. Database errors travel as StoreError, except that
 * open turns them into a returned message. A password check takes two calls: begin_attempt
 * reserves a try and end_attempt settles it.
 */
#include "server/store.h"

#include <sqlite3.h>

#include "server/passwords.h"

namespace glorb::server {

namespace {

// begin_attempt and end_attempt both compare with this, so the try that end_attempt locks on is
// the last one that begin_attempt lets through.
constexpr int64_t kWrongTriesToLock = 3;

// Owns one prepared statement for the length of a scope. It can't be copied, because two owners
// would finalize the same handle twice. Errors throw StoreError with the connection's message.
class Stmt {
public:
    // If this throws, the destructor does not run, but nothing leaks: SQLite sets the handle to
    // null when preparing fails. Only the first statement in the text is compiled, so scripts of
    // several statements go through Store::exec.
    Stmt(sqlite3* db, const char* sql) : db_(db) {
        if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK) fail();
    }
    ~Stmt() { sqlite3_finalize(st_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;

    // Parameters count from 1, while the columns read by integer and text count from 0. Returning
    // the object lets binds be chained.
    Stmt& bind(int i, int64_t v) {
        check(sqlite3_bind_int64(st_, i, v));
        return *this;
    }
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's string may be gone
    // before step runs.
    Stmt& bind(int i, std::string_view v) {
        check(sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT));
        return *this;
    }
    // True while a row is there.
    bool step() {
        int rc = sqlite3_step(st_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail();
        return false;
    }
    // Runs a statement that may break a uniqueness rule; false when it did.
    bool step_unique() {
        // Meant for statements that return no rows: a row is not SQLITE_DONE and would end in
        // fail.
        int rc = sqlite3_step(st_);
        if (rc == SQLITE_DONE) return true;
        // The plain result code may say only that some constraint failed, so the extended one is
        // read. A repeated player number reports PRIMARYKEY, a repeated email UNIQUE; other
        // constraints, such as NOT NULL, still throw.
        if (sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_UNIQUE ||
            sqlite3_extended_errcode(db_) == SQLITE_CONSTRAINT_PRIMARYKEY)
            return false;
        fail();
        return false;
    }
    int64_t integer(int col) { return sqlite3_column_int64(st_, col); }
    std::string text(int col) {
        // A NULL column comes back as an empty string, which find_account relies on. The text is
        // fetched before its byte count, so that the count belongs to the converted text.
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(st_, col));
        return p ? std::string(p, static_cast<size_t>(sqlite3_column_bytes(st_, col))) : std::string();
    }

private:
    void check(int rc) {
        if (rc != SQLITE_OK) fail();
    }
    [[noreturn]] void fail() { throw StoreError(sqlite3_errmsg(db_)); }
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
};

// Runs at every open, hence IF NOT EXISTS; editing a table's definition here does not alter that
// table in an existing database. NOCASE makes emails that differ only in ASCII letter case one
// account, for lookups and for uniqueness. The trigger fires whenever an UPDATE names
// password_hash, even if the value stays the same; store_copy does not set that column, so an
// upload keeps the autosave rights.
const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players (
  number INTEGER PRIMARY KEY,
  secret_1 TEXT NOT NULL, secret_2 TEXT NOT NULL, check_code INTEGER NOT NULL,
  login_times INTEGER NOT NULL DEFAULT 0, best_level INTEGER NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS players_best ON players(best_level);
CREATE TABLE IF NOT EXISTS gifts_paid (
  number INTEGER NOT NULL, gift_no INTEGER NOT NULL, PRIMARY KEY (number, gift_no));
CREATE TABLE IF NOT EXISTS accounts (
  id INTEGER PRIMARY KEY,
  email TEXT NOT NULL UNIQUE COLLATE NOCASE,
  password_hash TEXT NOT NULL,
  error_times INTEGER NOT NULL DEFAULT 0, lock_until INTEGER NOT NULL DEFAULT 0,
  owner INTEGER NOT NULL DEFAULT 0,
  has_copy INTEGER NOT NULL DEFAULT 0, copy_version INTEGER NOT NULL DEFAULT 0,
  copy_login_times INTEGER NOT NULL DEFAULT 0, copy_login_times_verify TEXT NOT NULL DEFAULT '',
  copy_1 TEXT NOT NULL DEFAULT '', copy_2 TEXT NOT NULL DEFAULT '', copy_3 TEXT NOT NULL DEFAULT '',
  copy_4 TEXT NOT NULL DEFAULT '', copy_5 TEXT NOT NULL DEFAULT '', copy_6 TEXT NOT NULL DEFAULT '',
  last_upload INTEGER NOT NULL DEFAULT 0, last_download INTEGER NOT NULL DEFAULT 0);
CREATE TABLE IF NOT EXISTS autosavers (
  account INTEGER NOT NULL, number INTEGER NOT NULL, PRIMARY KEY (account, number));
-- The autosave rights go with the password they were given with: a new one clears them in the
-- same statement, so no change can leave an old one standing.
CREATE TRIGGER IF NOT EXISTS autosavers_follow_password AFTER UPDATE OF password_hash ON accounts
BEGIN DELETE FROM autosavers WHERE account = NEW.id; END;
)";

}  // namespace

Store::~Store() {
    if (db_) sqlite3_close(db_);
}

// Runs one or more statements separated by semicolons and stops at the first that fails. It takes
// no lock itself; open calls it with mutex_ held. SQLite allocates the error text, so it is copied
// before being freed.
void Store::exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : "sqlite error";
        sqlite3_free(err);
        throw StoreError(msg);
    }
}

// Returns nullopt on success and the error text otherwise. After a failure the connection is
// closed and db_ is null, so the destructor has nothing left to close.
std::optional<std::string> Store::open(const std::string& path) {
    std::lock_guard lock(mutex_);
    // SQLite usually hands out a connection even when opening fails; it carries the message and
    // still has to be closed.
    if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        std::string msg = db_ ? sqlite3_errmsg(db_) : "cannot open";
        sqlite3_close(db_);
        db_ = nullptr;
        return msg;
    }
    // --set from another process while the server runs waits instead of failing.
    sqlite3_busy_timeout(db_, 5000);
    try {
        // Must come before BEGIN, since the journal mode can't be changed inside a transaction.
        exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;");
        // The schema and the filling of a new autosave list in one transaction: a start cut
        // short between the two would leave the list empty for good.
        exec("BEGIN IMMEDIATE");
        // IMMEDIATE has taken the write lock already, so a second process starting at the same
        // moment waits and then finds the autosavers table in place.
        try {
            // Has to be found out before the schema runs, because the schema creates the table and
            // the answer would then be yes every time.
            bool had_autosavers = false;
            {
                // The query stays open on its row after step, so the block ends it before the
                // schema is changed.
                Stmt st(db_, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'autosavers'");
                had_autosavers = st.step();
            }
            exec(kSchema);
            // A database from before the list: each copy's player autosaved, and still may.
            if (!had_autosavers)
                exec("INSERT OR IGNORE INTO autosavers(account, number) SELECT id, owner FROM accounts WHERE owner > 0");
            exec("COMMIT");
        } catch (const StoreError&) {
            // Called directly and not through exec, so that a failing rollback can't replace the
            // error being passed on.
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            throw;
        }
    } catch (const StoreError& e) {
        sqlite3_close(db_);
        db_ = nullptr;
        return std::string(e.what());
    }
    return std::nullopt;
}

std::map<std::string, std::string, std::less<>> Store::setting_rows() {
    std::lock_guard lock(mutex_);
    std::map<std::string, std::string, std::less<>> rows;
    Stmt st(db_, "SELECT key, value FROM settings");
    while (st.step()) rows[st.text(0)] = st.text(1);
    return rows;
}

// Inserts or overwrites the row for the key. Neither key nor value is checked here;
// normalise_setting is what yields the form to store.
void Store::set_setting(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "INSERT INTO settings(key, value) VALUES(?1, ?2) "
                 "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
    st.bind(1, key).bind(2, value).step();
}

std::optional<Player> Store::find_player(int64_t number) {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "SELECT number, secret_1, secret_2, check_code, login_times, best_level "
                 "FROM players WHERE number = ?1");
    st.bind(1, number);
    if (!st.step()) return std::nullopt;
    return Player{st.integer(0), st.text(1), st.text(2), st.integer(3), st.integer(4), st.integer(5)};
}

// The random parts are made before the lock is taken, which keeps them out of the time other calls
// wait. SQLite picks the number, normally one above the highest in the table: after adopt_player
// stored 500, the next new player gets 501.
Player Store::create_player() {
    Player p;
    p.secret_1 = random_hex(16);
    p.secret_2 = random_hex(16);
    p.check_code = random_between(100000, 999999);
    std::lock_guard lock(mutex_);
    Stmt st(db_, "INSERT INTO players(secret_1, secret_2, check_code) VALUES(?1, ?2, ?3)");
    st.bind(1, p.secret_1).bind(2, p.secret_2).bind(3, p.check_code).step();
    // The last row id belongs to the connection, so it must be read under the same lock as the
    // insert, or another thread's insert could replace it.
    p.number = sqlite3_last_insert_rowid(db_);
    return p;
}

// Stores a player under the number it already carries. False means that number is taken, and the
// row already there is left as it was.
bool Store::adopt_player(const Player& p) {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "INSERT INTO players(number, secret_1, secret_2, check_code, login_times) "
                 "VALUES(?1, ?2, ?3, ?4, ?5)");
    st.bind(1, p.number).bind(2, p.secret_1).bind(3, p.secret_2).bind(4, p.check_code).bind(5, p.login_times);
    return st.step_unique();
}

// Only ever raises the count: with 7 stored, a 5 changes nothing. The comparison sits inside the
// UPDATE, so no separate read is needed. An unknown number changes no row.
void Store::raise_login_times(int64_t number, int64_t login_times) {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "UPDATE players SET login_times = ?2 WHERE number = ?1 AND login_times < ?2");
    st.bind(1, number).bind(2, login_times).step();
}

// The pair of player and gift is the table's primary key, so a repeated insert is ignored and
// changes 0 rows. Test and record are one statement, so of two simultaneous requests for the same
// gift only one gets true.
bool Store::pay_gift_once(int64_t number, int64_t gift_no) {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "INSERT OR IGNORE INTO gifts_paid(number, gift_no) VALUES(?1, ?2)");
    st.bind(1, number).bind(2, gift_no).step();
    return sqlite3_changes(db_) == 1;
}

// Works like raise_login_times: a lower or equal level leaves the best one standing.
void Store::raise_best_level(int64_t number, int64_t level) {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "UPDATE players SET best_level = ?2 WHERE number = ?1 AND best_level < ?2");
    st.bind(1, number).bind(2, level).step();
}

// Returns position and number of ranked players. The position is one more than the count of
// strictly higher levels, so ties share it: levels 9, 7, 7 and 3 give 1, 2, 2 and 4. A left-out
// player, or one at level 0, still gets a position but is not in the total; an unknown number
// gives {0, 0}.
std::pair<int64_t, int64_t> Store::rank_of(int64_t number, const std::set<int64_t>& left_out) {
    // The set's size varies, so it travels as one JSON array in a single parameter: {3, 8} becomes
    // "[3,8]". An empty set gives "[]", which leaves nobody out.
    std::string list = "[";
    for (int64_t n : left_out) list += (list.size() > 1 ? "," : "") + std::to_string(n);
    list += "]";
    std::lock_guard lock(mutex_);
    Stmt st(db_, "WITH ranked AS (SELECT number, best_level FROM players WHERE best_level > 0 "
                 "AND number NOT IN (SELECT value FROM json_each(?2))) "
                 "SELECT (SELECT COUNT(*) FROM ranked WHERE best_level > p.best_level) + 1, "
                 "(SELECT COUNT(*) FROM ranked) FROM players p WHERE number = ?1");
    st.bind(1, number).bind(2, list);
    if (!st.step()) return {0, 0};
    return {st.integer(0), st.integer(1)};
}

// Without with_copy the CASE columns are NULL, which spares reading out the six copy texts; they
// arrive as empty strings. Tell whether a copy exists by has_copy, not by those strings.
std::optional<Account> Store::find_account(std::string_view email, bool with_copy) {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "SELECT id, email, password_hash, error_times, lock_until, owner, has_copy, copy_version, "
                 "copy_login_times, copy_login_times_verify, last_upload, last_download, "
                 "CASE WHEN ?2 THEN copy_1 END, CASE WHEN ?2 THEN copy_2 END, CASE WHEN ?2 THEN copy_3 END, "
                 "CASE WHEN ?2 THEN copy_4 END, CASE WHEN ?2 THEN copy_5 END, CASE WHEN ?2 THEN copy_6 END "
                 "FROM accounts WHERE email = ?1");
    st.bind(1, email).bind(2, int64_t{with_copy ? 1 : 0});
    if (!st.step()) return std::nullopt;
    Account a;
    a.id = st.integer(0);
    a.email = st.text(1);
    a.password_hash = st.text(2);
    a.error_times = st.integer(3);
    a.lock_until = st.integer(4);
    a.owner = st.integer(5);
    a.has_copy = st.integer(6) != 0;
    a.copy_version = st.integer(7);
    a.copy_login_times = st.integer(8);
    a.copy_login_times_verify = st.text(9);
    a.last_upload = st.integer(10);
    a.last_download = st.integer(11);
    // Columns 12 to 17 are the six CASE expressions, so the order of the SELECT list and these
    // indexes must change together.
    for (int i = 0; i < 6; ++i) a.copy[static_cast<size_t>(i)] = st.text(12 + i);
    return a;
}

// Returns the new id, or nullopt when the email is taken, in whatever ASCII letter case. The
// account starts without a copy and without autosave rights.
std::optional<int64_t> Store::insert_account(std::string_view email, std::string_view hash, int64_t owner) {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "INSERT INTO accounts(email, password_hash, owner) VALUES(?1, ?2, ?3)");
    st.bind(1, email).bind(2, hash).bind(3, owner);
    if (!st.step_unique()) return std::nullopt;
    return sqlite3_last_insert_rowid(db_);
}

// False means the new email belongs to another account; then neither email nor password changes.
// Success also empties the account's autosave list through the trigger. An id without a row
// changes nothing yet returns true.
bool Store::change_login(int64_t id, std::string_view email, std::string_view hash) {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "UPDATE accounts SET email = ?2, password_hash = ?3 WHERE id = ?1");
    st.bind(1, id).bind(2, email).bind(3, hash);
    return st.step_unique();
}

// The hash in the WHERE clause ties the upload to the password it was accepted under: if that
// changed in the meantime, no row matches and the result is false. One statement writes owner,
// version and all six parts, so a copy is never half old and half new.
bool Store::store_copy(int64_t id, std::string_view password_hash, int64_t owner, int64_t version,
                       int64_t login_times, std::string_view login_times_verify,
                       const std::array<std::string, 6>& copy, int64_t now) {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "UPDATE accounts SET owner = ?2, has_copy = 1, copy_version = ?3, copy_login_times = ?4, "
                 "copy_login_times_verify = ?5, copy_1 = ?6, copy_2 = ?7, copy_3 = ?8, copy_4 = ?9, "
                 "copy_5 = ?10, copy_6 = ?11, last_upload = ?12 WHERE id = ?1 AND password_hash = ?13");
    st.bind(1, id).bind(2, owner).bind(3, version).bind(4, login_times).bind(5, login_times_verify);
    // The parts fill ?6 to ?11, just before the time in ?12 and the hash in ?13.
    for (int i = 0; i < 6; ++i) st.bind(6 + i, copy[static_cast<size_t>(i)]);
    st.bind(12, now).bind(13, password_hash).step();
    return sqlite3_changes(db_) == 1;
}

void Store::mark_download(int64_t id, int64_t now) {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "UPDATE accounts SET last_download = ?2 WHERE id = ?1");
    st.bind(1, id).bind(2, now).step();
}

// The SELECT yields a row only while the account still has this password hash, so a right can't be
// added after the password has changed. In that case nothing is stored and no error is raised; a
// right already held is ignored too.
void Store::allow_autosave(int64_t id, int64_t number, std::string_view password_hash) {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "INSERT OR IGNORE INTO autosavers(account, number) "
                 "SELECT ?1, ?2 FROM accounts WHERE id = ?1 AND password_hash = ?3");
    st.bind(1, id).bind(2, number).bind(3, password_hash).step();
}

bool Store::may_autosave(int64_t id, int64_t number) {
    std::lock_guard lock(mutex_);
    Stmt st(db_, "SELECT 1 FROM autosavers WHERE account = ?1 AND number = ?2");
    st.bind(1, id).bind(2, number);
    return st.step();
}

// Counts the try before the password is checked, so parallel guesses can't all slip in under the
// limit. With counts of 0, 1 and 2 the answer is go and the count becomes 1, 2 and 3; the next
// call finds 3 and is refused. Each go should be followed by end_attempt, or the try stays used.
Attempt Store::begin_attempt(int64_t id, int64_t now, int64_t lock_seconds) {
    std::lock_guard lock(mutex_);
    int64_t tries = 0, until = 0;
    {
        Stmt st(db_, "SELECT error_times, lock_until FROM accounts WHERE id = ?1");
        st.bind(1, id);
        // An account that does not exist is answered like a locked one.
        if (!st.step()) return Attempt::locked;
        tries = st.integer(0);
        until = st.integer(1);
    }
    // The lock ends at the stored second itself: one set at 1000 for 900 seconds refuses at 1899
    // and lets a try through at 1900.
    if (until > now) return Attempt::locked;
    if (until != 0) tries = 0;  // a lock that has run out starts a fresh count
    // Attempts still being checked hold their place in the count; tries used up by attempts
    // that never settled (a stop mid-check) still end in a lock that runs out.
    if (tries >= kWrongTriesToLock) {
        // until is 0 here, since a lock that ran out has just reset tries. The condition on
        // lock_until keeps this from overwriting a lock set since the read by another process.
        Stmt st(db_, "UPDATE accounts SET lock_until = ?2 WHERE id = ?1 AND lock_until = 0");
        st.bind(1, id).bind(2, now + lock_seconds).step();
        return Attempt::locked;
    }
    // Besides taking the place in the count, this clears a lock that has run out.
    Stmt up(db_, "UPDATE accounts SET error_times = ?2, lock_until = 0 WHERE id = ?1");
    up.bind(1, id).bind(2, tries + 1).step();
    return Attempt::go;
}

// Returns the wrong tries so far and the end of the lock, 0 for none. The count is not raised
// here, as begin_attempt did that. With 900 seconds at time 1000, a second wrong try returns {2,
// 0} and a third {3, 1900}.
std::pair<int64_t, int64_t> Store::end_attempt(int64_t id, bool right, int64_t now, int64_t lock_seconds) {
    std::lock_guard lock(mutex_);
    // A right password wipes the whole count, including places held by other attempts still being
    // checked, and any lock they caused.
    if (right) {
        Stmt st(db_, "UPDATE accounts SET error_times = 0, lock_until = 0 WHERE id = ?1");
        st.bind(1, id).step();
        return {0, 0};
    }
    // Compares the count as it stands now: if three attempts began together, the first wrong one
    // already sees 3 and locks.
    Stmt st(db_, "UPDATE accounts SET lock_until = CASE WHEN error_times >= ?2 THEN ?3 ELSE 0 END "
                 "WHERE id = ?1 RETURNING error_times, lock_until");
    st.bind(1, id).bind(2, kWrongTriesToLock).bind(3, now + lock_seconds);
    if (!st.step()) return {0, 0};
    std::pair<int64_t, int64_t> out{st.integer(0), st.integer(1)};
    // The change is committed when the statement finishes, not at its first returned row. Stepping
    // to the end makes an error there throw, where the destructor would drop it. The values are
    // copied out beforehand because a further step invalidates the row.
    while (st.step()) {
    }
    return out;
}

}  // namespace glorb::server
