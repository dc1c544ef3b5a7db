#pragma once
// The skill screens and the gem shop on the test stage: a page layer for the screens and the
// run's popups on a running pump above it, every tutorial scene seen unless a test unsees one,
// and small helpers to give the hero skills and gems and to read the save slot.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/main.h"
#include "core/verify.h"
#include "model/glorb.h"
#include "model/shop.h"
#include "platform/display.h"
#include "platform/value.h"
#include "tests/support/stage.h"
#include "tests/support/world.h"
#include "ui/game_run_popups.h"
#include "ui/paged_grid.h"
#include "ui/text_mc.h"

class Skills_test : public test_support::Stage_test {
protected:
    explicit Skills_test(int lang = 2) : Stage_test(lang), lang_(lang) {}
    void SetUp() override {
        Stage_test::SetUp();
        lay_stage();
    }
    // A clean world for the next case of a table, with the page and the popups laid again.
    void reset_world_keeping_stage() {
        page->remove_all_children();
        host->remove_all_children();
        test_support::reset_world(lang_);
        lay_stage();
    }
    template <class T, class... A>
    std::unique_ptr<T> open(A&&... a) {
        auto s = std::make_unique<T>(std::forward<A>(a)...);
        page->add_child(s->root());
        stage.step();
        stage.effects();
        return s;
    }

    // Appends skills to the hero's list as evolution and the shop do: with their check value.
    static void learn(const std::vector<int32_t>& ids, bool active, bool fresh) {
        auto& arr = Glorb::glorb.skill_arr;
        for (int32_t id : ids) {
            c_skill s;
            s.idd = id;
            s.active_yn = active;
            s.new_yn = fresh;
            arr.push_back(s);
            arr.back().verifyy = Glorb::get_skills_verify(int32_t(arr.size() - 1));
        }
    }
    static void set_gems(int32_t n) {
        Shop::gem_num = n;
        Shop::gem_num_verify = core::verify_code(n);
    }
    // Taps what grid cell c shows (its name), as a player does; false for an empty cell.
    bool tap_cell(const ui::Paged_grid& grid, int c) {
        for (const auto& n : grid.cell(c)->children())
            if (auto* t = dynamic_cast<const Text_mc*>(n.get())) return stage.tap(t->info_text.get());
        return false;
    }
    // Flushes of the game's slot so far, and the record of the hero the slot holds.
    static int flushes() { return test_support::slot(0).flushes; }
    static c_glorb saved_hero() {
        const plat::Value* v = test_support::slot(0).get("glorb");
        return v ? c_glorb::from_value(*v) : c_glorb{};
    }

    plat::Container_ptr page = plat::Container::create();
    plat::Container_ptr host = plat::Container::create();

private:
    void lay_stage() {
        Main::new_event_arr.assign(18, 1);
        stage.add(page);
        stage.add(host);
        Game_run_popups::popup_pump.start(host);
    }
    int lang_;
};
