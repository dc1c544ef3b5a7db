#pragma once
// The skill table: rarity, sale type, effect family and number of all 82 skills, with names
// and descriptions in the current language.
#include <cstdint>
#include <vector>

#include "model/records.h"

class Skill {
public:
    static constexpr int32_t skill_count = 82;

    // Row n holds skill n (1-82); index 0 is an empty row (id 0, effect type 0, num 0).
    static std::vector<c_base_skill> base_skill_arr;

    static void init_vars();
    // Builds the table anew from the current language texts.
    static void set_base_skill();
    // Row of a skill id; an id outside 1-82 (or before the table is built) gives the empty row,
    // which matches no effect type and adds nothing.
    static const c_base_skill& row(int32_t id);
};
