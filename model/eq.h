#pragma once
// The hero's equipment: one list of owned stones per kind with a running serial counter, the
// maxima of the 16 stone effects, and random stone creation.
#include <cstdint>
#include <vector>

#include "model/records.h"

class Eq {
public:
    static constexpr int32_t effect_count = 16;

    // Entry 0 of each list is a hidden placeholder stone; the stones proper start at 1.
    static std::vector<c_eq> eq_1_arr;  // ATK stones
    static std::vector<c_eq> eq_2_arr;  // DEF stones
    static std::vector<c_eq> eq_3_arr;  // HP stones
    static int32_t eq_1_no;  // last serial given in each kind
    static int32_t eq_2_no;
    static int32_t eq_3_no;
    // Index = effect id 1..16; entry 0 is 0.
    static std::vector<double> max_effect_num_arr;

    // Each makes one random stone of its kind at the level and appends it to its list; the
    // caller saves the list (Data::save_game_eq_n) and flushes.
    static void create_eq_1(int32_t lv);
    static void create_eq_2(int32_t lv);
    static void create_eq_3(int32_t lv);
    // Kind 1..3 dispatch; any other kind makes nothing.
    static void create_eq(int32_t kind, int32_t lv);

    // The list of a kind, nullptr for a kind outside 1..3.
    static std::vector<c_eq>* eq_arr(int32_t kind);
    // Index from 1 of the stone with this serial in a kind's list, 0 (the placeholder) when none.
    static size_t find_eq(int32_t kind, int32_t no);

    // The stones' share of a rebirth: each list keeps only its pearl-marked stones, in their
    // order after a new placeholder, renumbered 1, 2, ... with the counter ending at the number
    // kept; an equipped kept stone stays equipped under its new serial, every other slot of the
    // hero empties. The caller saves the three lists and the hero.
    static void keep_pearl_stones();

    // Value of an effect at an effect level: level x (maximum / 10), whole (halves up), two
    // decimals for effects 6 and 9. An id outside 1..16 or a level outside 1..10 is worth 0.
    static double effect_value(int32_t effect_id, int32_t effect_lv);
    // Maximum of an effect, 0 for an id outside 1..16.
    static double max_effect_num(int32_t effect_id);
    static bool effect_id_ok(int32_t effect_id) { return effect_id >= 1 && effect_id <= effect_count; }
    // Picture number of a stone for indexing a picture list: 1..3, a bad value (a damaged save)
    // shows picture 1.
    static int32_t pic_index(const c_eq& eq);

    static void init_vars();
};
