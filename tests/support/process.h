#pragma once
// Runs the real game binary from tests: a command line, its exit code and everything it printed.
#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace test_support {

struct Result {
    int code = -1;
    std::string output;  // stdout and stderr together
};

inline Result run(const std::string& command) {
    Result r;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) r.output.append(buf, n);
    int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline std::string quote(const std::string& s) {
    std::string out = "'";
    for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

}  // namespace test_support
