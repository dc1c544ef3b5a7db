#pragma once
// The server's database: settings, players, cloud accounts. Every value reaches SQLite as a
// bound parameter. Calls are serialised by one lock; a failure throws StoreError.
#include <array>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;

namespace glorb::server {

struct StoreError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Player {
    int64_t number = 0;  // the public player number
    std::string secret_1, secret_2;
    int64_t check_code = 0;
    int64_t login_times = 0;  // highest count reported
    int64_t best_level = 0;
};

struct Account {
    int64_t id = 0;
    std::string email;
    std::string password_hash;
    int64_t error_times = 0;
    int64_t lock_until = 0;
    int64_t owner = 0;  // player whose identity goes with the account's copy
    bool has_copy = false;
    int64_t copy_version = 0;
    int64_t copy_login_times = 0;
    std::string copy_login_times_verify;
    std::array<std::string, 6> copy;
    int64_t last_upload = 0, last_download = 0;
};

// Where a password attempt stands before the password is tried.
enum class Attempt { go, locked };

class Store {
public:
    Store() = default;
    ~Store();
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    // Opens or creates the file and its tables; the error text on failure.
    std::optional<std::string> open(const std::string& path);

    std::map<std::string, std::string, std::less<>> setting_rows();
    void set_setting(std::string_view key, std::string_view value);

    std::optional<Player> find_player(int64_t number);
    Player create_player();
    // Takes on an identity this database has never issued (it was replaced); false if taken.
    bool adopt_player(const Player& p);
    void raise_login_times(int64_t number, int64_t login_times);
    // True only the first time this player asks for this gift.
    bool pay_gift_once(int64_t number, int64_t gift_no);
    void raise_best_level(int64_t number, int64_t level);
    // Rank (1 = best, ties share) and the number of ranked players; `left_out` are not ranked.
    std::pair<int64_t, int64_t> rank_of(int64_t number, const std::set<int64_t>& left_out);

    std::optional<Account> find_account(std::string_view email, bool with_copy = false);
    // The new account's id; none when the e-mail is taken.
    std::optional<int64_t> insert_account(std::string_view email, std::string_view hash, int64_t owner);
    // False when the new e-mail belongs to another account. Clears the account's autosave rights:
    // they were given with the old password.
    bool change_login(int64_t id, std::string_view email, std::string_view hash);
    // Stores the copy only while the account's password is still the one the upload was tested
    // against (password_hash): a change made meanwhile wins. False when it was not stored.
    bool store_copy(int64_t id, std::string_view password_hash, int64_t owner, int64_t version,
                    int64_t login_times, std::string_view login_times_verify,
                    const std::array<std::string, 6>& copy, int64_t now);
    void mark_download(int64_t id, int64_t now);
    // A player whose game gave the account's password on this server: its autosave, which
    // sends no password, is taken for the account until the password changes. Given only while
    // the password is still the one tested (password_hash): a test that ran against the old
    // password while a change went through gives nothing.
    void allow_autosave(int64_t id, int64_t number, std::string_view password_hash);
    bool may_autosave(int64_t id, int64_t number);

    // Counts the attempt before the password is tried, so parallel guesses cannot pass the limit.
    Attempt begin_attempt(int64_t id, int64_t now, int64_t lock_seconds);
    // Settles it; returns the count and lock end now stored.
    std::pair<int64_t, int64_t> end_attempt(int64_t id, bool right, int64_t now, int64_t lock_seconds);

private:
    void exec(const char* sql);
    sqlite3* db_ = nullptr;
    std::mutex mutex_;
};

}  // namespace glorb::server
