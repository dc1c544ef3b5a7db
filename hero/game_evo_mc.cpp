/*
 * Builds the evolution page and carries an evolution through. The constructor raises the hub flag,
 * may start a tutorial scene and sets up a paged grid whose fill callback draws one way per row;
 * taps in a row lead to the skill panel or to evolve(). The open panel is shared state: it is
 * closed before another opens, on a page change and before the screen finishes. evolve() saves
 * only after the tier, level and skill list checks have passed.
 */
#include "hero/game_evo_mc.h"

#include <cmath>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/evo.h"
#include "model/glorb.h"
#include "model/skill.h"
#include "ui/btn_mc.h"
#include "ui/game_run_popups.h"
#include "ui/layout.h"
#include "ui/wrapped_text.h"

namespace {

void tell(const std::string& text) {
    if (Game_run_popups::Msg_free_x) Game_run_popups::Msg_free_x->show_message(text);
}

bool top_tier_yn() { return Glorb::glorb.tier >= Game_evo_mc::top_tier; }

}  // namespace

bool Game_evo_mc::lv_ok_yn() {
    // Tier 3 needs level 60: level 59 gives -1 and is refused, level 60 gives 0 and passes. The
    // 64-bit product cannot overflow.
    return int64_t(Glorb::glorb.lv) - int64_t(lv_per_tier) * Glorb::glorb.tier >= 0;
}

Game_evo_mc::Game_evo_mc() : Lower_board_page({.upper = true}) {
    if (Main::sp_event_arr.size() > 1) Main::sp_event_arr[1] = 1;
    Data::save_game_sp_event(Data::now_data);
    if (Main::new_event_arr.size() > 4 && Main::new_event_arr[4] == 0 && !Main::msg_on) {
        Main::msg_on = true;
        if (Game_run_popups::Msg_many) Game_run_popups::Msg_many->show_message(4);
    }

    // Wrapped short of the close X at the board's top right.
    title_text = ui::no_taps(
        ui::wrapped_text(Lang::text_choose_evo_way, Text::textfo36_whi, btn_x->x - 16 - margin));
    title_text->x = margin;
    title_text->y = ui::lower_y + 30;
    sp_board->add_child(title_text);

    ui::Paged_grid::Options o;
    o.per_page = per_page_num;
    o.x = margin;
    o.y = rows_y;
    o.cell_w = ui::s_width - 2 * margin;
    o.cell_h = row_h;
    o.pitch_y = row_pitch;
    o.controls_y = page_line_y;
    grid = std::make_unique<ui::Paged_grid>(*this, *sp_board, o, [] { return Evo::way_count; });
    grid->fill = [this](plat::Container& row, int way) { fill_row(row, way); };
    // Without this the panel would go on showing a skill of a way that has left the page.
    grid->on_page_change = [this] { close_skill(); };
    grid->build();
}

void Game_evo_mc::fill_row(plat::Container& row, int way) {
    if (way < 1) return;
    const int32_t next = Glorb::glorb.tier + 1;
    for (int slot = 1; slot <= 2; ++slot) {
        const int32_t id = Evo::way_skill(next, way, slot);
        // At the top tier the name is dashes and the skill table is not read, as next lies past
        // the last tier there.
        const std::string name = top_tier_yn() ? "----" : Skill::row(id).namee;
        auto label = Text_mc::create(0, name, Text::textfo36_whi, true);
        label->y = (slot - 1) * name_pitch;
        row.add_child(label);
        on_tap(label, [this, id] {
            if (top_tier_yn()) return;
            Sud::ok_sound.play(Sud::vocontrol_sound_tran);
            show_skill(id);
        });
    }
    auto btn = Btn_mc::create(1, Lang::text_evolve);
    btn->x = ui::s_width - 2 * margin - btn->width();
    // The two names span one pitch plus one text size; the button is centred on that span.
    btn->y = std::floor((name_pitch + Text::textfo36_whi.size - btn->height()) / 2);
    row.add_child(btn);
    on_tap(btn, [this, way] { evolve(way); });
}

void Game_evo_mc::show_skill(int32_t skill_id) {
    close_skill();
    Loading_skill_dsc_mc = std::make_unique<Game_skill_info_mc>(skill_id);
    // Over the upper board and under the lower board's content.
    sp_board->add_child_at(Loading_skill_dsc_mc->root(), 0);
}

void Game_evo_mc::close_skill() {
    if (!Loading_skill_dsc_mc) return;
    // Taking it off the display tears it down.
    sp_board->remove_child(Loading_skill_dsc_mc->root());
    // The panel object must outlive root() and clear_vars(), so the pointer is released last.
    Loading_skill_dsc_mc->clear_vars();
    Loading_skill_dsc_mc.reset();
}

void Game_evo_mc::evolve(int way) {
    // Tier comes before level: at tier 10 and level 150 both refusals apply, and the player is
    // told that no evolution is left.
    if (top_tier_yn()) {
        tell(Lang::text_no_more_evo);
        return;
    }
    if (!lv_ok_yn()) {
        tell(Lang::text_lv_too_low);
        return;
    }
    // A skill list that fails its check stops here, silent, with the save flagged.
    if (!Evo::take_way(way)) return;
    Sud::manyhappen_sound.play(Sud::vocontrol_sound_tran);
    Data::save_game_glorb(Data::now_data);
    Data::save_game_flush(Data::now_data);
    leave_active();
}

void Game_evo_mc::on_close() {
    Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
    leave_active();
}

void Game_evo_mc::leave_active() {
    close_skill();
    finish();
}
