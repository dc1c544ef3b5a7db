/*
 * Puts up the rest and battle pages: each stacks its backgrounds, opens its panel as a child
 * screen and finishes when that panel does. Both draw their background number from one saved
 * counter, so the pictures alternate across pages. The rest page also keeps the hero's picture in
 * step with his form. Apart from the pages, there is a black grid that clears block by block to
 * reveal what lies beneath, and a rating prompt that pays gems when accepted.
 */
#include "game/game_pages.h"

#include <cmath>
#include <string>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/pic_loaders.h"
#include "core/rng.h"
#include "core/sud.h"
#include "core/web_links.h"
#include "game/game_glorb_info_battle_mc.h"
#include "game/game_run.h"
#include "hero/game_glorb_info_mc.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "model/shop.h"
#include "platform/device.h"
#include "ui/confirm_click.h"
#include "ui/layout.h"

int32_t next_bg_type() {
    int32_t& t = Game_time::now_bg_type;
    // The counter runs 1, 2, 1, 2; a value out of range, such as 0 or 7, restarts it at 1.
    t = t + 1 > 2 || t < 1 ? 1 : t + 1;
    return t;
}

int32_t rank_prompt_phase(int32_t platform, int32_t rank_phase, int32_t lv) {
    if (platform == 1) return 0;
    // The stages come strictly in order: at level 85 with rank_phase 0 the answer is still 1, and
    // 2 can follow only once rank_phase is 1. Any other phase gives 0.
    if (rank_phase == 0 && lv >= 40) return 1;
    if (rank_phase == 1 && lv >= 80) return 2;
    return 0;
}

void open_store_page() {
    // The desktop build has no store: it opens nothing.
    if (std::string url = Web_links::store_page(Main::platform); !url.empty())
        plat::Device::open_url(url);
}

namespace {

std::shared_ptr<plat::Bitmap> lower_picture(const char* symbol, double y) {
    auto pic = plat::Bitmap::create(symbol);
    pic->x = 0;
    pic->y = y;
    return pic;
}

// A page's three backgrounds stand still for the page's life: drawn from one kept picture, the
// translucent board over its opaque backing costs one copy a frame instead of a blend.
plat::Container_ptr background_layer(const plat::Node_ptr& upper, const plat::Node_ptr& menu,
                                     const plat::Node_ptr& board) {
    auto layer = plat::Container::create();
    layer->cache_as_bitmap = true;
    layer->add_child(upper);
    layer->add_child(menu);
    layer->add_child(board);
    return layer;
}

}  // namespace

Game_rest_page_mc::Game_rest_page_mc() {
    bg_type = next_bg_type();
    bg_upper = plat::Bitmap::create(bg_type == 1 ? "bg_rest_1" : "bg_rest_2");
    // Both lower pictures start at the bottom edge of the upper one, so bg_upper has to exist
    // before them.
    bg_menu = lower_picture("bg_menu", bg_upper->height());
    board_menu = lower_picture("board_menu", bg_upper->height());
    root()->add_child(background_layer(bg_upper, bg_menu, board_menu));
    // The hero stands on the upper background, above the layer that never changes.
    show_glorb();

    open_child<Game_glorb_info_mc>(*root(), [this](Game_glorb_info_mc&) {
        root()->remove_all_children();
        finish();
    });
    every_frame([this] {
        if (!Game_run::change_glorb_yn) return;
        Game_run::change_glorb_yn = false;
        show_glorb();
    });
}

void Game_rest_page_mc::show_glorb() {
    const auto& forms = Glorb_pic::pic_arr;
    // A form read from a save outside 1 to 15 shows the first one.
    size_t form = size_t(Glorb::glorb.typee);
    if (Glorb::glorb.typee < 1 || form >= forms.size()) form = 1;
    // Form 1 itself can be absent when the picture list is short or its slot is empty; the picture
    // already shown, if there is one, then stays.
    if (form >= forms.size() || !forms[form]) return;
    auto pic = plat::Bitmap::create(forms[form]);
    pic->symbol = "glorb_" + std::to_string(form);
    pic->x = glorb_x;
    // Measured up from the ground line, so that forms of different heights all stand on it.
    pic->y = ground_y - pic->height();
    pic->mouse_enabled = false;
    if (glorb_pic) {
        // The index is read before the removal, so the new picture takes over the old one's depth
        // and stays beneath the panel, which was added later. Should the old one not be found, 1
        // puts it just above the background layer at 0.
        int at = root()->child_index(glorb_pic.get());
        root()->remove_child(glorb_pic);
        root()->add_child_at(pic, at < 0 ? 1 : at);
    } else {
        root()->add_child(pic);
    }
    glorb_pic = pic;
}

void Game_rest_page_mc::clear_vars() {
    bg_upper.reset();
    glorb_pic.reset();
    bg_menu.reset();
    board_menu.reset();
}

Game_battle_page_mc::Game_battle_page_mc() {
    bg_type = next_bg_type();
    bg_upper = plat::Bitmap::create(bg_type == 1 ? "bg_battle_1" : "bg_battle_2");
    bg_menu = lower_picture("bg_menu", bg_upper->height());
    board_menu = lower_picture("board_menu", bg_upper->height());
    root()->add_child(background_layer(bg_upper, bg_menu, board_menu));

    open_child<Game_glorb_info_battle_mc>(*root(), [this](Game_glorb_info_battle_mc&) {
        root()->remove_all_children();
        finish();
    });
}

void Game_battle_page_mc::clear_vars() {
    bg_upper.reset();
    bg_menu.reset();
    board_menu.reset();
}

Trans::Trans() {
    // The cover takes every tap until the grid has gone.
    cover = cover_stage(0.1);
    grid = plat::Container::create();
    grid->mouse_enabled = false;
    grid->mouse_children = false;
    root()->add_child(grid);
    // Slot 0 is a filler, which lets block n sit at index n.
    block_arr.assign(1, nullptr);
    show_arr.assign(1, 0);
    for (int n = 1; n <= block_count; ++n) {
        // Blocks are numbered from 1 along each row: n equal to columns is the last block of row
        // 1, and the next n opens row 2 at column 1.
        int row = (n + columns - 1) / columns;
        int column = n - (row - 1) * columns;
        auto block = plat::Shape::create();
        block->add_rect(0, 0, block_w, block_h, 0x000000);
        block->x = (column - 1) * block_w;
        block->y = (row - 1) * block_h;
        grid->add_child(block);
        block_arr.push_back(block);
        show_arr.push_back(n);
    }
    every_frame([this] { trans_process(); });
}

void Trans::trans_process() {
    // Each frame takes away up to one row's worth of blocks, picked at random. The size test ends
    // the loop once only the filler is left, so no draw is made from an empty range.
    for (int k = 0; k < columns && show_arr.size() > 1; ++k) {
        int32_t i = core::Rng::one_to(int32_t(show_arr.size() - 1));
        // show_arr lists the numbers of the blocks still standing, and i is a position in it, not
        // a block number. Erasing there alone leaves block_arr's indices valid for later draws.
        grid->remove_child(block_arr[size_t(show_arr[size_t(i)])]);
        show_arr.erase(show_arr.begin() + i);
        ++remove_num;
    }
    if (remove_num >= block_count) {
        root()->remove_all_children();
        finish();
    }
}

Rank_game::Rank_game() {
    open_child<Confirm_click>(*root(), Lang::text_rank_game, [this](Confirm_click& c) {
        if (c.check_var == 1) {
            Sud::ok_sound.play(Sud::vocontrol_sound_tran);
            // Phase 9 matches neither stage in rank_prompt_phase, which therefore returns 0 at any
            // level while it stands. A refusal leaves the phase untouched here.
            Main::rank_phase = 9;
            Data::save_game_rank(0);
            open_store_page();
            Shop::add_gem(reward_gems);
            Game_run::gem_change_yn = true;
            Data::save_game_gems(0);
            Data::save_game_flush(0);
        } else {
            Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
        }
        finish();
    });
}
