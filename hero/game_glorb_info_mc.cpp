/*
 * Builds the hub's board from the model and swaps it for one child screen at a time. Most buttons
 * go through open_screen(), which clears the board, runs the child, recounts the bonus sums the
 * child may have changed and builds a fresh board, so widgets are rebuilt and not patched. The
 * calendar and the ad open over the standing board instead. gated() holds back the controls that
 * need the hub flag, and Battle alone ends the screen. board_up_yn tells the per-frame redraw
 * whether there are figures to rewrite.
 */
#include "hero/game_glorb_info_mc.h"

#include <algorithm>
#include <cmath>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/pic_loaders.h"
#include "core/sud.h"
#include "core/text.h"
#include "equipment/game_eq_1_mc.h"
#include "equipment/game_eq_2_mc.h"
#include "equipment/game_eq_3_mc.h"
#include "hero/game_ap_mc.h"
#include "hero/game_evo_mc.h"
#include "hero/game_reborn_mc.h"
#include "hero/game_transform_mc.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/game_run_flags.h"
#include "model/game_time.h"
#include "model/glorb.h"
#include "online/ad_mc.h"
#include "online/login_mc.h"
#include "settings/game_setting_mc.h"
#include "skills/game_skill_mc.h"
#include "ui/game_run_popups.h"
#include "ui/layout.h"

namespace {

// A picture centred on a frame button, taking no taps of its own.
std::shared_ptr<plat::Bitmap> centred_on(Btn_image_mc& frame, std::shared_ptr<plat::Bitmap> pic) {
    // Centred on the button's picture, not on the whole button, whose size could grow with added
    // children such as marks; floored to whole units.
    pic->x = std::floor((frame.btn_pic->width() - pic->width()) / 2);
    pic->y = std::floor((frame.btn_pic->height() - pic->height()) / 2);
    pic->mouse_enabled = false;
    frame.add_child(pic);
    return pic;
}

// An entry past the end reads as 0, so a short array counts as "not seen" or "not set" and is
// never read out of bounds.
int32_t flag(const std::vector<int32_t>& arr, size_t i) { return i < arr.size() ? arr[i] : 0; }

void recount_all() {
    Glorb::re_count_abi_bonus_glorb();
    Glorb::re_count_abi_bonus_eq();
    Glorb::re_count_abi_bonus_skill();
}

}  // namespace

bool Game_glorb_info_mc::hub_open_yn() { return flag(Main::sp_event_arr, 1) == 1; }

// At most one scene starts per hub, in the order 2, 14, 12, and none while another message runs.
// Scene 12 also waits for enemy level 51, since 50 does not pass the test.
int32_t Game_glorb_info_mc::first_scene() {
    if (Main::msg_on) return 0;
    if (flag(Main::new_event_arr, 2) == 0) return 2;
    if (flag(Main::new_event_arr, 14) == 0) return 14;
    if (flag(Main::new_event_arr, 12) == 0 && Enemy::enemy_lv > 50) return 12;
    return 0;
}

bool Game_glorb_info_mc::judge_show_ad_btn() {
    Game_time::recount_ad_time();
    const auto& t = Game_time::ad_time_arr;
    if (!Main::ad_ready_yn || t.size() < 3) return false;
    // Both conditions must hold: entry 1 is below the limit, and now_time is at least 600 past
    // entry 2. With entry 2 at 1000, a time of 1599 refuses and 1600 allows.
    return t[1] < Game_time::gem_ad_time_limit && double(Game_time::now_time) >= t[2] + 600;
}

bool Game_glorb_info_mc::calendar_due_yn() {
    Game_time::get_now_time();
    const int64_t today = Game_time::game_day(double(Game_time::now_time));
    // Any difference from today's game day counts as due, a stored later day included; a missing
    // entry reads as 0.
    return int64_t(flag(Game_time::login_date_arr, 1)) != today;
}

bool Game_glorb_info_mc::re_count_glorb_new() {
    const auto& open = Glorb::glorb_type_open_yn_arr;
    const auto& fresh = Glorb::glorb_type_open_new_yn_arr;
    // Form 1 is left out, so it can never raise the mark. The loop stops at the shorter of the two
    // arrays.
    for (size_t i = 2; i <= size_t(Glorb::form_count) && i < open.size() && i < fresh.size(); ++i)
        if (open[i] && fresh[i]) return true;
    return false;
}

const char* Game_glorb_info_mc::evo_pic_symbol() {
    const auto& g = Glorb::glorb;
    // The 20 and 10 equal lv_per_tier and top_tier of Game_evo_mc, so a change there needs the
    // same change here. Tier 3 at level 60 gives evo_ok; tier 10 gives evo at any level.
    return int64_t(g.lv) - 20 * int64_t(g.tier) >= 0 && g.tier < 10 ? "evo_ok" : "evo";
}

const c_eq* Game_glorb_info_mc::equipped_stone(int32_t kind) {
    // A kind outside 1-3 gives serial 0 and so nullptr. The result points into the list itself:
    // show_slots() reads it at once and keeps only the picture and text made from it.
    const int32_t serial = kind == 1 ? Glorb::glorb.eq_1 : kind == 2 ? Glorb::glorb.eq_2 : kind == 3 ? Glorb::glorb.eq_3 : 0;
    const Stone_list* list = Eq::eq_arr(kind);
    if (serial <= 0 || !list) return nullptr;
    for (size_t i = 1; i < list->size(); ++i)
        if ((*list)[i].no == serial) return &(*list)[i];
    return nullptr;
}

void Game_glorb_info_mc::start_scene(int32_t n) {
    // Set before the message is shown, so that first_scene() and the other msg_on tests hold back
    // a second scene.
    Main::msg_on = true;
    Game_run_popups::Msg_many->show_message(n);
}

Game_glorb_info_mc::Game_glorb_info_mc() {
    // The current stats shown anywhere during the rest and the next battle rest on these sums.
    recount_all();
    sp_board = plat::Container::create();
    root()->add_child(sp_board);
    show_board();
    // Started after show_board(), so the scene finds a finished board.
    if (int32_t n = first_scene()) start_scene(n);
    // While a child has the board down the change flag is left standing, so the request is
    // answered on the first frame after the board is back.
    every_frame([this] {
        if (!board_up_yn || !Game_run_flags::abi_text_change_yn) return;
        Game_run_flags::abi_text_change_yn = false;
        figures.rewrite();
    });
}

void Game_glorb_info_mc::show_board() {
    show_calendar();
    figures.build(*sp_board, ui::lower_y);
    on_tap(figures.btn_ap, [this] { gated([this] { open_screen<Game_ap_mc>([](Game_ap_mc&) {}); }); });
    show_slots();
    show_buttons();
    bottom_menu = Game_bottom_menu_mc::create();
    bottom_menu->y = ui::currency_bar_y;
    sp_board->add_child(bottom_menu);
    // Raised only once the figures are built, because the frame callback rewrites them as soon as
    // it sees this flag.
    board_up_yn = true;
    show_ad_btn_yn = judge_show_ad_btn();
    if (show_ad_btn_yn) show_chest();
}

void Game_glorb_info_mc::show_calendar() {
    btn_calendar = Btn_image_mc::create("calendar");
    btn_calendar->x = calendar_x;
    btn_calendar->y = ui::lower_y - calendar_gap - btn_calendar->height();
    sp_board->add_child(btn_calendar);
    // The badge state must start from false with each new button: a leftover true would make
    // re_count_calendar_hint() believe the badge is already there.
    show_calendar_hint_yn = false;
    calendar_hint = nullptr;
    re_count_calendar_hint();
    on_tap(btn_calendar, [this] {
        Sud::ok_sound.play(Sud::vocontrol_sound_tran);
        // Over the board, which stays up and keeps its redraw.
        child_mc = &open_child<Login_mc>(*root(), [this](Login_mc&) {
            // The board was never taken down, so only the badge is brought up to date after a
            // possible sign-in.
            child_mc = nullptr;
            re_count_calendar_hint();
        });
    });
}

// Acts only where the wanted state differs from the shown one, so repeated calls neither stack
// badges nor remove one twice. Without a calendar button, as after clear_screen(), it does
// nothing.
void Game_glorb_info_mc::re_count_calendar_hint() {
    if (!btn_calendar) return;
    const bool due = calendar_due_yn();
    if (due && !show_calendar_hint_yn) {
        calendar_hint = ui::no_taps(plat::Bitmap::create("mark_hint"));
        calendar_hint->x = btn_calendar->btn_pic->width() - calendar_hint->width();
        calendar_hint->y = 0;
        btn_calendar->add_child(calendar_hint);
        show_calendar_hint_yn = true;
    } else if (!due && show_calendar_hint_yn) {
        btn_calendar->remove_child(calendar_hint);
        calendar_hint = nullptr;
        show_calendar_hint_yn = false;
    }
}

void Game_glorb_info_mc::show_slots() {
    const double y = ui::lower_y + slot_y;
    // Entry 0 is a filler in both tables, so the slot kind 1-3 indexes them directly.
    static const char* const empty[] = {"", "eq_1_under", "eq_2_under", "eq_3_under"};
    const std::vector<plat::Image_ptr>* pics[] = {nullptr, &Eq_1_pic::pic_arr, &Eq_2_pic::pic_arr,
                                                  &Eq_3_pic::pic_arr};
    for (int32_t k = 1; k <= 3; ++k) {
        auto frame = Btn_image_mc::create("control_2");
        // Slot width and gap make a step of 120, which puts the three frames at left_x plus 0, 120
        // and 240.
        frame->x = left_x + (k - 1) * (slot_w + slot_gap);
        frame->y = y;
        slot_arr[k] = frame;
        slot_lv_arr[k] = nullptr;
        const c_eq* stone = equipped_stone(k);
        const auto& list = *pics[k];
        // A picture number outside the table (a damaged save) shows the first stone picture.
        size_t p = stone && stone->pic >= 1 && stone->pic < double(list.size()) ? size_t(stone->pic) : 1;
        // A stone whose picture is missing from the table falls through to the empty-slot picture,
        // and its level is then not shown.
        if (stone && p < list.size() && list[p]) {
            auto pic = centred_on(*frame, plat::Bitmap::create(list[p]));
            pic->symbol = "eq_" + std::to_string(k) + "_" + std::to_string(p);
            // Right-aligned in a field 12 narrower than the frame and set in by 6, which leaves 6
            // free at either side.
            auto lv = ui::no_taps(Text_mc::create(frame->btn_pic->width() - 12, std::to_string(stone->lv),
                                                  Text::textfo24_whi, false, "RIGHT", 1));
            lv->x = 6;
            lv->y = frame->btn_pic->height() - lv->height() - 4;
            frame->add_child(lv);
            slot_lv_arr[k] = lv;
        } else {
            centred_on(*frame, plat::Bitmap::create(empty[k]));
        }
        sp_board->add_child(frame);
    }
    // A stone screen is followed by the stone sums alone; the board rebuilt afterwards then reads
    // the new sums.
    on_tap(slot_arr[1], [this] { gated([this] { open_screen<Game_eq_1_mc>([](Game_eq_1_mc&) { Glorb::re_count_abi_bonus_eq(); }); }); });
    on_tap(slot_arr[2], [this] { gated([this] { open_screen<Game_eq_2_mc>([](Game_eq_2_mc&) { Glorb::re_count_abi_bonus_eq(); }); }); });
    on_tap(slot_arr[3], [this] { gated([this] { open_screen<Game_eq_3_mc>([](Game_eq_3_mc&) { Glorb::re_count_abi_bonus_eq(); }); }); });

    btn_evo = Btn_image_mc::create("control_2");
    // Laid out from the right: Evolve ends 10 past the mirrored left margin, and Transform stands
    // 120 to the left of it.
    btn_evo->x = ui::s_width - left_x - slot_w + 10;
    btn_evo->y = y;
    evo_pic = centred_on(*btn_evo, plat::Bitmap::create(evo_pic_symbol()));
    btn_transform = Btn_image_mc::create("control_2");
    btn_transform->x = btn_evo->x - slot_gap - slot_w;
    btn_transform->y = y;
    transform_pic = centred_on(*btn_transform, plat::Bitmap::create("glorb_transform"));
    new_form_yn = re_count_glorb_new();
    new_mark = nullptr;
    if (new_form_yn) {
        new_mark = ui::no_taps(plat::Bitmap::create("mark_new"));
        new_mark->x = btn_transform->btn_pic->width() - new_mark->width() + 14;
        new_mark->y = -10;
        btn_transform->add_child(new_mark);
    }
    sp_board->add_child(btn_transform);
    sp_board->add_child(btn_evo);
    on_tap(btn_transform, [this] {
        gated([this] { open_screen<Game_transform_mc>([](Game_transform_mc&) { Glorb::re_count_abi_bonus_glorb(); }); });
    });
    // Not gated: the evolution screen is what raises the hub flag, so a gate here would leave the
    // gated buttons with no way to open.
    on_tap(btn_evo, [this] {
        open_screen<Game_evo_mc>([](Game_evo_mc&) { Glorb::re_count_abi_bonus_skill(); },
                                 [] {
                                     // Over the new board: the buttons the evolution screen opened.
                                     if (flag(Main::new_event_arr, 5) == 0 && hub_open_yn() && !Main::msg_on)
                                         start_scene(5);
                                 });
    });
}

void Game_glorb_info_mc::show_buttons() {
    const double y = ui::lower_y + button_y;
    btn_battle = Btn_mc::create(1, Lang::text_battle);
    btn_skill = Btn_mc::create(1, Lang::text_skill);
    btn_reborn = Btn_mc::create(1, Lang::text_reborn);
    // Three buttons of the picture's full width would run past the board's right edge: each is
    // drawn just narrow enough for the row to keep the left margin on the right too.
    const double row_w = ui::s_width - 2 * left_x - 2 * button_gap;
    double x = left_x;
    for (const auto& b : {btn_battle, btn_skill, btn_reborn}) {
        const double w = b->width();
        // row_w already excludes the two gaps. With a row_w of 540 and a picture 200 wide, 600
        // exceeds 540 and the scale becomes 540 / 3 / 200 = 0.9. Both axes shrink alike, which
        // keeps the picture's proportions.
        if (w * 3 > row_w) b->scale_x = b->scale_y = row_w / 3 / w;
        b->x = x;
        b->y = y;
        x += b->width() + button_gap;
        sp_board->add_child(b);
    }
    on_tap(btn_battle, [this] {
        gated([this] {
            Sud::ok_sound.play(Sud::vocontrol_sound_tran);
            leave_active();
        });
    });
    on_tap(btn_skill, [this] { gated([this] { open_screen<Game_skill_mc>([](Game_skill_mc&) {}); }); });
    // Followed by all three sums, unlike the stone, form and evolution screens, which recount one
    // each.
    on_tap(btn_reborn, [this] {
        gated([this] { open_screen<Game_reborn_mc>([](Game_reborn_mc&) { recount_all(); }); });
    });

    btn_setting = Btn_image_mc::create("btn_func_setting");
    btn_setting->x = ui::s_width - 20 - btn_setting->width();
    // On the bar, clear of the board's lower rim.
    btn_setting->y = ui::s_height - 24 - btn_setting->height();
    sp_board->add_child(btn_setting);
    // Not gated, so the settings can be reached before the hub is unlocked.
    on_tap(btn_setting, [this] {
        open_screen<Game_setting_mc>([](Game_setting_mc& s) {
            // A cloud download replaced the hero, the stones and the skills: the next battle
            // must not start on the sums of the state before it, and the rest page must show
            // the downloaded form.
            if (!s.download_refresh_yn) return;
            recount_all();
            Game_run_flags::change_glorb_yn = true;
        });
    });
}

void Game_glorb_info_mc::show_chest() {
    ad_type = 1;
    chest = Chest_reward_mc::create(ad_type);
    chest->place_on_bar();
    sp_board->add_child(chest);
    on_tap(chest, [this] { tap_chest(); });
}

// The watch runs as a child screen: consent first when it is not given, then the ad with the
// music off and the resume time request held. The guard stays closed until the ad has ended, so
// no tap can open a screen that would outlive the sound's restore; the chest goes as the ad
// starts and comes back only with a later board.
void Game_glorb_info_mc::tap_chest() {
    // Opened over the standing board, so the end of the watch only clears child_mc and no rebuild
    // follows.
    child_mc = &open_child<Ad_watch_mc>(*root(), 1, [this] { remove_chest(); }, [this](Ad_watch_mc&) { child_mc = nullptr; });
}

void Game_glorb_info_mc::remove_chest() {
    // The chest may already be gone, as after clear_screen(), so a null one is passed over.
    if (chest) sp_board->remove_child(chest);
    chest = nullptr;
    show_ad_btn_yn = false;
}

// The flag is read at the tap and not when the button is built, so buttons need no rebuilding for
// the unlock to take effect.
template <class F>
void Game_glorb_info_mc::gated(F act) {
    if (!hub_open_yn()) {
        // Every time, whatever the seen flag: the one way forward is the evolution screen.
        Game_run_popups::Msg_many->show_message(3);
        return;
    }
    act();
}

// The order is fixed. The old board goes before the child opens; at the child's end child_mc is
// cleared, then(child) reads the child's result and recounts sums, show_board() draws from those
// sums, and after_board() comes last so that a scene it starts lies over the new board.
template <class T, class F, class G>
void Game_glorb_info_mc::open_screen(F then, G after_board) {
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    clear_screen();
    // The callbacks are moved into the closure because they run after this function has returned.
    child_mc = &open_child<T>(*root(), [this, then = std::move(then), after_board = std::move(after_board)](T& child) mutable {
        child_mc = nullptr;
        then(child);
        show_board();
        after_board();
    });
}

// Empties the display and also drops the shared pointers, which would otherwise keep the removed
// widgets alive. board_up_yn falls first, so no redraw is attempted on cleared figures, and the
// chest and badge flags fall together with their objects.
void Game_glorb_info_mc::clear_screen() {
    board_up_yn = false;
    sp_board->remove_all_children();
    figures.clear();
    btn_battle = btn_skill = btn_reborn = nullptr;
    for (auto& s : slot_arr) s = nullptr;
    for (auto& s : slot_lv_arr) s = nullptr;
    btn_transform = btn_evo = btn_setting = btn_calendar = nullptr;
    evo_pic = transform_pic = new_mark = calendar_hint = nullptr;
    bottom_menu = nullptr;
    chest = nullptr;
    show_ad_btn_yn = show_calendar_hint_yn = false;
}

void Game_glorb_info_mc::leave_active() {
    clear_screen();
    root()->remove_all_children();
    // Comes last, once the display is empty.
    finish();
}

void Game_glorb_info_mc::clear_vars() {
    // clear_screen() works on sp_board, so the pointer may only be released after it.
    clear_screen();
    sp_board = nullptr;
}
