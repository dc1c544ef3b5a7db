// A first login whose answer carries only a part of an identity, over real loopback HTTP from a
// raw socket: a missing part, an empty one, or a body that the connection's end cuts after
// play_1. The login keeps nothing of it and ends as a failure that says so.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "model/game_time.h"
#include "online/darozaz_mc.h"
#include "online_fixture.h"

namespace {

// Answers every connection with one canned reply, then closes it.
class Canned_server {
public:
    explicit Canned_server(std::string reply) : reply_(std::move(reply)) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
        listen(fd_, 8);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this] {
            for (;;) {
                int c = accept(fd_, nullptr, nullptr);
                if (c < 0 || stop_) {
                    if (c >= 0) close(c);
                    return;
                }
                ++connections;
                // The whole request: its head, then the body its length names.
                std::string in;
                char buf[4096];
                size_t need = std::string::npos;
                while (need == std::string::npos || in.size() < need) {
                    ssize_t n = recv(c, buf, sizeof buf, 0);
                    if (n <= 0) break;
                    in.append(buf, size_t(n));
                    size_t head = in.find("\r\n\r\n");
                    size_t cl = in.find("Content-Length: ");
                    if (head != std::string::npos && cl != std::string::npos)
                        need = head + 4 + std::stoul(in.substr(cl + 16));
                }
                send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
                close(c);
            }
        });
    }
    ~Canned_server() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    std::atomic<int> connections{0};

private:
    std::string reply_;
    int fd_ = -1, port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

class Identity_faults_test : public online_test::Online_test {};

TEST_F(Identity_faults_test, AFirstLoginWithAPartOfAnIdentityKeepsNothing) {
    const std::string head = "check_database_state=1&version_new_yn=true&black_yn=false&times_normal_yn=true"
                             "&update_version_num=10122&now_time=1700000000";
    const std::string sized = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: ";
    auto with_length = [&](const std::string& body) {
        return sized + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    const struct {
        const char* name;
        std::string reply;
    } cases[] = {
        {"play_2 missing", with_length(head + "&play_1=aa11&play_3=77&check_code=5")},
        {"play_1 empty", with_length(head + "&play_1=&play_2=bb22&play_3=77&check_code=5")},
        // Without a length the end of the connection ends the body: cut there, it reads whole.
        {"body cut after play_1", "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n" + head +
                                      "&play_1=aa11"},
    };
    plat::Http::reset();
    plat::Http::set_lockstep(true);
    const std::string old = plat::Settings::get("server.url");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Game_run_popups::reset_popups();
        Canned_server server(c.reply);
        plat::Settings::set("server.url", server.base());
        auto login = start<Darozaz_mc>();
        ASSERT_GT(frames_to_end(*login, 200), 0);
        EXPECT_EQ(login->net_state, 0);
        EXPECT_FALSE(login->continue_yn);
        EXPECT_EQ(msg_free(), std::vector<std::string>{"UNKNOW_ERROR"}) << "the player is told";
        EXPECT_EQ(Main::player_no_str_1 + Main::player_no_str_2 + Main::player_no_str_3, "");
        EXPECT_EQ(Game_time::login_time, 0) << "nothing of the answer kept";
        EXPECT_FALSE(slot->has("player_no_str_1"));
        EXPECT_EQ(server.connections, 1) << "no report of a count that was never raised";
    }
    plat::Settings::set("server.url", old);
    plat::Http::reset();
}

}  // namespace
