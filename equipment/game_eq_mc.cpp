/*
 * Runs one stone inventory for the kind named in its binding: a paged grid, a detail panel for the
 * selected stone, and the actions on it. The state that joins them is select_num, an entry number
 * in the bound list, where 0 means no selection. A tap on a cell selects a stone and builds the
 * panel; each action fetches the stone again by that number, changes the model, saves, and redraws
 * with rebuild or grid_only. Actions that change several records store each in Data::now_data
 * first and flush once at the end.
 */
#include "equipment/game_eq_mc.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "core/text.h"
#include "equipment/game_eq_effect_info_mc.h"
#include "model/eq.h"
#include "model/glorb.h"
#include "model/shop.h"
#include "ui/confirm_click.h"
#include "ui/game_run_popups.h"

namespace {

// The tutorial scene a first look at any inventory plays.
constexpr int stone_scene = 10;

void play(const Sud_sound& s) { s.play(Sud::vocontrol_sound_tran); }

// Centres a child on a square button's picture.
template <class N>
const std::shared_ptr<N>& centred_on(Btn_image_mc& btn, const std::shared_ptr<N>& node) {
    // Rounded down to whole pixels: a node 33 wide on an 80 wide picture lands at 23, not 23.5.
    node->x = std::floor((btn.btn_pic->width() - node->width()) / 2);
    node->y = std::floor((btn.btn_pic->height() - node->height()) / 2);
    btn.add_child(ui::no_taps(node));
    return node;
}

}  // namespace

std::string Game_eq_mc::roman(int32_t lv) {
    // In Latin letters: the game's font draws the single-character numerals five and ten blank.
    static const char* const numerals[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X"};
    // A level outside 1 to 10 gives an empty string, which also keeps a damaged level from
    // indexing past the table.
    return lv >= 1 && lv <= 10 ? numerals[lv] : "";
}

std::string Game_eq_mc::chip_text(int32_t effect_id, int32_t effect_lv) {
    const auto& names = Lang::text_eq_effect_name_arr;
    // An empty result tells show_info to make no chip. The size is tested as well as the id, since
    // the name list may be shorter than the range of valid ids.
    if (!Eq::effect_id_ok(effect_id) || size_t(effect_id) >= names.size()) return "";
    const std::string numeral = roman(effect_lv);
    // Level 4 gives the name followed by " IV"; level 0 or 11 gives the name alone.
    return numeral.empty() ? names[size_t(effect_id)] : names[size_t(effect_id)] + " " + numeral;
}

Game_eq_mc::Game_eq_mc(const Eq_binding& binding)
    : Lower_board_page({.upper = true}), bind(binding) {
    // The screen covers the stage and changes only when the player acts: its kept boards, its
    // grid and its panel make one opaque layer drawn from a kept picture, made again after each
    // change. Popups opened over the screen lie above it.
    sp_layer = plat::Container::create();
    sp_layer->cache_as_bitmap = true;
    // The order of this list is the stacking order: boards lowest, then sp_board, then the close
    // button. The pointer copies in the list keep each node alive between its removal from the
    // root and its new place.
    for (const plat::Node_ptr& n : {plat::Node_ptr(boards), plat::Node_ptr(sp_board), plat::Node_ptr(btn_x)}) {
        if (!n) continue;
        root()->remove_child(n);
        sp_layer->add_child(n);
    }
    root()->add_child(sp_layer);

    // The grid asks for the count through a callback instead of keeping a number, so it follows
    // the list as stones are sold.
    grid = std::make_unique<ui::Paged_grid>(
        *this, *sp_board,
        ui::Paged_grid::Options{.per_page = per_page,
                                .columns = columns,
                                .x = grid_x,
                                .y = grid_y,
                                .cell_w = cell_size,
                                .cell_h = cell_size,
                                .pitch_x = cell_pitch,
                                .pitch_y = cell_pitch,
                                .highlight = ui::Paged_grid::Highlight::box,
                                .controls_y = page_y,
                                .arrow_gap = arrow_gap},
        [this] { return count(); });
    // The callbacks are set before the first build, which needs fill to draw the cells.
    grid->fill = [this](plat::Container& cell, int entry) { fill_cell(cell, entry); };
    grid->on_cell = [this](int cell, int entry) { tap_cell(cell, entry); };
    // The selected stone belongs to the page being left, so its panel and the selection go with
    // it.
    grid->on_page_change = [this] {
        close_info();
        select_num = 0;
    };
    grid->build();

    btn_sell_all = Btn_mc::create(1, Lang::text_sell_all);
    btn_sell_all->x = ui::s_width - btn_sell_all->width() - 22;
    btn_sell_all->y = ui::s_height - btn_sell_all->height() - 16;
    sp_board->add_child(btn_sell_all);
    on_tap(btn_sell_all, [this] { tap_sell_all(); });
}

// Entry 0 of the list is a placeholder, so a list of 31 holds 30 stones, numbered 1 to 30. The
// test for an empty list keeps size() - 1 from wrapping round to a huge number.
int Game_eq_mc::count() const {
    if (!bind.list || bind.list->empty()) return 0;
    return int(std::min<size_t>(bind.list->size() - 1, INT_MAX));
}

// Turns the equipped serial into an entry number. The hero keeps a serial because entry numbers
// shift when stones are sold. The result 0 means nothing is equipped or the serial is not in the
// list; if two stones carry the same serial, the first counts.
size_t Game_eq_mc::equipped_entry() const {
    const int32_t serial = Glorb::glorb.*bind.equipped;
    if (serial <= 0 || !bind.list) return 0;
    for (size_t i = 1; i < bind.list->size(); ++i)
        if ((*bind.list)[i].no == serial) return i;
    return 0;
}

// Checks the range on every call, so a selection left past the end of the list gives nullptr. The
// pointer leads into the list: fetch it again after an edit or an erase instead of keeping it.
const c_eq* Game_eq_mc::selected_stone() const {
    if (select_num < 1 || select_num > count()) return nullptr;
    return &(*bind.list)[size_t(select_num)];
}

// The way to write to the selected stone; code that only reads uses selected_stone, which doesn't
// go through the list's edit().
c_eq* Game_eq_mc::edit_selected_stone() {
    if (!selected_stone()) return nullptr;
    return &bind.list->edit(size_t(select_num));
}

void Game_eq_mc::fill_cell(plat::Container& cell, int entry) {
    // An entry outside the list leaves its cell empty.
    if (entry < 1 || entry > count()) return;
    const c_eq& stone = (*bind.list)[size_t(entry)];
    const int32_t p = Eq::pic_index(stone);
    // A negative picture number turns into a huge size_t and fails the bounds test, so the cell
    // then shows its texts and marks without a picture.
    if (bind.pics && size_t(p) < bind.pics->size() && (*bind.pics)[size_t(p)]) {
        auto pic = plat::Bitmap::create((*bind.pics)[size_t(p)]);
        pic->symbol = "eq_" + std::to_string(bind.kind) + "_" + std::to_string(p);
        pic->x = std::floor((cell_size - pic->width()) / 2);
        // Raised 10 px above the centre to leave room for the level line.
        pic->y = std::floor((cell_size - pic->height()) / 2) - 10;
        if (stone.isekai_yn) pic->glow = plat::Glow_filter{0x9B6BFF, 1, 14, 14, 3, 2, false, false};
        cell.add_child(ui::no_taps(pic));
    }
    auto lv = ui::no_taps(Text_mc::create(cell_size, "Lv " + std::to_string(stone.lv),
                                          Text::textfo24_whi, false, "CENTER", 1));
    // Inside the selection frame's rim.
    lv->y = cell_size - lv->height() - 8;
    // The search runs only for a stone that carries the equipped serial.
    const int32_t serial = Glorb::glorb.*bind.equipped;
    // The entry is compared as well as the serial, so that of two stones with the same serial only
    // the one equipped_entry finds gets the mark.
    if (serial > 0 && stone.no == serial && size_t(entry) == equipped_entry()) {
        // In the bottom left corner, just above the level so that both stay readable.
        auto eq = ui::no_taps(plat::Bitmap::create("mark_eq"));
        eq->x = 2;
        eq->y = lv->y - eq->height() + 6;
        cell.add_child(eq);
    }
    cell.add_child(lv);
    if (stone.lock_yn) {
        auto lock = ui::no_taps(plat::Bitmap::create("lock"));
        lock->scale_x = lock->scale_y = 0.5;
        lock->x = 2;
        lock->y = 2;
        cell.add_child(lock);
    }
    if (stone.new_yn) {
        auto mark = ui::no_taps(plat::Bitmap::create("mark_new"));
        // tap_cell finds the mark by this name when it removes it, so the two must stay the same.
        mark->name = "mark_new";
        mark->x = cell_size - mark->width();
        cell.add_child(mark);
    }
}

void Game_eq_mc::tap_cell(int cell, int entry) {
    // The size test guards a scene list too short for this scene. msg_on is raised before the
    // message opens, and no message starts while it is up. The tap then carries on and selects the
    // stone as usual.
    if (Main::new_event_arr.size() > size_t(stone_scene) && Main::new_event_arr[stone_scene] == 0 &&
        !Main::msg_on && Game_run_popups::Msg_many) {
        Main::msg_on = true;
        Game_run_popups::Msg_many->show_message(stone_scene);
    }
    play(Sud::ok_sound);
    // The old highlight and panel go first, so a tap on a cell without a stone ends with nothing
    // selected.
    grid->select(0);
    close_info();
    select_num = entry;
    const c_eq* stone = selected_stone();
    if (!stone) {
        select_num = 0;
        return;
    }
    grid->select(cell);
    if (stone->new_yn) {
        // The stone pointer is not used after this edit; show_info fetches the stone afresh.
        edit_selected_stone()->new_yn = false;
        const auto& content = grid->cell(cell);
        // Only the mark is taken out of the cell, so the grid need not be rebuilt. The loop must
        // break right after the removal, because removing a child changes the list it is walking.
        for (const auto& n : content->children())
            if (n->name == "mark_new") {
                content->remove_child(n);
                break;
            }
        // Inside the condition, so looking at a stone already seen writes nothing.
        save_list_flush();
    }
    show_info();
}

// Builds the whole panel anew from the selected stone. Callers run close_info first; otherwise the
// old container would stay on the board with nothing pointing to it.
void Game_eq_mc::show_info() {
    const c_eq* stone = selected_stone();
    if (!stone) return;
    sp_info = plat::Container::create();
    sp_board->add_child(sp_info);

    info_panel = ui::Drag_panel::create({.clip_w = ui::s_width, .clip_h = clip_h, .threshold = 10});
    info_panel->y = clip_top;
    const auto& content = info_panel->content();
    // Name and chips end 10 px short of the close button's width, so they don't run under it.
    const double right_limit = ui::s_width - btn_x->width() - 10;

    name_text = ui::no_taps(Text_mc::create(right_limit - chip_x, stone->namee, Text::textfo36_whi,
                                            false, "", 1));
    name_text->change_line();
    name_text->x = chip_x;
    name_text->y = 30;
    content->add_child(name_text);
    value_text = ui::no_taps(Text_mc::create(0, bind.value_label + std::to_string(stone->num),
                                             Text::textfo32_whi, true));
    value_text->x = chip_x;
    value_text->y = name_text->y + name_text->height() + 6;
    content->add_child(value_text);

    // A long name from a damaged save pushes the chips down instead of running under them.
    double x = chip_x, y = std::max(chip_y, value_text->y + value_text->height() + 10);
    chip_arr.clear();
    // Effects count from 1, and entry 0 is passed over. The level list is measured separately: an
    // effect without a level gets 0 and so shows no numeral.
    for (size_t k = 1; k < stone->effect_arr.size(); ++k) {
        const int32_t lv = k < stone->effect_lv_arr.size() ? stone->effect_lv_arr[k] : 0;
        const std::string text = chip_text(stone->effect_arr[k], lv);
        if (text.empty()) continue;
        auto label = ui::no_taps(Text_mc::create(0, text, Text::textfo32_whi, true));
        const double w = label->width() + 2 * chip_pad;
        // With a limit of 600, a chip 120 wide at x 500 would end at 620, so it starts the next
        // row. The test runs once per chip: one wider than a whole row still gets placed and
        // overruns.
        if (x + w > right_limit) {
            x = chip_wrap_x;
            y += chip_row;
        }
        auto chip = plat::Container::create();
        auto box = plat::Shape::create();
        box->add_rect(0, 0, w, chip_h, 0x26283A, 0.9, 12);
        chip->add_child(box);
        label->x = chip_pad;
        label->y = std::floor((chip_h - label->height()) / 2);
        chip->add_child(label);
        chip->x = x;
        chip->y = y;
        content->add_child(chip);
        // k is captured by value because the loop moves on. unless_dragged keeps a scroll that
        // began on a chip from opening it.
        on_tap(chip, info_panel->unless_dragged([this, k] { tap_chip(k); }));
        // The effect's number is stored with the chip, since skipped effects make the chip's
        // position differ from it.
        chip_arr.push_back({chip, k});
        x += w + chip_gap;
    }
    info_panel->build();
    info_panel->hint_arrow->x = ui::centre_x(info_panel->hint_arrow->width());
    // lower_y counts from the stage while the arrow sits inside the panel, so the panel's own top,
    // clip_top, is taken off.
    info_panel->hint_arrow->y =
        ui::lower_y - 25 - std::floor(info_panel->hint_arrow->height() / 2) - clip_top;
    sp_info->add_child(info_panel);

    // The bottom row, from the right edge leftwards; Sell at the left edge.
    const bool equipped = size_t(select_num) == equipped_entry();
    // Made first because the lock and pearl buttons are placed from its left edge; a wider label
    // moves both further left.
    btn_equip = Btn_mc::create(1, equipped ? Lang::text_unequip_arms : Lang::text_equip_arms);
    btn_equip->x = ui::s_width - btn_equip->width() - 20;
    btn_equip->y = row_bottom - btn_equip->height();
    sp_info->add_child(btn_equip);
    on_tap(btn_equip, [this] { tap_equip(); });

    btn_lock = Btn_image_mc::create("control_2");
    btn_lock->x = btn_equip->x - btn_lock->width() - 12;
    btn_lock->y = row_bottom - btn_lock->height();
    centred_on(*btn_lock, plat::Bitmap::create("lock"));
    sp_info->add_child(btn_lock);
    on_tap(btn_lock, [this] { tap_lock(); });

    btn_pearl = Btn_image_mc::create("control_2");
    btn_pearl->x = btn_lock->x - btn_pearl->width() - 12;
    btn_pearl->y = row_bottom - btn_pearl->height();
    centred_on(*btn_pearl, plat::Bitmap::create("isekai_pearl"));
    pearl_text = ui::no_taps(Text_mc::create(btn_pearl->btn_pic->width() - 16,
                                             std::to_string(Shop::shop_pearl_num),
                                             Text::textfo28_whi, false, "RIGHT", 1));
    pearl_text->x = 8;
    pearl_text->y = btn_pearl->btn_pic->height() - pearl_text->height() - 4;
    btn_pearl->add_child(pearl_text);
    sp_info->add_child(btn_pearl);
    on_tap(btn_pearl, [this] { tap_pearl(); });

    btn_sell = Btn_image_mc::create("control_2");
    btn_sell->x = 20;
    btn_sell->y = row_bottom - btn_sell->height();
    auto price = Coin_mc::create(0, sale_price, Text::textfo28_whi);
    // Takes the glow from the pearl count, so pearl_text must exist before the price is made.
    price->money_label->info_text->glow = pearl_text->info_text->glow;  // outlined on the light frame
    centred_on(*btn_sell, price);
    sp_info->add_child(btn_sell);
    on_tap(btn_sell, [this] { tap_sell(); });
}

// Takes the panel off the board and drops every pointer into it. With no panel open it changes
// nothing, so callers need not ask first.
void Game_eq_mc::close_info() {
    if (sp_info) sp_board->remove_child(sp_info);
    sp_info.reset();
    info_panel.reset();
    name_text.reset();
    value_text.reset();
    chip_arr.clear();
    btn_equip.reset();
    btn_lock.reset();
    btn_pearl.reset();
    btn_sell.reset();
    pearl_text.reset();
}

// Redraws after a change that leaves the selected stone in place. select_num is kept, so show_info
// opens the panel again with the new label, lock or glow.
void Game_eq_mc::rebuild() {
    close_info();
    grid->build();
    show_info();
}

// Redraws after stones have left the list, when the old entry number no longer stands for the same
// stone.
void Game_eq_mc::grid_only() {
    close_info();
    select_num = 0;
    grid->select(0);
    grid->build();
}

// The list goes into now_data first; a flush before that would write the old one.
void Game_eq_mc::save_list_flush() {
    bind.save_list(Data::now_data);
    Data::save_game_flush(Data::now_data);
}

void Game_eq_mc::tap_chip(size_t k) {
    const c_eq* stone = selected_stone();
    // The number was captured when the chip was made, so it is checked again against the stone
    // selected now.
    if (!stone || k >= stone->effect_arr.size()) return;
    // The value list may be shorter than the effect list; a missing value counts as 0.
    const double value = k < stone->effect_num_arr.size() ? stone->effect_num_arr[k] : 0;
    play(Sud::ok_sound);
    open_child<Game_eq_effect_info_mc>(*root(), stone->effect_arr[k], value,
                                       [](Game_eq_effect_info_mc&) {});
}

void Game_eq_mc::tap_equip() {
    if (!selected_stone()) return;
    // Read before the serial changes, since the same button equips and unequips.
    const bool equipped = size_t(select_num) == equipped_entry();
    play(Sud::happen_sound);
    // One serial a kind: equipping this stone unequips the one before.
    Glorb::glorb.*bind.equipped = equipped ? 0 : selected_stone()->no;
    // The equipped serial belongs to the hero's record, so that is saved and not the stone list.
    Data::save_game_glorb(Data::now_data);
    Data::save_game_flush(Data::now_data);
    rebuild();
}

void Game_eq_mc::tap_lock() {
    // The flag is flipped in the list itself; the rebuild then shows or hides the small lock in
    // the cell.
    c_eq* stone = edit_selected_stone();
    if (!stone) return;
    play(Sud::system_sound);
    stone->lock_yn = !stone->lock_yn;
    save_list_flush();
    rebuild();
}

void Game_eq_mc::tap_pearl() {
    const c_eq* stone = selected_stone();
    if (!stone) return;
    // Refuses when no pearl is left or the stone already carries the mark, so a second pearl can't
    // be spent on it.
    if (Shop::shop_pearl_num <= 0 || stone->isekai_yn) {
        play(Sud::forbid_sound);
        return;
    }
    // A failed check stops here, silently; the guard opens again as after any tap.
    if (!Shop::verify_shop_pearl_num_yn()) return;
    play(Sud::ok_sound);
    // Remembered so that the answer applies only to the stone the question was about.
    const int32_t entry = select_num;
    open_child<Confirm_click>(*root(), Lang::text_use_isekai_pearl_yn, [this, entry](Confirm_click& c) {
        // Any answer but 1, a changed selection or a vanished stone counts as a refusal and spends
        // nothing.
        if (c.check_var != 1 || entry != select_num || !selected_stone()) {
            play(Sud::cancel_sound);
            return;
        }
        play(Sud::happen_sound);
        close_info();
        edit_selected_stone()->isekai_yn = true;
        // The pearl is taken only after the stone is marked, and both records are put into
        // now_data before the single flush, so one write carries the cost together with the
        // effect.
        Shop::add_shop_pearl_num(-1);
        Data::save_game_shop_item_data(Data::now_data);
        bind.save_list(Data::now_data);
        Data::save_game_flush(Data::now_data);
        rebuild();
    });
}

void Game_eq_mc::tap_sell() {
    const c_eq* stone = selected_stone();
    if (!stone) return;
    // Locked and equipped stones must be released by the player before they can be sold.
    if (stone->lock_yn || size_t(select_num) == equipped_entry()) {
        play(Sud::forbid_sound);
        return;
    }
    close_info();
    play(Sud::money_sound);
    Shop::add_coin(sale_price);
    // The stone pointer must not be used from here on. Later entries move down by one, so the old
    // number would now mean the next stone, which is why the selection is cleared.
    bind.list->erase(size_t(select_num));
    select_num = 0;
    // The coins and the shortened list are stored together before the one flush, so the save
    // doesn't hold the payment while still listing the stone.
    Data::save_game_gems(Data::now_data);
    bind.save_list(Data::now_data);
    Data::save_game_flush(Data::now_data);
    grid_only();
}

void Game_eq_mc::tap_sell_all() {
    play(Sud::money_sound);
    close_info();
    // Kept: the placeholder, the equipped stone and the locked ones, in their order.
    const size_t equipped = equipped_entry();
    // Counted inside the filter below, so the payment matches the stones dropped. With entries 0
    // to 4, stone 2 equipped and stone 4 locked, entries 1 and 3 go and the count is 2.
    int64_t sold = 0;
    if (bind.list) {
        // The equipped entry was looked up beforehand, while the numbering was still whole. When
        // nothing is equipped it is 0, which is the placeholder and kept anyway.
        bind.list->keep_if([&](size_t i, const c_eq& stone) {
            const bool kept = i == 0 || i == equipped || stone.lock_yn;
            if (!kept) ++sold;
            return kept;
        });
    }
    // Multiplied as a double, so a large count can't overflow an integer. With nothing sold this
    // adds 0, and the save still runs.
    Shop::add_coin(double(sold) * sale_price);
    select_num = 0;
    Data::save_game_gems(Data::now_data);
    bind.save_list(Data::now_data);
    Data::save_game_flush(Data::now_data);
    grid_only();
}

// Drops the panel through close_info, then the one button that close_info leaves alone.
void Game_eq_mc::clear_vars() {
    close_info();
    btn_sell_all.reset();
}
