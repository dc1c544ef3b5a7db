#include "platform/refusal.h"

#include <cctype>
#include <cstdio>
#include <vector>

namespace plat {

namespace {

std::vector<std::string>& reasons() {
    static std::vector<std::string> r;
    return r;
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
        out += char(std::toupper(static_cast<unsigned char>(r[0])));
        out += r.substr(1);
    }
    return out;
}

void clear_start_refusal() { reasons().clear(); }

}  // namespace plat
