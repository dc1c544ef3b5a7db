/*
 * Draws a coin amount beside its picture, and a bar of coin and gem totals read from Shop. The bar
 * never compares totals: code that changes one raises its flag in Game_run_flags, and bar_process
 * rewrites that label on the next frame. Leaving the stage ends the frame updates before the
 * children go.
 */
#include "ui/coin_mc.h"

#include "core/func.h"
#include "core/main.h"
#include "core/text.h"
#include "model/game_run_flags.h"
#include "model/shop.h"
#include "platform/runtime.h"

namespace {

// Compares by value, on the four fields listed; formats that differ elsewhere, such as in align,
// still match.
bool is_format(const plat::Text_format& a, const plat::Text_format& b) {
    return a.family == b.family && a.size == b.size && a.color == b.color && a.bold == b.bold;
}

}  // namespace

std::string Coin_mc::money_text(double amount) {
    return amount < 0 ? "--" : Func::adj_number(amount);
}

Coin_mc::Coin_mc(double, double amount, const plat::Text_format& format)
    : coin_pic(plat::Bitmap::create("coin")),
      money_label(Text_mc::create(0, money_text(amount), format, true)) {
    add_child(coin_pic);
    money_label->x = 40;
    // The two sizes in use stand a little higher, so their digits sit level with the coin.
    if (is_format(format, Text::textfo32_whi)) money_label->y = -5;
    if (is_format(format, Text::textfo30_whi)) money_label->y = -3;
    add_child(money_label);
}

void Coin_mc::change_money(double amount) { money_label->word(money_text(amount)); }

Game_bottom_menu_mc::Game_bottom_menu_mc() {
    fun_on = 1;
    coin_mc = Coin_mc::create(Main::s_width - 200, Shop::coin_num, Text::textfo32_whi);
    coin_mc->x = 40;
    coin_mc->y = 5;
    add_child(coin_mc);
    Game_run_flags::coin_change_yn = true;

    gem_pic = plat::Bitmap::create("gem");
    gem_pic->x = 40;
    gem_pic->y = 40;
    add_child(gem_pic);
    gem_label = Text_mc::create(Main::s_width / 2, Func::adj_number(Shop::gem_num),
                                Text::textfo32_whi);
    // Follows the picture's real width: a gem 30 wide puts the label at 40 + 30 + 5 = 75.
    gem_label->x = gem_pic->x + gem_pic->width() + 5;
    gem_label->y = gem_pic->y - 1;
    add_child(gem_label);

    frame_sub_ = plat::Frame_clock::subscribe([this] { bar_process(); });
    removed_sub_ = on_removed_from_stage([this] { leave_active(); });
}

void Game_bottom_menu_mc::bar_process() {
    if (Game_run_flags::coin_change_yn) {
        Game_run_flags::coin_change_yn = false;
        coin_mc->change_money(Shop::coin_num);
    }
    if (Game_run_flags::gem_change_yn) {
        Game_run_flags::gem_change_yn = false;
        gem_label->word(Func::adj_number(Shop::gem_num));
    }
}

void Game_bottom_menu_mc::leave_active() {
    // A second call finds fun_on at 2 and does nothing.
    if (fun_on != 1) return;
    frame_sub_.reset();
    removed_sub_.reset();
    remove_all_children();
    fun_on = 2;
}

// Call only after leave_active: bar_process uses coin_mc and gem_label without a null check.
void Game_bottom_menu_mc::clear_vars() {
    coin_mc = nullptr;
    gem_pic = nullptr;
    gem_label = nullptr;
}
