// plat::Http through libcurl against a small server on the loopback interface.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/backend.h"
#include "platform/device.h"
#include "platform/http.h"
#include "platform/runtime.h"
#include "tests/support/loopback_http.h"

namespace {

using namespace std::chrono_literals;

// Scripts: echo.php answers the fields it received (the query's a among them), slow.php
// answers after d ms, stall.php sends nothing until the server stops, stall_body.php sends its
// status and headers and then no body. Anything else is 404.
class Loopback_server {
public:
    // The handlers are registered before start, because from then on the server's own threads look
    // them up.
    Loopback_server() {
        auto& s = http_.server;
        s.Post("/echo.php", [](const httplib::Request& req, httplib::Response& res) {
            // httplib gathers query parameters and form fields in req.params, sorted by key, so
            // the echo need not keep the order sent.
            plat::Form fields(req.params.begin(), req.params.end());
            res.set_content(plat::encode_form(fields), "text/plain");
        });
        s.Post("/slow.php", [](const httplib::Request& req, httplib::Response& res) {
            std::this_thread::sleep_for(std::chrono::milliseconds(
                std::stoi(req.has_param("d") ? req.get_param_value("d") : "0")));
            res.set_content("done=1", "text/plain");
        });
        s.Post("/stall.php", [this](const httplib::Request&, httplib::Response& res) {
            // httplib sends a response only after its handler returns, so blocking here holds back
            // the status line as well.
            http_.hold();
            res.set_content("late=1", "text/plain");
        });
        s.Post("/stall_body.php", [this](const httplib::Request&, httplib::Response& res) {
            // With a content provider httplib sends the headers, announcing 64 bytes, before it
            // asks for the body. The provider then blocks, and its false cancels the transfer once
            // the hold ends.
            res.set_content_provider(64, "text/plain",
                                     [this](size_t, size_t, httplib::DataSink&) {
                                         http_.hold();
                                         return false;
                                     });
        });
        s.set_tcp_nodelay(true);  // else every body waits for a delayed acknowledgement
        http_.start();
    }
    std::string base() const { return http_.base(); }

private:
    test_support::Loopback_http http_;
};

// A loopback port bound but never listening: connecting to it is refused.
class Refusing_port {
public:
    // The zeroed address leaves the port at 0, which lets the kernel pick a free one; getsockname
    // then reads back the number. The socket stays open for the object's life, so no other process
    // can take the port and start answering on it.
    Refusing_port() {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port_ = ntohs(a.sin_port);
    }
    ~Refusing_port() { close(fd_); }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    int fd_ = -1;
    // Stays 0 if the bind or the lookup of the port fails.
    int port_ = 0;
};

class Http_loopback_test : public testing::Test {
protected:
    void SetUp() override {
        old_url_ = plat::Settings::get("server.url");
        plat::Http::reset();
        use(server_.base());
    }
    // Http is reset while server_ still runs, since members are destroyed only after TearDown. The
    // saved address goes back because Settings is shared with the other tests in the process.
    void TearDown() override {
        plat::Http::reset();
        plat::Settings::set("server.url", old_url_);
    }
    // Affects later posts only: a request already posted keeps the address it started with, which
    // lets one test use the server and a refusing port side by side.
    void use(const std::string& base) { plat::Settings::set("server.url", base); }

    // Handlers writing "frame:event" into log; with_frames false leaves the frame out.
    plat::Http_handlers logging(std::string& log, bool with_frames = true) {
        // The handlers keep a reference to log, so the string must outlive the request. frame_ is
        // read when the event arrives, not when the request is posted.
        auto add = [this, &log, with_frames](const std::string& what) {
            if (!log.empty()) log += ", ";
            log += (with_frames ? std::to_string(frame_) + ":" : "") + what;
        };
        return {[add](int s) { add("status " + std::to_string(s)); }, [add] { add("error"); },
                [add](const std::string& b) { add("answer " + b); }};
    }
    plat::Subscription post(std::string& log, const char* script, int a,
                            const plat::Form& form = {}, bool with_frames = true) {
        return plat::Http::post(script, a, form, logging(log, with_frames));
    }
    void frame() {
        // Counting before the pump makes the events of the first pump after a post at frame 0 read
        // as frame 1.
        ++frame_;
        plat::Http::pump();
    }
    // Frames at 36 a second until nothing runs, at most for a while.
    void paced_frames_until_done() {
        // The time limit turns a request that never ends into a failed expectation instead of a
        // hanging test.
        auto end = std::chrono::steady_clock::now() + 20s;
        while (plat::Http::running() > 0 && std::chrono::steady_clock::now() < end) {
            frame();
            // The division is in whole numbers and gives 27 ms, slightly short of a true 36th of a
            // second.
            std::this_thread::sleep_for(std::chrono::milliseconds(1000 / 36));
        }
        EXPECT_EQ(plat::Http::running(), 0u);
    }

    Loopback_server server_;
    int frame_ = 0;
    std::string old_url_;
};

TEST_F(Http_loopback_test, PacedRequestsEndWithTheirEvents) {
    // The values hold characters that would split or change a field if sent unescaped, bytes
    // outside ASCII, and an empty value that must come back as present but empty.
    const plat::Form form{{"email", "p+q r@x.example"},
                          {"name", "\xE4\xB8\xAD&=%"},
                          {"empty", ""}};
    std::string echo_log, missing_log, refused_log;
    // The frame is left out of these logs, because paced answers arrive on whatever frame the wall
    // clock brings them.
    auto echo = post(echo_log, "echo.php", 99999, form, false);
    auto missing = post(missing_log, "grb_unknown_v1.php", 1, {}, false);
    Refusing_port refusing;
    use(refusing.base());
    auto refused = post(refused_log, "echo.php", 1, {}, false);
    paced_frames_until_done();

    const std::string prefix = "status 200, answer ";
    // An assertion and not an expectation, since substr below throws if the log is shorter than
    // the prefix.
    ASSERT_EQ(echo_log.rfind(prefix, 0), 0u) << echo_log;
    plat::Answer_fields expected(form.begin(), form.end());
    expected["a"] = "99999";
    EXPECT_EQ(plat::decode_answer(echo_log.substr(prefix.size())), expected);
    EXPECT_EQ(missing_log.rfind("status 404, answer ", 0), 0u) << missing_log;
    EXPECT_EQ(refused_log, "error");
}

TEST_F(Http_loopback_test, PacedBodyThatNeverCompletesEndsByTheTransferTimeout) {
    plat::Http::set_transfer_timeout(400ms);
    std::string log;
    auto start = std::chrono::steady_clock::now();
    auto r = post(log, "stall_body.php", 1, {}, false);
    paced_frames_until_done();
    // The headers arrive, so the status is reported; the missing body then ends in an error in
    // place of an answer.
    EXPECT_EQ(log, "status 200, error");
    // A loose bound for slow machines, yet below the 20 s limit of the frame loop, so an end by
    // that limit would fail here.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST_F(Http_loopback_test, LockstepFramesDoNotDependOnTheServersSpeed) {
    plat::Http::set_lockstep(true);
    Refusing_port refusing;
    // A fixed seed repeats the same delays on each run. They range from 0 to 119 ms, up to more
    // than four frames of real time, yet every event must land on the next frame.
    std::mt19937 delays(5);
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        // Frames count on across rounds: round 1 posts at frame 3 and expects its events at frame
        // 4.
        const int posted = frame_;
        const std::string next = std::to_string(posted + 1) + ":";
        std::string slow_log, missing_log, refused_log;
        use(server_.base());
        auto slow = post(slow_log, "slow.php", 1, {{"d", std::to_string(delays() % 120)}});
        auto missing = post(missing_log, "missing.php", 2);
        use(refusing.base());
        auto refused = post(refused_log, "slow.php", 3);
        // The second and third frame would bring out an event that comes late or twice.
        for (int i = 0; i < 3; ++i) frame();
        EXPECT_EQ(slow_log, next + "status 200, " + next + "answer done=1");
        EXPECT_EQ(missing_log.rfind(next + "status 404, " + next + "answer ", 0), 0u)
            << missing_log;
        EXPECT_EQ(refused_log, next + "error");
    }
}

TEST_F(Http_loopback_test, LockstepStalledServerEndsOnItsFrameCountedTimeout) {
    plat::Http::set_lockstep(true);
    plat::Http::set_settle_bound(1s);
    plat::Http::set_transfer_timeout(2s);  // 72 frames
    std::string body_log, silent_log;
    auto start = std::chrono::steady_clock::now();
    auto body = post(body_log, "stall_body.php", 1);
    auto silent = post(silent_log, "stall.php", 2);
    // Eight frames more than the timeout needs, run without any sleep between them.
    for (int i = 0; i < 80; ++i) frame();
    // Both requests end on the same frame although one had received its status, so progress does
    // not extend the timeout.
    EXPECT_EQ(body_log, "1:status 200, 72:error");
    EXPECT_EQ(silent_log, "72:error");
    // A full second of waiting in each pump would add up to 80 s; staying under 10 s shows that
    // stalled requests do not hold up every frame.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 10s);
}

TEST_F(Http_loopback_test, FastHeadlessRunsTakeAnswersOnTheFrameAfterThePost) {
    // The process id keeps test processes that run at the same time out of each other's directory.
    const auto dir = std::filesystem::path(testing::TempDir()) /
                     ("net_fast_run_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "script.txt") << "step 4\n";
    plat::Run_options o;
    o.headless = true;
    o.fast = true;
    o.script = (dir / "script.txt").string();
    o.data_dir = dir.string();
    o.server_url = server_.base();

    // Each answer takes the server 150 ms, five frames at 36 a second, yet comes in the pump
    // of the next frame, before its tick.
    std::vector<int64_t> answered;
    std::vector<plat::Subscription> requests;
    auto post_slow = [&] {
        // Only the answer has a handler; a request that failed would leave answered short, and the
        // comparison below would catch it.
        requests.push_back(plat::Http::post(
            "slow.php", 1, {{"d", "150"}},
            {nullptr, nullptr, [&](const std::string&) {
                 answered.push_back(plat::Frame_clock::frame_count());
             }}));
    };
    // The test compares absolute frame numbers, so the count has to start from zero.
    plat::Frame_clock::reset();
    plat::Subscription tick;
    int rc = plat::run(o, [&] {
        post_slow();
        tick = plat::Frame_clock::subscribe([&] {
            if (plat::Frame_clock::frame_count() == 2) post_slow();
        });
    });
    EXPECT_EQ(rc, 0);
    // The pump comes before the tick that moves the count on, so the request posted in tick 2 is
    // answered while the count still reads 2.
    EXPECT_EQ(answered, (std::vector<int64_t>{0, 2}));
    EXPECT_TRUE(plat::Http::lockstep());

    o.fast = false;  // paced frames keep to the wall clock: no waiting in the pump
    o.script.clear();
    // With no script this variable ends the run after one frame. It is unset right afterwards so
    // that later runs in the process do not inherit it.
    setenv("GLORB_EXIT_AFTER_FRAMES", "1", 1);
    EXPECT_EQ(plat::run(o, [] {}), 0);
    unsetenv("GLORB_EXIT_AFTER_FRAMES");
    EXPECT_FALSE(plat::Http::lockstep());
    // The callback refers to locals of this test, so it is released before they go out of scope.
    tick.reset();
    plat::Frame_clock::reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
