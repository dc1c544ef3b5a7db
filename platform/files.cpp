// Packaged files and the per-user data directory.
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/files.h"
#include "platform/storage.h"

namespace plat {
namespace {

// Built on first use and returned by reference, so set_package_dir() overwrites this same string.
// The environment is read once; an unset or empty variable gives way to the compiled-in directory.
std::string& package_root() {
    static std::string dir = [] {
        const char* env = std::getenv("GLORB_PACKAGE_DIR");
        return std::string(env && *env ? env : GLORB_PACKAGE_DIR);
    }();
    return dir;
}

struct Pending_read {
    std::optional<std::string> result;
    std::function<void(std::optional<std::string>)> done;
};
std::deque<Pending_read>& pending() {
    static std::deque<Pending_read> q;
    return q;
}

std::string data_dir_value;

std::string default_data_dir() {
    // Like SDL_GetPrefPath: $XDG_DATA_HOME (only when absolute, as XDG asks), else
    // ~/.local/share.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return std::string(xdg) + "/glorb";
    const char* home = std::getenv("HOME");
    if (home && *home) return std::string(home) + "/.local/share/glorb";
    return "./glorb-data";
}

}  // namespace

void Files::set_package_dir(const std::string& dir) { package_root() = dir; }
const std::string& Files::package_dir() { return package_root(); }

// Checks the text only, not whether the file exists. An empty result means refused, which read()
// turns into nullopt.
std::string Files::path_of(const std::string& relative) {
    if (relative.empty() || relative[0] == '/' || relative[0] == '\\') return "";
    if (relative.find('\0') != std::string::npos) return "";
    // Reject any ".." component, with either separator.
    size_t start = 0;
    // Only whole components count: "a/../b" is refused at its second piece, while "a..b/c" passes.
    while (start <= relative.size()) {
        size_t end = relative.find_first_of("/\\", start);
        if (end == std::string::npos) end = relative.size();
        if (relative.compare(start, end - start, "..") == 0 && end - start == 2) return "";
        start = end + 1;
    }
    return package_root() + "/" + relative;
}

std::optional<std::string> Files::read(const std::string& relative) {
    std::string path = path_of(relative);
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    // An empty file inserts nothing and sets failbit on ss, not badbit on in, so it still comes
    // back as an empty string rather than nullopt.
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

void Files::read_async(const std::string& relative,
                       std::function<void(std::optional<std::string>)> done) {
    // The file is read here, at once; only the delivery waits for pump().
    pending().push_back({read(relative), std::move(done)});
}

void Files::pump() {
    // Only reads queued before this pump: one started by a completion arrives next frame.
    std::deque<Pending_read> now;
    // The swap empties the shared queue before a callback runs, so read_async() called from one
    // cannot change the deque being walked.
    now.swap(pending());
    for (auto& p : now)
        if (p.done) p.done(std::move(p.result));
}

void set_data_dir(const std::string& dir) { data_dir_value = dir; }

// An empty setting is replaced by the default, which is then kept. The directory is created on
// demand at each call; a failure does not throw, and the path is returned either way.
const std::string& data_dir() {
    if (data_dir_value.empty()) data_dir_value = default_data_dir();
    std::error_code ec;
    std::filesystem::create_directories(data_dir_value, ec);
    return data_dir_value;
}

}  // namespace plat
