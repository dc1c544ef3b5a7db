#pragma once
// The resting hub between battles, on the rest page's lower board: the hero's figures, the three
// equipped stones, the buttons to the hero, stone, skill and settings screens, Battle, the
// calendar button with its badge and, when a gem ad may be watched, the red ad chest.
//
// What it guarantees its creator (the rest page): it saves nothing itself (each child screen
// saves what it changes); it ends (fun_on 2, display down) only by Battle, and then nothing of
// it runs any more. The stat bonus sums are recomputed at creation and after each child that can
// change them, a settings menu that downloaded a cloud copy included, so the next battle starts
// on current stats; after such a download it also sets change_glorb_yn, so the rest page shows
// the downloaded form. Until the hub unlock flag (Main::sp_event_arr[1]) is set by the evolution
// screen, the gated buttons answer with tutorial scene 3 and nothing else.
#include <cstdint>
#include <memory>
#include <string>

#include "hero/figure_board.h"
#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/coin_mc.h"
#include "ui/screen.h"
#include "ui/text_mc.h"

struct c_eq;
class Chest_reward_mc;

class Game_glorb_info_mc : public ui::Screen {
public:
    Game_glorb_info_mc();
    void clear_vars() override;

    // Takes the board down and ends the hub (fun_on 2).
    void leave_active();

    // The rules the board is built from, read from the model as it is now.
    static bool hub_open_yn();             // the hub unlock flag is 1
    static int32_t first_scene();          // the scene a new hub starts: 2, 14, 12, or 0
    static bool judge_show_ad_btn();       // after recount_ad_time: a gem ad may be offered
    static bool calendar_due_yn();         // no sign-in on today's game day yet
    static bool re_count_glorb_new();      // an unlocked form 2-15 is still new
    static const char* evo_pic_symbol();   // evo_ok when an evolution is due, else evo
    // The stone shown in slot kind (1-3): the first of its list from entry 1 whose serial is
    // the equipped one; nullptr for none, also when the serial matches no stone.
    static const c_eq* equipped_stone(int32_t kind);

    // Layout, from the top of the lower board.
    static constexpr double left_x = hero::Figure_board::left_x;
    static constexpr double slot_y = 234;          // stone slots, Transform, Evolve
    static constexpr double slot_w = 110;          // the frame control_2
    static constexpr double slot_gap = 10;
    static constexpr double button_y = 365;        // Battle, Skill, Reborn
    static constexpr double button_gap = 20;
    static constexpr double calendar_x = 20;       // above the board, over the rest background
    static constexpr double calendar_gap = 10;

    int32_t ad_type = 0;  // 0 until a chest is built, then 1
    bool show_ad_btn_yn = false;
    bool show_calendar_hint_yn = false;
    bool new_form_yn = false;
    bool board_up_yn = false;
    ui::Screen* child_mc = nullptr;  // the one open child screen, the calendar and the ad included

    plat::Container_ptr sp_board;
    hero::Figure_board figures;
    std::shared_ptr<Btn_mc> btn_battle, btn_skill, btn_reborn;
    std::shared_ptr<Btn_image_mc> slot_arr[4];  // 1-3; entry 0 unused
    std::shared_ptr<Text_mc> slot_lv_arr[4];
    std::shared_ptr<Btn_image_mc> btn_transform, btn_evo, btn_setting, btn_calendar;
    std::shared_ptr<plat::Bitmap> evo_pic, transform_pic, new_mark, calendar_hint;
    std::shared_ptr<Game_bottom_menu_mc> bottom_menu;
    std::shared_ptr<Chest_reward_mc> chest;

private:
    void show_board();
    void clear_screen();
    void show_slots();
    void show_buttons();
    void show_calendar();
    void re_count_calendar_hint();
    void show_chest();
    void remove_chest();
    void tap_chest();
    // Taken down, then T opens over the hub; after it, then(T&), a new board, after_board().
    template <class T, class F, class G = void (*)()>
    void open_screen(F then, G after_board = [] {});
    // A gated control: scene 3 while the hub is closed, else act().
    template <class F>
    void gated(F act);
    static void start_scene(int32_t n);
};
