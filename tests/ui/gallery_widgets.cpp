// Gallery exhibits of the buttons, labels, coin widget and currency bar.
#include <algorithm>
#include <initializer_list>

#include "core/lang.h"
#include "core/text.h"
#include "gallery.h"
#include "model/shop.h"
#include "ui/btn_mc.h"
#include "ui/coin_mc.h"
#include "ui/text_mc.h"

namespace {

using namespace plat;

// Puts nodes in a row from x 0, 12 px apart, each centred on a line of the given height.
void row(Container& cell, double y, double h, std::initializer_list<Node_ptr> nodes,
         double spacing = 12) {
    // x is the left edge of the next node. It grows by each node's width plus the spacing, so
    // three nodes 100 px wide with a spacing of 10 stand at 0, 110 and 220.
    double x = 0;
    for (const auto& n : nodes) {
        Rect b = n->bounds();
        // The height of the bounds serves for each node that the cast below does not find to be a
        // Btn_mc.
        double pic_h = b.h;
        // A button's height is its picture's, even when its label is taller.
        if (auto* btn = dynamic_cast<Btn_mc*>(n.get())) pic_h = btn->btn_pic->height();
        n->x = x;
        n->y = y + (h - pic_h) / 2;
        cell.add_child(n);
        // A negative width counts as 0, so such a node cannot pull the next one to the left. The
        // spacing is added all the same.
        x += std::max(b.w, 0.0) + spacing;
    }
}

// Initialising the constant is what registers the exhibit, so no other call is needed here. The
// lambda captures nothing and builds its content in the cell it is given.
const int text_buttons = gallery::add({"", 10, [](Container& cell) {
    row(cell, 0, 80,
        {Btn_mc::create(1, Lang::text_battle, 0), Btn_mc::create(1, Lang::text_skill, 0),
         Btn_mc::create(1, Lang::text_sell_all, 0)},
        10);
    // Rows start 92 px apart and are 80 px high, which leaves 12 px between them.
    row(cell, 92, 80,
        {Btn_mc::create(3, Lang::text_re_try, 0), Btn_mc::create(4, Lang::text_download_cloud, 0),
         Btn_mc::create(5, Lang::text_upload_cloud, 0)},
        10);
    // The longest labels, stepped down clear of the rim.
    row(cell, 184, 80,
        {Btn_mc::create(1, Lang::text_inquire_ranking, 0),
         Btn_mc::create(1, Lang::text_change_password, 0), Btn_mc::create(1, Lang::text_skill_1, 0)},
        10);
}});

const int small_buttons = gallery::add({"", 20, [](Container& cell) {
    row(cell, 0, 110,
        {Btn_mc::create(2, "99", 0), Btn_mc::create(6, "OK", 1), Btn_mc::create(7, "AP", 0),
         Btn_mc::create(7, "+", 0), Btn_arrow_mc::create(2), Btn_arrow_mc::create(3)},
        16);
}});

const int image_buttons = gallery::add({"", 30, [](Container& cell) {
    row(cell, 0, 110,
        {Btn_image_mc::create("btn_cancel_x_big"), Btn_image_mc::create("control_2"),
         Btn_image_mc::create("btn_func_setting"), Btn_arrow_mc::create(1),
         Btn_arrow_mc::create(4)},
        16);
}});

// The eight icons of the settings menu.
const int setting_icons = gallery::add({"", 35, [](Container& cell) {
    const char* icons[] = {"setting_lang",    "setting_music",   "setting_tutorial",
                           "setting_history", "setting_cloud",   "setting_private",
                           "setting_author",  "setting_resource"};
    // The bound is written out, so it has to change together with the list of icons.
    for (int i = 0; i < 8; ++i) {
        auto b = Btn_image_mc::create(icons[i]);
        // Four icons to a row: icon 5 falls in column 1 of row 1, at x 130 and y 126.
        b->x = (i % 4) * 130;
        b->y = (i / 4) * 126;
        cell.add_child(b);
    }
}});

const int labels = gallery::add({"", 40, [](Container& cell) {
    const double w = 680;
    cell.add_child(gallery::panel(w, 10));  // resized below, once the texts are laid out
    auto title = Text_mc::create(w, Lang::text_leaderboard, Text::textfo48_whi, false, "CENTER", 1);
    title->y = 14;
    cell.add_child(title);
    auto name = Text_mc::create(w - 40, Lang::text_player_num, Text::textfo32_whi);
    name->x = 20;
    // Each text is placed by the measured height of the one above it, so the texts have to be
    // created and positioned from top to bottom.
    name->y = title->y + title->info_text->field_height() + 6;
    cell.add_child(name);
    auto amount = Text_mc::create(w - 40, "123,456,789", Text::textfo32_yel, false, "RIGHT");
    amount->x = 20;
    // Name and amount share one line and one width of 640 px, the amount being set to the right.
    amount->y = name->y;
    cell.add_child(amount);
    auto para = Text_mc::create(w - 40, Lang::text_cloud_fun, Text::textfo28_whi);
    // This comes before field_height is read for the panel, so the panel's height is taken from
    // the paragraph as it stands after the call.
    para->change_line();
    para->x = 20;
    para->y = name->y + name->info_text->field_height() + 6;
    cell.add_child(para);
    double h = para->y + para->info_text->field_height() + 12;
    // The first child is still the provisional panel, as it was added before any text. The final
    // one goes in at index 0 so that it stays behind the labels.
    cell.remove_child(cell.children().front().get());
    cell.add_child_at(gallery::panel(w, h), 0);
}});

// The amounts cover a small number, one of seven digits, a negative one and zero.
const int coins = gallery::add({"", 50, [](Container& cell) {
    row(cell, 0, 40,
        {Coin_mc::create(220, 20, Text::textfo32_whi),
         Coin_mc::create(360, 1234567, Text::textfo32_whi),
         Coin_mc::create(360, -1, Text::textfo32_whi), Coin_mc::create(360, 0, Text::textfo28_whi)},
        60);
}});

const int bar = gallery::add({"", 60, [](Container& cell) {
    // Both totals are set before the bar is created. They are not put back, so whatever reads them
    // later finds these values. The coin total is beyond the range of 32 bits, which ends at
    // 2,147,483,647 for a signed number.
    Shop::coin_num = 12345678901;
    Shop::gem_num = 98765;
    cell.add_child(gallery::panel(680, 90));
    auto b = Game_bottom_menu_mc::create();
    b->y = 5;
    cell.add_child(b);
}});

}  // namespace
