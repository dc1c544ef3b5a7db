// Login round trips per second against the local server over loopback. Starts its own server
// on a free port with a fresh database, runs a fixed number of logins and stops by itself.
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "server/form.h"
#include "server/http_front.h"
#include "server/passwords.h"
#include "server/service.h"
#include "server/store.h"

using namespace glorb::server;

namespace {

// Reads an answer with the same decoder the server uses for requests. The decoder's error is not
// looked at, so an answer it refuses yields the fields read up to that point, and a missing one
// later compares unequal to the value wanted.
Fields answer_fields(const std::string& body) {
    FieldLimits wide;
    // Answer values may be far longer than the 64 bytes a field gets by default.
    wide.other = 1 << 20;
    return decode_form(body, wide).fields;
}

}  // namespace

int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number, which the range check then turns into the default
    // of 2000.
    int rounds = argc > 1 ? std::atoi(argv[1]) : 2000;
    if (rounds < 1 || rounds > 1000000) rounds = 2000;
    if (!crypto_start()) return 1;
    // The process id keeps two runs at the same time from sharing one database.
    auto db = std::filesystem::temp_directory_path() / ("glorb_login_bench_" + std::to_string(getpid()) + ".db");
    int code = 1;
    {
        // This scope ends before the files are removed: client, front, service and store go in
        // reverse order, so nothing outlives what it refers to.
        Store store;
        if (auto err = store.open(db.string())) {
            std::fprintf(stderr, "database: %s\n", err->c_str());
            return 1;
        }
        Service service(store);
        HttpFront front(service);
        // Port 0 lets the system choose; the number returned is the one to connect to.
        int port = front.start(0);
        if (port < 0) return 1;
        httplib::Client client("127.0.0.1", port);
        client.set_keep_alive(true);
        client.set_tcp_nodelay(true);

        auto login = [&](const std::string& p1, const std::string& p2, const std::string& p3, int times) {
            std::string body = "login_cmd=1&now_platform=1&now_version=10121&player_no_str_1=" + p1 +
                               "&player_no_str_2=" + p2 + "&player_no_str_3=" + p3 +
                               "&check_code=0&coin_num=12.5&login_times=" + std::to_string(times) +
                               "&service_a=0&flow=0&gem_num=0&high_score=1&c_num=0&cc_num=0&uu_num=0";
            auto res = client.Post("/grb_login_v1.php?a=77", body, "application/x-www-form-urlencoded");
            return res && res->status == 200 ? answer_fields(res->body) : Fields{};
        };
        // Sends empty player numbers; the three that come back identify the player in all later
        // logins.
        Fields first = login("", "", "", 0);
        // Indexing a missing name gives an empty string, so a failed request ends up here too.
        if (first["check_database_state"] != "1") {
            std::fprintf(stderr, "first login failed\n");
        } else {
            auto start = std::chrono::steady_clock::now();
            int good = 0;
            for (int i = 0; i < rounds; ++i)
                good += login(first["play_1"], first["play_2"], first["play_3"], 0)["times_normal_yn"] == "true";
            double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("login round trips, one kept-alive connection: %d in %.3f s = %.0f per second\n", rounds,
                        secs, rounds / secs);
            // A connection per login, as a client that keeps none open.
            int fresh_rounds = rounds / 4 + 1, fresh_good = 0;
            start = std::chrono::steady_clock::now();
            for (int i = 0; i < fresh_rounds; ++i) {
                // Built inside the timed loop, so that connecting and closing count towards the
                // time.
                httplib::Client once("127.0.0.1", port);
                once.set_tcp_nodelay(true);
                std::string body = "login_cmd=1&now_version=10121&login_times=0&player_no_str_1=" + first["play_1"] +
                                   "&player_no_str_2=" + first["play_2"] + "&player_no_str_3=" + first["play_3"];
                auto res = once.Post("/grb_login_v1.php?a=5", body, "application/x-www-form-urlencoded");
                fresh_good += res && answer_fields(res->body)["times_normal_yn"] == "true";
            }
            secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("login round trips, a new connection each: %d in %.3f s = %.0f per second\n", fresh_rounds,
                        secs, fresh_rounds / secs);
            // One login without the expected answer makes the whole run fail.
            code = good == rounds && fresh_good == fresh_rounds ? 0 : 1;
        }
        front.stop();
    }
    // Removing a file that does not exist is no error, so absent side files do no harm.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
    return code;
}
