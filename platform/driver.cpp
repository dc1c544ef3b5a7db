/*
 * Runs a line-based script against the live display tree: each line is stripped of its comment,
 * split into words, and its first word chosen as a command that sends input, runs frames, looks
 * for texts or pictures, or prints state. Lookups walk the tree afresh, collecting drawn items in
 * drawing order, and then hit-test points of each item to learn whether a tap would get through to
 * it. A command that cannot be met throws Script_failure, which ends the script with one message
 * and the result 1. Frames pass only through the caller's callback, so a tap or a lookup by itself
 * advances nothing.
 */
#include "platform/driver.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <sstream>
#include <utility>

#include "platform/ads.h"
#include "platform/device.h"
#include "platform/layout_check.h"
#include "platform/num.h"
#include "platform/render.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "platform/storage.h"
#include "platform/value_json.h"

namespace plat {
namespace {

// Hit tests ignore alpha, so a node with alpha 0 is never listed here yet can still cover what
// lies beneath it.
bool drawn(const Node& n) { return n.visible && n.alpha > 0; }

// Depth-first walk in child order, which is drawing order. A node that is not drawn ends the walk
// for its whole subtree, so an ancestor's visibility needs no separate check. The clip is in stage
// coordinates and only shrinks on the way down.
void collect(const Node& n, const Rect& clip, bool pictures, std::vector<Visible_item>& out) {
    if (!drawn(n)) return;
    auto add = [&](const std::string& what) {
        // The box is what remains after clipping, so the points tried later lie in the part that
        // shows: a text at x 700, 100 wide, keeps a width of 20 on the 720 stage and has its
        // centre at 710.
        Rect box = overlap(stage_rect(n, n.local_bounds()), clip);
        // Empty texts and bitmaps made from an image without a symbol are left out, as there is
        // nothing to find them by.
        if (!what.empty() && box.w > 0 && box.h > 0) out.push_back({box, what, &n, false, {}});
    };
    if (auto* t = dynamic_cast<const Text_field*>(&n)) {
        if (!pictures) add(t->text());
    } else if (auto* b = dynamic_cast<const Bitmap*>(&n)) {
        if (pictures) add(b->symbol);
    } else if (auto* c = dynamic_cast<const Container*>(&n)) {
        // A container's clip is in its own local coordinates and must be brought to the stage
        // before it can be cut with the inherited one.
        Rect inner = c->clip ? overlap(clip, stage_rect(n, *c->clip)) : clip;
        if (inner.w <= 0 || inner.h <= 0) return;
        for (const auto& child : c->children())
            if (child) collect(*child, inner, pictures, out);
    }
}

// Whether a tap the hit test gives to `hit` reaches `target`: it is caught by nothing drawn
// above the target (see the rule in driver.h).
bool reaches(const Node* hit, const Node* target) {
    // With no node hit, nothing catches the tap, so nothing covers the target.
    if (!hit) return true;
    std::vector<const Node*> a, b;  // root first
    for (const Node* n = hit; n; n = n->parent()) a.insert(a.begin(), n);
    for (const Node* n = target; n; n = n->parent()) b.insert(b.begin(), n);
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    // One path is the start of the other, as when a button is hit and the target is the label
    // inside it.
    if (i == a.size() || i == b.size()) return true;  // one holds the other
    if (i == 0) return false;                         // not in one tree
    // The last shared node has a child on both paths, and only a Container can be a parent, so the
    // cast holds.
    auto* common = static_cast<const Container*>(a[i - 1]);
    // Later children are drawn on top. With the label in branch 2, a hit in branch 0 is a
    // background below it and the label counts as reached; a hit in branch 5 is a cover above it.
    return common->child_index(a[i]) < common->child_index(b[i]);
}

// The centre first, then points nearer the edges: a label half under a cover is still reached.
void judge_reach(Visible_item& item) {
    // Fractions of the box's width and height, giving nine points. A box 60 wide at x 0 is tried
    // at 30, 10 and 50, first along the middle row, then the upper one, then the lower one.
    static constexpr double f[] = {.5, 1. / 6, 5. / 6};
    const Rect& r = item.box;
    // Set before any test, so that an item found unreachable still carries its centre, which
    // missing() uses to name the cover.
    item.at = {r.x + r.w / 2, r.y + r.h / 2};
    for (double fy : f)
        for (double fx : f) {
            Point p{r.x + r.w * fx, r.y + r.h * fy};
            if (reaches(Input::hit_test(p), item.node)) {
                item.reachable = true;
                item.at = p;
                return;
            }
        }
}

// Drawn items in drawing order; their reach is judged only when `judge` is set.
std::vector<Visible_item> gather(bool pictures, bool judge = true) {
    std::vector<Visible_item> out;
    // Starting from the stage's own rectangle drops whatever lies wholly outside it.
    collect(Stage::root(), Rect{0, 0, double(Stage::width), double(Stage::height)}, pictures, out);
    if (judge)
        for (auto& item : out) judge_reach(item);
    return out;
}

// Keeps each item on one output line. Quotes and backslashes pass through unchanged, so the result
// is for reading, not for parsing back.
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

// Needs a node, not null; the kind is followed by the node's name when it has one.
std::string describe(const Node* n) {
    std::string kind = "node";
    if (auto* t = dynamic_cast<const Text_field*>(n))
        kind = "text \"" + escaped(t->text()) + "\"";
    else if (auto* b = dynamic_cast<const Bitmap*>(n))
        kind = b->symbol.empty() ? "picture" : "picture " + b->symbol;
    else if (dynamic_cast<const Shape*>(n))
        kind = "shape";
    else if (dynamic_cast<const Container*>(n))
        kind = "container";
    return n->name.empty() ? kind : kind + " named \"" + n->name + "\"";
}

// Words separated by blanks; "..." is one word with \" and \\ escapes. `quoted` tells which
// words were quoted, so that a quoted "=" is text and not the exact-match mark.
bool tokenize(const std::string& line, std::vector<std::string>& words, std::vector<bool>& quoted,
              std::string& error) {
    size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // Counting the carriage return as a blank lets scripts with CRLF line ends run unchanged.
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
                // A backslash before any other character stays as it is: "a\"b" gives a"b, while
                // \n in a script remains two characters and does not match a line break.
                if (d == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) d = line[i++];
                w += d;
            }
            if (!closed) {
                error = "unterminated quoted text";
                return false;
            }
            words.push_back(w);
            quoted.push_back(true);
        } else {
            // A quote also ends a bare word, so say"hi" splits into two words, the second marked
            // as quoted.
            size_t e = line.find_first_of(" \t\r\"", i);
            if (e == std::string::npos) e = line.size();
            words.push_back(line.substr(i, e - i));
            quoted.push_back(false);
            i = e;
        }
    }
    return true;
}

// The whole word must be used up, so "12px" fails; the finite test is needed because from_chars
// accepts "inf" and "nan".
bool parse_real(const std::string& s, double& v) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, v);
    return r.ec == std::errc() && r.ptr == end && std::isfinite(v);
}

// Zero is allowed. "-1" parses but fails the sign test, "1.5" stops at the point, and a number too
// large for 64 bits comes back as an error.
bool parse_count(const std::string& s, int64_t& v) {
    const char* end = s.data() + s.size();
    auto r = std::from_chars(s.data(), end, v);
    return r.ec == std::errc() && r.ptr == end && v >= 0;
}

// Thrown from the helpers inside run_script to abandon a command at any depth; they may only be
// called within its try block, which is the one place that catches it.
struct Script_failure {
    std::string message;
};

// Gives x, y, width and height, each rounded by itself, so the right edge worked out from the text
// may be off by a pixel.
std::string box_text(const Rect& r) {
    std::ostringstream o;
    o << plat::round_half_up(r.x) << ' ' << plat::round_half_up(r.y) << ' '
      << plat::round_half_up(r.w) << ' ' << plat::round_half_up(r.h);
    return o.str();
}

// One lookup as a command states it. Matching is case-sensitive and runs on the raw text, not on
// the escaped form shown in messages.
struct Query {
    std::string what;  // text or symbol
    bool exact = true;
    bool pictures = false;

    bool matches(const Visible_item& i) const {
        return exact ? i.text == what : i.text.find(what) != std::string::npos;
    }
    std::string phrase() const {
        return std::string(pictures ? "picture" : "text") + (exact ? " is \"" : " contains \"") +
               escaped(what) + "\"";
    }
};

// The n-th reachable match, counted from 1 in drawing order. Reach is judged for matches only:
// wait-text looks every frame, and the hit tests of every drawn item cost far more.
std::optional<Visible_item> find(const Query& q, int64_t n = 1) {
    for (auto& i : gather(q.pictures, false)) {
        if (!q.matches(i)) continue;
        judge_reach(i);
        // Covered matches do not use up a number: for n = 2 and the matches covered, reachable,
        // reachable, the third is returned.
        if (i.reachable && --n == 0) return i;
    }
    return std::nullopt;
}

// Why find(q, n) found nothing, naming what covers a match that is drawn.
std::string missing(const Query& q, int64_t n) {
    int64_t reachable = 0;
    std::optional<Visible_item> covered;
    // Unlike find(), this judges every drawn item, which is affordable because it runs only once a
    // command has already failed.
    for (auto& i : gather(q.pictures)) {
        if (!q.matches(i)) continue;
        if (i.reachable)
            ++reachable;
        else if (!covered)
            covered = i;
    }
    std::string m = "no visible " + q.phrase();
    // Asking for number 3 when two can be reached gives "as number 3, only 2"; a cover is named
    // only when no match can be reached.
    if (reachable > 0)
        return m + " as number " + std::to_string(n) + ", only " + std::to_string(reachable);
    // The point is the centre, and a covered item had a node hit there, since a point that hits
    // nothing counts as reachable. That is why describe() gets a node and not null.
    if (covered)
        m += ": the one at " + box_text(covered->box) + " is covered by " +
             describe(Input::hit_test(covered->at));
    return m;
}

// Press and release at one point with no frame between them.
void tap_at(Point p) {
    Input::press(p);
    Input::release(p);
}

}  // namespace

// The items point at nodes without owning them, so use them before the tree changes.
std::vector<Visible_item> visible_texts() { return gather(false); }
std::vector<Visible_item> visible_pictures() { return gather(true); }

// Returns 1 at the first failure, leaving the remaining lines unrun, and 0 for the end of the
// input, quit, a stop, or an exit asked for by the application.
int run_script(std::istream& in, const std::string& name, const std::function<bool()>& frame,
               std::ostream& out, std::ostream& err, const std::function<bool()>& stop) {
    std::string line;
    int line_no = 0;
    bool stopped = false;  // the application asked to exit
    // Runs up to n frames and returns true only if `until` came to hold. The condition is tested
    // after each frame, even the one that reports the exit, so something that appears in that last
    // frame still counts.
    auto step = [&](int64_t n, const std::function<bool()>& until) {
        for (int64_t i = 0; i < n && !stopped; ++i) {
            if (!frame()) stopped = true;
            if (until && until()) return true;
        }
        return false;
    };

    while (!stopped && std::getline(in, line)) {
        // A line whose wait the stop cut short may be a part of one: it is not run either.
        if (stop && stop()) break;
        // Blank and comment lines are counted too, so that messages give the line as an editor
        // shows it.
        ++line_no;
        // Editors on some systems start a UTF-8 file with a byte-order mark.
        if (line_no == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
        size_t hash = std::string::npos;
        // A '#' inside quotes is text, not a comment.
        for (size_t i = 0, quoted = 0; i < line.size(); ++i) {
            // Steps over the escaped character so that \" does not end the quoted text. Outside
            // quotes a backslash is an ordinary character, just as in tokenize().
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
        std::vector<bool> quoted;
        std::string problem;
        auto fail = [&](const std::string& message) {
            err << "glorb: " << name << ":" << line_no << ": " << message << "\n";
            err.flush();
            return 1;
        };
        if (!tokenize(line, w, quoted, problem)) return fail(problem);
        if (w.empty()) continue;
        // A reference into w, which must therefore not grow from here on.
        const std::string& cmd = w[0];
        auto args = [&](size_t n) {
            // The command itself is the first word, hence the extra one.
            if (w.size() != n + 1) {
                std::ostringstream m;
                m << cmd << ": expected " << n << " argument" << (n == 1 ? "" : "s") << ", got "
                  << w.size() - 1;
                throw Script_failure{m.str()};
            }
        };
        auto real = [&](const std::string& s) {
            double v = 0;
            if (!parse_real(s, v))
                throw Script_failure{cmd + ": coordinates must be numbers, got \"" + s + "\""};
            return v;
        };
        auto point = [&]() {
            // Checked first, so that both words exist when they are read.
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
        // The text or picture commands: [=] WHAT, then `extra` (a usage word, "" for none) that
        // may be left out when `optional`; returns the query and that extra word ("" when absent).
        auto query = [&](bool pictures, const std::string& extra, bool optional) {
            Query q;
            q.pictures = pictures;
            size_t at = 1;
            // Symbols are matched whole without a mark. For texts a bare = asks for the whole
            // text, while a quoted "=" is itself the text to look for.
            q.exact = pictures || (w.size() > 1 && w[1] == "=" && !quoted[1]);
            if (!pictures && q.exact) ++at;
            // Cannot go below zero, because `at` reaches 2 only when a second word exists. For
            // tap-text = "OK" 2 there are four words, `at` is 2 and `rest` is 2: the text is OK
            // and the extra word is 2.
            size_t rest = w.size() - at;
            bool fits = extra.empty() ? rest == 1 : (rest == 2 || (optional && rest == 1));
            if (!fits) {
                std::string usage = pictures ? "SYMBOL" : "[=] \"TEXT\"";
                if (!extra.empty()) usage += optional ? " [" + extra + "]" : " " + extra;
                throw Script_failure{cmd + ": expected " + usage + ", got " +
                                     std::to_string(w.size() - 1) + " argument" +
                                     (w.size() == 2 ? "" : "s")};
            }
            q.what = w[at];
            return std::pair{q, rest == 2 ? w[at + 1] : std::string()};
        };
        auto nth = [&](const std::string& s) -> int64_t {
            int64_t n = 1;
            // A word left out means the first match; 0 is refused because find() counts down to
            // zero from at least 1.
            if (!s.empty() && (!parse_count(s, n) || n < 1))
                throw Script_failure{cmd + ": N counts matches from 1, got \"" + s + "\""};
            return n;
        };
        auto list = [&](bool pictures) {
            args(0);
            // Covered items are listed as well, marked with a leading "# ".
            for (const auto& i : gather(pictures))
                out << (i.reachable ? "" : "# ") << box_text(i.box) << ' ' << escaped(i.text)
                    << '\n';
            out.flush();
        };

        try {
            if (cmd == "step") {
                args(1);
                step(count(w[1]), nullptr);
            } else if (cmd == "tap") {
                tap_at(point());
            } else if (cmd == "press") {
                Input::press(point());
            } else if (cmd == "move") {
                Input::move(point());
            } else if (cmd == "release") {
                Input::release(point());
            } else if (cmd == "drag") {
                if (w.size() != 6)
                    throw Script_failure{"drag: expected X1 Y1 X2 Y2 FRAMES, got " +
                                         std::to_string(w.size() - 1) + " arguments"};
                Point a{real(w[1]), real(w[2])}, b{real(w[3]), real(w[4])};
                int64_t frames = count(w[5]);
                Input::press(a);
                // One move and one frame per step: from x 0 to 100 in 4 frames the pointer goes to
                // 25, 50, 75 and 100. With 0 frames the loop is skipped, and the division with it.
                for (int64_t i = 1; i <= frames && !stopped; ++i) {
                    double t = double(i) / double(frames);
                    Point p{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
                    // The last move uses the end point itself, so rounding in the interpolation
                    // cannot miss it.
                    Input::move(i == frames ? b : p);
                    step(1, nullptr);
                }
                if (frames == 0) Input::move(b);
                // Also sent when the application asked to exit during the drag, so that the press
                // is always followed by its release.
                Input::release(b);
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
            } else if (cmd == "texts" || cmd == "pics") {
                list(cmd == "pics");
            } else if (cmd == "tap-text" || cmd == "tap-pic") {
                auto [q, n_word] = query(cmd == "tap-pic", "N", true);
                int64_t n = nth(n_word);
                auto i = find(q, n);
                if (!i) throw Script_failure{cmd + ": " + missing(q, n)};
                // Taps the point that passed the hit test, which need not be the centre when part
                // of the item is covered.
                tap_at(i->at);
            } else if (cmd == "wait-text" || cmd == "wait-pic") {
                // Named members, not a structured binding: the lambda below captures q.
                const auto asked = query(cmd == "wait-pic", "FRAMES", false);
                const Query& q = asked.first;
                const std::string& frames = asked.second;
                int64_t n = count(frames);
                auto seen = [&] { return find(q).has_value(); };
                // Looks once before any frame, so 3 frames allow up to four looks and 0 allows
                // one. If the application exits during the wait, the command does not fail and the
                // script simply ends.
                if (!seen() && !step(n, seen) && !stopped)
                    throw Script_failure{cmd + ": \"" + escaped(q.what) + "\" not visible after " +
                                         frames + " frames"};
            } else if (cmd == "expect-text" || cmd == "expect-pic") {
                auto q = query(cmd == "expect-pic", "", false).first;
                if (!find(q)) throw Script_failure{cmd + ": " + missing(q, 1)};
            } else if (cmd == "expect-no-text" || cmd == "expect-no-pic") {
                auto q = query(cmd == "expect-no-pic", "", false).first;
                // Only a reachable match counts, so this passes while the text is drawn but
                // covered. A text match may be partial, so the message shows the whole text; a
                // symbol is already known, so it shows the place instead.
                if (auto i = find(q))
                    throw Script_failure{cmd + ": \"" + escaped(q.what) + "\" is visible " +
                                         (q.pictures ? "at " + box_text(i->box)
                                                     : "in \"" + escaped(i->text) + "\"")};
            } else if (cmd == "sounds") {
                args(0);
                for (const auto& e : Sound::take_effects())
                    out << "effect " << e.symbol << ' ' << e.volume << '\n';
                // A music line is written even when nothing plays, so the output of this command
                // always ends with one.
                const std::string& music = Sound::music_playing();
                if (music.empty())
                    out << "music none\n";
                else
                    out << "music " << music << ' ' << Sound::music_volume() << '\n';
                out.flush();
            } else if (cmd == "ads") {
                args(0);
                for (const auto& r : Ads::take_simulated_requests()) out << "ad " << r << '\n';
                out.flush();
            } else if (cmd == "expect-opened") {
                args(1);
                auto opened = Device::take_opened_urls();
                // The address must match in full; on failure the message lists each one that was
                // opened.
                if (std::find(opened.begin(), opened.end(), w[1]) == opened.end()) {
                    std::string m = "expect-opened: \"" + w[1] + "\" was not opened";
                    if (opened.empty()) m += "; nothing was";
                    for (size_t i = 0; i < opened.size(); ++i)
                        m += (i ? ", \"" : "; opened: \"") + escaped(opened[i]) + "\"";
                    throw Script_failure{m};
                }
            } else if (cmd == "screenshot") {
                args(1);
                if (!save_screenshot(w[1]))
                    throw Script_failure{"screenshot: cannot write \"" + w[1] + "\""};
            } else if (cmd == "check-layout") {
                args(0);
                // All faults are gathered into one failure, each on its own indented line below
                // the count.
                const auto faults = layout_faults();
                if (!faults.empty()) {
                    std::string m = "check-layout: " + std::to_string(faults.size()) +
                                    (faults.size() == 1 ? " fault" : " faults");
                    for (const auto& f : faults) m += "\n  " + f.message;
                    throw Script_failure{m};
                }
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
        // A command that runs no frame, such as key back, can lead to an exit that `stopped` does
        // not show, since only step() sets it; hence this check after each command.
        if (App::exit_requested()) break;
    }
    return 0;
}

}  // namespace plat

