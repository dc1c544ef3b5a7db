// The two main loops. Both run the same frame: events, file completions, server answers, ad
// reports, the frame clock, then drawing in the window.
#include "platform/backend.h"

#include <SDL.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <streambuf>
#include <thread>

#include "platform/ads.h"
#include "platform/device.h"
#include "platform/driver.h"
#include "platform/files.h"
#include "platform/refusal.h"
#include "platform/http.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "platform/storage.h"
#include "platform/value_json.h"

namespace plat {
namespace {

// GLORB_EXIT_AFTER_FRAMES, or -1 when absent or not a count.
int64_t exit_after_frames() {
    const char* v = std::getenv("GLORB_EXIT_AFTER_FRAMES");
    if (!v || !*v) return -1;
    int64_t n = -1;
    const char* end = v + std::char_traits<char>::length(v);
    auto r = std::from_chars(v, end, n);
    return r.ec == std::errc() && r.ptr == end && n >= 0 ? n : -1;
}

// Fixed 36 fps pacing on the wall clock. After a long stall the schedule restarts instead of
// running a burst of frames to catch up.
class Pacer {
public:
    Pacer() : period_(SDL_GetPerformanceFrequency() / Frame_clock::fps), next_(now()) {}
    void wait() {
        next_ += period_;
        uint64_t t = now();
        if (t >= next_) {
            if (t - next_ > period_ * 4) next_ = t;
            return;
        }
        uint64_t ms = (next_ - t) * 1000 / SDL_GetPerformanceFrequency();
        if (ms > 0) SDL_Delay(uint32_t(ms));
        while (now() < next_) std::this_thread::yield();
    }

private:
    static uint64_t now() { return SDL_GetPerformanceCounter(); }
    uint64_t period_;
    uint64_t next_;
};

// A script can start from any progress: the dump replaces the whole save, types kept.
bool load_dump(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text;
    if (in.is_open()) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        refuse_start("cannot read the dump \"" + path + "\"");
        return false;
    }
    auto slot = Storage_slot::open("vantorra_0");
    std::string why;
    if (!slot || !slot_from_json(text, *slot, why)) {
        refuse_start("\"" + path + "\" is not a save dump: " +
                     (slot ? why : std::string("the save cannot be opened")));
        return false;
    }
    if (!slot->flush()) return false;
    return true;
}

// A save that can never be written would lose the player's progress without a word, so a data
// directory that cannot be made or written stops the run before it starts.
bool prepare(const Run_options& o) {
    if (!o.data_dir.empty()) set_data_dir(o.data_dir);
    const std::string& dir = data_dir();
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec) || access(dir.c_str(), W_OK | X_OK) != 0) {
        refuse_start("cannot keep the save in \"" + dir + "\": not a writable directory");
        return false;
    }
    // A save that cannot be read whole, is in use or is read-only stops the run here too.
    if (!open_save()) return false;
    if (!o.load_dump.empty() && !load_dump(o.load_dump)) return false;
    Settings::load_file(dir + "/settings.ini");
    if (!o.server_url.empty()) Settings::set("server.url", o.server_url);
    return true;
}

// SIGTERM and SIGINT of a headless run: the handler only raises the flag, and the frame loop or
// the script's next command then ends the run the ordinary way, which stores what is pending.
// SA_RESTART: a save-dump written to a slow pipe is not cut short; the script's wait for its next
// line looks at the flag itself. (In a window SDL's own handlers turn both signals into SDL_QUIT,
// the window's close.)
volatile std::sig_atomic_t stop_signal = 0;

extern "C" void on_stop_signal(int sig) { stop_signal = sig; }

class Stop_signals {
public:
    Stop_signals() {
        stop_signal = 0;
        struct sigaction sa {};
        sa.sa_handler = on_stop_signal;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESTART;
        sigaction(SIGTERM, &sa, &old_term_);
        sigaction(SIGINT, &sa, &old_int_);
    }
    ~Stop_signals() {
        sigaction(SIGTERM, &old_term_, nullptr);
        sigaction(SIGINT, &old_int_, nullptr);
    }
    Stop_signals(const Stop_signals&) = delete;
    Stop_signals& operator=(const Stop_signals&) = delete;

    // Turns a signal that came into the game's exit request.
    static void take() {
        if (stop_signal) App::exit();
    }
    static bool came() {
        take();
        return stop_signal != 0;
    }

private:
    struct sigaction old_term_ {}, old_int_ {};
};

// Standard input as the script of `--script -`, whose wait for the next line a stop signal
// ends: a signal that lands while no read waits would leave the next read blocked on a pipe that
// may stay open and silent, so the wait goes in short slices, the flag looked at between them.
class Stdin_script : public std::streambuf {
protected:
    int_type underflow() override {
        if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
        while (!stop_signal) {
            pollfd p{STDIN_FILENO, POLLIN, 0};
            const int ready = ::poll(&p, 1, 50);
            if (ready < 0 && errno != EINTR) break;
            if (ready <= 0) continue;
            const ssize_t n = ::read(STDIN_FILENO, buf_, sizeof buf_);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            setg(buf_, buf_, buf_ + n);
            return traits_type::to_int_type(*gptr());
        }
        return traits_type::eof();
    }

private:
    char buf_[4096];
};

void logic_frame() {
    Files::pump();
    Http::pump();
    Ads::pump();
    Frame_clock::tick();
}

int run_headless(const Run_options& o, const std::function<void()>& start_game) {
    Stop_signals signals;
    App::set_headless(true);
    // Frames that outrun the wall clock take the server's answers on fixed frames.
    Http::set_lockstep(o.fast);
    Sound::init(true);
    if (start_game) start_game();
    int64_t limit = exit_after_frames();
    std::optional<Pacer> pacer;
    if (!o.fast) {
        SDL_InitSubSystem(SDL_INIT_TIMER);
        pacer.emplace();
    }
    int64_t frames = 0;
    auto frame = [&]() {
        Stop_signals::take();
        if (App::exit_requested()) return false;
        logic_frame();
        ++frames;
        if (pacer) pacer->wait();
        Stop_signals::take();
        return !App::exit_requested() && (limit < 0 || frames < limit);
    };

    int rc = 0;
    if (o.script.empty()) {
        while (frame()) {
        }
    } else if (o.script == "-") {
        Stdin_script script;
        std::istream in(&script);
        rc = run_script(in, "<stdin>", frame, std::cout, std::cerr, Stop_signals::came);
    } else {
        // A directory opens as a stream that reads nothing: it would run no command and pass.
        std::error_code ec;
        std::ifstream in;
        if (!std::filesystem::is_directory(o.script, ec)) in.open(o.script);
        if (!in.is_open()) {
            std::cerr << "glorb: cannot read script \"" << o.script << "\"\n";
            rc = 1;
        } else {
            rc = run_script(in, o.script, frame, std::cout, std::cerr, Stop_signals::came);
            if (rc == 0 && in.bad()) {
                std::cerr << "glorb: cannot read script \"" << o.script << "\" to its end\n";
                rc = 1;
            }
        }
    }
    App::end();
    Sound::shutdown();
    if (pacer) SDL_QuitSubSystem(SDL_INIT_TIMER);
    return rc;
}

class Window_loop {
public:
    int run(const Run_options& o, const std::function<void()>& start_game) {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            std::cerr << "glorb: cannot start the video system: " << SDL_GetError() << "\n";
            return 1;
        }
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window_ = SDL_CreateWindow("Glorb", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   o.window_w, o.window_h, flags);
        if (!window_) return fail("cannot open a window");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) return fail("cannot create a renderer");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        SDL_RenderSetLogicalSize(renderer_, Stage::width, Stage::height);
        App::set_keep_awake(App::keep_awake());  // applies the flag now that video is up

        Sound::init(o.mute);
        if (start_game) start_game();

        int64_t limit = exit_after_frames();
        int64_t frames = 0;
        Pacer pacer;
        while (!App::exit_requested()) {
            events();
            if (App::exit_requested()) break;
            logic_frame();
            draw();
            ++frames;
            if (limit >= 0 && frames >= limit) {
                report_viewport();
                break;
            }
            pacer.wait();
        }
        App::end();
        Sound::shutdown();
        release_renderer(renderer_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_Quit();
        return 0;
    }

private:
    int fail(const char* what) {
        std::cerr << "glorb: " << what << ": " << SDL_GetError() << "\n";
        if (renderer_) {
            release_renderer(renderer_);
            SDL_DestroyRenderer(renderer_);
        }
        if (window_) SDL_DestroyWindow(window_);
        SDL_Quit();
        return 1;
    }

    void set_active(bool on) {
        if (on == active_) return;
        active_ = on;
        if (on)
            App::activate();
        else
            App::deactivate();
    }

    void events() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: App::exit(); break;
                // With a logical size SDL hands us stage coordinates (outside 0..720 x 0..1280
                // in the letterbox bars); touches arrive as these mouse events too.
                case SDL_MOUSEBUTTONDOWN:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        Input::press({double(e.button.x), double(e.button.y)});
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (e.button.button == SDL_BUTTON_LEFT)
                        Input::release({double(e.button.x), double(e.button.y)});
                    break;
                case SDL_MOUSEMOTION:
                    Input::move({double(e.motion.x), double(e.motion.y)});
                    break;
                case SDL_KEYDOWN:
                    if (e.key.repeat) break;
                    switch (e.key.keysym.sym) {
                        case SDLK_ESCAPE:
                        case SDLK_BACKSPACE:
                        case SDLK_AC_BACK: App::back_key(); break;
                        case SDLK_F11: toggle_fullscreen(); break;
                        default: break;
                    }
                    break;
                case SDL_WINDOWEVENT:
                    switch (e.window.event) {
                        case SDL_WINDOWEVENT_FOCUS_LOST:
                        case SDL_WINDOWEVENT_MINIMIZED: set_active(false); break;
                        case SDL_WINDOWEVENT_FOCUS_GAINED:
                        case SDL_WINDOWEVENT_RESTORED: set_active(true); break;
                        default: break;
                    }
                    break;
                default: break;
            }
        }
    }

    void toggle_fullscreen() {
        bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

    void draw() {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        render_stage(renderer_);
        SDL_RenderPresent(renderer_);
    }

    void report_viewport() {
        int ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer_, &ww, &wh);
        SDL_Rect vp{};
        SDL_RenderGetViewport(renderer_, &vp);  // in logical units
        float sx = 1, sy = 1;
        SDL_RenderGetScale(renderer_, &sx, &sy);
        std::printf("window %d %d viewport %d %d %d %d\n", ww, wh, int(vp.x * sx + 0.5f),
                    int(vp.y * sy + 0.5f), int(vp.w * sx + 0.5f), int(vp.h * sy + 0.5f));
        std::fflush(stdout);
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool active_ = true;
};

// A player who started the game from a desktop has no terminal to read the reason in.
void tell_in_window(const char* title, const std::string& text) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text.c_str(), nullptr) != 0)
        std::fprintf(stderr, "glorb: no message box could be shown either: %s\n", SDL_GetError());
}

void tell_refusal_in_window() { tell_in_window("Glorb cannot start", start_refusal()); }

}  // namespace

int run(const Run_options& options, std::function<void()> start_game) {
    clear_start_refusal();
    clear_exit_notice();
    if (!prepare(options)) {
        if (!options.headless) tell_refusal_in_window();
        return 1;
    }
    int rc;
    if (options.headless) {
        rc = run_headless(options, start_game);
    } else {
        App::set_headless(false);
        Http::set_lockstep(false);
        Window_loop loop;
        rc = loop.run(options, start_game);
    }
    // The game stopped because its save could not be read whole.
    if (rc == 0 && save_unreadable()) {
        if (!options.headless) tell_refusal_in_window();
        return 1;
    }
    // The last changes could not be stored: told before the game closes.
    if (const std::string notice = exit_notice(); !notice.empty()) {
        if (!options.headless) tell_in_window("Glorb", notice);
        return 1;
    }
    return rc;
}

}  // namespace plat
