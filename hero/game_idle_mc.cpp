/*
 * Shows the coin and exp stores, pays out their whole part and sells four upgrades. An upgrade is
 * known by its number 1-4 throughout: a grid tap stores it in point_item_order, show_info() builds
 * the panel for it, and lv_up() charges for it and rebuilds the panel. The store lines are reread
 * from Idle at a fixed count of frames, so amounts that change elsewhere appear here. Collecting
 * and levelling check the value in question first, then change it, write the topics and flush.
 */
#include "hero/game_idle_mc.h"

#include <cmath>

#include "core/data.h"
#include "core/func.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/num.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/game_run_flags.h"
#include "model/glorb.h"
#include "model/idle.h"
#include "model/shop.h"
#include "ui/game_run_popups.h"
#include "ui/layout.h"

namespace {

// Serves as both the entry count and the page size, so the grid is a single page and needs no page
// controls.
constexpr int32_t upgrades = 4;

// Numbers 1-3 have their own case and everything else counts as 4; dsc_of(), level_of(),
// max_level_of() and value_text() treat numbers the same way, so the five must change together.
const std::string& name_of(int32_t u) {
    switch (u) {
    case 1: return Lang::text_idle_coin_produce;
    case 2: return Lang::text_idle_exp_produce;
    case 3: return Lang::text_idle_coin_acc_limit;
    default: return Lang::text_idle_exp_acc_limit;
    }
}

const std::string& dsc_of(int32_t u) {
    switch (u) {
    case 1: return Lang::text_idle_coin_produce_dsc;
    case 2: return Lang::text_idle_exp_produce_dsc;
    case 3: return Lang::text_idle_coin_acc_limit_dsc;
    default: return Lang::text_idle_exp_acc_limit_dsc;
    }
}

// A store line kept inside its width: the 32-point text, smaller while it does not fit.
void fit_line(Text_mc& t, const std::string& s, double max_w) {
    // Tries 32, 28 and 24 points and stops at the first that fits. A line too wide even at 24
    // stays at 24 and overruns.
    for (const plat::Text_format* f : {&Text::textfo32_whi, &Text::textfo28_whi, &Text::textfo24_whi}) {
        t.word(s);
        t.textfo(*f);  // after the text: the height follows it
        if (t.width() <= max_w) return;
    }
}

}  // namespace

std::string Game_idle_mc::store_text(double v) {
    // Rounded once, in hundredths, so a carry reaches the whole part: 1.996 gives 200 and prints
    // 2.00. The sign is put on separately because -0.50 has the whole part 0, which would lose it.
    const int64_t hundredths = core::to_int64(std::floor(v * 100 + 0.5));
    const int64_t mag = hundredths < 0 ? -hundredths : hundredths;
    const int64_t frac = mag % 100;
    std::string s = (hundredths < 0 ? "-" : "") + Func::adj_number(double(mag / 100)) + ".";
    // Keeps two decimals: a remainder of 5 becomes "05", not "5".
    if (frac < 10) s += "0";
    return s + std::to_string(frac);
}

int32_t Game_idle_mc::level_of(int32_t u) {
    switch (u) {
    case 1: return Idle::coin_produce_lv;
    case 2: return Idle::exp_produce_lv;
    case 3: return Idle::acc_coin_limit_lv;
    default: return Idle::acc_exp_limit_lv;
    }
}

int32_t Game_idle_mc::max_level_of(int32_t u) {
    switch (u) {
    case 1: return Idle::coin_produce_max_lv;
    case 2: return Idle::exp_produce_max_lv;
    case 3: return Idle::acc_coin_limit_max_lv;
    default: return Idle::acc_exp_limit_max_lv;
    }
}

double Game_idle_mc::cost_of(int32_t u) {
    // The price follows the level to be reached: from level 4 it is 5 * 5 * 50 = 1250. Working in
    // double keeps the square from overflowing an integer.
    const double next = double(level_of(u)) + 1;
    return next * next * 50;
}

std::string Game_idle_mc::value_text(int32_t u, int32_t lv) {
    // Upgrades 1 and 2 are rates, 50 times the level squared: level 3 gives 450 an hour. The other
    // two are times, each level adding 10 minutes to the default.
    if (u <= 2) return Func::adj_number(double(lv) * lv * 50) + "/" + Lang::text_idle_hour;
    return Func::adj_number(Idle::default_acc_time + 10.0 * lv) + " " + Lang::text_idle_min;
}

std::string Game_idle_mc::coin_line() const { return Lang::text_idle_acc_coin + ": " + store_text(Idle::acc_coin); }
std::string Game_idle_mc::exp_line() const { return Lang::text_idle_acc_exp + ": " + store_text(Idle::acc_exp); }

Game_idle_mc::Game_idle_mc() : Lower_board_page({.upper = true}) {
    sp_info = plat::Container::create();
    // Added ahead of the page's other content, so the info panel lies beneath it.
    sp_board->add_child(sp_info);

    const double y = ui::lower_y;
    auto collect = [&](double line_y) {
        auto b = Btn_mc::create(1, Lang::text_idle_get);
        b->scale_x = b->scale_y = collect_scale;
        // Scaled before being placed, since x is worked out from the scaled width to end 16 short
        // of the close X.
        b->x = btn_x->x - 16 - b->width();
        b->y = line_y;
        sp_board->add_child(b);
        return b;
    };
    btn_get_coin = collect(y + store_y);
    btn_get_exp = collect(y + store_y + store_gap);
    coin_store_label = ui::no_taps(Text_mc::create(0, coin_line(), Text::textfo32_whi, true, "", 1));
    exp_store_label = ui::no_taps(Text_mc::create(0, exp_line(), Text::textfo32_whi, true, "", 1));
    for (const auto& t : {coin_store_label, exp_store_label}) {
        t->x = left_x;
        sp_board->add_child(t);
    }
    // Needs both buttons and both labels in place: it takes the width limit and the line heights
    // from the buttons and gives the labels their first y.
    rewrite_stores();
    on_tap(btn_get_coin, [this] { collect_coin(); });
    on_tap(btn_get_exp, [this] { collect_exp(); });

    ui::Paged_grid::Options o;
    o.per_page = upgrades;
    o.columns = 2;
    o.cell_w = cell_w;
    o.cell_h = cell_h;
    o.pitch_x = cell_w + cell_gap;
    o.pitch_y = cell_h + 16;
    // Centres the two columns and the gap between them as one block.
    o.x = std::floor((ui::s_width - 2 * cell_w - cell_gap) / 2);
    o.y = y + cells_y;
    o.controls = false;
    grid = std::make_unique<ui::Paged_grid>(*this, *sp_board, o, [] { return upgrades; });
    grid->fill = [](plat::Container& cell, int entry) {
        // Entries are numbered from 1; a lower number leaves the cell empty.
        if (entry < 1) return;
        auto back = plat::Shape::create();
        back->add_rect(0, 0, cell_w, cell_h, 0x000000, 0.3);
        cell.add_child(ui::no_taps(back));
        auto name = ui::no_taps(Text_mc::create(cell_w - 20, name_of(entry), Text::textfo32_whi, false, "CENTER", 1));
        name->x = 10;
        name->y = std::floor((cell_h - name->height()) / 2);
        cell.add_child(name);
    };
    grid->on_cell = [this](int cell, int entry) {
        Sud::ok_sound.play(Sud::vocontrol_sound_tran);
        // The grid selects by cell while the upgrade is known by entry. point_item_order must be
        // set here because the level-up button reads it when tapped, not when built.
        grid->select(cell);
        point_i_order = cell;
        point_item_order = entry;
        show_info(entry);
    };
    grid->build();

    bottom_menu = Game_bottom_menu_mc::create();
    bottom_menu->y = ui::currency_bar_y;
    sp_board->add_child(bottom_menu);

    count_i = 0;
    every_frame([this] {
        // Counts frames, not time: with fps at 60 the lines are rewritten on every 60th call.
        if (++count_i < Main::fps) return;
        count_i = 0;
        rewrite_stores();
    });

    // The scene is skipped while another message runs, and a flag array too short to hold entry 8
    // starts none.
    if (Main::new_event_arr.size() > 8 && Main::new_event_arr[8] == 0 && !Main::msg_on) {
        Main::msg_on = true;
        Game_run_popups::Msg_many->show_message(8);
    }
}

Game_idle_mc::~Game_idle_mc() = default;

void Game_idle_mc::rewrite_stores() {
    // Both lines share the limit taken from the coin button, as the two buttons are built with the
    // same text, scale and x.
    const double max_w = btn_get_coin->x - left_x - 10;
    fit_line(*coin_store_label, coin_line(), max_w);
    fit_line(*exp_store_label, exp_line(), max_w);
    // Centred anew at each rewrite, because a smaller text size changes the label's height.
    coin_store_label->y = btn_get_coin->y + std::floor((btn_get_coin->height() - coin_store_label->height()) / 2);
    exp_store_label->y = btn_get_exp->y + std::floor((btn_get_exp->height() - exp_store_label->height()) / 2);
}

void Game_idle_mc::show_info(int32_t u) {
    // The old panel is emptied first, so a second tap or a level-up never stacks two panels.
    hide_info();
    show_info_yn = true;
    const int32_t lv = level_of(u), top = max_level_of(u);
    // Decides the rest of the panel: below the top level it shows the next value, the price and
    // the button, at the top only dashes.
    can_lv_up_yn = lv < top;
    const double w = ui::s_width - 2 * info_margin;
    // y grows by each block's measured height, so a description that takes more lines pushes the
    // rest down.
    double y = 60;
    info_name = ui::no_taps(Text_mc::create(w, name_of(u), Text::textfo48_whi, false, "CENTER", 1));
    info_name->x = info_margin;
    info_name->y = y;
    sp_info->add_child(info_name);
    y += info_name->height() + 30;

    // A copy, so that centring does not alter the shared format.
    plat::Text_format centred = Text::textfo32_whi;
    centred.align = plat::Text_format::Align::center;
    info_dsc = ui::no_taps(Text_mc::create(w, dsc_of(u), centred, false, "", 1));
    info_dsc->x = info_margin;
    info_dsc->y = y;
    info_dsc->change_line();
    sp_info->add_child(info_dsc);
    // The height is read after change_line(), so that the lines below clear the description as it
    // finally stands.
    y += info_dsc->height() + 50;

    info_now = ui::no_taps(Text_mc::create(w, "Now: Lv " + std::to_string(lv) + ".  " + value_text(u, lv),
                                           Text::textfo36_whi, false, "CENTER", 1));
    info_now->x = info_margin;
    info_now->y = y;
    sp_info->add_child(info_now);
    y += info_now->height() + 20;

    const std::string next = can_lv_up_yn
        ? "Next: Lv " + std::to_string(lv + 1) + ".  " + value_text(u, lv + 1) : std::string("--");
    info_next = ui::no_taps(Text_mc::create(w, next, Text::textfo36_yel, false, "CENTER", 1));
    info_next->x = info_margin;
    info_next->y = y;
    sp_info->add_child(info_next);
    y += info_next->height() + 30;

    if (can_lv_up_yn) {
        info_cost = Coin_mc::create(0, cost_of(u), Text::textfo36_whi);
        info_cost->x = ui::centre_x(info_cost->width());
        info_cost->y = y;
        sp_info->add_child(ui::no_taps(info_cost));

        btn_lv_up = Btn_mc::create(1, Lang::text_idle_lv_up);
        btn_lv_up->x = ui::s_width - info_margin - btn_lv_up->width();
        btn_lv_up->y = ui::lower_y - info_margin - btn_lv_up->height();
        sp_info->add_child(btn_lv_up);
        on_tap(btn_lv_up, [this] { lv_up(point_item_order); });
    } else {
        info_cost_none = ui::no_taps(Text_mc::create(w, "--", Text::textfo36_whi, false, "CENTER", 1));
        info_cost_none->x = info_margin;
        info_cost_none->y = y;
        sp_info->add_child(info_cost_none);
    }
}

// Also drops the pointers, since a held one would keep a removed widget alive. Safe to call with
// no panel open.
void Game_idle_mc::hide_info() {
    sp_info->remove_all_children();
    info_name = info_dsc = info_now = info_next = info_cost_none = nullptr;
    info_cost = nullptr;
    btn_lv_up = nullptr;
    show_info_yn = false;
}

// True only when a level was bought. The check on the upgrade's own level comes before that level
// is used for the cap or the price, and every refusal returns before a coin is spent.
bool Game_idle_mc::lv_up(int32_t u) {
    const bool ok = u == 1 ? Idle::verify_coin_produce_lv_yn()
                  : u == 2 ? Idle::verify_exp_produce_lv_yn()
                  : u == 3 ? Idle::verify_acc_coin_limit_lv_yn()
                           : Idle::verify_acc_exp_limit_lv_yn();
    if (!ok) {
        Func::hero_zeros();
        return false;
    }
    if (level_of(u) >= max_level_of(u)) return false;
    // Read before the level rises, as cost_of() prices the level after the current one.
    const double cost = cost_of(u);
    // Exactly the price is enough: 1250 coins buy a 1250 upgrade.
    if (Shop::coin_num < cost) {
        Sud::forbid_sound.play(Sud::vocontrol_sound_tran);
        return false;
    }
    Sud::manyhappen_sound.play(Sud::vocontrol_sound_tran);
    hide_info();
    Shop::add_coin(-cost);
    Game_run_flags::coin_change_yn = true;
    switch (u) {
    case 1: Idle::add_coin_produce_lv(1); break;
    case 2: Idle::add_exp_produce_lv(1); break;
    case 3: Idle::add_acc_coin_limit_lv(1); break;
    default: Idle::add_acc_exp_limit_lv(1); break;
    }
    // Built after the level has risen, so that it shows the new value, the next price or, at the
    // top, the dashes.
    show_info(u);
    // Level and payment are written under a single flush, after both have changed.
    Data::save_game_idle(Data::now_data);
    Data::save_game_gems(Data::now_data);
    Data::save_game_flush(Data::now_data);
    return true;
}

void Game_idle_mc::collect_coin() {
    if (!Idle::verify_acc_coin_yn()) {
        Func::hero_zeros();
        return;
    }
    Sud::manyhappen_sound.play(Sud::vocontrol_sound_tran);
    // Only whole coins move: a store of 12.75 pays 12 and keeps 0.75. A store that is not finite
    // pays 0, and the same n is added and taken away, so nothing is gained or lost in between.
    const double n = std::isfinite(Idle::acc_coin) ? std::floor(Idle::acc_coin) : 0;
    Shop::add_coin(n);
    Idle::add_acc_coin(-n);
    Game_run_flags::coin_change_yn = true;
    Data::save_game_idle(Data::now_data);
    Data::save_game_gems(Data::now_data);
    Data::save_game_flush(Data::now_data);
}

void Game_idle_mc::collect_exp() {
    if (!Idle::verify_acc_exp_yn()) {
        Func::hero_zeros();
        return;
    }
    Sud::manyhappen_sound.play(Sud::vocontrol_sound_tran);
    const double n = std::isfinite(Idle::acc_exp) ? std::floor(Idle::acc_exp) : 0;
    // At the level cap the store's whole part is spent for nothing.
    if (Glorb::glorb.lv < Glorb::glorb.max_lv) {
        // The exp goes in before lv_up(), so that the level-up works on the new total.
        Glorb::add_exp(n);
        Glorb::lv_up();
    }
    Idle::add_acc_exp(-n);
    Data::save_game_idle(Data::now_data);
    // The hero topic is written here where collect_coin() writes the gems topic, because exp goes
    // to the hero.
    Data::save_game_glorb(Data::now_data);
    Data::save_game_flush(Data::now_data);
}

void Game_idle_mc::leave_active() {
    hide_info();
    sp_board->remove_all_children();
    finish();
}

void Game_idle_mc::clear_vars() {
    // The grid was built on references to this page and its board, so it is released first.
    grid.reset();
    coin_store_label = exp_store_label = nullptr;
    btn_get_coin = btn_get_exp = btn_lv_up = nullptr;
    bottom_menu = nullptr;
    sp_info = nullptr;
}
