#pragma once
// The evolution screen: the four ways of the hero's next tier, two a page, each with the names
// of the two skills it grants and an Evolve button; a tap on a name shows that skill in the
// skill info panel on the upper board. Opening it unlocks the hub's hero buttons.
//
// What it guarantees its creator when fun_on is 2:
// - The hub unlock flag (Main::sp_event_arr[1]) is 1 and written to the slot at the opening,
//   without a flush of its own: the next flush stores it (tutorial scene 4's end, an Evolve).
// - After Evolve: the hero's tier rose by 1 (max_tier follows), each of the way's two skills
//   replaced the first held skill of its effect type and was appended switched on and new; the
//   hero topic is written and flushed. The creator recomputes the skill bonus sums
//   (Glorb::re_count_abi_bonus_skill); this screen recomputes nothing.
// - The close X, and an Evolve refused (top tier, level too low, a skill list that fails its
//   anti-tamper check), change nothing more.
// On its first opening, with no scene running, it starts tutorial scene 4.
#include <cstdint>
#include <memory>

#include "skills/game_skill_info_mc.h"
#include "ui/lower_board_page.h"
#include "ui/paged_grid.h"
#include "ui/text_mc.h"

class Game_evo_mc : public ui::Lower_board_page {
public:
    Game_evo_mc();

    static constexpr int per_page_num = 2;
    static constexpr int32_t top_tier = 10;
    static constexpr int32_t lv_per_tier = 20;
    static constexpr double margin = 40;
    static constexpr double rows_y = ui::lower_y + 160;  // top of way row 1
    static constexpr double row_h = 140, row_pitch = 160;
    static constexpr double name_pitch = 56;             // from a way's first name to its second
    static constexpr double page_line_y = ui::lower_y + 500;

    // Takes the skill info panel and the screen down; fun_on 2.
    void leave_active();

    // Whether hero level and tier allow an evolution now.
    static bool lv_ok_yn();

    std::shared_ptr<plat::Text_field> title_text;
    std::unique_ptr<ui::Paged_grid> grid;
    // The open skill info panel, nullptr while none shows.
    std::unique_ptr<Game_skill_info_mc> Loading_skill_dsc_mc;
    bool show_skill_dsc_yn() const { return Loading_skill_dsc_mc != nullptr; }

protected:
    void on_close() override;

private:
    void fill_row(plat::Container& row, int way);
    void show_skill(int32_t skill_id);
    void close_skill();
    void evolve(int way);
};
