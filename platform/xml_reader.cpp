// A small XML reader on pugixml.
#include "platform/xml_reader.h"

#include <pugixml.hpp>

#include "platform/files.h"

namespace plat {
namespace {

Xml_element convert(const pugi::xml_node& node) {
    Xml_element e;
    e.name = node.name();
    for (pugi::xml_attribute a : node.attributes()) e.attributes.emplace_back(a.name(), a.value());
    for (pugi::xml_node child : node.children()) {
        switch (child.type()) {
        case pugi::node_element: e.children.push_back(convert(child)); break;
        case pugi::node_pcdata:
        case pugi::node_cdata: e.text += child.value(); break;
        default: break;
        }
    }
    return e;
}

}  // namespace

const std::string* Xml_element::attribute(const std::string& key) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return &v;
    return nullptr;
}

std::string Xml_element::attribute_or(const std::string& key, const std::string& fallback) const {
    const std::string* v = attribute(key);
    return v ? *v : fallback;
}

std::vector<const Xml_element*> Xml_element::children_named(const std::string& child_name) const {
    std::vector<const Xml_element*> out;
    for (const auto& c : children)
        if (c.name == child_name) out.push_back(&c);
    return out;
}

std::optional<Xml_element> parse_xml(const std::string& text) {
    pugi::xml_document doc;
    pugi::xml_parse_result r = doc.load_buffer(text.data(), text.size(),
                                               pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!r) return std::nullopt;
    pugi::xml_node root = doc.document_element();
    if (!root) return std::nullopt;
    return convert(root);
}

void load_xml_async(const std::string& relative,
                    std::function<void(std::optional<Xml_element>)> done) {
    Files::read_async(relative, [done = std::move(done)](std::optional<std::string> bytes) {
        if (!done) return;
        if (!bytes) {
            done(std::nullopt);
            return;
        }
        done(parse_xml(*bytes));
    });
}

}  // namespace plat
