#pragma once
// The HTTP side: the service on 127.0.0.1 only.
//
// One thread owns every socket and reads requests without blocking; a request reaches a worker
// only once it is whole, and its answer is written back by the same thread. A slow or idle
// client therefore holds a socket, never a worker: each request has one time bound for its
// head and body together, an idle connection one for its next request, and a connection that
// outgrows the caps is refused at once.
#include <chrono>
#include <cstddef>
#include <memory>

#include "server/service.h"

namespace glorb::server {

struct FrontLimits {
    std::chrono::milliseconds idle{5000};      // a connection with no request begun (kept alive)
    std::chrono::milliseconds request{10000};  // a request's first byte to its last
    std::chrono::milliseconds answer{10000};   // writing an answer
    std::chrono::milliseconds linger{2000};    // after a refusal or a last answer, before closing
    size_t head_bytes = 32 * 1024;
    size_t header_fields = 100;
    size_t body_bytes = Service::max_body();
    // Bodies above `small_body` are held only while this many bytes of them fit; a request over
    // the budget waits for room (within its time bound).
    size_t small_body = 64 * 1024;
    size_t body_budget = 8 * Service::max_body();
    size_t connections = 1000;  // past this, the one that has sent nothing the longest gives way
    size_t workers = 8;
    size_t requests_per_connection = 1000;
};

class HttpFront {
public:
    explicit HttpFront(Service& service, FrontLimits limits = {});
    ~HttpFront();
    HttpFront(const HttpFront&) = delete;
    HttpFront& operator=(const HttpFront&) = delete;

    // Binds 127.0.0.1:port (0 picks a free port) and starts serving; the bound port, or -1.
    int start(int port);
    void stop();

private:
    struct Loop;
    Service& service_;
    FrontLimits limits_;
    std::unique_ptr<Loop> loop_;
};

}  // namespace glorb::server
