/*
 * Puts the game's static state back to a fixed starting point, so that one test does not inherit
 * what another left. reset_world clears the platform layer first, then installs three new memory
 * slots, and then resets data, texts, language and run flags. The slot pointers are kept here as
 * well as in Data::savedata_arr, so slot() reaches the objects installed there.
 */
#include "tests/support/world.h"

#include <cstdio>
#include <cstdlib>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/rng.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/game_run_flags.h"
#include "online/ad_mc.h"
#include "platform/ads.h"
#include "platform/device.h"
#include "platform/files.h"
#include "platform/http.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "platform/xliff.h"
#include "ui/game_run_popups.h"

namespace test_support {
namespace {

std::shared_ptr<Memory_slot> slots[3];

// Loads a packaged language file as the game does, pumping the file reads frame by frame.
void load_language(int lang) {
    static Lang* loader = new Lang;  // kept: the language tables point back at their loader
    Main::Loading_lang = loader;
    loader->set_lang(lang);
    for (int frame = 0; frame < 100 && loader->fun_on != 2; ++frame) plat::Files::pump();
    if (loader->fun_on != 2) {
        // Ends the whole test process, so no later test runs on texts that failed to load.
        std::fprintf(stderr, "reset_world: language %d did not load\n", lang);
        std::abort();
    }
    Main::init_vars_lang();
}

}  // namespace

void reset_world(int lang) {
    plat::Stage::root().remove_all_children();
    plat::Input::reset();
    plat::Frame_clock::reset();
    plat::App::reset();
    plat::App::set_headless(true);  // no window, and an opened address is only recorded
    plat::App::set_keep_awake(false);
    plat::Http::reset();
    plat::Ads::reset();
    plat::Xliff::reset();
    plat::Sound::stop_music();
    (void)plat::Sound::take_effects();
    (void)plat::Device::take_opened_urls();

    const char* names[3] = {"vantorra_0", "vantorra_1", "vantorra_2"};
    for (int k = 0; k < 3; ++k) {
        // Each reset replaces the slots, so a reference taken from slot() earlier must not be used
        // afterwards.
        slots[k] = std::make_shared<Memory_slot>(names[k]);
        Data::savedata_arr[k] = slots[k];
    }
    Data::now_data = 0;
    Data::email.clear();
    Data::error_times = 0;
    Data::error_end_time = 0;
    Data::autosave_yn = false;
    Data::black_yn = false;

    // A fixed seed gives each test the same random sequence.
    core::Rng::seed(12345);
    Text::set_text();
    Sud::set_sud();
    Lang::clear_texts();
    Lang::which_lang = 0;
    Main::Loading_lang = nullptr;
    // Loading has to follow clear_texts(), which would otherwise wipe the new texts. With 0, no
    // file is loaded and Loading_lang stays null.
    if (lang == 1 || lang == 2) load_language(lang);
    Main::init_vars_2();
    Main::last_version_num_1 = 1;
    Main::last_version_num_2 = 0;
    Main::last_version_num_3 = 0;
    Main::update_version_num = 0;
    Main::check_code = 0;
    Main::msg_on = false;
    Main::ad_ready_yn = false;
    Main::check_time_event_yn = true;
    Main::game_running_yn = false;
    Main::get_time_type = 0;
    Main::platform = Main::build_platform;
    Game_run_ads::Loading_ad.reset();
    Game_run_flags::reset_flags();
    Game_run_popups::reset_popups();
}

// Needs n from 0 to 2 and an earlier reset_world(), as the pointers start out null.
Memory_slot& slot(int n) { return *slots[n]; }

}  // namespace test_support
