#pragma once
// The stone inventories' tests: a clean English world with the start-up pictures, stones made to
// order in each kind's list, the three screens opened by kind, and what the save slot saw.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "core/lang.h"
#include "core/main.h"
#include "equipment/game_eq_1_mc.h"
#include "equipment/game_eq_2_mc.h"
#include "equipment/game_eq_3_mc.h"
#include "model/eq.h"
#include "model/glorb.h"
#include "model/shop.h"
#include "tests/support/stage.h"
#include "tests/support/world.h"

namespace eq_test {

// One kind's bindings as a test sees them.
struct Kind {
    int32_t kind;
    Stone_list* list;
    int32_t c_glorb::*equipped;
    const char* key;    // the list's save key
    const char* label;  // the info panel's value label
    std::function<std::unique_ptr<Game_eq_mc>()> open;
};

inline const std::vector<Kind>& kinds() {
    static const std::vector<Kind> all = {
        {1, &Eq::eq_1_arr, &c_glorb::eq_1, "eq_1", "ATK ", [] { return std::make_unique<Game_eq_1_mc>(); }},
        {2, &Eq::eq_2_arr, &c_glorb::eq_2, "eq_2", "DEF ", [] { return std::make_unique<Game_eq_2_mc>(); }},
        {3, &Eq::eq_3_arr, &c_glorb::eq_3, "eq_3", "HP ", [] { return std::make_unique<Game_eq_3_mc>(); }},
    };
    return all;
}

// A stone as a save would hold it: effects given as (id, level, value).
inline c_eq stone(int32_t kind, int32_t no, int32_t lv,
                  const std::vector<std::tuple<int32_t, int32_t, double>>& effects = {}) {
    c_eq s;
    s.idd = kind;
    s.no = no;
    s.lv = lv;
    s.num = lv * 3;
    s.namee = "Stone " + std::to_string(no);
    s.effect_arr = {0};
    s.effect_lv_arr = {0};
    s.effect_num_arr = {0};
    for (const auto& [id, elv, value] : effects) {
        s.effect_arr.push_back(id);
        s.effect_lv_arr.push_back(elv);
        s.effect_num_arr.push_back(value);
    }
    s.pic = double(std::max<size_t>(1, s.effect_arr.size() - 1));
    return s;
}

class Eq_test : public test_support::Stage_test {
protected:
    explicit Eq_test(int lang = 2) : Stage_test(lang) {}
    void SetUp() override {
        Stage_test::SetUp();
        test_support::load_start_pictures();
        Main::new_event_arr[10] = 1;  // the stones' scene seen, unless a test says otherwise
    }

    // The kind's list as the placeholder and n stones: serials 2 to n + 1, level = entry, one
    // effect each, none new.
    static void fill(const Kind& k, int n) {
        k.list->resize(1);
        for (int i = 1; i <= n; ++i) {
            k.list->push_back(stone(k.kind, i + 1, i, {{k.kind == 1 ? 5 : k.kind == 2 ? 11 : 14, 3, 3}}));
        }
    }
    std::unique_ptr<Game_eq_mc> open(const Kind& k) {
        auto s = k.open();
        stage.add(s->root());
        test_support::slot().clear_log();
        stage.effects();
        return s;
    }
    // Taps cell c of the page shown.
    void tap_cell(Game_eq_mc& s, int c) {
        stage.tap_at(s.grid->cell(c)->local_to_global({Game_eq_mc::cell_size / 2, Game_eq_mc::cell_size / 2}));
    }
    // What cell c shows besides its level: the symbols of its marks and picture, "glow" for a
    // glowing picture, "box" when it carries the selection.
    static std::vector<std::string> marks(const Game_eq_mc& s, int c) {
        std::vector<std::string> out;
        for (const auto& n : s.grid->cell(c)->children())
            if (auto* b = dynamic_cast<const plat::Bitmap*>(n.get())) {
                out.push_back(b->symbol);
                if (b->glow) out.push_back("glow");
            }
        if (s.grid->selected() == c) out.push_back("box");
        return out;
    }
    // The levels shown on the page, cell by cell ("" for an empty cell).
    static std::vector<std::string> levels(const Game_eq_mc& s) {
        std::vector<std::string> out;
        for (int c = 1; c <= Game_eq_mc::per_page; ++c) {
            std::string lv;
            for (const auto& n : s.grid->cell(c)->children())
                if (auto* t = dynamic_cast<const Text_mc*>(n.get())) lv = t->str;
            out.push_back(lv);
        }
        return out;
    }
    static std::vector<int32_t> serials(const Kind& k) {
        std::vector<int32_t> out;
        for (size_t i = 1; i < k.list->size(); ++i) out.push_back((*k.list)[i].no);
        return out;
    }
    // The stone list as the slot holds it now.
    static std::vector<c_eq> saved_list(const Kind& k) {
        const plat::Value* v = test_support::slot().get(k.key);
        return v ? list_from_value<c_eq>(*v) : std::vector<c_eq>{};
    }
    static c_glorb saved_glorb() {
        const plat::Value* v = test_support::slot().get("glorb");
        return v ? c_glorb::from_value(*v) : c_glorb{};
    }
    static std::vector<std::string> written() { return test_support::slot().written; }
    static int flushes() { return test_support::slot().flushes; }
};

}  // namespace eq_test
