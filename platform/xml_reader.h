#pragma once
// A small XML reader: a document as a tree of elements with their attributes and text, for the
// packaged data files (update notes) that screens read by relative path.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace plat {

struct Xml_element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order
    std::string text;                                             // all direct text, joined
    std::vector<Xml_element> children;                            // elements only

    // The attribute's value, or nullptr when the element has no attribute of that name.
    const std::string* attribute(const std::string& key) const;
    std::string attribute_or(const std::string& key, const std::string& fallback) const;
    // Direct children of that name, in document order.
    std::vector<const Xml_element*> children_named(const std::string& child_name) const;
};

// The root element of an XML document; nullopt when the text is not well-formed XML.
std::optional<Xml_element> parse_xml(const std::string& text);

// Reads a packaged file (Files) and parses it; the result arrives on a later frame, nullopt when
// the file is missing or does not parse.
void load_xml_async(const std::string& relative,
                    std::function<void(std::optional<Xml_element>)> done);

}  // namespace plat
