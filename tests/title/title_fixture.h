#pragma once
// A stage with the game's formats, sounds and one language object loaded from the packaged
// files, over an in-memory save slot: enough for the title and the language screens.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "core/text.h"
#include "platform/display.h"
#include "platform/driver.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/sound.h"
#include "tests/lang/lang_fixture.h"

namespace title_test {

class Title_stage : public ::testing::Test {
protected:
    void SetUp() override {
        plat::Sound::init(true);
        Text::set_text();
        Sud::set_sud();
        plat::Stage::root().remove_all_children();
        Data::now_data = 0;
        Data::savedata_arr[0] = std::make_shared<lang_test::Memory_slot>();
        Lang::which_lang = 0;
        lang = std::make_unique<Lang>();
        Main::Loading_lang = lang.get();
        load(1);
        Main::init_vars_2();
        plat::Sound::take_effects();
    }
    void TearDown() override {
        Main::Loading_lang = nullptr;
        lang.reset();
        plat::Input::reset();
        plat::Frame_clock::reset();
        plat::App::reset();
        plat::Stage::root().remove_all_children();
        Data::savedata_arr[0] = nullptr;
        plat::Sound::shutdown();
    }

    // Language n loaded the way the start-up does it, outside any screen.
    void load(int n) {
        lang->set_lang(n);
        ASSERT_GT(frames_until([&] { return lang->fun_on == 2; }), 0);
    }

    // Frames with the file pump, until done() holds; the frames used, -1 past the budget.
    template <class Done>
    static int frames_until(Done done, int budget = 10) {
        return lang_test::run_frames(done, budget);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) {
            plat::Files::pump();
            plat::Frame_clock::tick();
        }
    }

    static void tap_at(plat::Point p) {
        plat::Input::press(p);
        plat::Input::release(p);
    }
    // At the centre of a node's box on the stage.
    static void tap(const plat::Node& n) {
        plat::Rect b = n.bounds();
        tap_at(n.parent()->local_to_global({b.x + b.w / 2, b.y + b.h / 2}));
    }

    // What a player can reach, as the script driver sees it: true when found (and tapped).
    static bool tap_text(const std::string& t) { return tap_item(plat::visible_texts(), t); }
    static bool tap_pic(const std::string& s) { return tap_item(plat::visible_pictures(), s); }
    static bool shows_text(const std::string& t) { return find(plat::visible_texts(), t); }
    static bool shows_pic(const std::string& s) { return find(plat::visible_pictures(), s); }

    static std::vector<std::string> effects() {
        std::vector<std::string> out;
        for (const auto& e : plat::Sound::take_effects()) out.push_back(e.symbol);
        return out;
    }

    std::unique_ptr<Lang> lang;

private:
    static const plat::Visible_item* find(const std::vector<plat::Visible_item>& items,
                                          const std::string& what) {
        for (const auto& i : items)
            if (i.reachable && i.text == what) return &i;
        return nullptr;
    }
    static bool tap_item(const std::vector<plat::Visible_item>& items, const std::string& what) {
        const auto* i = find(items, what);
        if (i) tap_at(i->at);
        return i;
    }
};

// The pictures of a rows' check squares, top to bottom.
inline std::vector<std::string> ticks(const std::vector<plat::Container_ptr>& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows)
        for (const auto& c : row->children())
            if (auto* b = dynamic_cast<plat::Bitmap*>(c.get())) out.push_back(b->symbol);
    return out;
}

}  // namespace title_test
