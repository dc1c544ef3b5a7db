#pragma once
// Packaged files by relative path ("lang/glorb_en.xml", "update/update_en.xml", "images/...").
#include <functional>
#include <optional>
#include <string>

namespace plat {

class Files {
public:
    static void set_package_dir(const std::string& dir);
    static const std::string& package_dir();
    static std::string path_of(const std::string& relative);  // rejects ".." and absolute paths
    static std::optional<std::string> read(const std::string& relative);
    // Reads on the game thread but delivers the result on a later frame, like a device would.
    static void read_async(const std::string& relative,
                           std::function<void(std::optional<std::string>)> done);
    static void pump();  // delivers finished reads; called once a frame by the backends
};

}  // namespace plat
