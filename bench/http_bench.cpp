// What running requests cost a frame: Http::pump with N transfers waiting on a loopback server
// that holds them unanswered, against the pump with none; then round trips per second through
// the lockstep pump. The server lives in this program and lets go of everything when it ends.
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "platform/device.h"
#include "platform/http.h"
#include "tests/support/loopback_http.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

class Holding_server {
public:
    Holding_server() {
        auto& s = http_.server;
        s.new_task_queue = [] { return new httplib::ThreadPool(72); };
        // Without it the body waits for the client's delayed acknowledgement of the headers.
        s.set_tcp_nodelay(true);
        s.Post("/hold.php", [this](const httplib::Request&, httplib::Response& res) {
            http_.hold();
            res.set_content("check_database_state=1", "text/plain");
        });
        s.Post("/now.php", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("check_database_state=1&now_time=1700000000", "text/plain");
        });
        http_.start();
    }
    std::string base() const { return http_.base(); }

private:
    test_support::Loopback_http http_;
};

// Wall time of one pump in microseconds: the median of five means over back-to-back pumps.
double pump_us(int pumps) {
    std::vector<double> means;
    for (int run = 0; run < 5; ++run) {
        auto t0 = Clock::now();
        for (int i = 0; i < pumps; ++i) plat::Http::pump();
        means.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count() /
                        pumps);
    }
    std::sort(means.begin(), means.end());
    return means[2];
}

}  // namespace

int main() {
    constexpr double budget_us = 1e6 / 36;
    Holding_server server;
    plat::Settings::set("server.url", server.base());

    // Far more pumps than frames go by here: the frame-counted time-out must not end them.
    plat::Http::set_transfer_timeout(1h);
    std::printf("frame budget at 36 fps: %.1f ms\n", budget_us / 1000);
    double none = 0;
    for (int n : {0, 1, 8, 64}) {
        std::vector<plat::Subscription> held;
        for (int i = 0; i < n; ++i) held.push_back(plat::Http::post("hold.php", i + 1, {}, {}));
        // Connected and sent, now only waiting.
        for (int i = 0; i < 100; ++i) {
            plat::Http::pump();
            std::this_thread::sleep_for(1ms);
        }
        double us = pump_us(5000);
        if (n == 0) none = us;
        std::printf("pump with %2d waiting transfers: %7.2f us = %6.3f %% of the frame", n, us,
                    100 * us / budget_us);
        if (n > 0) std::printf("  (%+.2f us for them)", us - none);
        std::printf("\n");
        if (plat::Http::running() != size_t(n))
            std::printf("  only %zu of them were still running\n", plat::Http::running());
    }

    plat::Http::set_lockstep(true);
    int answers = 0;
    const int rounds = 300;
    auto t0 = Clock::now();
    for (int i = 0; i < rounds; ++i) {
        auto r = plat::Http::post("now.php", i + 1, {{"get_type", "2"}},
                                  {nullptr, nullptr, [&](const std::string&) { ++answers; }});
        plat::Http::pump();
    }
    double s = std::chrono::duration<double>(Clock::now() - t0).count();
    std::printf("lockstep round trips: %d answered of %d, %.0f a second\n", answers, rounds,
                rounds / s);
    plat::Http::reset();
    return 0;
}
