#pragma once
// The start a bench's game makes before its own world: headless with silent sound, an emptied
// data directory of its own in the temporary folder, the seeded random source, the tables,
// texts and sounds, the English texts loaded. The data directory is returned.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/rng.h"
#include "core/sud.h"
#include "core/text.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/storage.h"

namespace bench {

inline std::filesystem::path start_headless(const std::string& dir_name, uint64_t seed) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    plat::App::set_headless(true);
    auto dir = std::filesystem::temp_directory_path() / dir_name;
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    plat::set_data_dir(dir.string());
    core::Rng::seed(seed);
    Data::init_vars();
    Text::set_text();
    Sud::set_sud();
    auto* loader = new Lang;  // kept: the tables point back at it
    Main::Loading_lang = loader;
    loader->set_lang(2);
    for (int i = 0; i < 1000 && loader->fun_on != 2; ++i) plat::Files::pump();
    Main::init_vars_lang();
    Main::init_vars_2();
    return dir;
}

}  // namespace bench
