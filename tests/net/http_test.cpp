// plat::Http over the scripted network: which events reach the handlers, on which frame.
#include <gtest/gtest.h>

#include "platform/device.h"
#include "platform/http.h"
#include "tests/support/fake_http.h"

namespace {

using namespace test_support;

// Each test queues scripted replies in the fake network, posts through plat::Http and steps the
// frames by hand. The handlers write "frame:event" into a string, so one comparison checks which
// events came, in what order and on which frame. Queued replies go to the posts in posting order,
// and their frames count from the post they answer. Cases that share a test call restart() first,
// which gives them an empty fake and frame 0.
class Http_test : public testing::Test {
protected:
    void SetUp() override {
        // The setting outlives the test, so the old value is kept here and put back in TearDown.
        old_url_ = plat::Settings::get("server.url");
        plat::Settings::set("server.url", "http://127.0.0.1:18321/");
        restart();
    }
    void TearDown() override {
        plat::Http::reset();
        plat::Settings::set("server.url", old_url_);
    }

    // Resetting first ends whatever the previous case left running. The mode is set every time, so
    // a lockstep case cannot leak into the next one. Any earlier use of fake_ is stale afterwards,
    // because it now points at the newly installed fake.
    void restart(bool lockstep = false) {
        plat::Http::reset();
        plat::Http::set_lockstep(lockstep);
        fake_ = &install_fake_http();
        frame_ = 0;
    }

    // Handlers writing "frame:event" into log.
    plat::Http_handlers logging(std::string& log) {
        // The handlers hold log by reference and read frame_ when the event arrives, not when the
        // request was posted. The string must therefore outlive the subscription.
        return {[this, &log](int s) { add(log, "status " + std::to_string(s)); },
                [this, &log] { add(log, "error"); },
                [this, &log](const std::string& b) { add(log, "answer " + b); }};
    }
    void add(std::string& log, const std::string& what) {
        if (!log.empty()) log += ", ";
        log += std::to_string(frame_) + ":" + what;
    }
    // The caller has to keep the returned subscription: letting it go ends the request and
    // silences its handlers.
    plat::Subscription post(std::string& log, int a = 1, const plat::Form& form = {}) {
        return plat::Http::post("grb_test_time_net_v1.php", a, form, logging(log));
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Counted before the pump, so handlers running inside the first pump log frame 1, and
            // a reply scripted for frame 5 logs as 5.
            ++frame_;
            plat::Http::pump();
        }
    }

    Fake_http* fake_ = nullptr;
    int frame_ = 0;
    std::string old_url_;
};

TEST_F(Http_test, EventsReachTheirHandlersOnTheirFrames) {
    // Posted before frame 1. Lockstep settles every transfer on the first frame after its
    // post, however late the network would have been; what never ends is dropped then and
    // fails on the time-out of 45 s = 1620 frames.
    const struct {
        // Shown by SCOPED_TRACE together with the mode, since every row runs twice.
        const char* name;
        Fake_reply reply;
        const char* paced;
        const char* lockstep;
    } cases[] = {
        {"answer on a chosen frame", answer_on(5, "a=1"), "5:status 200, 5:answer a=1",
         "1:status 200, 1:answer a=1"},
        {"status and answer apart", {{status_at(3, 200), answer_at(700, "a=1")}},
         "3:status 200, 700:answer a=1", "1:status 200, 1:answer a=1"},
        {"status 200 at frame 539", {{status_at(539, 200), answer_at(1000, "")}},
         "539:status 200, 1000:answer ", "1:status 200, 1:answer "},
        {"404 with its page", {{status_at(2, 404), answer_at(2, "Not Found")}},
         "2:status 404, 2:answer Not Found", "1:status 404, 1:answer Not Found"},
        {"another status", {{status_at(4, 500), answer_at(6, "")}}, "4:status 500, 6:answer ",
         "1:status 500, 1:answer "},
        {"input/output error", {{error_at(4)}}, "4:error", "1:error"},
        {"broken off after status 200", {{status_at(2, 200), error_at(9)}},
         "2:status 200, 9:error", "1:status 200, 1:error"},
        {"no status", {{answer_at(3, "a=1")}}, "3:answer a=1", "1:answer a=1"},
        {"answer before status", {{answer_at(3, "a=1"), status_at(5, 200)}},
         "3:answer a=1, 5:status 200", "1:answer a=1, 1:status 200"},
        {"a body that never completes", {{status_at(2, 200)}, false},
         "2:status 200, 1620:error", "1:status 200, 1620:error"},
        {"no reply at all", {{}, false}, "1620:error", "1620:error"},
    };
    for (bool lockstep : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (lockstep ? ", lockstep" : ", paced"));
            restart(lockstep);
            fake_->replies.push_back(c.reply);
            std::string log;
            auto r = post(log);
            // Runs past both the latest scripted event, at frame 1000, and the time-out at 1620.
            frames(1700);
            EXPECT_EQ(log, lockstep ? c.lockstep : c.paced);
            EXPECT_EQ(plat::Http::running(), 0u);
            // A transfer that never ends is dropped, at the settling frame or its time-out.
            EXPECT_EQ(fake_->cancelled.size(), c.reply.ends ? 0u : 1u);
        }
    }
}

// Ends a subscription at four moments: while waiting, inside its own handler, before any frame,
// and after completion. The first three must silence what is still to come; the last must not
// cancel anything.
TEST_F(Http_test, CancelledRequestsHearNothingMore) {
    {
        SCOPED_TRACE("cancelled before its events");
        restart();
        fake_->replies.push_back(answer_on(3, "a=1"));
        std::string log;
        auto r = post(log);
        frames(2);
        // The reply is due on frame 3, so after two frames the transfer is still open.
        EXPECT_EQ(plat::Http::running(), 1u);
        r.reset();
        frames(5);
        EXPECT_EQ(log, "");
        EXPECT_EQ(plat::Http::running(), 0u);
        // Ending the subscription also cancels the transfer in the network, under the id it was
        // sent with.
        EXPECT_EQ(fake_->cancelled, std::vector<uint64_t>{fake_->sent[0].id});
    }
    {
        SCOPED_TRACE("subscription ended by its own status handler");
        restart();
        fake_->replies.push_back(answer_on(3, "a=1"));
        std::string log;
        plat::Subscription held;
        auto h = logging(log);
        // Copied before on_status is replaced; the wrapper would otherwise call itself.
        auto log_status = h.on_status;
        h.on_status = [&, log_status](int s) {
            log_status(s);
            held.reset();  // ends the request whose handler is running
        };
        // The handlers run from pump(), so held is already assigned when the status handler resets
        // it.
        held = plat::Http::post("grb_login_v1.php", 5, {}, std::move(h));
        frames(5);
        EXPECT_EQ(log, "3:status 200");  // the answer of the same frame is not heard
    }
    {
        SCOPED_TRACE("subscription dropped at once");
        restart();
        fake_->replies.push_back(answer_on(1, "a=1"));
        std::string log;
        { auto dropped = post(log); }
        frames(3);
        EXPECT_EQ(log, "");
        // The transfer starts at the post itself, so there is one to cancel although no frame had
        // run.
        EXPECT_EQ(fake_->cancelled.size(), 1u);
    }
    {
        SCOPED_TRACE("ended after its answer");
        restart();
        fake_->replies.push_back(answer_on(1, "a=1"));
        std::string log;
        auto r = post(log);
        frames(2);
        EXPECT_EQ(log, "1:status 200, 1:answer a=1");
        EXPECT_EQ(plat::Http::running(), 0u);
        r.reset();  // nothing left to drop
        EXPECT_TRUE(fake_->cancelled.empty());
    }
}

// Three overlapping requests and a fourth posted from inside a handler. Each must keep to its own
// reply and log, whatever the order in which they finish.
TEST_F(Http_test, SeveralRequestsAtOnce) {
    fake_->replies.push_back({{status_at(2, 200), answer_at(4, "n=1")}});
    fake_->replies.push_back({{error_at(3)}});
    fake_->replies.push_back({{status_at(1, 404), answer_at(5, "")}});
    fake_->replies.push_back(answer_on(1, "n=4"));  // posted by the first one's answer

    std::string log1, log2, log3, log4;
    // Declared outside the handler so that the fourth request lives on after the handler returns.
    plat::Subscription r4;
    auto h1 = logging(log1);
    auto log_answer = h1.on_answer;
    h1.on_answer = [&, log_answer](const std::string& b) {
        log_answer(b);
        r4 = post(log4, 4);  // heard from the next frame on, never in this one
    };
    const plat::Form form1{{"get_type", "2"}, {"email", "p q@x.example"}};
    auto r1 = plat::Http::post("grb_test_time_net_v1.php", 99999, form1, std::move(h1));
    auto r2 = post(log2, 1, {{"login_cmd", "1"}});
    auto r3 = post(log3, 1, {});
    EXPECT_EQ(plat::Http::running(), 3u);
    frames(8);
    EXPECT_EQ(log1, "2:status 200, 4:answer n=1");
    EXPECT_EQ(log2, "3:error");
    EXPECT_EQ(log3, "1:status 404, 5:answer ");
    // The first answer arrives on frame 4 and posts this request during that pump. Its reply is
    // scripted one frame after the post, so both events log as 5.
    EXPECT_EQ(log4, "5:status 200, 5:answer n=4");
    EXPECT_EQ(plat::Http::running(), 0u);

    // An assertion, because the lines below index up to sent[3].
    ASSERT_EQ(fake_->sent.size(), 4u);
    EXPECT_EQ(fake_->sent[0].url, "http://127.0.0.1:18321/grb_test_time_net_v1.php?a=99999");
    // Compared after decoding, so this checks that the fields arrive intact and leaves the exact
    // escaping to the form tests. The number passed to post goes into the address, the form into
    // the body.
    EXPECT_EQ(plat::decode_answer(fake_->sent[0].body),
              plat::Answer_fields(form1.begin(), form1.end()));
    EXPECT_EQ(fake_->sent[1].body, "login_cmd=1");
    EXPECT_EQ(fake_->sent[2].body, "");
    EXPECT_EQ(fake_->sent[3].url, "http://127.0.0.1:18321/grb_test_time_net_v1.php?a=4");
}

// The scripted frames 500, 1 and 90 play no part here; only the frame of each post decides when
// its events are heard.
TEST_F(Http_test, LockstepSettlesEachRequestOnTheFrameAfterItsPost) {
    restart(true);
    fake_->replies.push_back(answer_on(500, "first"));
    fake_->replies.push_back(answer_on(1, "second"));  // posted by the first one's answer
    fake_->replies.push_back(answer_on(90, "third"));
    std::string log1, log2, log3;
    plat::Subscription r2, r3;
    // Idle frames before the first post show that settling counts from the post and not from the
    // start.
    frames(10);
    auto h1 = logging(log1);
    auto log_answer = h1.on_answer;
    h1.on_answer = [&, log_answer](const std::string& b) {
        log_answer(b);
        r2 = post(log2);
    };
    auto r1 = plat::Http::post("grb_login_v1.php", 1, {}, std::move(h1));
    frames(5);
    r3 = post(log3);
    frames(5);
    EXPECT_EQ(log1, "11:status 200, 11:answer first");
    // Posted while frame 11 is being pumped, so it settles on 12 and not within the same pump.
    EXPECT_EQ(log2, "12:status 200, 12:answer second");
    // Ten and then five frames have run when this one is posted, so it settles on frame 16.
    EXPECT_EQ(log3, "16:status 200, 16:answer third");
}

// Base and script name are joined by exactly one slash: a missing one is added, surplus ones at
// the end are dropped, and a folder such as /glorb stays in the path.
TEST_F(Http_test, AddressUnderTheServerSetting) {
    const struct {
        const char* base;
        const char* address;
    } cases[] = {
        {"http://127.0.0.1:18321/", "http://127.0.0.1:18321/grb_login_v1.php?a=77"},
        {"https://game.example", "https://game.example/grb_login_v1.php?a=77"},
        {"https://game.example/glorb//", "https://game.example/glorb/grb_login_v1.php?a=77"},
    };
    for (const auto& c : cases) {
        plat::Settings::set("server.url", c.base);
        EXPECT_EQ(plat::Http::address("grb_login_v1.php", 77), c.address) << c.base;
    }
}

// https may go to any host, plain http only to the loopback names, and other schemes or an empty
// setting nowhere. The host must match as a whole: 127.0.0.1.game.example merely begins like the
// loopback address.
TEST_F(Http_test, PlainHttpOnlyToThisMachine) {
    const struct {
        const char* base;
        bool sent;
    } cases[] = {
        {"https://game.example/", true},
        {"http://127.0.0.1:18321/", true},
        {"http://localhost:8080", true},
        {"http://[::1]:8080/", true},
        {"http://game.example/", false},
        {"http://127.0.0.1.game.example/", false},
        {"http://127.0.0.1:80@game.example/", false},  // the host is game.example
        {"ftp://127.0.0.1/", false},
        {"file:///etc", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.base);
        restart();
        // Set after restart() and before the post, which is when the address has to be in place.
        plat::Settings::set("server.url", c.base);
        fake_->replies.push_back(answer_on(1, "a=1"));
        std::string log;
        auto r = post(log);
        frames(2);
        // A refused post never reaches the network, yet its caller still hears an error, on the
        // next frame like any other event and not from within post().
        EXPECT_EQ(fake_->sent.size(), c.sent ? 1u : 0u);
        EXPECT_EQ(log, c.sent ? "1:status 200, 1:answer a=1" : "1:error");
    }
}

}  // namespace
