/*
 * Breaks UTF-8 text into lines under East Asian punctuation rules, leaving widths to the caller's
 * measuring function. break_lines cuts the text at newline characters and hands one paragraph at a
 * time to wrap_paragraph, which has tokenize turn it into units that should stay whole and then
 * fills lines with them greedily. The punctuation rules live in tokenize, which glues marks to
 * their neighbours, so the filling step needs them again only when it breaks a long word. No state
 * outlives a call.
 */
#include "platform/text_layout.h"

namespace plat::text {

// i must be below s.size(), since the lead byte is read unchecked. On a bad lead byte, a sequence
// cut off by the end or a wrong continuation byte, i moves on by one byte only, so decoding
// resumes at the very next byte and a loop over the text still ends.
char32_t decode_utf8(std::string_view s, size_t& i) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
        ++i;
        return 0xFFFD;
    }
    // The lead byte gives its low bits and each continuation byte six more: E4 B8 AD starts as 4,
    // becomes 0x138 and ends as 0x4E2D.
    char32_t c = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k < len; ++k) {
        auto cb = static_cast<unsigned char>(s[i + k]);
        if ((cb & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (cb & 0x3F);
    }
    i += len;
    return c;
}

// The ranges take in full-width marks such as U+FF0C, so in tokenize such a mark ends a Latin
// word, while an ASCII comma carries the word on.
bool is_cjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool is_closing_punct(char32_t c) {
    switch (c) {
        case U'，': case U'。': case U'、': case U'．': case U'）': case U'」': case U'』':
        case U'】': case U'》': case U'〉': case U'〕': case U'！': case U'？': case U'：':
        case U'；': case U'…': case U'～': case U'％': case U'・':
        case ',': case '.': case '!': case '?': case ':': case ';': case ')': case ']':
        case '}': case '%':
            return true;
        default:
            return false;
    }
}

bool is_opening_punct(char32_t c) {
    switch (c) {
        case U'（': case U'「': case U'『': case U'【': case U'《': case U'〈': case U'〔':
        case '(': case '[': case '{':
            return true;
        default:
            return false;
    }
}

namespace {

struct Unit {
    std::string s;
    bool space = false;
    bool splittable = false;  // a Latin word, broken by characters only when alone too wide
};

// The order of the tests matters: blanks, then a pending opening mark, then a running word, and
// only then the kind of the character. "Go（中文）now." gives the units "Go", "（中", "文）" and "now.".
std::vector<Unit> tokenize(std::string_view p) {
    std::vector<Unit> units;
    bool in_word = false;       // the last character continues a Latin word
    bool open_pending = false;  // the last unit ends with an opening mark: glue the next on
    size_t i = 0;
    while (i < p.size()) {
        size_t start = i;
        char32_t c = decode_utf8(p, i);
        std::string_view ch = p.substr(start, i - start);
        if (c == ' ' || c == '\t') {
            if (!units.empty() && units.back().space) {
                units.back().s += ch;
            } else if (open_pending) {
                // open_pending stays set across the blank, so "( a" becomes one unit and the mark
                // cannot be left at a line end.
                units.back().s += ch;
            } else {
                units.push_back({std::string(ch), true, false});
            }
            in_word = false;
            continue;
        }
        if (open_pending) {
            units.back().s += ch;
            units.back().space = false;
            // A second opening mark keeps the glue on: "（「中" is one unit.
            open_pending = is_opening_punct(c);
            in_word = !is_cjk(c) && !open_pending;
            if (in_word) units.back().splittable = true;
            continue;
        }
        // Letters past ASCII (accents, Roman numerals, signs) continue a word too.
        if (in_word && !is_cjk(c) && !is_opening_punct(c)) {
            units.back().s += ch;
            continue;
        }
        // With no unit before it, a closing mark falls through and starts a unit of its own.
        if (is_closing_punct(c) && !units.empty()) {
            // A mark after a blank ("word ，") still may not start a line: glue it, blank
            // included, to the word before.
            if (units.back().space && units.size() > 1) {
                std::string blank = std::move(units.back().s);
                units.pop_back();
                units.back().s += blank;
            }
            units.back().s += ch;
            units.back().space = false;
            in_word = false;
            continue;
        }
        if (is_opening_punct(c)) {
            units.push_back({std::string(ch), false, false});
            open_pending = true;
            in_word = false;
            continue;
        }
        if (is_cjk(c)) {
            units.push_back({std::string(ch), false, false});
            in_word = false;
            continue;
        }
        units.push_back({std::string(ch), false, true});
        in_word = true;
    }
    return units;
}

std::string rtrim(const std::string& s) {
    size_t e = s.find_last_not_of(" \t");
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

void wrap_paragraph(std::string_view p, double w, const Measure& measure,
                    std::vector<std::string>& out) {
    std::string cur;
    bool wrapped = false;  // the current line began at a wrap (its leading spaces are dropped)
    for (const Unit& u : tokenize(p)) {
        if (u.space) {
            // Blanks join the line unmeasured; they count only once a further unit is tried after
            // them. With room for five equal letters, "ab cd ef" gives "ab cd" and "ef".
            if (!(cur.empty() && wrapped)) cur += u.s;
            continue;
        }
        std::string cand = cur + u.s;
        if (measure(cand) <= w) {
            cur = std::move(cand);
            continue;
        }
        std::string done = rtrim(cur);
        // A line holding nothing but blanks is dropped rather than emitted, and the unit is tried
        // on a line of its own.
        if (!done.empty()) {
            out.push_back(std::move(done));
            wrapped = true;
        }
        cur.clear();
        if (measure(u.s) <= w || !u.splittable) {
            cur = u.s;  // an unbreakable unit too wide for any line stands alone
            continue;
        }
        // A Latin word wider than a whole line: break it between characters.
        std::string piece;
        size_t i = 0;
        while (i < u.s.size()) {
            size_t start = i;
            char32_t c = decode_utf8(u.s, i);
            std::string next = piece + u.s.substr(start, i - start);
            // A closing mark hangs at the end rather than start the next line.
            if (!piece.empty() && measure(next) > w && !is_closing_punct(c)) {
                out.push_back(std::move(piece));
                wrapped = true;
                piece = u.s.substr(start, i - start);
            } else {
                piece = std::move(next);
            }
        }
        // The rest of the word stays open, so later units can follow it on the same line.
        cur = std::move(piece);
    }
    // Runs for an empty paragraph too, so a blank line in the text stays a line.
    out.push_back(wrapped ? rtrim(cur) : cur);
}

}  // namespace

std::vector<std::string> break_lines(std::string_view text, double max_width,
                                     const Measure& measure) {
    std::vector<std::string> out;
    if (text.empty()) return out;
    size_t start = 0;
    // The end of the text counts as a last break, hence the inclusive bound: "a\n" gives "a" and
    // an empty line.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '\n' && text[i] != '\r') continue;
        std::string_view p = text.substr(start, i - start);
        if (max_width > 0)
            wrap_paragraph(p, max_width, measure, out);
        else
            out.emplace_back(p);
        start = i + 1;
    }
    return out;
}

}  // namespace plat::text
