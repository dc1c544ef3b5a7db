// The server program under hostile clients, over loopback: login latency alone and while 200
// slow clients hold connections (idle, trickling a head, trickling a body, kept alive), and
// the server's memory across one request of 200 MB of header lines. Starts the program with
// a fresh database (the one built beside this bench, or --server EXE to measure another),
// makes a fixed number of requests and stops by itself.
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/local_server.h"
#include "tests/support/raw_socket.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using test_support::Raw_socket;

const std::string kLoginBody = "login_cmd=1&now_platform=1&now_version=10121&login_times=0";

std::string login_request() {
    return "POST /grb_login_v1.php?a=7 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n"
           "Content-Length: " + std::to_string(kLoginBody.size()) + "\r\n\r\n" + kLoginBody;
}

// Milliseconds for one login on a fresh connection, as the game's 15 s time-out allows; -1 for none.
double timed_login(int port) {
    auto start = Clock::now();
    Raw_socket s(port);
    if (!s.ok() || !s.send(login_request(), 15s)) return -1;
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(15s - (Clock::now() - start));
    if (s.read_answer(left).status != 200) return -1;
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Latency {
    double median = -1, worst = -1;
    int missed = 0;
};

Latency logins(int port, int rounds) {
    std::vector<double> ms;
    Latency l;
    for (int i = 0; i < rounds && l.missed < 2; ++i) {
        double t = timed_login(port);
        if (t < 0) ++l.missed;
        else ms.push_back(t);
    }
    if (ms.empty()) return l;
    std::sort(ms.begin(), ms.end());
    l.median = ms[ms.size() / 2];
    l.worst = ms.back();
    return l;
}

long status_kib(pid_t pid, const char* key) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(key, 0) == 0) return std::atol(line.c_str() + std::strlen(key));
    return -1;
}

void print_latency(const char* what, const Latency& l) {
    if (l.median < 0) std::printf("%-44s no answer within 15 s\n", what);
    else std::printf("%-44s median %8.2f ms, worst %8.2f ms, %d without an answer\n", what, l.median, l.worst, l.missed);
}

}  // namespace

int main(int argc, char** argv) {
    std::string exe = GLORB_SERVER_EXE;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--server") exe = argv[++i];
    auto db = std::filesystem::temp_directory_path() / ("glorb_hostile_bench_" + std::to_string(getpid()) + ".db");
    int code = 0;
    {
        test_support::LocalServer server(exe, db.string());
        int port = server.port();
        if (port <= 0) {
            std::fprintf(stderr, "%s did not start\n", exe.c_str());
            return 1;
        }
        std::printf("server: %s\n", exe.c_str());
        const int rounds = 40;
        Latency calm = logins(port, rounds);
        print_latency("login, no other client:", calm);

        std::vector<Raw_socket> held;
        for (int i = 0; i < 200; ++i) {
            Raw_socket s(port);
            switch (i % 4) {
            case 0: break;
            case 1: s.send("POST /grb_login_v1.php?a=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "); break;
            case 2:
                s.send("POST /grb_login_v1.php?a=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 4096\r\n\r\nlogin_cmd=1");
                break;
            case 3:
                s.send(login_request());
                s.read_answer(2s);
                break;
            }
            held.push_back(std::move(s));
        }
        std::atomic<bool> done{false};
        std::thread trickle([&] {
            for (int tick = 0; tick < 20 * 120 && !done; ++tick) {
                for (size_t i = 0; i < held.size(); ++i)
                    if (i % 4 == 1 || i % 4 == 2) held[i].send("a", 10ms);
                std::this_thread::sleep_for(50ms);
            }
        });
        Latency loaded = logins(port, rounds);
        done = true;
        trickle.join();
        print_latency("login, 200 slow clients holding connections:", loaded);
        if (calm.median > 0 && loaded.median > 0)
            std::printf("ratio loaded / calm: median %.2f, worst %.2f\n", loaded.median / calm.median,
                        loaded.worst / calm.worst);
        held.clear();

        long rss = status_kib(server.pid(), "VmRSS:"), peak = status_kib(server.pid(), "VmHWM:");
        Raw_socket s(port);
        s.send("POST /grb_login_v1.php?a=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        std::string lines;
        for (int i = 0; lines.size() < 64 * 1024; ++i) lines += "X-Flood-" + std::to_string(i) + ": " + std::string(40, 'f') + "\r\n";
        size_t sent = 0, at = 0;
        const size_t flood = 200u * 1024 * 1024;
        auto start = Clock::now();
        while (sent < flood && Clock::now() - start < 60s) {
            pollfd p{s.fd(), POLLIN | POLLOUT, 0};
            if (::poll(&p, 1, 10000) <= 0 || (p.revents & (POLLIN | POLLERR | POLLHUP))) break;
            ssize_t n = ::send(s.fd(), lines.data() + at, lines.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EAGAIN && errno != EINTR) break;
            if (n > 0) {
                sent += static_cast<size_t>(n);
                at = (at + static_cast<size_t>(n)) % lines.size();
            }
        }
        if (sent >= flood) s.send("\r\n");
        auto answer = s.read_answer(30s);
        long rss_after = status_kib(server.pid(), "VmRSS:"), peak_after = status_kib(server.pid(), "VmHWM:");
        std::printf("header flood: %.1f MB sent before the answer (status %d)\n", sent / 1e6, answer.status);
        std::printf("server memory: resident %.1f -> %.1f MB, peak %.1f -> %.1f MB (grew %.1f MB)\n", rss / 1024.0,
                    rss_after / 1024.0, peak / 1024.0, peak_after / 1024.0, (peak_after - peak) / 1024.0);
        code = calm.median > 0 && loaded.median > 0 ? 0 : 1;
        server.stop();
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
    return code;
}
