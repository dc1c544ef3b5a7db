// The HTTP front under clients that are slow, idle, careless or hostile, over loopback: no
// connection holds a worker, each request has one time bound for head and body, a body that
// is no form is refused like a broken form, and heads and bodies are framed within their caps.
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/local_server.h"
#include "../support/raw_socket.h"
#include "server_fixture.h"

using namespace server_test;
using namespace std::chrono_literals;
using test_support::Raw_socket;

namespace {

const std::string kLoginBody = "login_cmd=1&now_platform=1&now_version=10121&login_times=0";

std::string post_head(const std::string& path, const std::string& extra_fields) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extra_fields + "\r\n";
}

std::string login_request() {
    return post_head("/grb_login_v1.php?a=7", "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                                  std::to_string(kLoginBody.size()) + "\r\n") +
           kLoginBody;
}

// The head of a login with `fields` header fields in all, each line at most `line` bytes.
std::string login_with_fields(size_t fields, size_t line = 16) {
    std::string extra = "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                        std::to_string(kLoginBody.size()) + "\r\n";
    for (size_t i = 3; i < fields; ++i) {
        std::string name = "X-Pad-" + std::to_string(i) + ": ";
        extra += name + std::string(line > name.size() + 2 ? line - name.size() - 2 : 1, 'v') + "\r\n";
    }
    return post_head("/grb_login_v1.php?a=7", extra) + kLoginBody;
}

std::string chunked(const std::string& body, size_t piece) {
    std::string out;
    for (size_t at = 0; at < body.size(); at += piece) {
        std::string part = body.substr(at, piece);
        char size[16];
        std::snprintf(size, sizeof size, "%zx", part.size());
        out += std::string(size) + "\r\n" + part + "\r\n";
    }
    return out + "0\r\n\r\n";
}

std::string chunked_login_head() {
    return post_head("/grb_login_v1.php?a=7",
                     "Content-Type: application/x-www-form-urlencoded\r\nTransfer-Encoding: chunked\r\n");
}

// A login whose head is exactly `bytes` long, padded by fields of at most 7 KiB (the library
// takes no longer line).
std::string login_with_head_of(size_t bytes) {
    std::string fields = "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                         std::to_string(kLoginBody.size()) + "\r\n";
    for (int i = 0;; ++i) {
        const std::string name = "X-Pad-" + std::to_string(i) + ": ";
        const size_t left = bytes - post_head("/grb_login_v1.php?a=7", fields).size();
        if (left <= 7 * 1024) {
            fields += name + std::string(left - name.size() - 2, 'p') + "\r\n";
            break;
        }
        fields += name + std::string(6 * 1024, 'p') + "\r\n";
    }
    return post_head("/grb_login_v1.php?a=7", fields) + kLoginBody;
}

// A login with `fields` in its head, `body` after it as sent, and then a whole second login: a
// reader that takes the head otherwise than this server would find that second one hidden in
// the body, or this server the other way round.
std::string login_then_hidden(const std::string& fields, const std::string& body, const char* version = "HTTP/1.1") {
    return "POST /grb_login_v1.php?a=7 " + std::string(version) +
           "\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\n" + fields + "\r\n" + body +
           login_request();
}

std::string length_field(size_t n) { return "Content-Length: " + std::to_string(n) + "\r\n"; }

enum class Slow { idle, head, body, kept_alive, login };

class Front : public ServerTest {
protected:
    // What a held connection has sent before the test goes on; tricklers then add a byte a tick.
    Raw_socket hold(Slow kind) {
        Raw_socket s(port_);
        switch (kind) {
        case Slow::idle: break;
        case Slow::head: s.send("POST /grb_login_v1.php?a=1 HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: "); break;
        case Slow::body:
            s.send(post_head("/grb_login_v1.php?a=1",
                             "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: 4096\r\n") +
                   "login_cmd=1");
            break;
        case Slow::kept_alive:
            s.send(login_request());
            EXPECT_EQ(s.read_answer().status, 200);
            break;
        case Slow::login: s.send(login_request().substr(0, 1)); break;
        }
        return s;
    }
};

// Short bounds, so that a test sees them pass.
class FrontBounds : public Front {
protected:
    glorb::server::FrontLimits front_limits() const override {
        glorb::server::FrontLimits l;
        l.idle = 300ms;
        l.request = 1000ms;
        l.linger = 300ms;
        return l;
    }
};

}  // namespace

TEST_F(Front, LoginAnswersWhileTwoHundredSlowClientsHoldTheirConnections) {
    struct Case {
        const char* what;
        Slow kind;
    };
    const Case cases[] = {{"idle", Slow::idle},
                          {"trickling head", Slow::head},
                          {"trickling body", Slow::body},
                          {"kept alive", Slow::kept_alive}};
    for (const auto& c : cases) {
        std::vector<Raw_socket> held;
        for (int i = 0; i < 200; ++i) {
            held.push_back(hold(c.kind));
            ASSERT_TRUE(held.back().ok()) << c.what << " " << i;
        }
        std::atomic<bool> done{false};
        std::thread trickle([&] {
            for (int tick = 0; tick < 300 && !done; ++tick) {
                if (c.kind == Slow::head || c.kind == Slow::body)
                    for (auto& s : held) s.send("a", 100ms);
                std::this_thread::sleep_for(50ms);
            }
        });
        // As the game asks: an answer within its 15 s time-out.
        httplib::Client game("127.0.0.1", port_);
        game.set_connection_timeout(15s);
        game.set_read_timeout(15s);
        auto res = game.Post("/grb_login_v1.php?a=3", kLoginBody, "application/x-www-form-urlencoded");
        done = true;
        trickle.join();
        ASSERT_TRUE(res) << c.what;
        EXPECT_EQ(res->status, 200) << c.what;
        EXPECT_EQ(decode_answer(res->body)["times_normal_yn"], "true") << c.what;
        // Answered while every slow connection was still held, not after they were dropped.
        int closed = 0;
        for (auto& s : held) closed += s.closed_by_server();
        EXPECT_EQ(closed, 0) << c.what;
    }
}

TEST_F(FrontBounds, EachRequestHasOneBoundForHeadAndBodyAndIdleConnectionsAreClosed) {
    struct Case {
        const char* what;
        Slow kind;
        const char* heard;  // what the server says before it closes
    };
    const Case cases[] = {{"idle", Slow::idle, ""},
                          {"kept alive", Slow::kept_alive, ""},
                          {"trickling head", Slow::head, "HTTP/1.1 408 "},
                          {"trickling body", Slow::body, "HTTP/1.1 408 "},
                          // Its head takes over the idle bound, well within the request's.
                          {"a login trickled in time", Slow::login, "HTTP/1.1 200 "}};
    const std::string trickled = login_request();
    const size_t head_size = trickled.find("\r\n\r\n") + 4;
    const int head_ticks = 9;  // 50 ms or more each
    for (const auto& c : cases) {
        Raw_socket s = hold(c.kind);
        // A byte every 50 ms for 5 s: each read comes well within any per-read time-out.
        std::string heard;
        bool closed = false;
        for (int tick = 0; tick < 100 && !closed; ++tick) {
            if (c.kind == Slow::head || c.kind == Slow::body) s.send("a", 100ms);
            if (c.kind == Slow::login && tick < head_ticks) {
                size_t from = 1 + (head_size - 1) * static_cast<size_t>(tick) / head_ticks;
                size_t to = tick + 1 == head_ticks ? trickled.size()
                                                   : 1 + (head_size - 1) * static_cast<size_t>(tick + 1) / head_ticks;
                s.send(trickled.substr(from, to - from), 100ms);
            }
            heard += s.read_to_close(50ms);
            closed = s.peer_closed();
        }
        EXPECT_TRUE(closed) << c.what;
        EXPECT_EQ(heard.substr(0, std::string(c.heard).size()), c.heard) << c.what << ": " << heard;
    }
    // The bounds do not touch a request that comes in time.
    EXPECT_EQ(login({}, 0)["times_normal_yn"], "true");
}

TEST_F(Front, BodiesThatAreNoFormAreRefusedLikeABrokenForm) {
    const char* multipart = "--b0\r\nContent-Disposition: form-data; name=\"login_cmd\"\r\n\r\n1\r\n--b0--\r\n";
    struct Case {
        const char* type;
        const char* body;
    };
    const Case cases[] = {{"multipart/form-data; boundary=b0", multipart},
                          {"multipart/form-data", multipart},
                          {"Multipart/Form-Data; boundary=b0", multipart},
                          {"application/json", "{\"login_cmd\":1}"},
                          {"text/plain", "login_cmd=1"}};
    for (const auto& c : cases)
        for (auto script : glorb::server::Service::script_paths()) {
            auto res = client_->Post(("/" + std::string(script) + "?a=5").c_str(), c.body, c.type);
            ASSERT_TRUE(res) << c.type << " " << script;
            EXPECT_EQ(res->status, 400) << c.type << " " << script;
            EXPECT_EQ(res->body, "check_database_state=2") << c.type << " " << script;
            EXPECT_FALSE(res->has_header("EXCEPTION_WHAT")) << c.type << " " << script;
        }
    auto elsewhere = client_->Post("/nowhere.php", multipart, "multipart/form-data; boundary=b0");
    ASSERT_TRUE(elsewhere);
    EXPECT_EQ(elsewhere->status, 404);
    // A form with its character set named is still a form.
    auto form = client_->Post("/grb_login_v1.php?a=5", kLoginBody, "application/x-www-form-urlencoded; charset=UTF-8");
    ASSERT_TRUE(form);
    EXPECT_EQ(decode_answer(form->body)["times_normal_yn"], "true");
}

TEST_F(Front, HeadsAndBodiesAreFramedWithinTheirCaps) {
    struct Step {
        std::string send;
        std::vector<int> answers;  // statuses heard after this send, in order
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        bool closes;
    };
    const std::string too_long = std::to_string(glorb::server::Service::max_body() + 1);
    const std::string n = std::to_string(kLoginBody.size());
    char n_hex[16];
    std::snprintf(n_hex, sizeof n_hex, "%zx", kLoginBody.size());
    // Each byte its own send: the framer resumes where it stopped, in the head and in the chunks.
    std::vector<Step> bytewise;
    const std::string trickled = chunked_login_head() + chunked(kLoginBody, 5);
    for (size_t i = 0; i < trickled.size(); ++i) bytewise.push_back({trickled.substr(i, 1), {}});
    bytewise.back().answers = {200};
    const Case cases[] = {
        {"three requests on one connection", {{login_request(), {200}}, {login_request(), {200}}, {login_request(), {200}}}, false},
        {"two requests in one write", {{login_request() + login_request(), {200, 200}}}, false},
        {"a chunked body", {{chunked_login_head() + chunked(kLoginBody, 7), {200}}}, false},
        {"a chunked request a byte at a time", bytewise, false},
        {"100-continue",
         {{post_head("/grb_login_v1.php?a=7", "Expect: 100-continue\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                                              "Content-Length: " + std::to_string(kLoginBody.size()) + "\r\n"),
           {100}},
          {kLoginBody, {200}}},
         false},
        {"100 header fields", {{login_with_fields(100), {200}}}, false},
        {"a head of 29 KiB", {{login_with_fields(7, 7 * 1024), {200}}}, false},
        {"a head of exactly 32 KiB", {{login_with_head_of(32 * 1024), {200}}}, false},
        {"101 header fields", {{login_with_fields(101), {431}}}, true},
        {"a head over 32 KiB", {{login_with_fields(8, 7 * 1024), {431}}}, true},
        {"a head of 32 KiB and one byte", {{login_with_head_of(32 * 1024 + 1), {431}}}, true},
        {"a request line over 32 KiB", {{"POST /" + std::string(33 * 1024, 'p'), {414}}}, true},
        {"a declared length over the cap, sent without its body",
         {{post_head("/grb_cloud_upload_v1.php", "Content-Length: " + too_long + "\r\n"), {413}}}, true},
        {"a chunk over the cap", {{chunked_login_head() + "10000000\r\n", {413}}}, true},
        {"a chunk size that is no number", {{chunked_login_head() + "zz\r\n", {400}}}, true},
        {"two different lengths",
         {{post_head("/grb_login_v1.php", "Content-Length: 5\r\nContent-Length: 6\r\n") + "login_", {400}}}, true},
        {"an unknown transfer coding", {{post_head("/grb_login_v1.php", "Transfer-Encoding: gzip\r\n"), {400}}}, true},
        // An ambiguous body length: the request is refused and nothing after it is read as another.
        {"a length and chunks",
         {{login_then_hidden(length_field(chunked(kLoginBody, 7).size() + login_request().size()) +
                                 "Transfer-Encoding: chunked\r\n",
                             chunked(kLoginBody, 7)),
           {400}}},
         true},
        {"chunks and a length",
         {{login_then_hidden("Transfer-Encoding: chunked\r\n" + length_field(chunked(kLoginBody, 7).size()),
                             chunked(kLoginBody, 7)),
           {400}}},
         true},
        {"chunks named with a space before the colon",
         {{login_then_hidden("Transfer-Encoding : chunked\r\n", chunked(kLoginBody, 7)), {400}}}, true},
        {"chunks named with a tab before the colon",
         {{login_then_hidden("Transfer-Encoding\t: chunked\r\n" + length_field(kLoginBody.size()), kLoginBody), {400}}},
         true},
        {"a length named with a space before the colon",
         {{login_then_hidden("Content-Length : " + n + "\r\n", kLoginBody), {400}}}, true},
        {"an unknown coding before the body",
         {{login_then_hidden("Transfer-Encoding: identity\r\n" + length_field(kLoginBody.size()), kLoginBody), {400}}},
         true},
        {"chunks not the last coding", {{login_then_hidden("Transfer-Encoding: chunked, gzip\r\n", chunked(kLoginBody, 7)), {400}}}, true},
        {"chunks twice",
         {{login_then_hidden("Transfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n", chunked(kLoginBody, 7)), {400}}},
         true},
        {"a coding this server lacks under the chunks",
         {{login_then_hidden("Transfer-Encoding: gzip, chunked\r\n", chunked(kLoginBody, 7)), {501}}}, true},
        {"chunks in an HTTP/1.0 request",
         {{login_then_hidden("Transfer-Encoding: chunked\r\n", chunked(kLoginBody, 7), "HTTP/1.0"), {400}}}, true},
        {"a list of two lengths", {{login_then_hidden("Content-Length: 5, 6\r\n", kLoginBody), {400}}}, true},
        {"a list of one length twice",
         {{login_then_hidden("Content-Length: " + n + ", " + n + "\r\n", kLoginBody), {400}}}, true},
        {"a length with a sign", {{login_then_hidden("Content-Length: +" + n + "\r\n", kLoginBody), {400}}}, true},
        {"a length in hex", {{login_then_hidden("Content-Length: 0x" + std::string(n_hex) + "\r\n", kLoginBody), {400}}}, true},
        {"the same length twice",
         {{login_then_hidden(length_field(kLoginBody.size()) + length_field(kLoginBody.size()), kLoginBody), {200, 200}}},
         false},
        {"a folded field",
         {{login_then_hidden(length_field(kLoginBody.size()) + "X-Note: a\r\n b\r\n", kLoginBody), {400}}}, true},
        {"a field folded into a length",
         {{login_then_hidden("X-Note: a\r\n Content-Length: " + n + "\r\n", kLoginBody), {400}}}, true},
        {"a field line without a colon",
         {{login_then_hidden(length_field(kLoginBody.size()) + "X-Note\r\n", kLoginBody), {400}}}, true},
        {"a field ended by a bare LF",
         {{login_then_hidden("Content-Length: " + n + "\nX-Note: a\r\n", kLoginBody), {400}}}, true},
        {"a blank line of a bare LF",
         {{login_then_hidden(length_field(kLoginBody.size()) + "\n", kLoginBody), {400}}}, true},
        {"a bare CR inside a field",
         {{login_then_hidden("X-Note: a\r" + length_field(kLoginBody.size()), kLoginBody), {400}}}, true},
        {"a NUL inside a field",
         {{login_then_hidden(length_field(kLoginBody.size()) + "X-Note: a" + std::string(1, '\0') + "b\r\n", kLoginBody), {400}}},
         true},
        {"a chunk size of 17 hex digits", {{chunked_login_head() + "10000000000000000\r\n", {413}}}, true},
        {"a chunk size line ended by a bare LF", {{chunked_login_head() + n_hex + "\n" + kLoginBody + "\r\n0\r\n\r\n", {400}}}, true},
    };
    for (const auto& c : cases) {
        Raw_socket s(port_);
        for (const auto& step : c.steps) {
            ASSERT_TRUE(s.send(step.send)) << c.what;
            for (int status : step.answers) {
                auto a = s.read_answer();
                EXPECT_EQ(a.status, status) << c.what << "\n" << a.head;
                if (status == 200) {
                    EXPECT_EQ(decode_answer(a.body)["times_normal_yn"], "true") << c.what;
                }
            }
        }
        // Nothing more is answered: no request is found in what a refused one left unread.
        EXPECT_EQ(s.read_to_close(c.closes ? 5000ms : 100ms), "") << c.what;
        EXPECT_EQ(s.peer_closed(), c.closes) << c.what;
    }
}

namespace {

// Resident and peak resident memory of a process, in KiB.
struct Memory {
    long rss = -1, peak = -1;
};

Memory memory_of(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    Memory m;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("VmRSS:", 0) == 0) m.rss = std::atol(line.c_str() + 6);
        if (line.rfind("VmHWM:", 0) == 0) m.peak = std::atol(line.c_str() + 6);
    }
    return m;
}

}  // namespace

TEST(FrontProgram, TwoHundredMegabytesOfHeaderLinesAreRefusedEarlyAndLeaveNoMemoryBehind) {
    auto db = fresh_db_path("flood");
    test_support::LocalServer server(GLORB_SERVER_EXE, db.string());
    ASSERT_GT(server.port(), 0) << server.first_line();
    {
        Raw_socket warm(server.port());
        warm.send(login_request());
        ASSERT_EQ(warm.read_answer().status, 200);
    }
    Memory before = memory_of(server.pid());
    ASSERT_GT(before.rss, 0);

    Raw_socket s(server.port());
    ASSERT_TRUE(s.send("POST /grb_login_v1.php?a=1 HTTP/1.1\r\nHost: 127.0.0.1\r\n"));
    std::string lines;
    for (int i = 0; lines.size() < 64 * 1024; ++i) lines += "X-Flood-" + std::to_string(i) + ": " + std::string(40, 'f') + "\r\n";
    const size_t flood = 200u * 1024 * 1024;
    size_t sent = 0, at = 0;
    bool answered = false;
    while (sent < flood) {
        pollfd p{s.fd(), POLLIN | POLLOUT, 0};
        if (::poll(&p, 1, 10000) <= 0) break;  // stalled with no answer
        if (p.revents & (POLLIN | POLLERR | POLLHUP)) {
            answered = true;
            break;
        }
        ssize_t n = ::send(s.fd(), lines.data() + at, lines.size() - at, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno != EAGAIN && errno != EINTR) break;
        if (n > 0) {
            sent += static_cast<size_t>(n);
            at = (at + static_cast<size_t>(n)) % lines.size();
        }
    }
    EXPECT_TRUE(answered) << "sent " << sent;
    // Refused at its cap: what was sent beyond it is what the sockets' buffers took.
    EXPECT_LT(sent, 32u * 1024 * 1024);
    EXPECT_EQ(s.read_answer(5s).status, 431);

    Memory after = memory_of(server.pid());
    EXPECT_LT(after.peak - before.peak, 16 * 1024) << "peak KiB " << before.peak << " -> " << after.peak;
    EXPECT_LT(after.rss - before.rss, 16 * 1024) << "resident KiB " << before.rss << " -> " << after.rss;
    Raw_socket next(server.port());
    next.send(login_request());
    EXPECT_EQ(next.read_answer().status, 200);
    EXPECT_EQ(server.stop(), 0);
    remove_db(db);
}

namespace {

// Room for few connections and few large bodies, so that a test can fill both.
class FrontCrowded : public Front {
protected:
    glorb::server::FrontLimits front_limits() const override {
        glorb::server::FrontLimits l;
        l.connections = 20;
        l.small_body = 1024;
        l.body_budget = 128 * 1024;
        return l;
    }
    // Holds most of the budget with a body it never finishes; the server's "100 Continue" says
    // the room is taken.
    Raw_socket take_body_room() {
        Raw_socket holder(port_);
        holder.send(post_head("/grb_login_v1.php?a=1", "Expect: 100-continue\r\nContent-Length: 100000\r\n"));
        EXPECT_EQ(holder.read_answer().status, 100);
        return holder;
    }
};

// A login whose body is padded with empty pairs to `size` bytes.
std::string padded_login(size_t size) {
    std::string body = kLoginBody + std::string(size - kLoginBody.size(), '&');
    return post_head("/grb_login_v1.php?a=7", "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                                  std::to_string(body.size()) + "\r\n") +
           body;
}

}  // namespace

TEST_F(FrontCrowded, PastTheConnectionCapTheConnectionSilentTheLongestGivesWay) {
    struct Case {
        const char* what;
        Slow crowd;  // 20 connections, the cap
        Slow late;   // one more, then the game's login: the two longest silent of the crowd go
        // The crowd opens with a holder of the body room, trickling its body, and a large login
        // sent whole and waiting for that room; both stay.
        bool body_waits = false;
    };
    const Case cases[] = {{"idle ones before one that began a request", Slow::idle, Slow::head},
                          {"begun requests before a connection yet to send", Slow::head, Slow::idle},
                          {"idle ones before a large login waiting for body room", Slow::idle, Slow::idle, true}};
    for (const auto& c : cases) {
        {
            std::vector<Raw_socket> crowd;
            if (c.body_waits) {
                crowd.push_back(take_body_room());
                crowd.emplace_back(port_);
                crowd.back().send(padded_login(100000));
                std::this_thread::sleep_for(20ms);  // it waits before the rest of the crowd comes
            }
            const size_t first = crowd.size();
            while (crowd.size() < 20) crowd.push_back(hold(c.crowd));
            if (c.body_waits) crowd[0].send("&");
            std::this_thread::sleep_for(20ms);  // the crowd heard before the late one comes
            Raw_socket late = hold(c.late);
            std::this_thread::sleep_for(20ms);
            Raw_socket game(port_);
            game.send(login_request());
            EXPECT_EQ(game.read_answer().status, 200) << c.what;
            int closed = 0;
            for (auto& s : crowd) closed += s.closed_by_server();
            EXPECT_EQ(closed, 2) << c.what;
            EXPECT_TRUE(crowd[first].closed_by_server()) << c.what;
            EXPECT_TRUE(crowd[first + 1].closed_by_server()) << c.what;
            EXPECT_FALSE(late.closed_by_server()) << c.what;
            if (c.late == Slow::idle) {
                late.send(login_request());
                EXPECT_EQ(late.read_answer().status, 200) << c.what;
            }
            if (c.body_waits) {
                crowd.erase(crowd.begin());  // the holder goes, and its room with it
                EXPECT_EQ(crowd[0].read_answer().status, 200) << c.what;
            }
        }
        std::this_thread::sleep_for(20ms);  // their room is free again for the next case
    }
}

TEST(FrontProgram, AtTheConnectionCapAConnectionIsReadBeforeItCanBeClosedToMakeRoom) {
    // Started with 100 descriptors, the program holds at most 36 connections.
    rlimit files{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &files), 0);
    rlimit few = files;
    few.rlim_cur = 100;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &few), 0);
    auto db = fresh_db_path("cap");
    test_support::LocalServer server(GLORB_SERVER_EXE, db.string());
    setrlimit(RLIMIT_NOFILE, &files);
    ASSERT_GT(server.port(), 0) << server.first_line();
    // Past the cap, each one byte of a request that never ends.
    std::vector<Raw_socket> crowd;
    for (int i = 0; i < 50; ++i) {
        crowd.emplace_back(server.port());
        ASSERT_TRUE(crowd.back().send("P")) << i;
    }
    {
        Raw_socket settled(server.port());
        settled.send(login_request());
        ASSERT_EQ(settled.read_answer().status, 200);
    }
    // The login, then more new connections than the server holds, wait together; the server
    // takes them in one go, each of the others making room.
    server.pause();
    Raw_socket game(server.port());
    ASSERT_TRUE(game.send(login_request()));
    for (int i = 0; i < 60; ++i) {
        crowd.emplace_back(server.port());
        crowd.back().send("P");
    }
    server.resume();
    auto a = game.read_answer();
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(decode_answer(a.body)["times_normal_yn"], "true");
    crowd.clear();
    EXPECT_EQ(server.stop(), 0);
    remove_db(db);
}

TEST_F(FrontCrowded, LargeBodiesWaitForRoomWhileSmallOnesGoOn) {
    Raw_socket holder = take_body_room();
    Raw_socket large(port_);
    ASSERT_TRUE(large.send(padded_login(100000)));
    EXPECT_EQ(large.read_answer(300ms).status, 0);  // waits for room
    Raw_socket small(port_);
    small.send(login_request());
    EXPECT_EQ(small.read_answer().status, 200);
    holder = Raw_socket(port_);  // the holder goes away, and its room with it
    auto a = large.read_answer();
    EXPECT_EQ(a.status, 200);
    EXPECT_EQ(decode_answer(a.body)["times_normal_yn"], "true");
}
