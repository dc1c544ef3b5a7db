/*
 * Keeps two separate lists of texts for the run, one filled by refuse_start and one by
 * tell_at_exit, and joins each into wrapped paragraphs on request. Reading a list leaves it as it
 * is; only its clear function empties it.
 */
#include "platform/refusal.h"

#include <cctype>
#include <cstdio>
#include <sstream>
#include <vector>

namespace plat {

namespace {

// A static inside the function exists from the first call, so even code running before main can
// add a reason.
std::vector<std::string>& reasons() {
    static std::vector<std::string> r;
    return r;
}

std::vector<std::string>& exit_texts() {
    static std::vector<std::string> t;
    return t;
}

// A message box grows as wide as its longest line: lines break at spaces, and a word longer than
// a line (a path) stands alone on its own.
std::string wrapped(const std::string& text) {
    // Extraction splits at any whitespace, so line breaks already in the text become ordinary
    // spaces.
    std::istringstream words(text);
    std::string out, line, word;
    while (words >> word) {
        // The 1 is the joining space: after 70 characters a 1-letter word still fits (72), a
        // 2-letter one starts a new line.
        if (!line.empty() && line.size() + 1 + word.size() > refusal_line_length) {
            out += line + "\n";
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
    }
    return out + line;
}

}  // namespace

void refuse_start(const std::string& text) {
    std::fprintf(stderr, "glorb: %s\n", text.c_str());
    reasons().push_back(text);
}

std::string start_refusal() {
    std::string out;
    for (const std::string& r : reasons()) {
        if (r.empty()) continue;
        if (!out.empty()) out += "\n\n";
        std::string sentence = r;
        // The cast matters: toupper is undefined for negative char values, as UTF-8 bytes can be.
        sentence[0] = char(std::toupper(static_cast<unsigned char>(sentence[0])));
        out += wrapped(sentence);
    }
    return out;
}

void clear_start_refusal() { reasons().clear(); }

void tell_at_exit(const std::string& text) {
    std::fprintf(stderr, "glorb: %s\n", text.c_str());
    exit_texts().push_back(text);
}

std::string exit_notice() {
    std::string out;
    for (const std::string& t : exit_texts())
        if (!t.empty()) out += (out.empty() ? "" : "\n\n") + wrapped(t);
    return out;
}

void clear_exit_notice() { exit_texts().clear(); }

}  // namespace plat
