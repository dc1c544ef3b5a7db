#pragma once
// The online requests in process: a new game, a save slot in memory, the run's popups, a
// scripted network and a scripted ad service, and texts that name themselves; or the same
// against the real local server over the real transport.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/fake_ads.h"
#include "tests/support/fake_http.h"
#include "tests/support/local_server.h"
#include "tests/support/world.h"
#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/rng.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/game_run_flags.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/display.h"
#include "platform/http.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "ui/game_run_popups.h"

namespace online_test {

class Online_test : public ::testing::Test {
protected:
    test_support::Fake_http* net = nullptr;
    Memory_slot* slot = nullptr;
    plat::Container_ptr host = plat::Container::create();

    void SetUp() override {
        test_support::reset_world(0);
        name_texts();
        slot = &test_support::slot(0);
        Game_run_popups::reset_popups();
        net = &test_support::install_fake_http();
        plat::Stage::root().add_child(host);
    }
    void TearDown() override {
        Game_run_popups::reset_popups();
        test_support::reset_world(0);
    }
    static void name_texts() {
        Lang::text_test_net_working = "Connecting internet...";
        Lang::text_no_network = "NO_NETWORK";
        Lang::text_network_delay = "NETWORK_DELAY";
        Lang::text_database_error = "DATABASE_ERROR";
        Lang::text_database_m = "DATABASE_M";
        Lang::text_unknow_error = "UNKNOW_ERROR";
        Lang::text_black_list = "BLACK_LIST";
        Lang::text_data_re_back = "DATA_RE_BACK";
        Lang::text_get_gem = "GET_GEM";
        Lang::text_ad_reward_gem = "AD_REWARD_GEM";
        Lang::text_ad_reward_exp = "AD_REWARD_EXP";
    }

    // One frame as the main loop runs it.
    static void frame(int n = 1) {
        for (int i = 0; i < n; ++i) {
            plat::Http::pump();
            plat::Ads::pump();
            plat::Frame_clock::tick();
        }
    }
    // Frames until the screen's fun_on is 2, at most budget; the frames taken, or -1.
    template <class S>
    static int frames_to_end(const S& s, int budget = 3000) {
        for (int f = 1; f <= budget; ++f) {
            frame();
            if (s.fun_on == 2) return f;
        }
        return -1;
    }
    template <class T, class... A>
    std::unique_ptr<T> start(A&&... a) {
        auto r = std::make_unique<T>(std::forward<A>(a)...);
        host->add_child(r->root());
        return r;
    }
    // Texts of the shown layers of a popup, bottom first.
    static std::vector<std::string> texts_of(const Message_text_popup& p) {
        std::vector<std::string> out;
        for (const auto& l : p.layers()) out.push_back(l.text->text());
        return out;
    }
    static std::vector<std::string> msg_free() { return texts_of(*Game_run_popups::Msg_free); }
    static std::vector<std::string> msg_free_x() {
        return texts_of(*Game_run_popups::Msg_free_x);
    }
    static std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (auto& p : plat::Sound::take_effects()) out.push_back(p.symbol);
        return out;
    }
    // The value of one field of a sent form body, "" when it is not there.
    static std::string sent_field(const std::string& body, const std::string& name) {
        auto fields = plat::decode_answer(body);
        if (!fields) return "";
        auto it = fields->find(name);
        return it == fields->end() ? "" : it->second;
    }
    // The first drawn text field in n's tree whose text is t.
    static plat::Text_field* find_text(plat::Node& n, const std::string& t) {
        if (auto* f = dynamic_cast<plat::Text_field*>(&n); f && f->visible && f->text() == t)
            return f;
        if (auto* c = dynamic_cast<plat::Container*>(&n); c && c->visible)
            for (const auto& k : c->children())
                if (auto* hit = find_text(*k, t)) return hit;
        return nullptr;
    }
    // A press and release on the middle of a node.
    static void tap_on(const plat::Node& n) {
        plat::Rect b = n.local_bounds();
        plat::Point p = n.local_to_global({b.x + b.w / 2, b.y + b.h / 2});
        plat::Input::press(p);
        plat::Input::release(p);
    }
    static bool sent_has(const std::string& body, const std::string& name) {
        auto fields = plat::decode_answer(body);
        return fields && fields->count(name);
    }
};

// Against the real local server, a database of its own for each test, over the real transport
// with frames in lockstep as a headless --fast run takes them.
class Real_server_test : public Online_test {
protected:
    void SetUp() override {
        Online_test::SetUp();
        db = std::filesystem::path(testing::TempDir()) /
             ("server_" + std::to_string(getpid()) + "_" + std::to_string(serial++) + ".db");
        server = std::make_unique<test_support::LocalServer>(GLORB_SERVER_EXE, db.string());
        ASSERT_GT(server->port(), 0) << server->first_line();
        old_url = plat::Settings::get("server.url");
        real_net();
    }
    void TearDown() override {
        plat::Http::reset();
        plat::Settings::set("server.url", old_url);
        if (server) server->stop();
        server.reset();
        for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(db.string() + suffix);
        Online_test::TearDown();
    }
    // The real transport to the server, in place of the scripted network.
    void real_net() {
        plat::Http::reset();
        plat::Http::set_lockstep(true);
        plat::Settings::set("server.url", server->base_url());
    }
    void set(const std::string& key, const std::string& value) {
        auto r = server->set(key, value);
        ASSERT_EQ(r.code, 0) << r.output;
    }

    static inline int serial = 0;
    std::filesystem::path db;
    std::unique_ptr<test_support::LocalServer> server;
    std::string old_url;
};

}  // namespace online_test
