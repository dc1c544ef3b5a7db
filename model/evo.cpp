/*
 * Builds the table of evolution skills and applies a chosen way to the hero. take_way looks up
 * both skills of the next tier, checks the guarded values, lets grant_skill update the skill list
 * and then raises the tier. init_vars has to fill the table first; until then way_skill answers 0
 * and take_way refuses.
 */
#include "model/evo.h"

#include "core/func.h"
#include "core/verify.h"
#include "model/glorb.h"
#include "model/skill.h"

std::vector<std::vector<std::vector<int32_t>>> Evo::base_evo_arr;

void Evo::init_vars() {
    // First and second skill of ways 1-4, tier by tier.
    static const int32_t ways[10][4][2] = {
        {{6, 62}, {16, 68}, {11, 64}, {21, 66}},
        {{1, 64}, {34, 71}, {53, 62}, {26, 68}},
        {{7, 50}, {17, 57}, {12, 31}, {22, 59}},
        {{2, 44}, {35, 69}, {48, 58}, {27, 46}},
        {{8, 65}, {18, 60}, {13, 54}, {23, 63}},
        {{3, 63}, {36, 32}, {51, 65}, {28, 69}},
        {{9, 61}, {19, 72}, {14, 47}, {24, 67}},
        {{4, 70}, {37, 45}, {55, 49}, {29, 52}},
        {{10, 30}, {20, 73}, {15, 70}, {25, 74}},
        {{5, 43}, {38, 42}, {40, 56}, {30, 41}},
    };
    base_evo_arr.assign(1, {{0}});
    for (const auto& tier : ways) {
        std::vector<std::vector<int32_t>> row{{0}};
        // The leading 0 keeps slots 1-based: tier 1, way 2 is stored as {0, 16, 68}, so slot 2
        // gives 68.
        for (const auto& way : tier) row.push_back({0, way[0], way[1]});
        base_evo_arr.push_back(std::move(row));
    }
}

// No skill in the table has id 0, so 0 can stand for "not in the table".
int32_t Evo::way_skill(int32_t tier, int32_t way, int32_t slot) {
    if (tier < 1 || size_t(tier) >= base_evo_arr.size()) return 0;
    const auto& row = base_evo_arr[size_t(tier)];
    if (way < 1 || size_t(way) >= row.size()) return 0;
    const auto& w = row[size_t(way)];
    if (slot < 1 || size_t(slot) >= w.size()) return 0;
    return w[size_t(slot)];
}

void Evo::grant_skill(int32_t id) {
    auto& skills = Glorb::glorb.skill_arr;
    const int32_t type = Skill::row(id).effect_type;
    for (size_t i = 1; i < skills.size(); ++i)
        if (Skill::row(skills[i].idd).effect_type == type) {
            // The erase shifts the later entries, so the loop has to stop here; at most one skill
            // is replaced.
            skills.erase(skills.begin() + long(i));
            break;
        }
    if (skills.empty()) {
        // A damaged save without the placeholder: restore it so entries stay 1-based.
        c_skill placeholder;
        placeholder.verifyy = Glorb::skill_verify(0);
        skills.push_back(placeholder);
    }
    c_skill s;
    s.idd = id;
    s.verifyy = Glorb::skill_verify(id);
    s.active_yn = true;
    s.new_yn = true;
    skills.push_back(s);
}

bool Evo::take_way(int32_t way) {
    const c_glorb& g = Glorb::glorb;
    const int32_t next = g.tier + 1;
    // At tier 10 the next tier is 11, past the last row, so both lookups give 0 and the cap needs
    // no test of its own.
    const int32_t a = way_skill(next, way, 1), b = way_skill(next, way, 2);
    if (a == 0 || b == 0) return false;
    // Both checks come before any change, so a trip leaves the list and the tier as they were.
    if (!Glorb::verify_skills_yn() || !core::verify_ok(g.tier, g.tier_verify)) {
        Func::hero_zeros();
        return false;
    }
    grant_skill(a);
    grant_skill(b);
    Glorb::add_tier(1);
    if (Glorb::glorb.tier > Glorb::glorb.max_tier) Glorb::glorb.max_tier = Glorb::glorb.tier;
    return true;
}
