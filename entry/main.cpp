// The command line: parses the options and hands over to the main loop.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "core/main.h"
#include "core/rng.h"
#include "game/start_screens.h"
#include "platform/ads.h"
#include "platform/backend.h"
#include "platform/storage.h"

namespace {

constexpr const char* version_text = "glorb 1.1.21";

// Kept by hand in step with the option chain in main: an option added there appears in the help
// only if it is added here too.
constexpr const char* usage_text =
    "Usage: glorb [options]\n"
    "  --help              show this help\n"
    "  --version           show the version\n"
    "  --data-dir DIR      keep the save and settings.ini in DIR\n"
    "  --server URL        game server address (http:// or https://)\n"
    "  --window WxH        window size in pixels (default 405x720)\n"
    "  --fullscreen        start in fullscreen (F11 toggles)\n"
    "  --mute              no sound\n"
    "  --headless          no window and no sound\n"
    "  --script FILE       with --headless: run the commands of FILE (- for stdin)\n"
    "  --seed N            seed of the random source (default: from the clock)\n"
    "  --fast              with --headless: frames as fast as possible; each server\n"
    "                      answer arrives on the frame after its request\n"
    "  --load-dump FILE    replace the save with FILE, the output of save-dump,\n"
    "                      before the start (to start a script from any progress)\n"
    "  --test-ads TYPE     for tests: act as build type TYPE (2 Android, 3 iOS) with a\n"
    "                      simulated rewarded-ad service: each video is ready at once\n"
    "                      and pays its reward after 180 frames\n"
    "  --flush-log FILE    for tests: before each write of the save append \"flushing\"\n"
    "                      and the save as save-dump prints it to FILE, after it\n"
    "                      \"stored\" or \"failed\"\n";

static_assert(plat::Ads::simulated_video_frames == 180, "--help names the video's length");

// The application object lives for the whole run, as the platform would keep it.
std::unique_ptr<Main> application;

// Handed to plat::run as a callback. The screens are set first, so they are in place while Main's
// constructor runs.
void start_game() {
    Main::screens = start_screens();
    application = std::make_unique<Main>();
}

// Returns exit code 2, so main can report and leave in one return statement.
int usage_error(const std::string& message) {
    std::fprintf(stderr, "glorb: %s\nTry 'glorb --help'.\n", message.c_str());
    return 2;
}

// Succeeds only when the whole string is one number in the range of T. For "12x", from_chars stops
// at the x, so r.ptr is not the end and the result is false. An empty string, a leading space or
// plus sign and an overflowing number fail too. out may already have been written when the result
// is false.
template <class T>
bool parse_whole(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, out);
    return !s.empty() && r.ec == std::errc() && r.ptr == end;
}

// Splits at the first x of either case: "405x720" gives 405 and 720. "x720" fails on its empty
// left half and "405x720x2" on its right half, which is no whole number. Each side must lie within
// 1 to 16384.
bool parse_size(const std::string& s, int& w, int& h) {
    size_t x = s.find_first_of("xX");
    if (x == std::string::npos) return false;
    return parse_whole(s.substr(0, x), w) && parse_whole(s.substr(x + 1), h) && w >= 1 &&
           h >= 1 && w <= 16384 && h <= 16384;
}

uint64_t clock_seed() {
    auto wall = std::chrono::system_clock::now().time_since_epoch().count();
    auto mono = std::chrono::steady_clock::now().time_since_epoch().count();
    // The casts come first so that the shift works on an unsigned number. Shifting the steady
    // clock by 17 bits keeps its fast-changing low bits off those of the wall clock.
    return uint64_t(wall) ^ (uint64_t(mono) << 17);
}

}  // namespace

// Reads the options from left to right into o, then applies the test-ads type and the seed, and
// only then enters plat::run. The first bad option ends the program with code 2 before the game
// starts.
int main(int argc, char** argv) {
    plat::Run_options o;
    int32_t test_ads_platform = 0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the following argument as the option's value and moves i onto it, so the loop does
        // not read it as an option. It is taken even if it begins with dashes; when no argument is
        // left, the result is false and i stays put.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        // Help and version answer at once, so options after them are not looked at, while a bad
        // option before them is still reported.
        if (a == "--help" || a == "-h") {
            std::fputs(usage_text, stdout);
            return 0;
        } else if (a == "--version") {
            std::puts(version_text);
            return 0;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return usage_error("--data-dir needs a directory");
            o.data_dir = v;
        } else if (a == "--server") {
            if (!value(v)) return usage_error("--server needs an address");
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            if (v.rfind("http://", 0) != 0 && v.rfind("https://", 0) != 0)
                return usage_error("--server: \"" + v + "\" is not an http:// or https:// address");
            o.server_url = v;
        } else if (a == "--window") {
            if (!value(v)) return usage_error("--window needs a size such as 405x720");
            if (!parse_size(v, o.window_w, o.window_h))
                return usage_error("--window: \"" + v + "\" is not a size such as 405x720");
        } else if (a == "--mute") {
            o.mute = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--script") {
            if (!value(v) || v.empty()) return usage_error("--script needs a file or -");
            o.script = v;
        } else if (a == "--seed") {
            if (!value(v)) return usage_error("--seed needs a number");
            if (!parse_whole(v, o.seed))
                return usage_error("--seed: \"" + v + "\" is not a whole number from 0 to 2^64-1");
            // Kept apart from the number so that an explicit --seed 0 differs from no seed at all.
            o.has_seed = true;
        } else if (a == "--load-dump") {
            if (!value(v) || v.empty()) return usage_error("--load-dump needs a file");
            o.load_dump = v;
        } else if (a == "--fast") {
            o.fast = true;
        } else if (a == "--test-ads") {
            if (!value(v)) return usage_error("--test-ads needs a build type, 2 or 3");
            if (v != "2" && v != "3")
                return usage_error("--test-ads: \"" + v + "\" is not a build type with ads (2 or 3)");
            // Only "2" or "3" reaches this line, so the digit's distance from '0' is the build
            // type: '3' gives 3.
            test_ads_platform = v[0] - '0';
        } else if (a == "--flush-log") {
            if (!value(v) || v.empty()) return usage_error("--flush-log needs a file");
            // Takes effect immediately rather than through o.
            plat::set_flush_log(v);
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else {
            return usage_error("unknown option \"" + a + "\"");
        }
    }
    // Tested after the loop so that --script and --headless may come in either order.
    if (!o.script.empty() && !o.headless) return usage_error("--script needs --headless");

    // Zero means the option was not given, and Main::platform keeps its value. Both settings are
    // made before plat::run, so the game starts with them in place.
    if (test_ads_platform) {
        Main::platform = test_ads_platform;
        plat::Ads::simulate();
    }
    // Comes before plat::run so that draws made during the run, its start included, follow the
    // seed.
    core::Rng::seed(o.has_seed ? o.seed : clock_seed());
    // The exit code is held in rc so that the application can be destroyed between the end of the
    // run and the return.
    int rc = plat::run(o, start_game);
    // Before the platform's own statics go away at exit.
    application.reset();
    return rc;
}
