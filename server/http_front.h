#pragma once
// The HTTP side: the service on 127.0.0.1 only, served from a thread of its own.
#include <atomic>
#include <memory>
#include <thread>

#include "server/service.h"

namespace httplib {
class Server;
}

namespace glorb::server {

class HttpFront {
public:
    explicit HttpFront(Service& service);
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and starts serving; the bound port, or -1.
    int start(int port);
    void stop();

private:
    Service& service_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::atomic<bool> ended_{false};
};

}  // namespace glorb::server
