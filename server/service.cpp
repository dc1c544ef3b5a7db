#include "server/service.h"

#include <ctime>

#include "server/passwords.h"

namespace glorb::server {

namespace {

constexpr int64_t kGameClockShift = 28800;  // the game clock runs 8 hours ahead of server time
constexpr int64_t kMinRankedLevel = 10;
constexpr size_t kSaveArrayMax = 2 * 1024 * 1024;
constexpr size_t kSecretHexLength = 32;

struct BadRequest {};

std::string_view get(const Fields& f, std::string_view name) {
    auto it = f.find(name);
    return it == f.end() ? std::string_view{} : std::string_view(it->second);
}

// A whole number the game sends as a 32-bit count: anything else is a broken request.
int64_t count_field(const Fields& f, std::string_view name) {
    auto n = parse_whole(get(f, name));
    if (!n || *n < 0 || *n > INT32_MAX) throw BadRequest{};
    return *n;
}

bool is_hex_secret(std::string_view s) {
    if (s.size() != kSecretHexLength) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// E-mail and password texts: not empty, no control characters (the limits cap the length).
bool usable_text(std::string_view s) {
    if (s.empty()) return false;
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7f) return false;
    return true;
}

bool usable_new_password(std::string_view p) { return usable_text(p) && p != kAutosavePlaceholder; }

// 1 ready, 2 database trouble, 3 maintenance.
int state_of(const Settings& s) {
    if (s.database_trouble) return 2;
    if (s.maintenance) return 3;
    return 1;
}

bool version_accepted(const Fields& f, const Settings& s) {
    auto v = parse_whole(get(f, "now_version"));
    return v && *v >= s.min_version;
}

std::string state_only(int state) { return Answer().add("check_database_state", state).text(); }

}  // namespace

struct Service::Identity {
    enum Kind { empty, known, unknown, bad } kind = bad;
    Player player;
};

struct Service::PasswordCheck {
    enum Outcome { no_account, locked, wrong, right } outcome = no_account;
    Account account;
    int64_t error_times = 0;
    int64_t lock_until = 0;
    bool is_right() const { return outcome == right; }
    // Said with every verdict on a password, so that a game can tell a locked account from a
    // wrong password on each job, as the log-in does.
    bool can_enter() const { return outcome != locked; }
};

const std::vector<std::string_view>& Service::script_paths() {
    static const std::vector<std::string_view> paths = {
        "grb_login_v1.php",        "grb_test_time_net_v1.php",  "grb_lv_rank_v1.php",
        "grb_cloud_other_v1.php",  "grb_cloud_upload_v1.php",   "grb_cloud_download_v1.php"};
    return paths;
}

const FieldLimits& Service::limits() {
    static const FieldLimits limits = [] {
        FieldLimits l;
        l.max_fields = 40;
        l.name = 64;
        l.other = 256;  // room for check values of any make
        for (const char* f : {"email", "old_email"}) l.by_name.emplace_back(f, 200);
        for (const char* f : {"password", "old_password"}) l.by_name.emplace_back(f, 64);
        for (int i = 1; i <= 6; ++i)
            l.by_name.emplace_back("save_data_" + std::to_string(i) + "_arr", kSaveArrayMax);
        return l;
    }();
    return limits;
}

size_t Service::max_body() {
    // Percent-encoding at most triples a byte; the six arrays are plain base64url text.
    return 6 * (kSaveArrayMax + 32) + limits().max_fields * 3 * (limits().name + limits().other + 2);
}

Reply Service::handle(std::string_view path, std::string_view body, bool form_body) {
    if (!path.empty() && path.front() == '/') path.remove_prefix(1);
    int script = -1;
    for (size_t i = 0; i < script_paths().size(); ++i)
        if (script_paths()[i] == path) script = static_cast<int>(i);
    if (script < 0) return {404, "not found"};
    if (!form_body) return {400, state_only(2)};

    FormResult form = decode_form(body, limits());
    if (form.error != FormError::none) return {400, state_only(2)};
    const Fields& f = form.fields;
    try {
        Settings s = settings_from_rows(store_.setting_rows());
        int64_t now = static_cast<int64_t>(std::time(nullptr)) + s.clock_offset;
        switch (script) {
        case 0: return {200, login(f, s, now)};
        case 1: return {200, server_time(f, s, now)};
        case 2: return {200, rank(f, s)};
        default: {
            auto job = parse_whole(get(f, "net_job"));
            // Each job belongs to one script.
            static const int script_of_job[13] = {-1, 3, 3, 3, 3, 3, 3, 4, 4, 5, 4, 4, 5};
            if (!job || *job < 1 || *job > 12 || script_of_job[*job] != script) return {400, state_only(2)};
            return {200, cloud(static_cast<int>(*job), f, s, now)};
        }
        }
    } catch (const BadRequest&) {
        return {400, state_only(2)};
    } catch (const StoreError&) {
        return {200, state_only(2)};
    }
}

Service::Identity Service::identity_of(const Fields& f) {
    Identity id;
    std::string_view s1 = get(f, "player_no_str_1"), s2 = get(f, "player_no_str_2"),
                     s3 = get(f, "player_no_str_3");
    if (s1.empty() && s2.empty() && s3.empty()) {
        id.kind = Identity::empty;
        return id;
    }
    auto number = parse_whole(s3);
    if (!number || *number <= 0 || !is_hex_secret(s1) || !is_hex_secret(s2)) return id;
    if (auto p = store_.find_player(*number)) {
        if (same_secret(p->secret_1, s1) && same_secret(p->secret_2, s2)) {
            id.kind = Identity::known;
            id.player = *p;
        }
        return id;
    }
    // Numbers this server issues stay far below this; a claim beyond it is not taken on.
    if (*number > INT32_MAX) return id;
    id.kind = Identity::unknown;
    id.player.number = *number;
    id.player.secret_1 = std::string(s1);
    id.player.secret_2 = std::string(s2);
    return id;
}

std::string Service::login(const Fields& f, const Settings& s, int64_t now) {
    auto cmd = parse_whole(get(f, "login_cmd"));
    if (!cmd || (*cmd != 1 && *cmd != 2)) throw BadRequest{};
    int state = state_of(s);
    if (*cmd == 2) {
        // The report of the raised count after a good login: its answer is not read.
        int64_t times = count_field(f, "login_times");
        if (state != 1) return state_only(state);
        Identity id = identity_of(f);
        if (id.kind == Identity::known) store_.raise_login_times(id.player.number, times);
        return state_only(state);
    }

    Answer a;
    a.add("check_database_state", state);
    if (state != 1) {
        // Database trouble with a notice reads as maintenance on the game's side.
        bool notice = !s.maintenance_notice.empty();
        a.add("announce", state == 3 || notice ? "1" : "0").add("m_content", s.maintenance_notice);
        return a.text();
    }
    int64_t times = count_field(f, "login_times");
    bool version_ok = version_accepted(f, s);
    a.flag("version_new_yn", version_ok).add("update_version_num", s.latest_version).add("now_time", now);
    if (!version_ok) return a.text();

    Identity id = identity_of(f);
    if (id.kind == Identity::empty) {
        id.player = store_.create_player();
    } else if (id.kind == Identity::unknown) {
        // A number this database never issued: it was replaced, and the player keeps the
        // identity the game already holds.
        auto code = parse_whole(get(f, "check_code"));
        id.player.check_code = code && *code >= 0 && *code <= INT32_MAX ? *code : 0;
        id.player.login_times = times;
        if (!store_.adopt_player(id.player)) id.kind = Identity::bad;
    }
    if (id.kind == Identity::bad || s.blocked.count(id.player.number)) {
        a.flag("black_yn", true);
        return a.text();
    }
    a.flag("black_yn", false);
    // A save older than what this player already reported is refused, not merged.
    bool times_ok = times >= id.player.login_times;
    a.flag("times_normal_yn", times_ok);
    if (!times_ok) return a.text();

    a.add("play_1", id.player.secret_1)
        .add("play_2", id.player.secret_2)
        .add("play_3", id.player.number)
        .add("check_code", id.player.check_code);
    a.add("announce", s.announcement.empty() ? "0" : "1").add("m_content", s.announcement);
    bool gift = s.gift_no != 0 && store_.pay_gift_once(id.player.number, s.gift_no);
    a.add("gi_code", gift ? s.gift_code : 0).add("gi_no", gift ? s.gift_no : 0).add("gi_num", gift ? s.gift_gems : 0);
    return a.text();
}

std::string Service::server_time(const Fields& f, const Settings& s, int64_t now) {
    auto type = parse_whole(get(f, "get_type"));
    if (!type || (*type != 2 && *type != 3)) throw BadRequest{};
    int state = state_of(s);
    if (state != 1) return state_only(state);
    Answer a;
    a.add("check_database_state", state);
    if (s.time_error) a.add("now_time", "error");
    else a.add("now_time", now);
    if (*type == 3) {
        // Sent on the game clock already; 0 for never.
        int64_t up = 0, down = 0;
        if (auto acct = store_.find_account(get(f, "email"))) {
            up = acct->last_upload ? acct->last_upload + kGameClockShift : 0;
            down = acct->last_download ? acct->last_download + kGameClockShift : 0;
        }
        a.add("last_u_time", up).add("last_d_time", down);
    }
    return a.text();
}

std::string Service::rank(const Fields& f, const Settings& s) {
    int state = state_of(s);
    if (state != 1) return state_only(state);
    Answer a;
    a.add("check_database_state", state);
    Identity id = identity_of(f);
    auto level = parse_whole(get(f, "high_score"));
    if (id.kind != Identity::known || s.blocked.count(id.player.number) || !level || *level < kMinRankedLevel ||
        *level > INT32_MAX) {
        a.add("stat", "CH001");
        return a.text();
    }
    store_.raise_best_level(id.player.number, *level);
    auto [place, total] = store_.rank_of(id.player.number, s.blocked);
    a.add("stat", "OK").add("total", total).add("large", place);
    return a.text();
}

void Service::allow_autosave(int64_t account, std::string_view password_hash, const Identity& id) {
    if (id.kind == Identity::known) store_.allow_autosave(account, id.player.number, password_hash);
}

Service::PasswordCheck Service::check_password(std::string_view email, std::string_view password,
                                               const Settings& s, int64_t now) {
    return check_password(store_.find_account(email), password, s, now);
}

Service::PasswordCheck Service::check_password(const std::optional<Account>& acct, std::string_view password,
                                               const Settings& s, int64_t now) {
    PasswordCheck c;
    if (!acct) return c;
    c.account = *acct;
    if (store_.begin_attempt(acct->id, now, s.lockout_seconds) == Attempt::locked) {
        c.outcome = PasswordCheck::locked;
        if (auto again = store_.find_account(acct->email)) {
            c.error_times = again->error_times;
            c.lock_until = again->lock_until;
        }
        return c;
    }
    // The autosave placeholder is never a password.
    bool right = usable_new_password(password) && password_matches(acct->password_hash, password);
    auto [times, until] = store_.end_attempt(acct->id, right, now, s.lockout_seconds);
    c.outcome = right ? PasswordCheck::right : PasswordCheck::wrong;
    c.error_times = times;
    c.lock_until = until;
    return c;
}

std::string Service::cloud(int job, const Fields& f, const Settings& s, int64_t now) {
    int state = state_of(s);
    if (state != 1) return state_only(state);
    Answer a;
    a.add("check_database_state", state);
    bool version_ok = version_accepted(f, s);
    a.flag("version_new_yn", version_ok);
    if (!version_ok) return a.text();

    std::string_view email = get(f, "email"), password = get(f, "password");
    switch (job) {
    case 1: {
        Identity id = identity_of(f);
        bool fine = id.kind == Identity::known && !s.blocked.count(id.player.number) && usable_text(email) &&
                    usable_new_password(password);
        a.add("black_stat", fine ? "0" : "1");
        if (!fine) break;
        bool taken = store_.find_account(email).has_value();
        if (!taken) {
            auto hash = hash_password(password);
            if (!hash) throw StoreError("out of memory for hashing");
            auto account = store_.insert_account(email, *hash, id.player.number);
            taken = !account;
            if (account) allow_autosave(*account, *hash, id);
        }
        a.flag("same_email_yn", taken);
        break;
    }
    case 2: {
        PasswordCheck c = check_password(email, password, s, now);
        // The game that logs in keeps its own player: from now on its autosave counts too.
        if (c.is_right()) allow_autosave(c.account.id, c.account.password_hash, identity_of(f));
        a.flag("same_email_yn", c.outcome != PasswordCheck::no_account)
            .flag("can_enter_passwd_yn", c.can_enter())
            .flag("same_password_yn", c.is_right())
            .add("error_times", c.error_times)
            .add("error_end_time", c.lock_until);
        break;
    }
    case 3:
    case 5:
    case 10:
    case 12: {
        PasswordCheck c = check_password(email, password, s, now);
        // The password given to switch the autosave on lets that game's autosave in.
        if (job == 10 && c.is_right()) allow_autosave(c.account.id, c.account.password_hash, identity_of(f));
        a.flag("same_email_yn", c.outcome != PasswordCheck::no_account)
            .flag("same_password_yn", c.is_right())
            .flag("can_enter_passwd_yn", c.can_enter());
        break;
    }
    case 4: {
        // same_email_yn "false" alone means done: every refusal answers "taken", so a game that
        // reads nothing else keeps its old address. The two verdicts on the account tell a
        // wrong old password and an unknown address from a taken one.
        std::string_view new_password = password;
        PasswordCheck c = check_password(get(f, "old_email"), get(f, "old_password"), s, now);
        bool done = false;
        std::string new_hash;
        if (c.is_right() && usable_text(email) && usable_new_password(new_password)) {
            auto other = store_.find_account(email);
            if (!other || other->id == c.account.id) {
                auto hash = hash_password(new_password);
                if (!hash) throw StoreError("out of memory for hashing");
                new_hash = *hash;
                done = store_.change_login(c.account.id, email, new_hash);
            }
        }
        // The change took every autosave right away; the game that made it gave the new password.
        if (done) allow_autosave(c.account.id, new_hash, identity_of(f));
        a.flag("same_email_yn", !done)
            .flag("email_found_yn", c.outcome != PasswordCheck::no_account)
            .flag("same_password_yn", c.is_right())
            .flag("can_enter_passwd_yn", c.can_enter());
        break;
    }
    case 6: {
        // same_email_yn "true" means done; the verdicts say why a change was not.
        PasswordCheck c = check_password(email, get(f, "old_password"), s, now);
        bool done = false;
        std::string new_hash;
        if (c.is_right() && usable_new_password(password)) {
            auto hash = hash_password(password);
            if (!hash) throw StoreError("out of memory for hashing");
            new_hash = *hash;
            done = store_.change_login(c.account.id, c.account.email, new_hash);
        }
        if (done) allow_autosave(c.account.id, new_hash, identity_of(f));
        a.flag("same_email_yn", done)
            .flag("email_found_yn", c.outcome != PasswordCheck::no_account)
            .flag("same_password_yn", c.is_right())
            .flag("can_enter_passwd_yn", c.can_enter());
        break;
    }
    case 7: {
        PasswordCheck c = check_password(email, password, s, now);
        bool right = c.is_right();
        a.flag("same_password_yn", right)
            .flag("can_enter_passwd_yn", c.can_enter())
            .flag("can_upload_yn", right && now - c.account.last_upload >= s.cloud_wait);
        break;
    }
    case 8:
    case 11: return upload(job, f, s, now, a);
    case 9: return download(f, s, now, a);
    }
    return a.text();
}

std::string Service::upload(int job, const Fields& f, const Settings& s, int64_t now, Answer& a) {
    std::string_view email = get(f, "email"), password = get(f, "password");
    Identity id = identity_of(f);
    bool fine = id.kind == Identity::known && !s.blocked.count(id.player.number);
    a.add("black_stat", fine ? "0" : "1");
    auto acct = store_.find_account(email);
    int64_t last_upload = acct ? acct->last_upload : 0;
    // The password's verdict stands apart from the player's, so a page that reads only the
    // verdict does not call a blocked player's right password wrong.
    bool right = false, can_enter = true;
    if (acct) {
        if (job == 11 && password == kAutosavePlaceholder) {
            // The autosave proves itself by its player: one whose game gave the password in force
            // here (the copy's player gave it with its upload, and loses the right as the others
            // do when the password changes).
            right = id.kind == Identity::known && store_.may_autosave(acct->id, id.player.number);
        } else {
            PasswordCheck c = check_password(acct, password, s, now);
            right = c.is_right();
            can_enter = c.can_enter();
            if (right) allow_autosave(acct->id, acct->password_hash, id);
        }
    }
    a.flag("same_password_yn", right).flag("can_enter_passwd_yn", can_enter);
    bool stored = false;
    if (right && fine) {
        std::array<std::string, 6> copy;
        bool complete = true;
        for (size_t i = 0; i < 6; ++i) {
            copy[i] = std::string(get(f, "save_data_" + std::to_string(i + 1) + "_arr"));
            complete = complete && !copy[i].empty();
        }
        auto times = parse_whole(get(f, "login_times"));
        bool waited = now - last_upload >= s.cloud_wait;
        if (complete && waited && times && *times >= 0 && *times <= INT32_MAX) {
            int64_t version = *parse_whole(get(f, "now_version"));
            // Against the password as it was read: a change of it since refuses the copy.
            stored = store_.store_copy(acct->id, acct->password_hash, id.player.number, version, *times,
                                       get(f, "login_times_verify"), copy, now);
            if (stored) {
                store_.raise_login_times(id.player.number, *times);
                last_upload = now;
            }
        }
    }
    a.flag("can_ok_yn", stored).add("upload_time", last_upload);
    return a.text();
}

std::string Service::download(const Fields& f, const Settings& s, int64_t now, Answer& a) {
    std::string_view email = get(f, "email"), password = get(f, "password");
    PasswordCheck c = check_password(email, password, s, now);
    bool right = c.is_right();
    std::optional<Account> acct;
    std::optional<Player> owner;
    if (right) {
        acct = store_.find_account(email, true);
        if (acct && acct->has_copy) owner = store_.find_player(acct->owner);
    }
    bool have = acct && acct->has_copy && owner;
    // Each verdict on its own: a page that skips have_data_yn still hears no "later" for an
    // account with nothing stored.
    bool waited = acct && now - acct->last_download >= s.cloud_wait;
    bool newer = have && acct->copy_version > *parse_whole(get(f, "now_version"));
    bool blocked = have && s.blocked.count(owner->number);
    a.flag("same_password_yn", right)
        .flag("can_enter_passwd_yn", c.can_enter())
        .flag("have_data_yn", have)
        .flag("can_download_yn", waited)
        .flag("save_new_yn", newer)
        .flag("black_yn", blocked);
    bool ok = have && waited && !newer && !blocked;
    a.flag("can_ok_yn", ok);
    if (!ok) return a.text();
    store_.mark_download(acct->id, now);
    // The game takes the copy's player and gave the password in force: that player autosaves.
    store_.allow_autosave(acct->id, owner->number, c.account.password_hash);
    // The copy's count may be older than the identity's best; the lower one would be refused
    // at the next login.
    a.add("player_no_str_1", owner->secret_1)
        .add("player_no_str_2", owner->secret_2)
        .add("player_no_str_3", owner->number)
        .add("login_times", std::max(acct->copy_login_times, owner->login_times))
        .add("login_times_verify", acct->copy_login_times_verify);
    for (size_t i = 0; i < 6; ++i) a.add("save_data_" + std::to_string(i + 1) + "_arr", acct->copy[i]);
    a.add("download_time", now);
    return a.text();
}

}  // namespace glorb::server
