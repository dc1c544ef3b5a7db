#pragma once
// A raw TCP client on 127.0.0.1 for tests that send what no HTTP library would: a head cut
// short, a trickled body, a flood of header lines. Every wait is bounded.
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <string>
#include <string_view>

namespace test_support {

struct Raw_answer {
    int status = 0;  // 0 when no whole head came
    std::string head, body;
};

class Raw_socket {
public:
    explicit Raw_socket(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (fd_ >= 0 && ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
        int yes = 1;
        if (fd_ >= 0) setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    }
    ~Raw_socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Raw_socket(Raw_socket&& o) noexcept : fd_(o.fd_), pending_(std::move(o.pending_)), peer_closed_(o.peer_closed_) {
        o.fd_ = -1;
    }
    Raw_socket& operator=(Raw_socket&& o) noexcept {
        if (this != &o) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = o.fd_;
            pending_ = std::move(o.pending_);
            peer_closed_ = o.peer_closed_;
            o.fd_ = -1;
        }
        return *this;
    }
    Raw_socket(const Raw_socket&) = delete;
    Raw_socket& operator=(const Raw_socket&) = delete;

    bool ok() const { return fd_ >= 0; }
    int fd() const { return fd_; }

    // Sends everything, waiting at most `limit` for room; false on an error or when stalled.
    bool send(std::string_view bytes, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (!bytes.empty()) {
            ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n > 0) {
                bytes.remove_prefix(static_cast<size_t>(n));
                continue;
            }
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
            if (!wait_for(POLLOUT, end)) return false;
        }
        return true;
    }

    // One answer: its head and a body of its Content-Length. An interim "100 Continue" counts
    // as an answer of its own.
    Raw_answer read_answer(std::chrono::milliseconds limit = std::chrono::seconds(15)) {
        auto end = std::chrono::steady_clock::now() + limit;
        Raw_answer a;
        size_t head_end;
        while ((head_end = pending_.find("\r\n\r\n")) == std::string::npos)
            if (!fill(end)) return a;
        a.head = pending_.substr(0, head_end + 4);
        size_t length = 0;
        std::string lower = a.head;
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (auto at = lower.find("\r\ncontent-length:"); at != std::string::npos)
            length = std::strtoul(lower.c_str() + at + 17, nullptr, 10);
        while (pending_.size() < a.head.size() + length)
            if (!fill(end)) return a;
        a.body = pending_.substr(a.head.size(), length);
        pending_.erase(0, a.head.size() + length);
        if (a.head.rfind("HTTP/1.1 ", 0) == 0) a.status = std::atoi(a.head.c_str() + 9);
        return a;
    }

    // Everything that comes until the server closes (or resets) the connection, at most `limit`.
    std::string read_to_close(std::chrono::milliseconds limit) {
        auto end = std::chrono::steady_clock::now() + limit;
        while (fill(end)) {
        }
        std::string all;
        all.swap(pending_);
        return all;
    }
    bool peer_closed() const { return peer_closed_; }

    // Without waiting: has the server closed its side or reset the connection?
    bool closed_by_server() {
        if (peer_closed_) return true;
        pollfd p{fd_, POLLIN | POLLRDHUP, 0};
        if (::poll(&p, 1, 0) <= 0) return false;
        if (p.revents & (POLLHUP | POLLERR | POLLRDHUP)) return true;
        char c;
        ssize_t n = ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT);
        return n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK);
    }

private:
    bool wait_for(short events, std::chrono::steady_clock::time_point end) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        pollfd p{fd_, events, 0};
        return ::poll(&p, 1, static_cast<int>(left.count())) > 0;
    }
    // Reads what is there or comes before `end`; false at the end of the stream or the time.
    bool fill(std::chrono::steady_clock::time_point end) {
        if (peer_closed_ || !wait_for(POLLIN, end)) return false;
        char buf[65536];
        ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
        if (n > 0) {
            pending_.append(buf, static_cast<size_t>(n));
            return true;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
        peer_closed_ = true;
        return false;
    }

    int fd_ = -1;
    std::string pending_;
    bool peer_closed_ = false;
};

}  // namespace test_support
