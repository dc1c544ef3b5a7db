/*
 * One screen serves both lists: the binding decides which skills are taken, how names are coloured
 * and which controls exist. Grid entries go through content to indexes of the hero's list, so
 * reading or changing a skill checks both bounds. A selection clears the new mark if there is one
 * and opens the panel; the switch button changes the skill, then refreshes counter, grid and
 * panel. Both kinds of change to the hero's list end in save_hero.
 */
#include "skills/game_skill_list_mc.h"

#include <cmath>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "core/text.h"
#include "model/glorb.h"
#include "model/skill.h"
#include "skills/game_skill_tree_mc.h"
#include "skills/shop_parts.h"
#include "ui/game_run_popups.h"
#include "ui/layout.h"

namespace {

void save_hero() {
    Data::save_game_glorb(Data::now_data);
    Data::save_game_flush(Data::now_data);
}

// The first entry from 1 with the id: where the save and the battle look for the skill.
c_skill* first_with(int32_t idd) {
    auto& arr = Glorb::glorb.skill_arr;
    for (size_t i = 1; i < arr.size(); ++i)
        if (arr[i].idd == idd) return &arr[i];
    return nullptr;
}

}  // namespace

Game_skill_list_mc::Game_skill_list_mc(const Binding& b) : Lower_board_page({.upper = true}), binding(b) {
    skills::keep_in_boards(*this);
    content.push_back(0);
    const auto& arr = Glorb::glorb.skill_arr;
    for (size_t i = 1; i < arr.size(); ++i)
        if (lists(i)) content.push_back(i);

    if (binding.switchable) {
        active_count = count_active();
        counter = ui::no_taps(Text_mc::create(0, "0/0", Text::textfo28_whi, true));
        counter->x = 30;
        counter->y = ui::lower_y + 22;
        sp_board->add_child(counter);
        write_counter();
    }

    grid = std::make_unique<ui::Paged_grid>(
        *this, *sp_board,
        ui::Paged_grid::Options{.per_page = per_page, .columns = 2, .x = 20, .y = grid_y,
                                .cell_w = cell_w, .cell_h = cell_h, .pitch_x = ui::s_width / 2.0,
                                .pitch_y = pitch_y, .controls_y = page_line_y},
        [this] { return int(content.size()) - 1; });
    grid->fill = [this](plat::Container& cell, int entry) { fill(cell, entry); };
    grid->on_cell = [this](int cell, int entry) {
        if (entry > 0) select(cell, entry);
    };
    // The panel belongs to a cell of the page being left, so it goes with that page.
    grid->on_page_change = [this] { close_panel(); };
    grid->build();

    if (binding.tree) {
        btn_tree = Btn_image_mc::create("control_2");
        auto icon = ui::no_taps(plat::Bitmap::create("skill_tree"));
        icon->x = std::floor((btn_tree->width() - icon->width()) / 2);
        icon->y = std::floor((btn_tree->height() - icon->height()) / 2);
        btn_tree->add_child(icon);
        btn_tree->x = 16;
        btn_tree->y = ui::s_height - 12 - btn_tree->height();
        sp_board->add_child(btn_tree);
        // Opens silently; the list keeps its page and panel underneath.
        on_tap(btn_tree, [this] { open_child<Game_skill_tree_mc>(*root(), [](Game_skill_tree_mc&) {}); });
    }

    // The scene shows only if the binding names one, the table has an entry for it, that entry is
    // still 0 and no message is up. Scene 7 therefore needs a table of at least 8 entries.
    if (binding.scene > 0 && size_t(binding.scene) < Main::new_event_arr.size() &&
        Main::new_event_arr[size_t(binding.scene)] == 0 && !Main::msg_on) {
        Main::msg_on = true;
        Game_run_popups::Msg_many->show_message(binding.scene);
    }
}

Game_skill_list_mc::~Game_skill_list_mc() { close_panel(); }

bool Game_skill_list_mc::lists(size_t i) const {
    const auto& arr = Glorb::glorb.skill_arr;
    // Entry 0 of the hero's list is the placeholder and belongs to neither list; an index past the
    // end is refused as well.
    if (i < 1 || i >= arr.size()) return false;
    const int32_t id = arr[i].idd;
    // An id from a damaged save that names no skill is listed nowhere.
    return id >= 1 && id <= Skill::skill_count && Skill::row(id).sale_type == binding.sale_type;
}

// Goes by sale type 1 and not by the binding, so it needs no open list. Entries are counted, not
// ids: a skill held twice and on in both places counts as 2.
int32_t Game_skill_list_mc::count_active() {
    int32_t n = 0;
    const auto& arr = Glorb::glorb.skill_arr;
    for (size_t i = 1; i < arr.size(); ++i)
        if (arr[i].active_yn && arr[i].idd >= 1 && arr[i].idd <= Skill::skill_count &&
            Skill::row(arr[i].idd).sale_type == 1)
            ++n;
    return n;
}

// An entry out of range gives a shared blank record, so code that only reads needs no null test.
// The stored index is checked against the list's present size too, since content is not rebuilt
// when the list changes.
const c_skill& Game_skill_list_mc::skill(int entry) const {
    static const c_skill none;
    const auto& arr = Glorb::glorb.skill_arr;
    if (entry < 1 || size_t(entry) >= content.size() || content[size_t(entry)] >= arr.size()) return none;
    return arr[content[size_t(entry)]];
}

// The writable counterpart of skill(). It returns nullptr where that one gives the blank record,
// so a change can never land in the shared blank.
c_skill* Game_skill_list_mc::entry_skill(int entry) {
    auto& arr = Glorb::glorb.skill_arr;
    if (entry < 1 || size_t(entry) >= content.size() || content[size_t(entry)] >= arr.size()) return nullptr;
    return &arr[content[size_t(entry)]];
}

void Game_skill_list_mc::fill(plat::Container& cell, int entry) {
    if (entry <= 0) return;
    const c_skill& s = skill(entry);
    const plat::Text_format& f = binding.switchable
                                     ? (s.active_yn ? Text::textfo28_yel : Text::textfo28_whi)
                                     : Text::textfo28_star[Skill::row(s.idd).star];
    auto name = skills::add_cell_name(cell, Skill::row(s.idd).namee, f, cell_h);
    if (s.new_yn) {
        auto mark = ui::no_taps(plat::Bitmap::create("mark_new"));
        mark->scale_x = mark->scale_y = 0.7;
        mark->smoothing = true;
        mark->x = name->x + name->width() + 10;
        mark->y = std::floor((cell_h - mark->height()) / 2);
        cell.add_child(mark);
    }
}

void Game_skill_list_mc::select(int cell, int entry) {
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    close_panel();
    selected_entry = entry;
    grid->select(cell);
    // The selected entry and the first one with the same id differ when the hero's list holds a
    // skill twice: with the id at 3 and 8, a tap on 8 clears both marks. If the selected entry has
    // no mark, nothing is rebuilt or saved.
    if (c_skill* s = entry_skill(entry); s && s->new_yn) {
        s->new_yn = false;
        if (c_skill* first = first_with(s->idd)) first->new_yn = false;
        grid->build();
        save_hero();
    }
    open_panel();
}

void Game_skill_list_mc::open_panel() {
    const c_skill& s = skill(selected_entry);
    panel = std::make_unique<Game_skill_info_mc>(s.idd);
    boards->add_child(panel->root());
    // Without a switch the panel stands alone and btn_switch stays empty.
    if (!binding.switchable) return;
    btn_switch =
        skills::add_action_button(*boards, s.active_yn ? Lang::text_skill_dis_launch : Lang::text_skill_launch);
    on_tap(btn_switch, [this] { switch_skill(); });
}

void Game_skill_list_mc::close_panel() { skills::close_info(*boards, btn_switch, panel); }

void Game_skill_list_mc::switch_skill() {
    c_skill* s = entry_skill(selected_entry);
    if (!s) return;
    const bool on = !s->active_yn;
    // Only switching on is limited. With max_skill_2 at 3 and three skills on, a fourth is
    // refused, while switching off always passes this test. A refusal leaves the panel, the hero
    // and the save as they were.
    if (on && count_active() >= Glorb::glorb.max_skill_2) {
        Sud::forbid_sound.play(Sud::vocontrol_sound_tran);
        return;
    }
    close_panel();
    Sud::happen_sound.play(Sud::vocontrol_sound_tran);
    s->active_yn = on;
    // If s is itself the first entry, this repeats the same write. Otherwise a duplicate further
    // down would show as on while the entry that the battle looks up stayed off.
    if (c_skill* first = first_with(s->idd)) first->active_yn = on;
    // Counted anew, not stepped by one, because the switch may have changed two entries.
    active_count = count_active();
    write_counter();
    grid->build();
    // The button's label is chosen when the panel opens, so the panel is opened afresh to show the
    // opposite action.
    open_panel();
    save_hero();
}

// Does nothing in a list without a counter. With two skills on and five slots it reads "2/5".
void Game_skill_list_mc::write_counter() {
    if (counter)
        counter->word(std::to_string(active_count) + "/" + std::to_string(Glorb::glorb.max_skill_2));
}
