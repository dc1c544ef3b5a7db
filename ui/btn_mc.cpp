/*
 * Builds buttons from a picture and, for Btn_mc, a text label laid over it. The type number picks
 * the picture and the label's style, and fit steps through fonts from large to small until the
 * label fits the picture's width. A new label goes through fit again, except on type 2, whose
 * label is never fitted. The image and arrow buttons carry a picture alone.
 */
#include "ui/btn_mc.h"

#include <array>

#include "core/text.h"

using plat::Text_field;
using plat::Text_format;

namespace {

using Sizes = std::array<const Text_format*, 5>;

// Largest first; fit relies on this order.
const Sizes& white_sizes() {
    static const Sizes s = {&Text::textfo36_whi, &Text::textfo32_whi, &Text::textfo28_whi,
                            &Text::textfo24_whi, &Text::textfo20_whi};
    return s;
}

const Sizes& blue_sizes() {
    static const Sizes s = {&Text::textfo36_blu, &Text::textfo32_blu, &Text::textfo28_blu,
                            &Text::textfo24_blu, &Text::textfo20_blu};
    return s;
}

bool offers_blue(int type) { return type == 1 || type == 6 || type == 7; }

}  // namespace

const char* Btn_mc::picture_of(int t) {
    switch (t) {
        case 2: return "battle_block";
        case 3: return "btn_black";
        case 4: return "control_1_red";
        case 5: return "control_1_blue";
        case 6: return "control_2";
        case 7: return "control_3";
        default: return "control_1";
    }
}

Btn_mc::Btn_mc(int t, const std::string& label, int color)
    : type(t >= 1 && t <= 7 ? t : 1),
      btn_pic(plat::Bitmap::create(picture_of(type))),
      info_text(Text_field::create()) {
    add_child(btn_pic);
    info_text->set_text(label);
    if (type == 2) {
        // Top-aligned and never fitted.
        info_text->set_width(btn_pic->width());
        info_text->set_format(Text::textfo40_whi);
        info_text->set_auto_size(Text_field::Auto_size::center);
        info_text->y = 0;
    } else {
        // The colour counts for types 1, 6 and 7 alone; others get white.
        fit(offers_blue(type) ? color : 0);
    }
    add_child(info_text);
}

void Btn_mc::fit(int color) {
    const Sizes& sizes = color == 1 ? blue_sizes() : white_sizes();
    double w = btn_pic->width(), h = btn_pic->height();
    // Sizing is off while the box returns to the picture's full size, so each fit starts from the
    // same state.
    info_text->set_auto_size(Text_field::Auto_size::none);
    info_text->x = 0;
    info_text->set_width(w);
    info_text->set_height(h);
    info_text->set_format(*sizes[0]);
    info_text->set_auto_size(Text_field::Auto_size::center);
    info_text->y = (h - info_text->text_height()) / 2;
    // Stops at the first size that fits, or at the smallest even if the label is still too wide.
    for (size_t i = 1; i < sizes.size() && info_text->text_width() > w - 2 * label_margin; ++i) {
        info_text->set_format(*sizes[i]);
        info_text->y = (h - info_text->text_height()) / 2;
    }
}

void Btn_mc::change_text(const std::string& label) {
    info_text->set_text(label);
    if (type == 2) return;  // keeps its unfitted 40-point label
    fit(0);
}

Btn_image_mc::Btn_image_mc(const std::string& symbol) : btn_pic(plat::Bitmap::create(symbol)) {
    add_child(btn_pic);
}

const char* Btn_arrow_mc::picture_of(int kind) {
    switch (kind) {
        case 1: return "arrow_ll_m";
        case 2: return "arrow_l_m";
        case 3: return "arrow_r_m";
        case 4: return "arrow_rr_m";
        default: return nullptr;
    }
}

Btn_arrow_mc::Btn_arrow_mc(int kind) {
    // An unknown kind gives a null name, and the button then gets no picture child.
    if (const char* symbol = picture_of(kind)) {
        btn_pic = plat::Bitmap::create(symbol);
        add_child(btn_pic);
    }
}
