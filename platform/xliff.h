#pragma once
// XLIFF string tables: one file per language code, one language loaded at a time, texts looked up
// by id. Loading is asynchronous: the completion handler runs on a later frame (Files::pump).
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace plat {

using String_table = std::unordered_map<std::string, std::string>;

class Xliff {
public:
    // Called once per load with whether the file was read and parsed.
    static void set_callback(std::function<void(bool)> done);
    static void register_file(const std::string& code, const std::string& relative_path);
    // Starts reading the file registered under code. An unknown code fails, still on a later
    // frame. A load started while another runs replaces it: only the newest one completes.
    static void load(const std::string& code);
    // The loaded language's text, or nullptr when the id is absent or the last load failed.
    static const std::string* find(const std::string& id);
    static bool loaded();             // the last completed load succeeded
    static const std::string& code();  // code of the last completed load

    // The trans-unit texts of an XLIFF document by resname; nullopt when it does not parse.
    static std::optional<String_table> parse(const std::string& xml);

    static void reset();  // forget files, table and handler (tests)
};

}  // namespace plat
