// The server program under hostile clients, over loopback: login latency alone and while 200
// slow clients hold connections (idle, trickling a head, trickling a body, kept alive), the
// server's memory across one request of 200 MB of header lines, and how many of 100 logins go
// unanswered while 2,000 one-byte connections churn past the server's connection cap. Starts
// the program with a fresh database (the one built beside this bench, or each --server EXE
// given, one after the other in one run, to compare builds), makes a fixed number of requests
// and stops by itself.
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <set>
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

// Keeps `count` connections open that have each sent one byte, and opens a new one for each
// the server closes, as fast as it can, until stopped or past `most` connections in all.
class Churn {
public:
    Churn(int port, size_t count, long most) : port_(port), count_(count), most_(most) {}
    void run() {
        ep_ = epoll_create1(EPOLL_CLOEXEC);
        for (size_t i = 0; i < count_; ++i) open_one();
        epoll_event evs[256];
        while (!stop) {
            int n = epoll_wait(ep_, evs, 256, 10);
            for (int i = 0; i < n; ++i) on_event(evs[i].data.fd, evs[i].events);
            while (open_ < count_ && opened < most_ && !stop) open_one();
        }
        ::close(ep_);
        for (int fd : fds_) ::close(fd);
    }
    std::atomic<bool> stop{false};
    std::atomic<long> opened{0};

private:
    void open_one() {
        int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd < 0) return;
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port_));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS) {
            ::close(fd);
            return;
        }
        epoll_event ev{};
        ev.events = EPOLLOUT;
        ev.data.fd = fd;
        epoll_ctl(ep_, EPOLL_CTL_ADD, fd, &ev);
        fds_.insert(fd);
        ++open_;
        ++opened;
    }
    void drop(int fd) {
        ::close(fd);
        fds_.erase(fd);
        --open_;
    }
    void on_event(int fd, uint32_t events) {
        if (events & EPOLLOUT) {
            int err = 0;
            socklen_t len = sizeof err;
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            if (err != 0 || ::send(fd, "P", 1, MSG_NOSIGNAL) != 1) return drop(fd);
            epoll_event ev{};
            ev.events = EPOLLIN | EPOLLRDHUP;
            ev.data.fd = fd;
            epoll_ctl(ep_, EPOLL_CTL_MOD, fd, &ev);
            return;
        }
        char buf[4096];
        ssize_t n = ::recv(fd, buf, sizeof buf, MSG_DONTWAIT);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR) || (events & (EPOLLHUP | EPOLLERR))) drop(fd);
    }

    int port_;
    size_t count_;
    long most_;
    int ep_ = -1;
    size_t open_ = 0;
    std::set<int> fds_;
};

struct Flooded {
    int tried = 0, unanswered = 0;
    Latency latency;
    long opened = 0;
    double seconds = 0;
};

// 100 logins, one every 20 ms, each on a fresh connection with the game's 15 s, while
// `churning` connections churn from four threads; at most two minutes.
Flooded logins_under_churn(int port, size_t churning) {
    const size_t threads = 4;
    std::vector<std::unique_ptr<Churn>> churns;
    std::vector<std::thread> attackers;
    for (size_t i = 0; i < threads; ++i) churns.push_back(std::make_unique<Churn>(port, churning / threads, 5'000'000));
    for (auto& c : churns) attackers.emplace_back([&c] { c->run(); });
    auto opened = [&] {
        long n = 0;
        for (auto& c : churns) n += c->opened;
        return n;
    };
    // Past the cap before the first login.
    for (int i = 0; i < 300 && opened() < static_cast<long>(churning) * 3 / 2; ++i) std::this_thread::sleep_for(10ms);
    Flooded f;
    std::vector<double> ms;
    auto start = Clock::now();
    long opened_before = opened();
    for (; f.tried < 100 && Clock::now() - start < 120s; ++f.tried) {
        std::this_thread::sleep_for(20ms);
        double t = timed_login(port);
        if (t < 0) ++f.unanswered;
        else ms.push_back(t);
    }
    f.seconds = std::chrono::duration<double>(Clock::now() - start).count();
    f.opened = opened() - opened_before;
    for (auto& c : churns) c->stop = true;
    for (auto& t : attackers) t.join();
    if (!ms.empty()) {
        std::sort(ms.begin(), ms.end());
        f.latency.median = ms[ms.size() / 2];
        f.latency.worst = ms.back();
    }
    f.latency.missed = f.unanswered;
    return f;
}

int measure(const std::string& exe) {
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

        const size_t churning = 2000;
        Flooded flooded = logins_under_churn(port, churning);
        std::printf("%zu one-byte connections churning past the cap: %d of %d logins unanswered", churning,
                    flooded.unanswered, flooded.tried);
        if (flooded.latency.median >= 0)
            std::printf(", answered in median %.2f ms (%.0f x calm), worst %.2f ms", flooded.latency.median,
                        calm.median > 0 ? flooded.latency.median / calm.median : 0.0, flooded.latency.worst);
        std::printf("; %.0f new connections a second\n", flooded.opened / flooded.seconds);
        code = calm.median > 0 && loaded.median > 0 ? 0 : 1;
        server.stop();
    }
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
    return code;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> servers;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string(argv[i]) == "--server") servers.emplace_back(argv[++i]);
    if (servers.empty()) servers.emplace_back(GLORB_SERVER_EXE);
    // The churn holds thousands of sockets at once.
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
    int code = 0;
    for (size_t i = 0; i < servers.size(); ++i) {
        if (i > 0) std::printf("\n");
        code |= measure(servers[i]);
    }
    return code;
}
