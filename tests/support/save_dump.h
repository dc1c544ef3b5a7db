#pragma once
// The save slot as `save-dump` prints it (one key a line, each value typed), for the tests that
// run the game headless: read a key, change one for a --load-dump start, split a run's output
// into its dumps.
#include <cstdint>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// The typed value of one key of a dump, records and lists included; "" when absent.
inline std::string key_of(const std::string& dump, const std::string& key) {
    const std::string head = "\n  \"" + key + "\":";
    size_t at = dump.find(head);
    if (at == std::string::npos) return "";
    at += head.size();
    size_t end = dump.find('\n', at);
    std::string v = dump.substr(at, end == std::string::npos ? std::string::npos : end - at);
    if (!v.empty() && v.back() == ',') v.pop_back();
    return v;
}

// The whole dump with one key's typed value replaced (the key must be there).
inline std::string with_key(std::string dump, const std::string& key, const std::string& typed) {
    const std::string old = key_of(dump, key);
    const std::string head = "\n  \"" + key + "\":";
    const size_t at = dump.find(head);
    if (at == std::string::npos || old.empty()) return dump;
    dump.replace(at + head.size(), old.size(), typed);
    return dump;
}

inline std::string whole(int64_t v) { return R"({"type":"integer","value":)" + std::to_string(v) + "}"; }
inline std::string real(double v) {
    std::ostringstream s;
    s << R"({"type":"number","value":)" << v << "}";
    return s.str();
}
inline std::string ints(const std::vector<int64_t>& v) {
    std::string s = R"({"type":"array","value":[)";
    for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + whole(v[i]);
    return s + "]}";
}

// Every dump a run printed, in order.
inline std::vector<std::string> dumps_of(const std::string& output) {
    std::vector<std::string> out;
    const std::string start = "{\"slot\"";
    for (size_t at = output.find(start); at != std::string::npos;) {
        const size_t next = output.find(start, at + 1);
        out.push_back(output.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next;
    }
    return out;
}

// The dump after the last save-dump of a run's output.
inline std::string last_dump(const std::string& output) {
    auto all = dumps_of(output);
    return all.empty() ? "" : all.back();
}

// A whole-number field of a record in a typed value ("max_skill_2" of the hero); -1 when absent.
inline int64_t field_of(const std::string& typed, const std::string& field) {
    std::smatch m;
    std::regex re("\"" + field + "\":\\{\"type\":\"(integer|number)\",\"value\":(-?[0-9.e+]+)\\}");
    return std::regex_search(typed, m, re) ? int64_t(std::stod(m[2].str())) : -1;
}

// A whole number under a key; -1 when absent.
inline int64_t number_of(const std::string& dump, const std::string& key) {
    std::smatch m;
    const std::string v = key_of(dump, key);
    return std::regex_search(v, m, std::regex("\"value\":(-?[0-9.e+]+)\\}")) ? int64_t(std::stod(m[1].str())) : -1;
}
// A real number under a key; -1 when absent.
inline double real_of(const std::string& dump, const std::string& key) {
    std::smatch m;
    const std::string v = key_of(dump, key);
    return std::regex_search(v, m, std::regex("\"value\":(-?[0-9.e+]+)\\}")) ? std::stod(m[1].str()) : -1;
}
// A whole-number field of the hero record; -1 when absent.
inline int64_t hero_of(const std::string& dump, const std::string& field) {
    return field_of(key_of(dump, "glorb"), field);
}

// The value text of the first key of that name anywhere in the dump, a record's field included;
// "" when absent.
inline std::string value_text_of(const std::string& dump, const std::string& key) {
    std::smatch m;
    std::regex re("\"" + key + "\":\\{\"type\":\"[a-z]+\",\"value\":([^,}\\]]*)");
    return std::regex_search(dump, m, re) ? m[1].str() : "";
}

// The entries of the first list of that name, as their value texts.
inline std::vector<std::string> list_texts_of(const std::string& dump, const std::string& key) {
    std::smatch m;
    if (!std::regex_search(dump, m, std::regex("\"" + key + "\":\\{\"type\":\"array\",\"value\":\\[([^\\]]*)\\]")))
        return {};
    std::vector<std::string> values;
    const std::string list = m[1].str();
    std::regex entry("\"value\":([^}]*)\\}");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), entry); it != std::sregex_iterator(); ++it)
        values.push_back((*it)[1].str());
    return values;
}

}  // namespace test_support
