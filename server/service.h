#pragma once
// Answers the game's scripts: one request (script path and form body) in, one reply out.
// Holds no socket, so every answer can be checked without a network.
#include <string>
#include <string_view>
#include <vector>

#include "server/form.h"
#include "server/settings.h"
#include "server/store.h"

namespace glorb::server {

struct Reply {
    int status = 200;
    std::string body;
};

// The one-character password that the game's hourly autosave sends in place of the real one.
inline constexpr std::string_view kAutosavePlaceholder = "0";

class Service {
public:
    explicit Service(Store& store) : store_(store) {}

    // `path` as requested, with its leading "/"; the query is not part of it. A body that is
    // not a URL-encoded form (`form` false) is refused like a broken one.
    Reply handle(std::string_view path, std::string_view body, bool form = true);

    static const std::vector<std::string_view>& script_paths();
    static const FieldLimits& limits();
    // Largest body a script accepts: every field at its limit.
    static size_t max_body();

private:
    struct Identity;
    struct PasswordCheck;

    std::string login(const Fields& f, const Settings& s, int64_t now);
    std::string server_time(const Fields& f, const Settings& s, int64_t now);
    std::string rank(const Fields& f, const Settings& s);
    std::string cloud(int job, const Fields& f, const Settings& s, int64_t now);
    std::string upload(int job, const Fields& f, const Settings& s, int64_t now, Answer& a);
    std::string download(const Fields& f, const Settings& s, int64_t now, Answer& a);

    Identity identity_of(const Fields& f);
    PasswordCheck check_password(std::string_view email, std::string_view password, const Settings& s,
                                 int64_t now);
    PasswordCheck check_password(const std::optional<Account>& acct, std::string_view password,
                                 const Settings& s, int64_t now);
    // The player of a game that gave the account's password: its autosave is taken from now on.
    void allow_autosave(int64_t account, std::string_view password_hash, const Identity& id);

    Store& store_;
};

}  // namespace glorb::server
