// glorb-server: the local game server for desktop runs and tests.
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "server/http_front.h"
#include "server/passwords.h"
#include "server/service.h"
#include "server/settings.h"
#include "server/store.h"

namespace {

using namespace glorb::server;

constexpr int kDefaultPort = 18321;

// Reads the link that Linux keeps to the running program, so the default database lies beside the
// binary whatever the working directory. If the link cannot be read, the bare name is relative to
// the working directory instead.
std::string default_db() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "glorb-server.db";
    return (exe.parent_path() / "glorb-server.db").string();
}

void print_help() {
    std::printf(
        "glorb-server " GLORB_VERSION ": the local game server of Glorb.\n"
        "\n"
        "Usage: glorb-server [--port N] [--db FILE]\n"
        "       glorb-server [--db FILE] --set KEY=VALUE [--set KEY=VALUE ...]\n"
        "       glorb-server [--db FILE] --get KEY | --settings\n"
        "\n"
        "Serves HTTP on 127.0.0.1 only (never another address) until SIGINT or SIGTERM.\n"
        "  --port N          port to listen on (default %d); 0 picks a free port.\n"
        "                    Once listening it prints one line: listening 127.0.0.1:PORT\n"
        "  --db FILE         SQLite database with settings, players and cloud accounts\n"
        "                    (default: glorb-server.db beside this program). Created if missing.\n"
        "  --set KEY=VALUE   store a setting and exit; a running server on the same file uses it\n"
        "                    from its next request on.\n"
        "  --get KEY         print one setting and exit.\n"
        "  --settings        print every setting as KEY=VALUE and exit.\n"
        "  --help            this text.\n"
        "\n"
        "Scripts (POST, URL-encoded form; the query a=N is ignored; any other path is 404):\n",
        kDefaultPort);
    // A string_view need not end in a NUL, so its length goes along as the precision, which printf
    // takes as an int.
    for (auto path : Service::script_paths()) std::printf("  /%.*s\n", static_cast<int>(path.size()), path.data());
    std::printf(
        "Every answer carries check_database_state: 1 ready, 2 database trouble, 3 maintenance.\n"
        "A request that breaks the form rules (a field too long, too many or repeated fields, a\n"
        "missing number, a body that is not URL-encoded) gets status 400.\n"
        "\n"
        "Connections: one thread reads every request whole before a worker answers it, so slow or\n"
        "idle clients hold no worker. A request has 10 s for its head and body together (else\n"
        "408), a kept-alive connection 5 s for its next one; a head over 32 KiB or 100 header\n"
        "fields gets 431, a body over the largest form 413, both at once. A head whose body length\n"
        "is in doubt (a length beside chunks, another coding, two lengths, a space before a\n"
        "field's colon, a folded line, a bare LF or CR) gets 400 and its connection is closed.\n"
        "\n"
        "Settings:\n");
    for (const auto& info : setting_infos())
        std::printf("  %-20.*s %.*s (default \"%.*s\")\n", static_cast<int>(info.key.size()), info.key.data(),
                    static_cast<int>(info.help.size()), info.help.data(),
                    static_cast<int>(info.default_value.size()), info.default_value.data());
    // The arguments must keep the order of the placeholders: length and text of the autosave
    // placeholder, then the port twice.
    std::printf(
        "\n"
        "Players get a public number (play_3) and two random secrets (play_1, play_2); the\n"
        "highest login count reported per player is kept and a lower one is refused.\n"
        "Cloud passwords are stored only as salted Argon2id hashes and never printed. After 3\n"
        "wrong passwords an account is locked for lockout_seconds, counted here whatever the\n"
        "game reports. The autosave placeholder password \"%.*s\" is accepted only for the autosave\n"
        "upload and only from a player whose game gave the account's current password here.\n"
        "\n"
        "Use: scripts/play.sh starts this server in the background with --port %d and runs the\n"
        "game with --server http://127.0.0.1:%d/; the server stops with the game. Tests start\n"
        "their own with --port 0 and a database of their own (tests/support/local_server.h).\n",
        static_cast<int>(kAutosavePlaceholder.size()), kAutosavePlaceholder.data(), kDefaultPort,
        kDefaultPort);
}

// Returns the exit status, so main can report and leave in one statement. Errors go to stderr,
// which leaves stdout to setting values and the listening line.
int fail(const std::string& msg) {
    std::fprintf(stderr, "glorb-server: %s\n", msg.c_str());
    return 2;
}

}  // namespace

// Options are all parsed before the database is opened, so a bad command line leaves it untouched.
// After that, any --set, --get or --settings makes this a one-shot run that exits without serving;
// otherwise the process serves until a signal arrives.
int main(int argc, char** argv) {
    int port = kDefaultPort;
    std::string db_path = default_db();
    std::vector<std::string> sets, gets;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Moves i onto the option's value, so the loop does not read it again as an option: at i =
        // 1, "--port 0" returns argv[2] and the loop goes on at 3. Gives null when the option is
        // the last argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            print_help();
            return 0;
        } else if (arg == "--port") {
            const char* v = value();
            char* end = nullptr;
            long n = v ? std::strtol(v, &end, 10) : -1;
            // A missing value is tested first because end is then still null. Text left after the
            // digits, as in "80x", is refused, and a number too big for long comes back as
            // LONG_MAX and fails the range test.
            if (!v || *end || n < 0 || n > 65535) return fail("--port needs a number from 0 to 65535");
            port = static_cast<int>(n);
        } else if (arg == "--db") {
            const char* v = value();
            if (!v || !*v) return fail("--db needs a file name");
            db_path = v;
        } else if (arg == "--set") {
            const char* v = value();
            if (!v) return fail("--set needs KEY=VALUE");
            sets.emplace_back(v);
        } else if (arg == "--get") {
            const char* v = value();
            if (!v) return fail("--get needs a KEY");
            gets.emplace_back(v);
        } else if (arg == "--settings") {
            list = true;
        } else {
            return fail("unknown option " + arg + " (see --help)");
        }
    }
    if (!crypto_start()) return fail("libsodium could not start");

    Store store;
    if (auto err = store.open(db_path)) return fail("cannot open " + db_path + ": " + *err);

    // Covers the one-shot settings work only; while serving, Service::handle turns a StoreError
    // into an answer itself.
    try {
        if (!sets.empty() || !gets.empty() || list) {
            // Settings are applied in the order given, and the first bad one ends the run after
            // the earlier ones have already gone to the store.
            for (const auto& kv : sets) {
                // Only the first '=' splits, so "a=b=c" is key "a" with value "b=c". Without one,
                // eq is npos and the whole text is looked up as a key, but the test below refuses
                // it before eq + 1 is used.
                auto eq = kv.find('=');
                const SettingInfo* info = find_setting(kv.substr(0, eq));
                if (eq == std::string::npos || !info) return fail("unknown setting in " + kv + " (see --help)");
                auto norm = normalise_setting(*info, kv.substr(eq + 1));
                if (!norm) return fail("value does not fit " + kv.substr(0, eq) + ": " + kv.substr(eq + 1));
                store.set_setting(info->key, *norm);
            }
            // Read after the --set loop, so a --get in the same command shows the value just
            // stored, in its normalised form.
            auto rows = store.setting_rows();
            // A setting without a row in the database shows its built-in default.
            auto shown = [&](const SettingInfo& info) {
                auto it = rows.find(info.key);
                return it == rows.end() ? std::string(info.default_value) : it->second;
            };
            for (const auto& key : gets) {
                const SettingInfo* info = find_setting(key);
                if (!info) return fail("unknown setting " + key + " (see --help)");
                std::printf("%s\n", shown(*info).c_str());
            }
            if (list)
                for (const auto& info : setting_infos())
                    std::printf("%.*s=%s\n", static_cast<int>(info.key.size()), info.key.data(), shown(info).c_str());
            return 0;
        }
    } catch (const StoreError& e) {
        return fail(std::string("database: ") + e.what());
    }

    // Signals are taken by sigwait below, not by whichever server thread they land on.
    sigset_t stop_signals;
    // The mask must be set before front.start, because new threads inherit it. A server thread
    // with SIGTERM unblocked could receive it, and the default action would end the process
    // without front.stop().
    sigemptyset(&stop_signals);
    sigaddset(&stop_signals, SIGINT);
    sigaddset(&stop_signals, SIGTERM);
    sigaddset(&stop_signals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
    // Writing to a socket whose client has gone then fails with EPIPE instead of killing the
    // server.
    std::signal(SIGPIPE, SIG_IGN);

    Service service(store);
    // The front keeps a reference to service, so it is declared after it: locals are destroyed in
    // reverse order, the front first.
    HttpFront front(service);
    int bound = front.start(port);
    if (bound < 0) return fail("cannot listen on 127.0.0.1:" + std::to_string(port));
    std::printf("listening 127.0.0.1:%d\n", bound);
    // Stdout is fully buffered when it is a pipe or a file. Without the flush, a script waiting
    // for this line to learn the port would get nothing while main sleeps in sigwait.
    std::fflush(stdout);

    int sig = 0;
    // A stop signal that came after the mask was set stays pending, so one sent during start-up is
    // still taken here.
    sigwait(&stop_signals, &sig);
    front.stop();
    return 0;
}
