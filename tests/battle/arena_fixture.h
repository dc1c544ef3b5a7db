#pragma once
// The arena on the test stage, over the battle page's backgrounds, with the pictures the game
// loads at start-up and the run's scene player on a running pump.
#include <gtest/gtest.h>

#include <memory>

#include "game/game_battle_mc.h"
#include "model/enemy.h"
#include "model/game_run_flags.h"
#include "platform/display.h"
#include "tests/support/battle_page.h"
#include "tests/support/stage.h"
#include "ui/game_run_popups.h"

class Arena_test : public test_support::Stage_test {
protected:
    explicit Arena_test(int lang = 0) : Stage_test(lang) {}
    static void SetUpTestSuite() { test_support::load_start_pictures(); }
    void SetUp() override {
        Stage_test::SetUp();
        test_support::add_battle_backgrounds(*page);
        stage.add(page);
        stage.add(host);
        Game_run_popups::popup_pump.start(host);
    }
    void TearDown() override {
        arena.reset();
        Stage_test::TearDown();
    }

    Game_battle_mc& open_arena() {
        arena = std::make_unique<Game_battle_mc>();
        page->add_child(arena->root());
        return *arena;
    }
    bool fighting() const {
        return !arena->battle_wait_yn && !arena->attacking_yn && !Game_run_flags::battle_pause_yn;
    }

    plat::Container_ptr page = plat::Container::create();
    plat::Container_ptr host = plat::Container::create();  // the popups' layer, above the page
    std::unique_ptr<Game_battle_mc> arena;
};
