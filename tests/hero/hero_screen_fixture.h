#pragma once
// The hero screens' tests: a clean world in a language, the start-up pictures, the rest page's
// backgrounds beneath the screen as the hub leaves them when it opens one, and the run's popups
// shown over everything by their pump, as the in-game host does.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/main.h"
#include "core/pic_loaders.h"
#include "core/verify.h"
#include "model/glorb.h"
#include "platform/display.h"
#include "platform/render.h"
#include "tests/support/memory_slot.h"
#include "tests/support/stage.h"
#include "ui/game_run_popups.h"

namespace hero_test {

class Hero_screen_test : public test_support::Stage_test {
protected:
    explicit Hero_screen_test(int lang = 2) : Stage_test(lang) {}

    void SetUp() override {
        Stage_test::SetUp();
        test_support::load_start_pictures();
        backdrop = plat::Container::create();
        for (const char* symbol : {"bg_rest_2", "bg_menu", "board_menu"}) {
            auto pic = plat::Bitmap::create(symbol);
            if (symbol != std::string("bg_rest_2")) pic->y = Main::lower_y;
            backdrop->add_child(pic);
        }
        stage.add(backdrop);
        screens = plat::Container::create();
        stage.add(screens);
        popups = plat::Container::create();
        stage.add(popups);
        Game_run_popups::popup_pump.start(popups);
        // Every scene seen unless a test wants one: none stands over the screen.
        Main::new_event_arr.assign(18, 1);
    }

    // A screen of type T, shown; its tap guard open.
    template <class T>
    std::unique_ptr<T> open() {
        auto s = std::make_unique<T>();
        screens->add_child(s->root());
        stage.step(1);
        return s;
    }

    // Sets a protected whole number of the hero with a valid check value, as a save holds it.
    static void hold(int32_t& v, int32_t& check, int32_t value) {
        v = value;
        check = core::verify_code(value);
    }
    static c_glorb& hero() { return Glorb::glorb; }
    // A skill appended to the hero's list with its check value, on or off.
    static void learn(int32_t id, bool active) {
        c_skill s;
        s.idd = id;
        s.verifyy = Glorb::skill_verify(id);
        s.active_yn = active;
        hero().skill_arr.push_back(s);
    }

    // The text shown in the tap-to-close popup, "" when none.
    static std::string popup_text() {
        const auto& layers = Game_run_popups::Msg_free_x->layers();
        if (Game_run_popups::Msg_free_x->msg_on != 2 || layers.empty() || !layers.back().text) return "";
        return layers.back().text->text();
    }

    // A picture of the stage for a person to look at, under build/screens/hero/.
    static void picture(const std::string& name) {
        const auto dir = std::filesystem::path(GLORB_BINARY_DIR) / "screens" / "hero";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(plat::save_screenshot((dir / (name + ".png")).string())) << name;
    }

    Memory_slot& slot() { return test_support::slot(0); }

    plat::Container_ptr backdrop, screens, popups;
};

}  // namespace hero_test
