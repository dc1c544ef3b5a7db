/*
 * Expands a compact table of skill families into one row per skill id and serves lookups by id.
 * set_base_skill fills a new vector and moves it into place, so a reference obtained earlier from
 * row() into the old table must not be kept across a rebuild.
 */
#include "model/skill.h"

#include <string>

#include "core/lang.h"

std::vector<c_base_skill> Skill::base_skill_arr;

namespace {

// One family of skills: consecutive ids sharing effect type, sale type and num type; the stars
// and numbers climb with the step.
struct Family {
    int32_t first_id;
    int32_t effect_type;
    int32_t sale_type;
    int32_t num_type;
    // The length of stars sets how many ids the family covers. nums is read with the same index
    // and no bounds test, so it must be at least as long.
    std::vector<int32_t> stars;
    std::vector<double> nums;
};

const std::vector<Family>& families() {
    // Each family starts where the one before ends: first id 31 with three stars covers 31-33, and
    // the next starts at 34. A gap would leave an empty row, an overlap would overwrite rows, and
    // an id above skill_count would write past the vector.
    static const std::vector<Family> table = {
        {1, 1, 0, 1, {1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}},
        {6, 2, 0, 2, {1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}},
        {11, 3, 0, 2, {1, 2, 3, 4, 5}, {5, 8, 11, 14, 17}},
        {16, 4, 0, 2, {1, 2, 3, 4, 5}, {5, 10, 15, 20, 25}},
        {21, 5, 0, 2, {1, 2, 3, 4, 5}, {20, 40, 60, 80, 100}},
        {26, 6, 0, 2, {1, 2, 3, 4, 5}, {3, 6, 9, 12, 15}},
        {31, 7, 0, 2, {3, 4, 5}, {30, 60, 100}},
        {34, 8, 0, 2, {1, 2, 3, 4, 5}, {10, 20, 30, 40, 50}},
        {39, 9, 1, 2, {5}, {25}},
        {40, 10, 0, 2, {5}, {50}},
        {41, 11, 0, 0, {5}, {0}},
        {42, 12, 0, 2, {5}, {30}},
        {43, 13, 0, 2, {5}, {100}},
        {44, 14, 0, 0, {2, 4}, {0, 0}},
        {46, 15, 0, 0, {2, 4}, {0, 0}},
        {48, 16, 0, 0, {2, 4}, {0, 0}},
        {50, 17, 0, 2, {2, 3, 4}, {1, 2, 3}},
        {53, 18, 0, 2, {1, 3, 5}, {20, 40, 60}},
        {56, 19, 0, 2, {5}, {100}},
        {57, 20, 0, 2, {2}, {10}},
        {58, 21, 0, 2, {2}, {10}},
        {59, 22, 0, 2, {2}, {10}},
        {60, 23, 0, 2, {3, 4}, {40, 60}},
        {62, 24, 0, 2, {1, 3}, {3, 6}},
        {64, 25, 0, 2, {1, 3}, {5, 10}},
        {66, 26, 0, 2, {1, 4}, {15, 50}},
        {68, 27, 0, 0, {1, 3, 5}, {0, 0, 0}},
        {71, 28, 0, 2, {1, 4}, {1, 2}},
        {73, 29, 0, 0, {5}, {0}},
        {74, 30, 0, 2, {5}, {15}},
        {75, 31, 1, 2, {5}, {30}},
        {76, 32, 1, 2, {5}, {200}},
        {77, 33, 1, 2, {5}, {50}},
        {78, 34, 1, 2, {5}, {150}},
        {79, 35, 1, 2, {5}, {100}},
        {80, 36, 1, 2, {5}, {100}},
        {81, 37, 1, 2, {5}, {100}},
        {82, 38, 1, 2, {5}, {20}},
    };
    return table;
}

// A short language table gives an empty text instead of reading past its end.
std::string text_at(const std::vector<std::string>& arr, int32_t i) {
    return i >= 0 && size_t(i) < arr.size() ? arr[size_t(i)] : std::string();
}

}  // namespace

void Skill::init_vars() { set_base_skill(); }

void Skill::set_base_skill() {
    std::vector<c_base_skill> rows(size_t(skill_count) + 1);
    for (const Family& f : families()) {
        for (size_t step = 0; step < f.stars.size(); ++step) {
            // For the family starting at 31, step 2 gives id 33 with 5 stars and number 100.
            int32_t id = f.first_id + int32_t(step);
            c_base_skill& r = rows[size_t(id)];
            r.idd = id;
            r.star = f.stars[step];
            r.namee = text_at(Lang::text_skill_name_arr, id);
            r.sale_type = f.sale_type;
            r.effect_type = f.effect_type;
            r.num_type = f.num_type;
            r.num = f.nums[step];
            r.dsc = text_at(Lang::text_skill_dsc_arr, id);
        }
    }
    base_skill_arr = std::move(rows);
}

// The built vector has 83 entries, so 82 is found and 83 gets the empty row. Before the build its
// size is 0 and the same test catches each id. The empty row is static, so the returned reference
// stays valid.
const c_base_skill& Skill::row(int32_t id) {
    static const c_base_skill empty;
    if (id < 1 || size_t(id) >= base_skill_arr.size()) return empty;
    return base_skill_arr[size_t(id)];
}
