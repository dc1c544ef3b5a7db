/*
 * Tests the three kinds of stones: their creation, effect values, lookup by serial, saving, and
 * what a rebirth keeps. Each kind has its own list with a placeholder at entry 0 and its own
 * serial counter, and the effect, level and value lists inside a stone run in parallel with their
 * own filler at 0. Creation draws from the shared random generator in a fixed order, so a seed
 * replays a stone exactly. The hero wears a stone by serial, so renumbering a list has to update
 * the worn serials too.
 */
#include "fixture.h"

#include <climits>
#include <cmath>
#include <set>

#include "model/glorb.h"

using Eq_test = Model_test;

TEST_F(Eq_test, NewGameListsHoldOnlyPlaceholders) {
    for (int kind = 1; kind <= 3; ++kind) {
        const auto& list = *Eq::eq_arr(kind);
        ASSERT_EQ(list.size(), 1u) << kind;
        EXPECT_EQ(list[0].idd, kind);
        EXPECT_EQ(list[0].no, 1);
        EXPECT_EQ(list[0].lv, 1);
    }
    EXPECT_EQ(Eq::eq_1_no, 1);
    EXPECT_EQ(Eq::eq_2_no, 1);
    EXPECT_EQ(Eq::eq_3_no, 1);
    // One entry per effect id from 1 to 16, plus the unused entry 0, so an id can index the table
    // directly.
    ASSERT_EQ(Eq::max_effect_num_arr.size(), 17u);
    EXPECT_EQ(Eq::max_effect_num_arr[0], 0);
    EXPECT_EQ(Eq::max_effect_num_arr[10], 15);
    EXPECT_EQ(Eq::max_effect_num_arr[16], 20);

    Eq::create_eq_2(3);
    // The placeholder already holds serial 1, so the counter moves on before the stone gets its
    // number.
    EXPECT_EQ(Eq::eq_2_arr.back().no, 2);  // first stone dropped gets serial 2
    EXPECT_EQ(Eq::eq_2_no, 2);
    EXPECT_EQ(Eq::eq_1_no, 1);
}

TEST_F(Eq_test, FlatBonusAndNameFollowKindAndLevel) {
    struct Case {
        int kind, lv, num;
        const char* name;
    };
    // The flat bonus equals the level for kinds 1 and 2 and is ten times the level for kind 3.
    const Case cases[] = {
        {1, 7, 7, "ATK Stone Lv 7"},
        {2, 7, 7, "DEF Stone Lv 7"},
        {3, 7, 70, "HP Stone Lv 7"},
        {3, 150, 1500, "HP Stone Lv 150"},
    };
    for (const Case& c : cases) {
        Eq::create_eq(c.kind, c.lv);
        const c_eq& eq = Eq::eq_arr(c.kind)->back();
        EXPECT_EQ(eq.idd, c.kind);
        EXPECT_EQ(eq.lv, c.lv);
        EXPECT_EQ(eq.num, c.num);
        EXPECT_EQ(eq.namee, c.name);
        EXPECT_TRUE(eq.new_yn);
        EXPECT_FALSE(eq.lock_yn);
        EXPECT_FALSE(eq.isekai_yn);
    }
    // The name keeps the wording of its creation after a language switch.
    Lang::text_eq_stone_3 = "other";
    EXPECT_EQ(Eq::eq_3_arr.back().namee, "HP Stone Lv 150");
}

TEST_F(Eq_test, EffectValues) {
    struct Case {
        int id, lv;
        double value;
    };
    // A value is the effect's maximum times level / 10. Effect 10 has maximum 15 and rounds halves
    // up: level 3 is 4.5, giving 5, and level 7 is 10.5, giving 11. Effects 6 and 9 have maximums
    // of 2 and 1 and keep their fractions, as in 0.6 at level 3.
    const Case cases[] = {
        {1, 1, 1},    {1, 10, 10},  {2, 4, 40},  {3, 5, 10},   {7, 10, 50},  {10, 1, 2},
        {10, 2, 3},   {10, 3, 5},   {10, 5, 8},  {10, 7, 11},  {10, 9, 14},  {10, 10, 15},
        {6, 3, 0.6},  {6, 1, 0.2},  {6, 10, 2},  {9, 10, 1},   {9, 7, 0.7},  {13, 3, 9},
        {16, 10, 20},
        // Ids and levels outside the tables are worth nothing instead of reading past them.
        {0, 5, 0},    {17, 5, 0},   {-1, 5, 0},  {5, 0, 0},    {5, 11, 0},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(Eq::effect_value(c.id, c.lv), c.value) << c.id << " at " << c.lv;
    EXPECT_EQ(Eq::max_effect_num(99), 0);
}

// The creation draws, replayed from the same seed: count, then per effect a pool position and a
// level, the position taken out of the pool.
TEST_F(Eq_test, CreationFollowsTheDrawsInOrder) {
    const std::vector<int> pools[4] = {
        {}, {1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11}, {12, 13, 14, 15, 16}};
    for (int kind = 1; kind <= 3; ++kind) {
        for (uint64_t seed = 1; seed <= 40; ++seed) {
            core::Rng::seed(seed);
            std::vector<int> pool = pools[kind];
            int count = core::Rng::one_to(3);
            // Both lists begin with 0 to match the filler entry that a created stone carries.
            std::vector<int> ids{0}, lvs{0};
            for (int i = 0; i < count; ++i) {
                // The position counts from 1 within what is left of the pool. From {7, 8, 9, 10,
                // 11} a 2 picks 8, and a second 2 then picks 9. The level is drawn straight after
                // each position; swapping the two draws would give other stones for the same seed.
                int p = core::Rng::one_to(int(pool.size()));
                ids.push_back(pool[p - 1]);
                lvs.push_back(core::Rng::one_to(10));
                pool.erase(pool.begin() + (p - 1));
            }
            // Reseeding rewinds the generator, so the creation sees the same draws that the replay
            // above has just used up.
            core::Rng::seed(seed);
            Eq::create_eq(kind, 20);
            const c_eq& eq = Eq::eq_arr(kind)->back();
            EXPECT_EQ(eq.effect_arr, ids) << kind << "/" << seed;
            EXPECT_EQ(eq.effect_lv_arr, lvs) << kind << "/" << seed;
            ASSERT_EQ(eq.effect_num_arr.size(), ids.size());
            EXPECT_EQ(eq.effect_num_arr[0], 0);
            for (size_t i = 1; i < ids.size(); ++i)
                EXPECT_EQ(eq.effect_num_arr[i], Eq::effect_value(ids[i], lvs[i]));
            EXPECT_EQ(eq.pic, count);
        }
    }
}

TEST_F(Eq_test, ManyStonesStayWithinTheirKind) {
    std::set<int> counts;
    for (int i = 0; i < 600; ++i) {
        int kind = i % 3 + 1;
        Eq::create_eq(kind, 150);
        const c_eq& eq = Eq::eq_arr(kind)->back();
        // The ranges are the ends of the three effect pools: 1 to 6, 7 to 11 and 12 to 16.
        int lo = kind == 1 ? 1 : kind == 2 ? 7 : 12, hi = kind == 1 ? 6 : kind == 2 ? 11 : 16;
        std::set<int> seen;
        for (size_t e = 1; e < eq.effect_arr.size(); ++e) {
            EXPECT_GE(eq.effect_arr[e], lo);
            EXPECT_LE(eq.effect_arr[e], hi);
            EXPECT_GE(eq.effect_lv_arr[e], 1);
            EXPECT_LE(eq.effect_lv_arr[e], 10);
            seen.insert(eq.effect_arr[e]);
        }
        int n = int(eq.effect_arr.size()) - 1;
        EXPECT_EQ(int(seen.size()), n) << "an effect twice on one stone";
        EXPECT_EQ(eq.pic, n);
        counts.insert(n);
    }
    // With 600 stones it is practically certain that each possible count turns up, so a missing
    // one points at the draw.
    EXPECT_EQ(counts, (std::set<int>{1, 2, 3}));
    // 200 stones of this kind and the placeholder; the counter started at 1 and moved once per
    // stone, so it agrees.
    EXPECT_EQ(Eq::eq_1_arr.size(), 201u);
    EXPECT_EQ(Eq::eq_1_no, 201);
    // Serials are unique within the kind.
    std::set<int> serials;
    for (const c_eq& eq : Eq::eq_1_arr) serials.insert(eq.no);
    EXPECT_EQ(serials.size(), Eq::eq_1_arr.size());
}

TEST_F(Eq_test, LookupsAndCheckedIndices) {
    Eq::create_eq_1(5);
    Eq::create_eq_1(6);
    // The result is a list entry, not a serial: the placeholder shifts serial 3 to entry 2. Entry
    // 0 means not found, which works because no real stone is stored there.
    EXPECT_EQ(Eq::find_eq(1, 3), 2u);
    EXPECT_EQ(Eq::find_eq(1, 2), 1u);
    EXPECT_EQ(Eq::find_eq(1, 1), 0u);  // the placeholder's serial is never found
    EXPECT_EQ(Eq::find_eq(1, 0), 0u);
    EXPECT_EQ(Eq::find_eq(4, 2), 0u);
    EXPECT_EQ(Eq::eq_arr(0), nullptr);
    Eq::create_eq(4, 5);  // no such kind: nothing made
    // Two stones made here and three placeholders.
    EXPECT_EQ(Eq::eq_1_arr.size() + Eq::eq_2_arr.size() + Eq::eq_3_arr.size(), 5u);

    struct Case {
        double pic;
        int index;
    };
    // The picture number is a double, so it may hold values that no int can. Converting NaN or
    // 1e300 to int is undefined, so the range has to be tested before the conversion; whatever
    // lies outside 1 to 3 falls back to 1.
    const Case cases[] = {{1, 1}, {2, 2}, {3, 3}, {0, 1}, {4, 1}, {-2, 1}, {NAN, 1}, {1e300, 1}};
    for (const Case& c : cases) {
        c_eq eq;
        eq.pic = c.pic;
        EXPECT_EQ(Eq::pic_index(eq), c.index) << c.pic;
    }
}

TEST_F(Eq_test, CounterFromADamagedSaveDoesNotWrap) {
    Eq::eq_3_no = INT_MAX;
    Eq::create_eq_3(1);
    // One more step would overflow the signed counter, so it stays at the top and the new stone
    // still gets a positive serial.
    EXPECT_EQ(Eq::eq_3_no, INT_MAX);
    EXPECT_GT(Eq::eq_3_arr.back().no, 0);
}

TEST_F(Eq_test, StoneListSurvivesTheRecordRoundTrip) {
    Eq::create_eq_1(12);
    plat::Value saved = list_to_value(Eq::eq_1_arr).deep_copy();
    auto back = list_from_value<c_eq>(saved);
    // Two entries, because the placeholder is saved along with the stone. Dropping it would move
    // real stones to entry 0, where lookups read them as not found.
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], Eq::eq_1_arr[0]);  // the hidden placeholder stays at entry 0
    EXPECT_EQ(back[1], Eq::eq_1_arr[1]);
}

TEST_F(Eq_test, ARebirthKeepsThePearlStonesRenumberedAndRepointsTheWornOnes) {
    // Per kind: which stones of the list (from entry 1) carry the pearl, the serial worn, and
    // what the list and the slot hold after the rebirth.
    struct Kind {
        std::vector<bool> pearls;
        int32_t worn_entry;  // entry worn before, 0 for none
        std::vector<int32_t> want_old_entries;  // the kept stones, by their old entry
        int32_t want_worn;                      // serial worn after
    };
    struct Case {
        const char* what;
        Kind kinds[3];
    };
    const Case cases[] = {
        {"no pearl anywhere",
         {{{false, false}, 1, {}, 0}, {{false}, 0, {}, 0}, {{}, 0, {}, 0}}},
        {"the later of two pearls worn becomes entry and serial 2",
         {{{true, false, true}, 3, {1, 3}, 2}, {{false, true}, 0, {2}, 0}, {{true}, 1, {1}, 1}}},
        {"a worn stone without the pearl leaves its slot empty",
         {{{false, true}, 1, {2}, 0}, {{true, true, false}, 3, {1, 2}, 0}, {{false}, 1, {}, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lists and counters start afresh for each case, and the next line does the same for the
        // worn serials.
        SetUp();
        Glorb::init_vars();
        // Four slots, so that kinds 1 to 3 index the names directly and slot 0 stays empty.
        std::vector<std::vector<std::string>> names(4);
        for (int kind = 1; kind <= 3; ++kind) {
            const Kind& k = c.kinds[kind - 1];
            for (size_t i = 0; i < k.pearls.size(); ++i) {
                // The level marks the stone's place in the old list, 10 for entry 1 and 11 for
                // entry 2, so the name and level tell afterwards which stones were kept.
                Eq::create_eq(kind, 10 + int(i));
                c_eq& stone = Eq::eq_arr(kind)->edit(Eq::eq_arr(kind)->size() - 1);
                stone.isekai_yn = k.pearls[i];
                // The lock alternates, so a rebirth that set or cleared it for all stones would
                // show up.
                stone.lock_yn = i % 2 == 0;
                // Creation marks a stone as new; clearing that here lets the later check prove
                // that a kept stone isn't marked again.
                stone.new_yn = false;
                names[size_t(kind)].push_back(stone.namee);
            }
        }
        // Takes the serial from the stone itself, since before the rebirth it is one more than the
        // entry. In the second case the worn entry 3 has serial 4 and must come out as serial 2.
        Glorb::glorb.eq_1 = c.kinds[0].worn_entry ? Eq::eq_1_arr[size_t(c.kinds[0].worn_entry)].no : 0;
        Glorb::glorb.eq_2 = c.kinds[1].worn_entry ? Eq::eq_2_arr[size_t(c.kinds[1].worn_entry)].no : 0;
        Glorb::glorb.eq_3 = c.kinds[2].worn_entry ? Eq::eq_3_arr[size_t(c.kinds[2].worn_entry)].no : 0;

        Eq::keep_pearl_stones();

        const int32_t worn[4] = {0, Glorb::glorb.eq_1, Glorb::glorb.eq_2, Glorb::glorb.eq_3};
        const int32_t counters[4] = {0, Eq::eq_1_no, Eq::eq_2_no, Eq::eq_3_no};
        for (int kind = 1; kind <= 3; ++kind) {
            SCOPED_TRACE(kind);
            const Kind& k = c.kinds[kind - 1];
            const auto& list = *Eq::eq_arr(kind);
            ASSERT_EQ(list.size(), k.want_old_entries.size() + 1);
            EXPECT_EQ(list[0].idd, kind) << "a placeholder of the kind";
            // Kept stones are numbered from 1, so their count is also the last serial given out.
            EXPECT_EQ(counters[kind], int32_t(k.want_old_entries.size()));
            EXPECT_EQ(worn[kind], k.want_worn);
            for (size_t i = 1; i < list.size(); ++i) {
                // Turns the new entry back into the old one. In the second case entries 1 and 3
                // are kept, so new entry 2 is checked against old entry 3, whose level is 12.
                const size_t old = size_t(k.want_old_entries[i - 1]);
                EXPECT_EQ(list[i].no, int32_t(i));
                // The names were collected from position 0 while list entries start at 1, hence
                // old - 1; the lock check below shifts the same way.
                EXPECT_EQ(list[i].namee, names[size_t(kind)][old - 1]) << "order kept";
                EXPECT_EQ(list[i].lv, 10 + int32_t(old) - 1);
                EXPECT_TRUE(list[i].isekai_yn);
                EXPECT_EQ(list[i].lock_yn, (old - 1) % 2 == 0);
                EXPECT_FALSE(list[i].new_yn);
            }
            // The next stone of the kind follows the kept ones.
            Eq::create_eq(kind, 5);
            EXPECT_EQ(list.back().no, int32_t(k.want_old_entries.size()) + 1);
        }
    }
}
