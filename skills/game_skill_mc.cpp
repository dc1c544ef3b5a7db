/*
 * Wires each button to its list; only the bought-skill list gets a closing callback that does
 * work, as only there can skills be switched.
 */
#include "skills/game_skill_mc.h"

#include "core/lang.h"
#include "core/main.h"
#include "model/glorb.h"
#include "skills/game_skill_list_mc.h"
#include "ui/game_run_popups.h"

Game_skill_mc::Game_skill_mc() : Two_button_menu(Lang::text_skill_1, Lang::text_skill_2) {
    on_tap(btn_left, [this] { open_screen<Game_skill_1_mc>(); });
    on_tap(btn_right, [this] {
        open_screen<Game_skill_2_mc>([](Game_skill_2_mc&) { Glorb::re_count_abi_bonus_skill(); });
    });
    // Scene 11 needs a table of at least 12 entries, and a message already up holds it back.
    if (Main::new_event_arr.size() > 11 && Main::new_event_arr[11] == 0 && !Main::msg_on) {
        Main::msg_on = true;
        Game_run_popups::Msg_many->show_message(11);
    }
}
