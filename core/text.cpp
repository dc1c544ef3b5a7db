/*
 * Builds the shared text formats in place, from two tables. The star lists take their colours from
 * star_colour by rarity, and the single formats take theirs from colour_of by size and colour
 * word. Both go through make, so they share weight and family. Until set_text has run, the formats
 * hold only default values; running it again overwrites the same static objects, so pointers to
 * them stay valid.
 */
#include "core/text.h"

#include <cstdint>
#include <string_view>


namespace {

// The colour of a colour word at a size; a few formats differ from their word's usual colour.
uint32_t colour_of(int size, std::string_view word) {
    // The size matters only where a line tests it: "gre" is 0x006600 at 40 but 0x21C80B at 36. A
    // word that matches no line ends at the last return and gives white, so a misspelt word shows
    // up only as a wrong colour.
    if (word == "whi") return 0xFFFFFF;
    if (word == "bla") return 0x000000;
    if (word == "yel") return size == 60 ? 0xCC6600 : 0xFFFF00;
    if (word == "blu") return size == 80 ? 0x0B32C2 : 0x0066FF;
    if (word == "gre") return size == 40 ? 0x006600 : 0x21C80B;
    if (word == "red") return size == 28 ? 0xEE1D1D : 0xFF0000;
    if (word == "dred") return 0xCC0000;
    if (word == "ori") return 0xCC6600;
    if (word == "pur") return (size == 24 || size == 32 || size == 36) ? 0xBA3ADF : 0x330066;
    if (word == "glay") return 0x666666;
    return 0xFFFFFF;
}

// Sets family, size, colour and bold; any other field of the format keeps its default.
plat::Text_format make(int size, uint32_t colour, const char* family) {
    plat::Text_format f;
    f.family = family;
    f.size = size;
    f.color = colour;
    f.bold = true;
    return f;
}

// Indexed directly by star. Entry 0 is a filler that is never read, because the loop in set_text
// starts at 1.
constexpr uint32_t star_colour[Star_formats::max_star + 1] = {
    0, 0xFFFFFF, 0x1D76FC, 0xFFFF00, 0x8857BA, 0xDF8429, 0x04FCA2};

// One row of the table below: the static format to overwrite, with the size and colour word that
// produce it.
struct Single {
    plat::Text_format* format;
    int size;
    const char* word;
};

}  // namespace

void Text::set_text() {
    struct Star_row {
        Star_formats* list;
        int size;
    };
    // Each list is cleared before it is filled, so entry 0 stays a default format. The rows hold
    // pointers, so the assignment reaches the static lists themselves.
    for (const Star_row& row : {Star_row{&textfo24_star, 24}, Star_row{&textfo28_star, 28},
                                Star_row{&textfo32_star, 32}, Star_row{&textfo36_star, 36},
                                Star_row{&textfo40_star, 40}}) {
        *row.list = Star_formats{};
        for (int star = 1; star <= Star_formats::max_star; ++star)
            row.list->set(star, make(row.size, star_colour[star], family_cjk));
    }

    // Nothing ties a row's size and word to the name of its format, so a new or changed row must
    // be matched by hand.
    const Single singles[] = {
        {&textfo16_whi, 16, "whi"},
        {&textfo18_whi, 18, "whi"},   {&textfo18_bla, 18, "bla"},
        {&textfo20_yel, 20, "yel"},   {&textfo20_whi, 20, "whi"},   {&textfo20_blu, 20, "blu"},
        {&textfo24_whi, 24, "whi"},   {&textfo24_yel, 24, "yel"},   {&textfo24_bla, 24, "bla"},
        {&textfo24_gre, 24, "gre"},   {&textfo24_pur, 24, "pur"},   {&textfo24_blu, 24, "blu"},
        {&textfo26_whi, 26, "whi"},
        {&textfo28_whi, 28, "whi"},   {&textfo28_yel, 28, "yel"},   {&textfo28_blu, 28, "blu"},
        {&textfo28_red, 28, "red"},   {&textfo28_gre, 28, "gre"},   {&textfo28_pur, 28, "pur"},
        {&textfo28_ori, 28, "ori"},   {&textfo28_glay, 28, "glay"},
        {&textfo30_whi, 30, "whi"},
        {&textfo32_whi, 32, "whi"},   {&textfo32_pur, 32, "pur"},   {&textfo32_yel, 32, "yel"},
        {&textfo32_ori, 32, "ori"},   {&textfo32_gre, 32, "gre"},   {&textfo32_red, 32, "red"},
        {&textfo32_dred, 32, "dred"}, {&textfo32_glay, 32, "glay"}, {&textfo32_blu, 32, "blu"},
        {&textfo36_bla, 36, "bla"},   {&textfo36_whi, 36, "whi"},   {&textfo36_gre, 36, "gre"},
        {&textfo36_pur, 36, "pur"},   {&textfo36_red, 36, "red"},   {&textfo36_ori, 36, "ori"},
        {&textfo36_blu, 36, "blu"},   {&textfo36_yel, 36, "yel"},
        {&textfo40_red, 40, "red"},   {&textfo40_bla, 40, "bla"},   {&textfo40_gre, 40, "gre"},
        {&textfo40_ori, 40, "ori"},   {&textfo40_glay, 40, "glay"}, {&textfo40_yel, 40, "yel"},
        {&textfo40_whi, 40, "whi"},   {&textfo40_pur, 40, "pur"},
        {&textfo48_red, 48, "red"},   {&textfo48_bla, 48, "bla"},   {&textfo48_whi, 48, "whi"},
        {&textfo48_ori, 48, "ori"},   {&textfo48_pur, 48, "pur"},   {&textfo48_glay, 48, "glay"},
        {&textfo48_yel, 48, "yel"},
        {&textfo60_yel, 60, "yel"},   {&textfo60_whi, 60, "whi"},
        {&textfo80_whi, 80, "whi"},   {&textfo80_pur, 80, "pur"},   {&textfo80_blu, 80, "blu"},
        {&textfo120_whi, 120, "whi"},
    };
    // Stops the build when a row is added or lost without the count being updated.
    static_assert(sizeof(singles) / sizeof(singles[0]) == 60);
    // Must run before the family of textfo48_red is changed below, since this loop gives every row
    // the CJK family.
    for (const Single& s : singles)
        *s.format = make(s.size, colour_of(s.size, s.word), family_cjk);
    // The one format that shows in the platform's default font.
    textfo48_red.family = family_default;
}

