#pragma once
// The game's one table of text formats. Every label takes its look from one of these shared,
// never-changed formats, chosen by name; alignment and wrapping belong to the widget.
#include <array>

#include "platform/display.h"


// A 1-based list of formats by star rarity, entries 1 to 6.
class Star_formats {
public:
    static constexpr int max_star = 6;
    bool holds(int star) const { return star >= 1 && star <= max_star; }
    // nullptr at 0 or past 6: a star from outside the table never indexes past the list.
    const plat::Text_format* at(int star) const { return holds(star) ? &entries_[star] : nullptr; }
    // For drawing: a star outside 1..6 falls back to entry 1 (white) rather than reading past
    // the list.
    const plat::Text_format& operator[](int star) const { return entries_[holds(star) ? star : 1]; }
    void set(int star, const plat::Text_format& f) {
        if (holds(star)) entries_[star] = f;
    }

private:
    std::array<plat::Text_format, max_star + 1> entries_{};
};

class Text {
public:
    Text() = delete;

    // The family every format but one names; the display maps it to the packaged CJK font
    // through the setting "font.cjk".
    static constexpr const char* family_cjk = "Microsoft JhengHei";
    // The platform's default font (setting "font.default"), used by textfo48_red alone.
    static constexpr const char* family_default = "_sans";

    // Builds the five star arrays, then the 60 single formats, replacing what they held.
    static void set_text();

    // Inner margin between a text box's frame and its text.
    static inline int text_space = 20;

    static inline Star_formats textfo24_star, textfo28_star, textfo32_star, textfo36_star,
        textfo40_star;

    static inline plat::Text_format textfo16_whi;
    static inline plat::Text_format textfo18_whi, textfo18_bla;
    static inline plat::Text_format textfo20_yel, textfo20_whi, textfo20_blu;
    static inline plat::Text_format textfo24_whi, textfo24_yel, textfo24_bla, textfo24_gre,
        textfo24_pur, textfo24_blu;
    static inline plat::Text_format textfo26_whi;
    static inline plat::Text_format textfo28_whi, textfo28_yel, textfo28_blu, textfo28_red,
        textfo28_gre, textfo28_pur, textfo28_ori, textfo28_glay;
    static inline plat::Text_format textfo30_whi;
    static inline plat::Text_format textfo32_whi, textfo32_pur, textfo32_yel, textfo32_ori,
        textfo32_gre, textfo32_red, textfo32_dred, textfo32_glay, textfo32_blu;
    static inline plat::Text_format textfo36_bla, textfo36_whi, textfo36_gre, textfo36_pur,
        textfo36_red, textfo36_ori, textfo36_blu, textfo36_yel;
    static inline plat::Text_format textfo40_red, textfo40_bla, textfo40_gre, textfo40_ori,
        textfo40_glay, textfo40_yel, textfo40_whi, textfo40_pur;
    static inline plat::Text_format textfo48_red, textfo48_bla, textfo48_whi, textfo48_ori,
        textfo48_pur, textfo48_glay, textfo48_yel;
    static inline plat::Text_format textfo60_yel, textfo60_whi;
    static inline plat::Text_format textfo80_whi, textfo80_pur, textfo80_blu;
    static inline plat::Text_format textfo120_whi;
};

