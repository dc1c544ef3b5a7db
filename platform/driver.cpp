#include "platform/driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>

#include "core/num.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/storage.h"
#include "platform/value_json.h"

namespace plat {
namespace {

Rect intersect(const Rect& a, const Rect& b) {
    double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

// A local rectangle of a node in stage coordinates (no rotation: the corners bound it).
Rect to_stage(const Node& n, const Rect& r) {
    Point a = n.local_to_global({r.x, r.y});
    Point b = n.local_to_global({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void collect(const Node& n, const Rect& clip, std::vector<Visible_text>& out) {
    if (!n.visible || !(n.alpha > 0)) return;
    if (auto* t = dynamic_cast<const Text_field*>(&n)) {
        Rect box = intersect(to_stage(n, t->local_bounds()), clip);
        if (!t->text().empty() && box.w > 0 && box.h > 0) out.push_back({box, t->text(), t});
        return;
    }
    if (auto* c = dynamic_cast<const Container*>(&n)) {
        Rect inner = c->clip ? intersect(clip, to_stage(n, *c->clip)) : clip;
        if (inner.w <= 0 || inner.h <= 0) return;
        for (const auto& child : c->children())
            if (child) collect(*child, inner, out);
    }
}

std::optional<Visible_text> find_text(const std::string& needle) {
    for (auto& t : visible_texts())
        if (t.text.find(needle) != std::string::npos) return t;
    return std::nullopt;
}

std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

// Words separated by blanks; "..." is one word with \" and \\ escapes.
bool tokenize(const std::string& line, std::vector<std::string>& words, std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '"') {
            std::string w;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                char d = line[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) d = line[i++];
                w += d;
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
            words.push_back(w);
        } else {
            size_t e = line.find_first_of(" \t\r\"", i);
            if (e == std::string::npos) e = line.size();
            words.push_back(line.substr(i, e - i));
            i = e;
        }
    }
    return true;
}

bool parse_real(const std::string& s, double& v) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, v);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

bool parse_count(const std::string& s, int64_t& v) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, v);
    return r.ec == std::errc() && r.ptr == end && v >= 0;
}

struct Script_failure {
    std::string message;
};

}  // namespace

std::vector<Visible_text> visible_texts() {
    std::vector<Visible_text> out;
    collect(Stage::root(), Rect{0, 0, double(Stage::width), double(Stage::height)}, out);
    return out;
}

int run_script(std::istream& in, const std::string& name, const std::function<bool()>& frame,
               std::ostream& out, std::ostream& err) {
    std::string line;
    int line_no = 0;
    bool stopped = false;  // the application asked to exit
    auto step = [&](int64_t n, const std::function<bool()>& until) {
        for (int64_t i = 0; i < n && !stopped; ++i) {
            if (!frame()) stopped = true;
            if (until && until()) return true;
        }
        return false;
    };

    while (!stopped && std::getline(in, line)) {
        ++line_no;
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (line_no == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        size_t hash = std::string::npos;
        // A '#' inside quotes is text, not a comment.
        for (size_t i = 0, quoted = 0; i < line.size(); ++i) {
            if (line[i] == '\\' && quoted && i + 1 < line.size()) {
                ++i;
            } else if (line[i] == '"') {
                quoted ^= 1;
            } else if (line[i] == '#' && !quoted) {
                hash = i;
                break;
            }
        }
        if (hash != std::string::npos) line.resize(hash);

        std::vector<std::string> w;
        std::string problem;
        auto fail = [&](const std::string& message) {
            err << "glorb: " << name << ":" << line_no << ": " << message << "\n";
            err.flush();
            return 1;
        };
        if (!tokenize(line, w, problem)) return fail(problem);
        if (w.empty()) continue;
        const std::string& cmd = w[0];
        auto args = [&](size_t n) {
            if (w.size() != n + 1) {
                std::ostringstream m;
                m << cmd << ": expected " << n << " argument" << (n == 1 ? "" : "s") << ", got "
                  << w.size() - 1;
                throw Script_failure{m.str()};
            }
        };
        auto point = [&]() {
            args(2);
            Point p;
            if (!parse_real(w[1], p.x) || !parse_real(w[2], p.y))
                throw Script_failure{cmd + ": X and Y must be numbers, got \"" + w[1] + "\" \"" +
                                     w[2] + "\""};
            return p;
        };
        auto count = [&](const std::string& s) {
            int64_t n = 0;
            if (!parse_count(s, n))
                throw Script_failure{cmd + ": expected a frame count, got \"" + s + "\""};
            return n;
        };

        try {
            if (cmd == "step") {
                args(1);
                step(count(w[1]), nullptr);
            } else if (cmd == "tap") {
                Point p = point();
                Input::press(p);
                Input::release(p);
            } else if (cmd == "press") {
                Input::press(point());
            } else if (cmd == "move") {
                Input::move(point());
            } else if (cmd == "release") {
                Input::release(point());
            } else if (cmd == "key") {
                args(1);
                if (w[1] != "back") throw Script_failure{"key: only \"back\" exists, got \"" + w[1] + "\""};
                App::back_key();
            } else if (cmd == "activate") {
                args(0);
                App::activate();
            } else if (cmd == "deactivate") {
                args(0);
                App::deactivate();
            } else if (cmd == "texts") {
                args(0);
                for (const auto& t : visible_texts()) {
                    out << core::round_half_up(t.box.x) << ' ' << core::round_half_up(t.box.y)
                        << ' ' << core::round_half_up(t.box.w) << ' '
                        << core::round_half_up(t.box.h) << ' ' << escaped(t.text) << '\n';
                }
                out.flush();
            } else if (cmd == "tap-text") {
                args(1);
                auto t = find_text(w[1]);
                if (!t) throw Script_failure{"tap-text: no visible text contains \"" + w[1] + "\""};
                Point c{t->box.x + t->box.w / 2, t->box.y + t->box.h / 2};
                Input::press(c);
                Input::release(c);
            } else if (cmd == "wait-text") {
                args(2);
                int64_t n = count(w[2]);
                const std::string needle = w[1];
                auto seen = [&] { return find_text(needle).has_value(); };
                if (!seen() && !step(n, seen) && !stopped)
                    throw Script_failure{"wait-text: \"" + needle + "\" not visible after " +
                                         w[2] + " frames"};
            } else if (cmd == "expect-text") {
                args(1);
                if (!find_text(w[1]))
                    throw Script_failure{"expect-text: no visible text contains \"" + w[1] + "\""};
            } else if (cmd == "expect-no-text") {
                args(1);
                if (auto t = find_text(w[1]))
                    throw Script_failure{"expect-no-text: \"" + w[1] + "\" is visible in \"" +
                                         escaped(t->text) + "\""};
            } else if (cmd == "screenshot") {
                args(1);
                if (!save_screenshot(w[1]))
                    throw Script_failure{"screenshot: cannot write \"" + w[1] + "\""};
            } else if (cmd == "save-dump") {
                args(0);
                auto slot = Storage_slot::open("vantorra_0");
                if (!slot) throw Script_failure{"save-dump: cannot open slot \"vantorra_0\""};
                out << slot_to_json(*slot);
                out.flush();
            } else if (cmd == "quit") {
                args(0);
                return 0;
            } else {
                throw Script_failure{"unknown command \"" + cmd + "\""};
            }
        } catch (const Script_failure& f) {
            return fail(f.message);
        }
        if (App::exit_requested()) break;
    }
    return 0;
}

}  // namespace plat
