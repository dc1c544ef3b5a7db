#pragma once
// A text label: one text field with the settings it was built with, kept so that later changes
// of text or format lay the label out by the same rules.
#include <memory>
#include <string>

#include "platform/display.h"

class Text_mc : public plat::Container {
public:
    // info_width is ignored with auto_width_yn; text_po is "CENTER", "LEFT", "RIGHT" or "" (the
    // field keeps info_width and the text starts at its left); filter 1 adds a black outline.
    Text_mc(double info_width, std::string str, const plat::Text_format& textformat,
            bool auto_width_yn = false, std::string text_po = "", int filter = 0);
    template <class... A>
    static std::shared_ptr<Text_mc> create(A&&... a) {
        return std::make_shared<Text_mc>(std::forward<A>(a)...);
    }

    // New text in the kept format; an aligned label keeps its centre or edge, the height stays.
    void word(const std::string& s);
    // New format; the height follows the text again.
    void textfo(const plat::Text_format& f);
    // Wraps at the present width; the height becomes that of all lines.
    void change_line();
    double get_text_high() const;

    // The black outline of filter 1: a solid halo about 4 px wide. The battle's bar labels
    // and floating numbers take the 2 px one.
    static constexpr plat::Glow_filter black_outline{0x000000, 1, 4, 4, 10, 1, false, false};
    static constexpr plat::Glow_filter black_outline_2px{0x000000, 1, 2, 2, 10, 1, false, false};

    double info_width;
    std::string str;
    plat::Text_format textformat;
    bool auto_width_yn;
    std::string text_po;
    int filter;
    std::shared_ptr<plat::Text_field> info_text;

private:
    // textformat with the label's alignment, so wrapped lines line up the way the label does.
    plat::Text_format applied() const;
    void fit_width();
};
