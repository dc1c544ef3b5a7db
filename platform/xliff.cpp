// XLIFF string tables on pugixml.
#include "platform/xliff.h"

#include <map>
#include <pugixml.hpp>
#include <utility>

#include "platform/files.h"

namespace plat {
namespace {

struct State {
    std::function<void(bool)> done;
    std::map<std::string, std::string> files;
    String_table table;
    bool ok = false;
    std::string code;
    unsigned generation = 0;
};
State& state() {
    static State s;
    return s;
}

// The whole text of an element: every text and CDATA node below it, in document order, so an
// entity or a CDATA section does not cut the text short.
void append_text(const pugi::xml_node& node, std::string& out) {
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            append_text(child, out);
    }
}

}  // namespace

void Xliff::set_callback(std::function<void(bool)> done) { state().done = std::move(done); }

void Xliff::register_file(const std::string& code, const std::string& relative_path) {
    state().files[code] = relative_path;
}

void Xliff::load(const std::string& code) {
    State& s = state();
    unsigned gen = ++s.generation;
    auto finish = [gen, code](std::optional<std::string> bytes) {
        State& st = state();
        if (gen != st.generation) return;  // a newer load has replaced this one
        std::optional<String_table> table;
        if (bytes) table = parse(*bytes);
        st.ok = table.has_value();
        st.table = table ? std::move(*table) : String_table{};
        st.code = code;
        if (st.done) {
            auto done = st.done;  // the handler may set a new one or start another load
            done(st.ok);
        }
    };
    auto it = s.files.find(code);
    if (it == s.files.end()) {
        // Still reported on a later frame, like any other load.
        Files::read_async("", std::move(finish));
        return;
    }
    Files::read_async(it->second, std::move(finish));
}

const std::string* Xliff::find(const std::string& id) {
    const State& s = state();
    auto it = s.table.find(id);
    return it == s.table.end() ? nullptr : &it->second;
}

bool Xliff::loaded() { return state().ok; }
const std::string& Xliff::code() { return state().code; }

std::optional<String_table> Xliff::parse(const std::string& xml) {
    pugi::xml_document doc;
    // Whitespace-only texts are real texts here: a blank label must stay a blank, and a blank
    // between two inline marks of a source belongs to its text. Only source texts are read, so
    // the indentation between other elements never reaches a text.
    pugi::xml_parse_result r = doc.load_buffer(xml.data(), xml.size(),
                                               pugi::parse_default | pugi::parse_ws_pcdata);
    if (!r) return std::nullopt;
    pugi::xml_node root = doc.child("xliff");
    if (!root) return std::nullopt;
    String_table table;
    for (pugi::xml_node file : root.children("file")) {
        for (pugi::xml_node unit : file.child("body").children("trans-unit")) {
            pugi::xml_attribute id = unit.attribute("resname");
            if (!id) id = unit.attribute("id");
            if (!id) continue;
            std::string text;
            append_text(unit.child("source"), text);
            table.emplace(id.value(), std::move(text));  // the first of a repeated id wins
        }
    }
    return table;
}

void Xliff::reset() {
    State& s = state();
    s.done = nullptr;
    s.files.clear();
    s.table.clear();
    s.ok = false;
    s.code.clear();
    ++s.generation;
}

}  // namespace plat
