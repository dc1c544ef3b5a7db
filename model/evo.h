#pragma once
// The evolution table: for tier 1-10 and way 1-4, the two evolution skills a way grants.
#include <cstdint>
#include <vector>

class Evo {
public:
    static constexpr int32_t max_tier = 10;
    static constexpr int32_t way_count = 4;

    // base_evo_arr[tier][way] = {0, first skill id, second skill id}; index 0 of the outer list
    // and of every tier list hold the placeholder {0}.
    static std::vector<std::vector<std::vector<int32_t>>> base_evo_arr;

    static void init_vars();

    // The pair of skills of tier / way, or {0, 0} outside the table.
    static int32_t way_skill(int32_t tier, int32_t way, int32_t slot);

    // Grants one skill as evolution does: the first entry from 1 with the same effect type
    // leaves the list, and the skill is appended switched on, marked new, with its check value.
    static void grant_skill(int32_t id);
    // Takes way 1-4 of the hero's next tier: checks the skill list (a mismatch calls
    // Func::hero_zeros and changes nothing), grants both skills, tier +1 and max_tier follows.
    // False, with nothing changed, when the hero is at tier 10, the way is outside 1-4 or the
    // check fails. Level requirement, sound and save are the screen's.
    static bool take_way(int32_t way);
};
