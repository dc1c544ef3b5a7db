#include "server/http_front.h"

#include <httplib.h>

#include <sys/socket.h>

#include <chrono>
#include <cstdlib>

namespace glorb::server {

HttpFront::HttpFront(Service& service) : service_(service), server_(std::make_unique<httplib::Server>()) {
    // A kept-alive connection holds its thread until it closes: room for a few games at once.
    server_->new_task_queue = [] { return new httplib::ThreadPool(8); };
    server_->set_payload_max_length(Service::max_body());
    server_->set_read_timeout(5, 0);
    server_->set_write_timeout(5, 0);
    server_->set_keep_alive_max_count(1000);
    // The library's default adds SO_REUSEPORT, which lets a second server share the port and
    // take half of the requests; a taken port must be refused instead.
    server_->set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // Answers are small; waiting to coalesce them costs a delayed-ACK round on every request.
    server_->set_tcp_nodelay(true);
    // A handler that reads its own body: the library's plain handlers refuse URL-encoded bodies
    // over 8 KiB with 413, and a cloud copy is larger than that.
    server_->Post(".*", [this](const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& read) {
        // The library refuses a declared length over the limit without reading; a body that
        // grows past it without a declared length is stopped here.
        const size_t limit = Service::max_body();
        std::string body;
        bool too_big = false;
        bool read_all = read([&](const char* data, size_t size) {
            too_big = too_big || body.size() + size > limit;  // it may be called again after a refusal
            if (!too_big) body.append(data, size);
            return !too_big;
        });
        if (too_big || !read_all) {
            res.status = too_big || std::strtoull(req.get_header_value("Content-Length").c_str(), nullptr, 10) > limit ? 413 : 400;
            res.set_header("Connection", "close");
            return;
        }
        Reply r = service_.handle(req.path, body);
        res.status = r.status;
        res.set_content(r.body, "text/plain; charset=utf-8");
    });
}

HttpFront::~HttpFront() { stop(); }

int HttpFront::start(int port) {
    // Loopback only: the server is for desktop runs and tests on this machine.
    int bound = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                          : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (bound < 0) return -1;
    ended_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        ended_ = true;
    });
    // stop() only reaches a server that is already listening.
    while (!server_->is_running() && !ended_) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (ended_) {
        thread_.join();
        return -1;
    }
    return bound;
}

void HttpFront::stop() {
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

}  // namespace glorb::server
