/*
 * Pins the exact results of the random source, the numeric conversions and the check codes. The
 * random tests seed the shared generator first, so their draws repeat from run to run, while the
 * numeric tests walk tables of inputs and expected outputs that centre on the limits of int32_t.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "core/num.h"
#include "core/rng.h"

TEST(Rng, OneToNStaysInRangeAndIsUniform) {
    core::Rng::seed(7);
    for (int n : {1, 2, 3, 6, 99999}) {
        for (int i = 0; i < 2000; ++i) {
            int v = core::Rng::one_to(n);
            ASSERT_GE(v, 1) << n;
            ASSERT_LE(v, n) << n;
        }
    }
    // Seven slots let a face from 1 to 6 index directly; slot 0 must stay empty.
    std::array<int, 7> seen{};
    for (int i = 0; i < 60000; ++i) ++seen[core::Rng::one_to(6)];
    EXPECT_EQ(seen[0], 0);
    // 60000 draws over 6 faces average 10000 each, with a standard deviation near 91, so 400
    // allows over four deviations.
    for (int face = 1; face <= 6; ++face) EXPECT_NEAR(seen[face], 10000, 400) << face;
}

TEST(Rng, SameSeedReplays) {
    core::Rng::seed(42);
    double a = core::Rng::fraction();
    int b = core::Rng::one_to(1000);
    // Reseeding restarts the sequence, so the draws below must come in the same order as above.
    core::Rng::seed(42);
    EXPECT_EQ(a, core::Rng::fraction());
    EXPECT_EQ(b, core::Rng::one_to(1000));
}

TEST(Num, ToIntIsDefinedEverywhere) {
    struct Case {
        double in;
        int32_t out;
    };
    const Case cases[] = {
        {std::nan(""), 0},          {2.9, 2},
        {-2.9, -2},                 {1e300, std::numeric_limits<int32_t>::max()},
        {-1e300, std::numeric_limits<int32_t>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int32_t>::max()},
    };
    for (auto& c : cases) EXPECT_EQ(core::to_int(c.in), c.out) << c.in;
    EXPECT_EQ(core::round_half_up(2.5), 3);
    // Halves go towards positive infinity: -2.5 gives -2, where std::round would give -3.
    EXPECT_EQ(core::round_half_up(-2.5), -2);
}

TEST(Num, NegationAndWideSumsStayInTheIntRange) {
    constexpr int32_t lo = std::numeric_limits<int32_t>::min();
    constexpr int32_t hi = std::numeric_limits<int32_t>::max();
    const struct {
        // Negating lo would need 2147483648, one more than hi, so hi is expected.
        int32_t in, negated;
    } negations[] = {{0, 0}, {7, -7}, {-7, 7}, {hi, -hi}, {lo + 1, hi}, {lo, hi}};
    for (const auto& c : negations) EXPECT_EQ(core::negate(c.in), c.negated) << c.in;
    const struct {
        int64_t in;
        int32_t out;
    } sums[] = {{int64_t(hi) + 1, hi}, {int64_t(lo) - 1, lo}, {-5, -5}, {std::numeric_limits<int64_t>::min(), lo}};
    for (const auto& c : sums) EXPECT_EQ(core::saturate(c.in), c.out) << c.in;
}

#include "core/verify.h"

TEST(Verify, CheckValuesArePinned) {
    // The check values are stored in saves: these must never change.
    struct Case {
        double value;
        int32_t check;
    };
    const Case cases[] = {
        {0, 447896092}, {1, 1978003282}, {150, 1601595903}, {-3.5, 1849722569},
        {1e12, 1691108482},
    };
    for (auto& c : cases) EXPECT_EQ(core::verify_code(c.value), c.check);
    // The two zeros compare equal but differ in their sign bit, and must still share one code.
    EXPECT_EQ(core::verify_code(-0.0), core::verify_code(0.0));
    EXPECT_EQ(core::verify_code(int32_t(150)), core::verify_code(150.0));
    EXPECT_NE(core::verify_code(150), core::verify_code(151));
    EXPECT_TRUE(core::verify_ok(1e12, core::verify_code(1e12)));
}
