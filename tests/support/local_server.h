#pragma once
// The local game server program (GLORB_SERVER_EXE) for tests: its own database, a free loopback
// port, settings changed while it runs, and a pause to play a stalled server.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "process.h"

namespace test_support {

class LocalServer {
public:
    // Starts `exe --port 0 --db db` and waits for its "listening 127.0.0.1:PORT" line.
    LocalServer(std::string exe, std::string db) : exe_(std::move(exe)), db_(std::move(db)) {
        int out[2];
        if (pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(exe_.c_str(), exe_.c_str(), "--port", "0", "--db", db_.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(out[1]);
        FILE* f = fdopen(out[0], "r");
        char line[256] = {};
        if (f && std::fgets(line, sizeof line, f)) first_line_ = line;
        if (f) std::fclose(f);
        const std::string prefix = "listening 127.0.0.1:";
        if (first_line_.rfind(prefix, 0) == 0) port_ = std::atoi(first_line_.c_str() + prefix.size());
    }
    ~LocalServer() {
        if (pid_ > 0 && !stopped_) stop();
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    int port() const { return port_; }  // 0 when it did not start
    pid_t pid() const { return pid_; }
    std::string base_url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
    const std::string& first_line() const { return first_line_; }

    // Stores a setting; the running server answers by it from its next request on.
    Result set(const std::string& key, const std::string& value) const {
        return run(quote(exe_) + " --db " + quote(db_) + " --set " + quote(key + "=" + value));
    }
    // A stopped process keeps its socket: requests connect and then get nothing. Both return
    // once the change has taken hold, not when the signal was sent.
    void pause() const {
        kill(pid_, SIGSTOP);
        int status = 0;
        waitpid(pid_, &status, WUNTRACED);
        // The stop report can come before every thread of the server has stopped.
        for (int i = 0; i < 2000 && !all_threads_stopped(); ++i) usleep(1000);
    }
    void resume() const {
        kill(pid_, SIGCONT);
        int status = 0;
        waitpid(pid_, &status, WCONTINUED);
    }

    // Ends it as play.sh does; its exit code.
    int stop() {
        stopped_ = true;
        kill(pid_, SIGCONT);
        kill(pid_, SIGTERM);
        int status = 0;
        waitpid(pid_, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    bool all_threads_stopped() const {
        std::error_code ec;
        const std::string tasks = "/proc/" + std::to_string(pid_) + "/task";
        for (const auto& t : std::filesystem::directory_iterator(tasks, ec)) {
            std::ifstream in(t.path() / "stat");
            std::string stat((std::istreambuf_iterator<char>(in)), {});
            auto close = stat.rfind(')');
            if (close == std::string::npos || close + 2 >= stat.size()) return false;
            char state = stat[close + 2];
            if (state != 'T' && state != 't') return false;
        }
        return !ec;
    }

    std::string exe_, db_;
    pid_t pid_ = -1;
    int port_ = 0;
    bool stopped_ = false;
    std::string first_line_;
};

}  // namespace test_support
