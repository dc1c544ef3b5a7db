/*
 * Runs the store, the service and the HTTP front inside the test process and talks to them over a
 * real connection. A Form is encoded into a body and posted, and the answer comes back as a Posted
 * with its fields decoded. The login helpers build on that path, while set() goes round it and
 * writes to the store under the running service. SetUp builds each layer on the one below, so
 * TearDown takes them down from the top. The free functions also serve tests that run the server
 * as a separate program.
 */
#pragma once
// A server on a free loopback port with a fresh database, and a client that posts the game's
// forms to it and decodes the answers.
#include <gtest/gtest.h>
#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "server/form.h"
#include "server/http_front.h"
#include "server/passwords.h"
#include "server/service.h"
#include "server/settings.h"
#include "server/store.h"

namespace server_test {

using Form = std::map<std::string, std::string>;

// A status of 0 means that no answer came. The fields are filled for status 200 only; with another
// status just the body is kept.
struct Posted {
    int status = 0;
    std::string body;
    glorb::server::Fields fields;
    // An absent field reads as "<missing>", which keeps it apart from a field that is present but
    // empty.
    std::string operator[](const std::string& name) const {
        auto it = fields.find(name);
        return it == fields.end() ? "<missing>" : it->second;
    }
    bool has(const std::string& name) const { return fields.count(name) > 0; }
};

// Form is a sorted map, so pairs go out in key order and a key cannot occur twice: {b: 2, a: 1}
// gives "a=1&b=2". A body with repeated or malformed fields has to go through post_raw.
inline std::string encode(const Form& form) {
    std::string body;
    for (const auto& [k, v] : form)
        body += (body.empty() ? "" : "&") + glorb::server::percent_encode(k) + "=" + glorb::server::percent_encode(v);
    return body;
}

// Decodes with limits of its own, up to 100 fields and 1 << 24 = 16777216 for other. A body that
// does not decode marks the test as failed but does not stop it.
inline glorb::server::Fields decode_answer(const std::string& body) {
    glorb::server::FieldLimits wide;
    wide.max_fields = 100;
    wide.other = 1 << 24;
    auto r = glorb::server::decode_form(body, wide);
    EXPECT_EQ(r.error, glorb::server::FormError::none) << body;
    return r.fields;
}

// The process id keeps test programs running side by side apart, and the serial keeps calls within
// one program apart: tag "t" in process 4321 gives glorb_server_t_4321_0.db, then
// glorb_server_t_4321_1.db.
inline std::filesystem::path fresh_db_path(const char* tag) {
    static std::atomic<int> serial{0};
    auto p = std::filesystem::temp_directory_path() /
             ("glorb_server_" + std::string(tag) + "_" + std::to_string(getpid()) + "_" + std::to_string(serial++) + ".db");
    // Process ids come round again, so an earlier run may have left files of this name. The -wal
    // and -shm files go too, as SQLite would take them for part of the new database. Removing a
    // file that is not there is no error.
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(p.string() + suffix);
    return p;
}

inline void remove_db(const std::filesystem::path& p) {
    for (const char* suffix : {"", "-wal", "-shm"}) std::filesystem::remove(p.string() + suffix);
}

class ServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(glorb::server::crypto_start());
        db_path_ = fresh_db_path("t");
        // open() returns an error if there is one, so an empty result is success.
        ASSERT_FALSE(store_.open(db_path_.string()).has_value());
        service_ = std::make_unique<glorb::server::Service>(store_);
        front_ = std::make_unique<glorb::server::HttpFront>(*service_, front_limits());
        port_ = front_->start(0);
        ASSERT_GT(port_, 0);
        client_ = std::make_unique<httplib::Client>("127.0.0.1", port_);
        // Sends small requests at once; otherwise they could wait on delayed acknowledgements and
        // slow each post.
        client_->set_tcp_nodelay(true);
    }
    void TearDown() override {
        client_.reset();
        // TearDown also runs after a SetUp that stopped halfway, when there may be no front yet.
        if (front_) front_->stop();
        front_.reset();
        service_.reset();
        remove_db(db_path_);
    }

    // A fixture that needs shorter bounds or smaller caps gives them here.
    virtual glorb::server::FrontLimits front_limits() const { return {}; }

    // The script answers are forms only at status 200, so no other body is decoded.
    Posted post_raw(const std::string& path, const std::string& body) {
        Posted p;
        auto res = client_->Post(path.c_str(), body, "application/x-www-form-urlencoded");
        if (!res) return p;
        p.status = res->status;
        p.body = res->body;
        if (p.status == 200) p.fields = decode_answer(p.body);
        return p;
    }
    Posted post(const std::string& script, const Form& form) {
        return post_raw("/" + script + "?a=4242", encode(form));
    }

    // A failed ASSERT here leaves this helper only; the calling test goes on with the setting
    // unchanged.
    void set(const std::string& key, const std::string& value) {
        auto info = glorb::server::find_setting(key);
        ASSERT_NE(info, nullptr) << key;
        auto norm = glorb::server::normalise_setting(*info, value);
        ASSERT_TRUE(norm.has_value()) << key << "=" << value;
        store_.set_setting(key, *norm);
    }

    struct Identity {
        std::string p1, p2, p3;
    };

    // An Identity of three empty strings is a player who has none yet, as new_player() sends it.
    static Form login_form(const Identity& id, int login_times, int version = 10121) {
        return {{"login_cmd", "1"},     {"now_platform", "1"},      {"now_version", std::to_string(version)},
                {"player_no_str_1", id.p1}, {"player_no_str_2", id.p2}, {"player_no_str_3", id.p3},
                {"check_code", "0"},    {"coin_num", "12.5"},       {"login_times", std::to_string(login_times)},
                {"service_a", "0"},     {"flow", "0"},              {"gem_num", "100"},
                {"high_score", "1"},    {"c_num", "0"},             {"cc_num", "0"},
                {"uu_num", "0"}};
    }
    Posted login(const Identity& id, int login_times, int version = 10121) {
        return post("grb_login_v1.php", login_form(id, login_times, version));
    }
    // A first start: the good answer and its identity, then the report of the raised count.
    Identity new_player() {
        Posted a = login({}, 0);
        Identity id{a["play_1"], a["play_2"], a["play_3"]};
        EXPECT_EQ(a["times_normal_yn"], "true");
        report_login_times(id, 1);
        return id;
    }
    void report_login_times(const Identity& id, int times) {
        post("grb_login_v1.php", {{"login_cmd", "2"},
                                  {"player_no_str_1", id.p1},
                                  {"player_no_str_2", id.p2},
                                  {"player_no_str_3", id.p3},
                                  {"login_times", std::to_string(times)}});
    }

    std::filesystem::path db_path_;
    // Declared from the bottom layer up, so that destruction in reverse order also ends the users
    // before what they use.
    glorb::server::Store store_;
    std::unique_ptr<glorb::server::Service> service_;
    std::unique_ptr<glorb::server::HttpFront> front_;
    std::unique_ptr<httplib::Client> client_;
    int port_ = 0;
};

}  // namespace server_test
