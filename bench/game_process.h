#pragma once
// The real game binary as a bench drives it: started with its script on a pipe and its output
// on another, its memory read from /proc while it waits for the next script line, and the
// median of a few runs.
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace bench {

inline double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// A field of /proc/PID/status in MB (VmRSS, VmHWM), 0 when absent.
inline double status_mb(pid_t pid, const std::string& field) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(field + ":", 0) == 0) return std::atof(line.c_str() + field.size() + 1) / 1024;
    return 0;
}

// Starts argv with stdin and stdout on pipes; stderr goes to the bench's own.
inline pid_t spawn(const std::vector<std::string>& args, int& to_child, int& from_child) {
    int in_pipe[2], out_pipe[2];
    if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0) return -1;
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in_pipe[0], 0);
        dup2(out_pipe[1], 1);
        close(in_pipe[0]), close(in_pipe[1]), close(out_pipe[0]), close(out_pipe[1]);
        std::vector<char*> argv;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    close(in_pipe[0]);
    close(out_pipe[1]);
    to_child = in_pipe[1];
    from_child = out_pipe[0];
    return pid;
}

inline bool write_all(int fd, const std::string& s) {
    size_t done = 0;
    while (done < s.size()) {
        ssize_t n = write(fd, s.data() + done, s.size() - done);
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Reads away what the child still writes (a closed pipe would kill it mid-write), then waits
// for it: true when it exited with 0.
inline bool drain_and_wait(pid_t pid, int from_child) {
    char rest[4096];
    while (read(from_child, rest, sizeof rest) > 0) {
    }
    close(from_child);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

struct Game_run {
    double ms = 0;  // from the start to the first line of output
    double rss_mb = 0, hwm_mb = 0;
    bool ok = false;  // the line came and the game ended well
};

// The game headless and fast (seed 1) on a data directory, its script on standard input: the
// script's first line of output marks the point measured, where the game waits for the next
// line; then it is asked to quit.
inline Game_run run_to_marker(const std::string& exe, const std::string& data_dir,
                              const std::string& script) {
    Game_run r;
    int in = -1, out = -1;
    const auto t0 = std::chrono::steady_clock::now();
    const pid_t pid = spawn({exe, "--headless", "--fast", "--seed", "1", "--data-dir", data_dir,
                             "--script", "-"},
                            in, out);
    const bool sent = write_all(in, script);
    std::string got;
    char ch;
    while (sent && got.find('\n') == std::string::npos && read(out, &ch, 1) == 1) got += ch;
    r.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    r.rss_mb = status_mb(pid, "VmRSS");
    r.hwm_mb = status_mb(pid, "VmHWM");
    write_all(in, "quit\n");
    close(in);
    const bool ended = drain_and_wait(pid, out);
    r.ok = !got.empty() && ended;
    return r;
}

}  // namespace bench
