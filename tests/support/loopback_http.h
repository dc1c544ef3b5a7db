#pragma once
// A cpp-httplib server on the loopback interface, run on a thread of its own, whose handlers can
// hold a request until it stops. Include only where cpp-httplib is linked.
//
//   test_support::Loopback_http http;
//   http.server.Post("/stall.php", [&](const httplib::Request&, httplib::Response& res) {
//       http.hold();
//       res.set_content("late=1", "text/plain");
//   });
//   http.start();
//   plat::Settings::set("server.url", http.base());
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

namespace test_support {

class Loopback_http {
public:
    // Routes and options go on it before start().
    httplib::Server server;

    // Binds a free port of 127.0.0.1 and returns once it listens.
    void start() {
        using namespace std::chrono_literals;
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // stop() before the listening loop has begun would leave it running for ever.
        for (int i = 0; i < 5000 && !server.is_running(); ++i) std::this_thread::sleep_for(1ms);
    }
    // Lets go of every held request, then stops.
    ~Loopback_http() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        released_.notify_all();
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

    // Run by a handler: waits until the server stops, bounded all the same.
    void hold() {
        using namespace std::chrono_literals;
        std::unique_lock<std::mutex> lock(mutex_);
        released_.wait_for(lock, 60s, [this] { return stopping_; });
    }

private:
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
};

}  // namespace test_support
