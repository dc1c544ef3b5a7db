/*
 * Serves HTTP on loopback with one socket thread, which owns all connections and waits in epoll,
 * and a pool of workers, which run the library's parser and the service on requests held whole in
 * memory. The socket thread collects bytes until the framer finds a complete request, queues it as
 * a job, and turns to other connections. A worker puts the answer in the done list and wakes the
 * socket thread, which sends it and then reads on or closes. The two sides share just the two
 * lists, each under its own mutex, and the stop flag. Large bodies must first reserve room in a
 * common budget, and connections that find none are paused in a queue.
 */
#include "server/http_front.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/framing.h"

namespace glorb::server {

namespace {

using Clock = std::chrono::steady_clock;

// These two mark the listening socket and the wake-up descriptor in epoll's data; connections
// count up from 1. Ids are used instead of descriptors because the system reuses descriptor
// numbers, and a late event or answer must not reach a newer connection.
constexpr uint64_t kListenId = 0;
constexpr uint64_t kWakeId = UINT64_MAX;
constexpr size_t kReadChunk = 64 * 1024;
constexpr size_t kReadPerTurn = 1024 * 1024;  // one busy sender does not starve the others
constexpr size_t kKeptBuffer = 64 * 1024;     // larger buffers are given back between requests
constexpr size_t kAcceptPerTurn = 64;         // a flood of connects does not starve the answers

// Copied into each job, so that a worker needs nothing from the connection itself.
struct Peer {
    int fd = -1;
    std::string remote_ip, local_ip;
    int remote_port = 0, local_port = 0;
};

// The buffer starts zeroed, so a failed conversion gives an empty string.
std::string ip_of(const sockaddr_in& a) {
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    return text;
}

// A request already held whole, for the library's own parsing, routing and answer writing.
class BufferedStream final : public httplib::Stream {
public:
    // Keeps references only: the request, the output and the peer must outlive the stream.
    BufferedStream(std::string_view in, std::string& out, const Peer& peer) : in_(in), out_(out), peer_(peer) {}
    bool is_readable() const override { return true; }
    bool is_writable() const override { return true; }
    // Returns 0 once the request is used up, which the library takes as the end of the stream.
    ssize_t read(char* ptr, size_t size) override {
        size_t n = std::min(size, in_.size() - at_);
        std::memcpy(ptr, in_.data() + at_, n);
        at_ += n;
        return static_cast<ssize_t>(n);
    }
    // The answer gathers in memory and writing cannot block, so a slow client does not hold up a
    // worker.
    ssize_t write(const char* ptr, size_t size) override {
        out_.append(ptr, size);
        return static_cast<ssize_t>(size);
    }
    void get_remote_ip_and_port(std::string& ip, int& port) const override {
        ip = peer_.remote_ip;
        port = peer_.remote_port;
    }
    void get_local_ip_and_port(std::string& ip, int& port) const override {
        ip = peer_.local_ip;
        port = peer_.local_port;
    }
    // The library answers 500 to a socket number past select()'s limit, though nothing here
    // selects on it.
    socket_t socket() const override { return peer_.fd < FD_SETSIZE ? peer_.fd : INVALID_SOCKET; }

private:
    std::string_view in_;
    size_t at_ = 0;
    std::string& out_;
    const Peer& peer_;
};

// Exists to reach process_request, which the library keeps protected.
class ScriptServer : public httplib::Server {
public:
    bool serve(httplib::Stream& stream, bool last, bool& closed) { return process_request(stream, last, closed, nullptr); }
};

// `wanted` must be in lower case, since only the header's letters are lowered. Parameters are cut
// off first, so "Text/Plain; charset=utf-8" matches "text/plain".
bool media_type_is(const std::string& content_type, std::string_view wanted) {
    std::string_view t = content_type;
    t = t.substr(0, t.find(';'));
    while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
    while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
    return t.size() == wanted.size() &&
           std::equal(t.begin(), t.end(), wanted.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == b;
           });
}

// True when the head of an answer asks to close the connection.
bool answer_closes(const std::string& out) {
    // Line ends are put around the head so that its last header line matches the same pattern as
    // the others. The body is left out, as its text could contain the pattern.
    std::string head = "\r\n" + out.substr(0, out.find("\r\n\r\n")) + "\r\n";
    std::transform(head.begin(), head.end(), head.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return head.find("\r\nconnection: close\r\n") != std::string::npos;
}

// Names for the statuses the framer refuses with, and for the 408 of a request that ran out of
// time.
const char* reason_of(int status) {
    switch (status) {
    case 400: return "Bad Request";
    case 408: return "Request Timeout";
    case 413: return "Payload Too Large";
    case 414: return "URI Too Long";
    case 431: return "Request Header Fields Too Large";
    case 501: return "Not Implemented";
    default: return "Error";
    }
}

}  // namespace

struct HttpFront::Loop {
    // A connection goes from waiting to reading with its first byte, to busy when a worker gets
    // the request, and to writing when the answer is back. From there it returns to waiting, or to
    // reading if more bytes are already held, or lingers until it is closed. A refusal goes from
    // reading straight to writing.
    enum class Phase { waiting, reading, busy, writing, lingering };
    // go_on lets the caller keep reading, stop leaves the connection open but ends this round of
    // reading, and close asks the caller to call close_conn. The methods that return this do not
    // erase the connection themselves, so a Conn reference stays valid until its caller acts on
    // the result.
    enum class Next { go_on, stop, close };

    struct Conn {
        explicit Conn(const FrameCaps& caps) : framer(caps) {}
        Phase phase = Phase::waiting;
        // Must mirror what epoll holds, since set_events chooses between add, modify and delete by
        // it.
        uint32_t events = 0;  // epoll interest; 0 while out of the set
        Clock::time_point heard;  // the last byte read, its accept or the end of its last answer
        // Set anew as the phase changes, for idling, the request, the answer or lingering; not
        // looked at while busy.
        Clock::time_point deadline;
        // May hold bytes of later requests behind the current one.
        std::string in;
        RequestFramer framer;
        bool continued = false;  // "100 Continue" already queued for this request
        std::string out;
        size_t out_sent = 0;
        bool close_after = false;
        uint64_t drain = 0;  // lingering: bytes still read and dropped
        size_t served = 0;
        // `reserved` is what this connection has counted in budget_used; `need` is what it asks
        // for.
        size_t reserved = 0, need = 0;  // body budget
        // Set while the connection waits in budget_waiting. Its socket is not read then, so the
        // system's own buffers fill and slow the sender.
        bool paused = false;
        Peer peer;
    };
    struct Job {
        uint64_t id = 0;
        std::string request;
        bool last = false;
        Peer peer;
    };
    // An empty `out` means that the connection is to be closed without an answer.
    struct Done {
        uint64_t id = 0;
        std::string out;
        bool close = false;
    };

    Loop(Service& served, const FrontLimits& limits) : service(served), lim(limits) {
        caps.head_bytes = lim.head_bytes;
        caps.header_fields = lim.header_fields;
        caps.body_bytes = lim.body_bytes;
        // Rounds up to whole seconds, so a short idle time does not become 0: 1500 ms gives 2499
        // ms and thus 2 s.
        auto secs = std::chrono::duration_cast<std::chrono::seconds>(lim.idle + std::chrono::milliseconds(999));
        scripts.set_keep_alive_timeout(static_cast<time_t>(secs.count()));
        scripts.set_keep_alive_max_count(lim.requests_per_connection);
        scripts.set_payload_max_length(lim.body_bytes);
        // One handler takes every path; the reader form of it leaves the body unread until
        // answer() has checked its type.
        scripts.Post(".*", [this](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
            answer(req, res, read);
        });
    }

    // Runs on the worker threads, so with more than one worker the service can be called by
    // several at once.
    void answer(const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& read) {
        // Only a URL-encoded form is read; the library's multipart reader is never reached.
        bool form = !req.has_header("Content-Type") ||
                    media_type_is(req.get_header_value("Content-Type"), "application/x-www-form-urlencoded");
        std::string body;
        if (form) {
            // The front has held the body within its cap already; the library refuses a
            // declared length over it too.
            const size_t limit = lim.body_bytes;
            // Tells the two reasons for a failed read apart: a body over the limit gives 413,
            // anything else 400.
            bool too_big = false;
            bool read_all = read([&](const char* data, size_t size) {
                too_big = too_big || body.size() + size > limit;
                if (!too_big) body.append(data, size);
                return !too_big;
            });
            if (too_big || !read_all) {
                res.status = too_big ? 413 : 400;
                // work() finds this header in the finished answer and has the connection closed.
                res.set_header("Connection", "close");
                return;
            }
        }
        // A request with another content type gets here too, with an empty body and `form` false.
        Reply r = service.handle(req.path, body, form);
        res.status = r.status;
        res.set_content(r.body, "text/plain; charset=utf-8");
    }

    // Returns the bound port or -1. If epoll or the eventfd cannot be made, the descriptors opened
    // so far are closed by the stop() that HttpFront::start calls on failure.
    int start(int port) {
        listen_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (listen_fd < 0) return -1;
        // SO_REUSEADDR only: a port another server holds must be refused, not shared.
        int yes = 1;
        setsockopt(listen_fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(static_cast<uint16_t>(port));
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);  // loopback only
        // getsockname overwrites the address with the one really bound, which is how a request for
        // port 0 learns its number.
        socklen_t len = sizeof a;
        if (bind(listen_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(listen_fd, SOMAXCONN) != 0 ||
            getsockname(listen_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
            ::close(listen_fd);
            listen_fd = -1;
            return -1;
        }
        epoll_fd = epoll_create1(EPOLL_CLOEXEC);
        wake_fd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (epoll_fd < 0 || wake_fd < 0) return -1;
        add_fixed(listen_fd, kListenId);
        add_fixed(wake_fd, kWakeId);
        // Room below the descriptor limit for the database and the server's own files.
        rlimit files{};
        max_conns = lim.connections;
        // With a descriptor limit of 1024 at most 960 connections are kept; a limit of 70 would
        // leave 6, which is raised to 8.
        if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur != RLIM_INFINITY)
            max_conns = std::max<size_t>(8, std::min<size_t>(max_conns, files.rlim_cur > 64 ? files.rlim_cur - 64 : 8));
        // Threads start last, once the descriptors and limits they read are set.
        for (size_t i = 0; i < std::max<size_t>(1, lim.workers); ++i) workers.emplace_back([this] { work(); });
        thread = std::thread([this] { run(); });
        return ntohs(a.sin_port);
    }

    // The socket thread ends first, so no new jobs come in. The workers then finish what is
    // queued, though those answers are no longer sent. The descriptors are closed last because
    // workers still write to wake_fd.
    void stop() {
        stopping = true;
        wake();
        if (thread.joinable()) thread.join();
        {
            std::lock_guard<std::mutex> lock(jobs_mutex);
            // Set under the lock: otherwise a worker could test the condition, miss the
            // notification and sleep for good.
            jobs_closed = true;
        }
        jobs_ready.notify_all();
        for (auto& w : workers) w.join();
        workers.clear();
        for (int* fd : {&listen_fd, &epoll_fd, &wake_fd})
            if (*fd >= 0) {
                ::close(*fd);
                *fd = -1;
            }
    }

    void add_fixed(int fd, uint64_t id) {
        epoll_event ev{};
        ev.events = EPOLLIN;
        ev.data.u64 = id;
        epoll_ctl(epoll_fd, EPOLL_CTL_ADD, fd, &ev);
    }

    // The eventfd keeps a sum, so several wakes may show up as a single event; take_done therefore
    // takes the whole list each time.
    void wake() {
        uint64_t one = 1;
        if (wake_fd >= 0) {
            [[maybe_unused]] auto n = ::write(wake_fd, &one, sizeof one);
        }
    }

    // ---- workers

    void work() {
        for (;;) {
            Job job;
            {
                std::unique_lock<std::mutex> lock(jobs_mutex);
                jobs_ready.wait(lock, [&] { return !jobs.empty() || jobs_closed; });
                // An empty queue here means the jobs are closed, so queued work is finished before
                // a worker leaves.
                if (jobs.empty()) return;
                job = std::move(jobs.front());
                jobs.pop_front();
            }
            Done d;
            d.id = job.id;
            try {
                BufferedStream stream(job.request, d.out, job.peer);
                bool closed = false;
                bool ok = scripts.serve(stream, job.last, closed);
                // Any one of these is enough to close: a failed or closing library call, the last
                // request allowed, or an answer whose head says so.
                d.close = !ok || closed || job.last || answer_closes(d.out);
            } catch (...) {
                d.out.clear();  // the connection is closed without an answer
            }
            // Frees the request before the worker waits for its next job.
            job.request = std::string();
            {
                std::lock_guard<std::mutex> lock(done_mutex);
                // Must come before wake(): the other way round the socket thread could find the
                // list empty and sleep with the answer waiting.
                done.push_back(std::move(d));
            }
            wake();
        }
    }

    // ---- the socket thread

    void run() {
        epoll_event evs[256];
        while (!stopping) {
            auto now = Clock::now();
            auto next = expire(now);
            // The cast cuts off fractions, so 1 is added; without it a deadline 0.4 ms away would
            // give waits of 0 and a busy loop.
            auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now).count() + 1;
            // An interrupted wait returns -1, and the loop below then handles no events.
            int n = epoll_wait(epoll_fd, evs, 256, static_cast<int>(std::clamp<long long>(wait, 0, 1000)));
            for (int i = 0; i < n; ++i) {
                uint64_t id = evs[i].data.u64;
                if (id == kListenId) {
                    accept_some();
                } else if (id == kWakeId) {
                    uint64_t count = 0;
                    // Reading resets the counter; left unread, it would make epoll report the
                    // descriptor again at once.
                    [[maybe_unused]] auto r = ::read(wake_fd, &count, sizeof count);
                    take_done();
                } else {
                    on_event(id, evs[i].events);
                }
            }
            // Room freed by a closed connection goes to the next body in line.
            if (!budget_waiting.empty()) resume_waiting();
        }
        for (auto& [id, c] : conns) ::close(c.peer.fd);
        conns.clear();
    }

    // With no events wanted the socket leaves the set altogether, because epoll reports errors and
    // hang-ups even for an empty interest. A busy connection whose peer hung up would otherwise
    // wake the loop again and again.
    void set_events(Conn& c, uint64_t id, uint32_t events) {
        if (events == c.events) return;
        epoll_event ev{};
        ev.events = events;
        ev.data.u64 = id;
        int op = events == 0 ? EPOLL_CTL_DEL : c.events == 0 ? EPOLL_CTL_ADD : EPOLL_CTL_MOD;
        epoll_ctl(epoll_fd, op, c.peer.fd, &ev);
        c.events = events;
    }

    // Sending goes on while reading is paused, since a "100 Continue" may still be partly unsent.
    uint32_t reading_events(const Conn& c) const {
        return (c.paused ? 0u : uint32_t{EPOLLIN}) | (c.out_sent < c.out.size() ? uint32_t{EPOLLOUT} : 0u);
    }

    void accept_some() {
        for (size_t taken = 0; taken < kAcceptPerTurn; ++taken) {
            sockaddr_in remote{};
            socklen_t len = sizeof remote;
            int fd = accept4(listen_fd, reinterpret_cast<sockaddr*>(&remote), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED) continue;
                // Out of descriptors: closing one connection frees the number that the next try
                // needs.
                if ((errno == EMFILE || errno == ENFILE) && evict_one()) continue;
                return;
            }
            // If every connection is at a worker or being answered, the newcomer is closed
            // instead.
            if (conns.size() >= max_conns && !evict_one()) {
                ::close(fd);
                continue;
            }
            // Answers are small; waiting to coalesce them costs a delayed-ACK round each.
            int yes = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
            Conn c(caps);
            c.peer.fd = fd;
            c.peer.remote_ip = ip_of(remote);
            c.peer.remote_port = ntohs(remote.sin_port);
            sockaddr_in local{};
            len = sizeof local;
            if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) == 0) {
                c.peer.local_ip = ip_of(local);
                c.peer.local_port = ntohs(local.sin_port);
            }
            c.heard = Clock::now();
            c.deadline = c.heard + lim.idle;
            uint64_t id = next_id++;
            // Stored before the first read, which may already queue its id for a worker or for the
            // body budget. References into an unordered_map stay valid when it grows.
            auto& placed = conns.emplace(id, std::move(c)).first->second;
            set_events(placed, id, EPOLLIN);
            // What it sent with its connect is read at once: a flood of new connections, each
            // making room, must not close one before it was heard.
            if (read_from(placed, id) == Next::close) close_conn(id);
        }
    }

    // Makes room for a new connection: one that is closing, else the one that has sent nothing
    // for the longest, idle or in the middle of a request. A body waiting for room is not
    // silent, the server stopped reading it: it goes only after all of those, the last in line
    // first. Connections at a worker or being answered stay.
    bool evict_one() {
        // The lowest rank goes first; this one means that the connection may not be closed.
        constexpr int kStays = 3;
        uint64_t best = 0;
        int best_rank = kStays;
        Clock::time_point best_heard{};
        for (auto& [id, c] : conns) {
            int rank = c.phase == Phase::lingering                                 ? 0
                       : c.phase != Phase::waiting && c.phase != Phase::reading ? kStays
                       : c.paused                                                 ? 2
                                                                                  : 1;
            if (rank == kStays) continue;
            // A paused connection's `heard` is the time it joined the line, so the latest one is
            // the last in line.
            bool before = rank == 2 ? c.heard > best_heard : c.heard < best_heard;
            if (rank < best_rank || (rank == best_rank && before)) {
                best = id;
                best_rank = rank;
                best_heard = c.heard;
            }
        }
        if (best_rank == kStays) return false;
        close_conn(best);
        return true;
    }

    // An unknown id is ignored. An id left in budget_waiting is dropped later by resume_waiting.
    void close_conn(uint64_t id) {
        auto it = conns.find(id);
        if (it == conns.end()) return;
        release(it->second);
        ::close(it->second.peer.fd);  // also leaves the epoll set
        conns.erase(it);
    }

    // Returns when to look again: the nearest deadline, but at most a second ahead.
    Clock::time_point expire(Clock::time_point now) {
        Clock::time_point next = now + std::chrono::seconds(1);
        // Ids are gathered first, because closing a connection erases it from the map being
        // walked.
        std::vector<uint64_t> due;
        for (auto& [id, c] : conns) {
            if (c.phase == Phase::busy) continue;
            if (c.deadline <= now) due.push_back(id);
            else next = std::min(next, c.deadline);
        }
        for (uint64_t id : due) {
            auto it = conns.find(id);
            if (it == conns.end()) continue;
            Conn& c = it->second;
            // A request begun and not finished in time hears why; the rest just close.
            if (c.phase == Phase::reading && refuse(c, id, 408, 0) != Next::close) {
                // refuse() has set a new deadline, for sending the answer or for lingering.
                next = std::min(next, c.deadline);
                continue;
            }
            close_conn(id);
        }
        return next;
    }

    void on_event(uint64_t id, uint32_t events) {
        auto it = conns.find(id);
        // An earlier event of the same batch may have closed this connection.
        if (it == conns.end()) return;
        Conn& c = it->second;
        Next r = Next::go_on;
        if (events & EPOLLERR) {
            r = Next::close;
        } else if (c.phase == Phase::lingering) {
            r = (events & (EPOLLHUP | EPOLLRDHUP)) ? Next::close : drain(c, id);
        } else {
            // Writing comes first: it can finish an answer and put the connection back to waiting,
            // and the same event may then be used to read.
            if (events & EPOLLOUT) r = write_to(c, id);
            if (r != Next::close && (events & (EPOLLIN | EPOLLHUP)) &&
                (c.phase == Phase::waiting || c.phase == Phase::reading) && !c.paused)
                r = read_from(c, id);
            else if (r != Next::close && (events & EPOLLHUP) && c.phase == Phase::writing)
                r = Next::close;
        }
        if (r == Next::close) close_conn(id);
    }

    Next read_from(Conn& c, uint64_t id) {
        char buf[kReadChunk];
        size_t taken = 0;
        // Whatever is left in the socket after this much is reported by epoll again on the next
        // turn.
        while (taken < kReadPerTurn) {
            ssize_t n = ::recv(c.peer.fd, buf, sizeof buf, 0);
            if (n == 0) return Next::close;
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno == EAGAIN || errno == EWOULDBLOCK ? Next::go_on : Next::close;
            }
            taken += static_cast<size_t>(n);
            c.heard = Clock::now();
            // The request's time runs from its first byte and later bytes do not extend it, so
            // sending slowly gains nothing.
            if (c.phase == Phase::waiting) {
                c.phase = Phase::reading;
                c.deadline = c.heard + lim.request;
            }
            c.in.append(buf, static_cast<size_t>(n));
            Next r = advance(c, id);
            if (r != Next::go_on) return r;
        }
        return Next::go_on;
    }

    // Looks at what has come of the request so far and acts on it.
    Next advance(Conn& c, uint64_t id) {
        // The framer remembers how far it has looked, so `in` may only grow at its end until the
        // request is complete.
        Frame f = c.framer.look(c.in);
        if (f.kind == Frame::refused) {
            uint64_t body_in = c.in.size() > f.head_size ? c.in.size() - f.head_size : 0;
            // A declared body over the cap is read and dropped, so that a client that sends all
            // of it before reading still gets the refusal.
            uint64_t drain_left = f.status == 413 && !f.chunked && f.head_size > 0 && f.length > body_in ? f.length - body_in : 0;
            return refuse(c, id, f.status, drain_left);
        }
        if (f.kind == Frame::whole) return dispatch(c, id, f);
        if (f.head_size == 0 || !f.has_body) return Next::go_on;
        // Nonzero once room is held, so a body that arrives in many pieces reserves just once.
        if (c.reserved == 0) {
            // Chunks do not announce their total, so room for the largest allowed body is taken.
            uint64_t need = f.chunked ? lim.body_bytes : f.length;
            // Small bodies are left out of the budget and never wait for it.
            if (need > lim.small_body) {
                c.need = static_cast<size_t>(need);
                if (!reserve(c)) {
                    c.paused = true;
                    c.heard = Clock::now();  // its place in line, should room be made
                    budget_waiting.push_back(id);
                    set_events(c, id, reading_events(c));
                    return Next::stop;
                }
            }
        }
        // Comes after the reservation, so a client is asked for its body only when there is room
        // for it.
        if (f.wants_continue && !c.continued) {
            c.continued = true;
            c.out += "HTTP/1.1 100 Continue\r\n\r\n";
            return write_to(c, id);
        }
        return Next::go_on;
    }

    Next dispatch(Conn& c, uint64_t id, const Frame& f) {
        Job job;
        job.id = id;
        // With a limit of 100, the request that finds 99 served is the last.
        job.last = c.served + 1 >= lim.requests_per_connection;
        job.peer = c.peer;
        if (f.wants_continue) {
            // The body behind the shortened head is copied as it was sent, chunk lines included.
            job.request = RequestFramer::head_without_expect(std::string_view(c.in).substr(0, f.head_size));
            job.request.append(c.in, f.head_size, f.size - f.head_size);
        } else if (f.size == c.in.size()) {
            // Nothing follows the request, so the buffer is handed over without a copy.
            job.request = std::move(c.in);
        } else {
            job.request.assign(c.in, 0, f.size);
        }
        // What lies behind the request belongs to the next one and waits for finish_answer.
        c.in = f.size < c.in.size() ? c.in.substr(f.size) : std::string();
        c.phase = Phase::busy;
        // Reading stops while a worker has the request; only an unsent "100 Continue" still keeps
        // the socket in the set.
        set_events(c, id, c.out_sent < c.out.size() ? uint32_t{EPOLLOUT} : 0u);
        {
            std::lock_guard<std::mutex> lock(jobs_mutex);
            jobs.push_back(std::move(job));
        }
        jobs_ready.notify_one();
        return Next::stop;
    }

    Next refuse(Conn& c, uint64_t id, int status, uint64_t drain_left) {
        release(c);
        c.paused = false;
        // Drops just what has been sent: a "100 Continue" cut off halfway must be completed before
        // the refusal follows it.
        c.out.erase(0, c.out_sent);
        c.out_sent = 0;
        c.out += "HTTP/1.1 " + std::to_string(status) + " " + reason_of(status) +
                 "\r\nConnection: close\r\nContent-Length: 0\r\n\r\n";
        c.in = std::string();
        c.close_after = true;
        c.drain = drain_left;
        c.phase = Phase::writing;
        c.deadline = Clock::now() + lim.answer;
        Next r = write_to(c, id);
        // Even when the writing went well, read_from must not go on reading this connection as a
        // request.
        return r == Next::go_on ? Next::stop : r;
    }

    void take_done() {
        std::vector<Done> ready;
        {
            std::lock_guard<std::mutex> lock(done_mutex);
            // Swapping keeps the lock short, so workers are not held up while answers are sent.
            ready.swap(done);
        }
        for (auto& d : ready) {
            auto it = conns.find(d.id);
            // The connection may have been closed on an error while its request was at a worker.
            if (it == conns.end()) continue;
            Conn& c = it->second;
            release(c);
            ++c.served;
            if (d.out.empty()) {
                close_conn(d.id);
                continue;
            }
            // Any unsent rest of a "100 Continue" stays in front of the answer.
            c.out.erase(0, c.out_sent);
            c.out_sent = 0;
            if (c.out.empty()) c.out = std::move(d.out);  // a download's answer is megabytes
            else c.out += d.out;
            c.close_after = d.close;
            c.phase = Phase::writing;
            c.deadline = Clock::now() + lim.answer;
            // Tried at once, as most sockets can take data; write_to asks epoll for help only when
            // the socket is full.
            if (write_to(c, d.id) == Next::close) close_conn(d.id);
        }
        // The finished requests have given back their room.
        resume_waiting();
    }

    Next write_to(Conn& c, uint64_t id) {
        while (c.out_sent < c.out.size()) {
            ssize_t n = ::send(c.peer.fd, c.out.data() + c.out_sent, c.out.size() - c.out_sent, MSG_NOSIGNAL);
            if (n > 0) {
                c.out_sent += static_cast<size_t>(n);
                continue;
            }
            if (n < 0 && errno == EINTR) continue;
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // The rest goes out on the next EPOLLOUT, which leads back here through on_event.
                set_events(c, id, c.phase == Phase::reading ? reading_events(c) : uint32_t{EPOLLOUT});
                return Next::go_on;
            }
            return Next::close;
        }
        // clear() keeps the memory, so the buffer of a large answer is replaced instead.
        if (c.out.capacity() > kKeptBuffer) c.out = std::string();
        else c.out.clear();
        c.out_sent = 0;
        switch (c.phase) {
        case Phase::writing: return finish_answer(c, id);
        case Phase::reading: set_events(c, id, reading_events(c)); return Next::go_on;
        // A busy connection has sent its "100 Continue" and leaves the set until its answer comes.
        default: set_events(c, id, 0); return Next::go_on;
        }
    }

    Next finish_answer(Conn& c, uint64_t id) {
        auto now = Clock::now();
        c.heard = now;
        if (c.close_after) {
            // Lingering close: the peer reads the answer before the socket goes.
            shutdown(c.peer.fd, SHUT_WR);
            c.phase = Phase::lingering;
            c.deadline = now + lim.linger;
            // With nothing to drop, only the peer's closing is awaited; the linger deadline bounds
            // the wait.
            set_events(c, id, c.drain > 0 ? uint32_t{EPOLLIN | EPOLLRDHUP} : uint32_t{EPOLLRDHUP});
            return Next::go_on;
        }
        c.framer.reset();
        c.continued = false;
        // A short rest in a large buffer is copied into one of fitting size.
        if (c.in.capacity() > kKeptBuffer && c.in.size() < kKeptBuffer) c.in = std::string(c.in);
        if (c.in.empty()) {
            c.phase = Phase::waiting;
            c.deadline = now + lim.idle;
            set_events(c, id, EPOLLIN);
            return Next::go_on;
        }
        // A request sent ahead of this answer.
        c.phase = Phase::reading;
        c.deadline = now + lim.request;
        set_events(c, id, EPOLLIN);
        // These bytes are already in memory and raise no event, so they must be looked at now.
        return advance(c, id);
    }

    Next drain(Conn& c, uint64_t id) {
        char buf[kReadChunk];
        size_t taken = 0;
        while (c.drain > 0 && taken < kReadPerTurn) {
            // Never asks for more than is left, so `drain` cannot go below zero.
            ssize_t n = ::recv(c.peer.fd, buf, static_cast<size_t>(std::min<uint64_t>(sizeof buf, c.drain)), 0);
            if (n == 0) return Next::close;
            if (n < 0) {
                if (errno == EINTR) continue;
                return errno == EAGAIN || errno == EWOULDBLOCK ? Next::go_on : Next::close;
            }
            taken += static_cast<size_t>(n);
            c.drain -= static_cast<uint64_t>(n);
        }
        if (c.drain == 0) set_events(c, id, EPOLLRDHUP);
        return Next::go_on;
    }

    bool reserve(Conn& c) {
        // One request may always go, so a budget below the body cap cannot stall everything.
        if (budget_used > 0 && budget_used + c.need > lim.body_budget) return false;
        budget_used += c.need;
        c.reserved = c.need;
        return true;
    }

    void release(Conn& c) {
        // Calling this twice does no harm, as the reservation is zeroed after the first time.
        budget_used -= std::min(budget_used, c.reserved);
        c.reserved = 0;
    }

    void resume_waiting() {
        while (!budget_waiting.empty()) {
            uint64_t id = budget_waiting.front();
            auto it = conns.find(id);
            if (it == conns.end() || !it->second.paused) {
                budget_waiting.pop_front();
                continue;
            }
            Conn& c = it->second;
            // Stops at the first body that does not fit, so smaller ones behind it cannot keep
            // overtaking a large one.
            if (!reserve(c)) return;
            budget_waiting.pop_front();
            c.paused = false;
            c.heard = Clock::now();  // its wait for room was no silence of its own
            set_events(c, id, reading_events(c));
            // Looks at the bytes held from before the pause, and sends a "100 Continue" that was
            // put off.
            if (advance(c, id) == Next::close) close_conn(id);
        }
    }

    Service& service;
    FrontLimits lim;
    FrameCaps caps;
    ScriptServer scripts;
    size_t max_conns = 0;

    int listen_fd = -1, epoll_fd = -1, wake_fd = -1;
    std::thread thread;
    std::vector<std::thread> workers;
    // Atomic because stop() sets it from another thread while run() reads it.
    std::atomic<bool> stopping{false};

    // Guards `jobs` and `jobs_closed`; done_mutex guards `done`. No code here holds both at once.
    std::mutex jobs_mutex;
    std::condition_variable jobs_ready;
    std::deque<Job> jobs;
    bool jobs_closed = false;
    std::mutex done_mutex;
    std::vector<Done> done;

    // The socket thread's own.
    std::unordered_map<uint64_t, Conn> conns;
    // Counts up and is not reused, so an id whose connection is gone finds nothing.
    uint64_t next_id = 1;
    size_t budget_used = 0;
    std::deque<uint64_t> budget_waiting;
};

HttpFront::HttpFront(Service& service, FrontLimits limits) : service_(service), limits_(limits) {}

HttpFront::~HttpFront() { stop(); }

// Gives -1 if already started. After a stop() it can be called again, as each start builds a new
// Loop.
int HttpFront::start(int port) {
    if (loop_) return -1;
    loop_ = std::make_unique<Loop>(service_, limits_);
    int bound = loop_->start(port);
    if (bound < 0) stop();
    return bound;
}

// Does nothing when not running, so the destructor may follow an explicit stop().
void HttpFront::stop() {
    if (!loop_) return;
    loop_->stop();
    loop_.reset();
}

}  // namespace glorb::server
