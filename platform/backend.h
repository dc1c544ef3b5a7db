#pragma once
// The main loops: a resizable SDL window, or headless frames stepped by a script.
#include <cstdint>
#include <functional>
#include <string>

namespace plat {

struct Run_options {
    bool headless = false;
    std::string script;      // headless only: a script file, "-" for stdin, "" for none
    bool has_seed = false;   // the caller seeds the random source; kept here for the record
    uint64_t seed = 0;
    bool fast = false;       // headless: frames as fast as possible instead of 36 a second
    int window_w = 405, window_h = 720;
    bool mute = false;
    bool fullscreen = false;
    std::string data_dir;    // "" keeps the default per-user directory
    std::string server_url;  // "" keeps the "server.url" setting
    std::string load_dump;   // a save-dump file written into slot "vantorra_0" before the start
};

// Sets up the data directory and settings (<data dir>/settings.ini, then --server), the sound
// (silent when headless or muted), calls start_game once, then runs frames until App::exit(),
// the window closing, SIGTERM or SIGINT, or the script's end, and then App::end(). Each frame:
// events, Files::pump, Http::pump, Ads::pump, Frame_clock::tick, then drawing (window only);
// headless --fast runs Http in lockstep. Returns the process exit code: 0, or 1 when a script
// command fails, the window cannot be made, the start is refused (the save or its directory) or
// an end handler told the player that the last changes were not stored (tell_at_exit). A
// refused start and such a notice are told on stderr and, unless headless, in a message box
// too.
//
// A headless run without a script runs frames until App::exit(). GLORB_EXIT_AFTER_FRAMES=N in
// the environment ends either loop after N frames; the window loop then prints one line
// "window W H viewport X Y W H" (the letterboxed stage area in window pixels) on stdout.
int run(const Run_options& options, std::function<void()> start_game);

}  // namespace plat
