/*
 * Binds the left button to the skill shop screen and the right one to the item shop screen.
 */
#include "skills/game_shop_mc.h"

#include "core/lang.h"
#include "skills/game_shop_item_mc.h"
#include "skills/game_shop_skill_mc.h"

Game_shop_mc::Game_shop_mc() : Two_button_menu(Lang::text_skill_2, Lang::text_other) {
    on_tap(btn_left, [this] { open_screen<Game_shop_skill_mc>(); });
    on_tap(btn_right, [this] { open_screen<Game_shop_item_mc>(); });
}
