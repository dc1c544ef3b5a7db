/*
 * Wraps each screen in a Main::Child, a record of callbacks, so that the application object can
 * start, poll, read and clear it without knowing its type. Screens with a fun_on of their own go
 * through child_of; the notice fills its record by hand, because its state is in msg_on.
 */
#include "game/start_screens.h"

#include <memory>
#include <utility>

#include "game/game_run.h"
#include "game/open.h"
#include "online/time_net_mc.h"
#include "ui/confirm_click.h"
#include "ui/message_free.h"

namespace {

template <class T, class Result>
Main::Child child_of(std::shared_ptr<T> s, Result result, std::function<void()> start = {}) {
    // Taken before the move below empties s. The callbacks hold this raw pointer, so they may be
    // called only while c.screen keeps the screen alive.
    T* p = s.get();
    Main::Child c;
    c.root = s->root();
    c.screen = std::move(s);
    c.start = std::move(start);
    c.fun_on = [p] { return p->fun_on; };
    // Results of different types become one integer: a true cloud_yn gives 1.
    c.result = [p, result] { return int32_t(result(*p)); };
    c.clear_vars = [p] { p->clear_vars(); };
    return c;
}

}  // namespace

Main::Screens start_screens() {
    Main::Screens s;
    s.title = [] {
        auto open = std::make_shared<Open>();
        Open* p = open.get();
        return child_of(std::move(open), [](Open& o) { return o.cloud_yn; },
                        [p] { p->stage_start(); });
    };
    s.host = [](bool cloud_yn) {
        // No start function is passed, since the host's constructor already begins the login.
        return child_of(std::make_shared<Game_run>(cloud_yn), [](Game_run&) { return 0; });
    };
    s.confirm = [](const std::string& question) {
        return child_of(std::make_shared<Confirm_click>(question),
                        [](Confirm_click& c) { return c.check_var; });
    };
    s.notice = [](const std::string& text) {
        auto popup = Message_free::create();
        Message_free* p = popup.get();
        Main::Child c;
        c.root = popup;
        c.screen = std::move(popup);
        // The text is captured by value, because the caller's string may be gone when start runs.
        c.start = [p, text] { p->show_message(text); };
        // Shown by its owner rather than by the host's pump: closed once its X took the text off.
        c.fun_on = [p] { return p->msg_on == 3 ? 2 : 0; };
        c.result = [] { return 0; };
        c.clear_vars = [] {};
        return c;
    };
    s.resume_time = [] {
        auto request = std::make_shared<Time_net_mc>(2);
        Time_net_mc* p = request.get();
        Main::Child c = child_of(std::move(request), [](Time_net_mc&) { return 0; });
        c.remove_listener = [p] { p->remove_listener(); };
        return c;
    };
    return s;
}
