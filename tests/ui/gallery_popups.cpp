// Gallery exhibits of the popups, each over a screen of its own.
#include <cctype>
#include <memory>
#include <string>

#include "core/lang.h"
#include "core/pic_loaders.h"
#include "model/glorb.h"
#include "gallery.h"
#include "ui/btn_mc.h"
#include "ui/confirm_click.h"
#include "ui/input_keyboard_mc.h"
#include "ui/message_many.h"
#include "ui/message_update.h"
#include "ui/layout.h"
#include "platform/runtime.h"
#include "ui/message_free.h"
#include "ui/popup.h"

namespace {

using namespace plat;

// A lower menu board with a row of buttons, for a popup to dim.
void menu_beneath(Container& cell) {
    gallery::menu_board(cell);
    double x = 30;
    for (const std::string* label : {&Lang::text_skill, &Lang::text_shop, &Lang::text_battle}) {
        auto b = Btn_mc::create(1, *label, 0);
        b->x = x;
        b->y = ui::lower_y + 420;
        cell.add_child(b);
        x += 230;
    }
}

const int confirm = gallery::add({"confirm", 10, [](Container& cell) {
    menu_beneath(cell);
    auto popup = std::make_shared<Confirm_click>(Lang::text_use_isekai_pearl_yn);
    cell.add_child(popup->root());
    gallery::keep(popup);
}});

// Taps keys as a player would, one by one; '^' is the case key.
void type_keys(Input_keyboard_mc& kb, const std::string& keys) {
    for (char c : keys) {
        int index = c == '^' ? Input_keyboard_mc::key_case
                    : c == '-' ? 36
                    : c == '_' ? 37
                    : c == '.' ? 38
                    : c == '@' ? 39
                    : c >= '0' && c <= '9' ? c - '0'
                    : 10 + (std::tolower(static_cast<unsigned char>(c)) - 'a');
        Rect b = kb.keys[size_t(index)].box->bounds();
        Point p{b.x + b.w / 2, b.y + b.h / 2};
        Input::press(p);
        Input::release(p);
    }
}

// The keyboard with an address half typed, over the lower board.
const int keyboard = gallery::add({"keyboard", 10, [](Container& cell) {
    menu_beneath(cell);
    auto kb = std::make_shared<Input_keyboard_mc>(Lang::text_input_email, "", 50);
    cell.add_child(kb->root());
    type_keys(*kb, "player.one@");
    gallery::keep(kb);
}});

// A password being typed: the keys switched to capitals, the entry masked.
const int keyboard_password = gallery::add({"keyboard_password", 10, [](Container& cell) {
    menu_beneath(cell);
    auto kb = std::make_shared<Input_keyboard_mc>(Lang::text_input_password, "", 12, true);
    cell.add_child(kb->root());
    type_keys(*kb, "glo_7^RB");
    gallery::keep(kb);
}});

// Two notices stacked on the popup closed by its X, put on screen by the pump; the newer one,
// a long announcement, on top and scrolling.
const int message_free = gallery::add({"message_free", 10, [](Container& cell) {
    menu_beneath(cell);
    auto popup = Message_free::create();
    popup->show_message(Lang::text_no_network);
    std::string news;
    for (int i = 1; i <= 5; ++i) news += Lang::text_reborn_dsc_arr[i] + "\n";
    popup->show_message(news + Lang::text_reborn_dsc_arr[7]);
    ui::Popup_pump pump;
    pump.Msg_free = popup;
    pump.run(cell);
}});

// The tap-to-close popup with a short notice.
const int message_free_x = gallery::add({"message_free_x", 10, [](Container& cell) {
    menu_beneath(cell);
    auto popup = Message_free_x::create();
    popup->show_message(Lang::text_lv_too_low);
    ui::Popup_pump pump;
    pump.Msg_free_x = popup;
    pump.run(cell);
}});

// The update notes after 1.1.16, as a player updating from it meets them.
const int update_notes = gallery::add({"update", 10, [](Container& cell) {
    menu_beneath(cell);
    auto notes = Message_update::create();
    notes->show_message(10116);
    ui::Popup_pump pump;
    pump.Msg_update = notes;
    pump.run(cell);
}, 4});


// A tutorial scene over the lower board, at a line of the hero and at one of the guide with
// its pointer arrow.
std::shared_ptr<Message_many> scene_at(Container& cell, int scene, int line) {
    if (Glorb_pic::pic_arr.empty()) Glorb_pic{};
    if (Devil_girl_pic::pic_arr.empty()) Devil_girl_pic{};
    menu_beneath(cell);
    auto player = Message_many::create();
    player->init_vars();
    player->show_message(scene);
    ui::Popup_pump pump;
    pump.Msg_many = player;
    pump.run(cell);
    for (int k = 1; k < line; ++k) {
        Input::press({360, 1200});
        Input::release({360, 1200});
    }
    return player;
}

const int scene_hero = gallery::add({"scene_hero", 10, [](Container& cell) {
    Glorb::glorb.typee = 3;
    scene_at(cell, 2, 1);
}});

// The arrow of this line marks the hub's evolution button at its lower edge: a stand-in there.
const int scene_guide = gallery::add({"scene_guide", 10, [](Container& cell) {
    auto player = scene_at(cell, 2, 20);
    const auto& arrow = *player->arrow;
    auto evo = Btn_mc::create(6, Lang::text_evolve, 1);
    evo->x = arrow.x + (arrow.width() - evo->btn_pic->width()) / 2;
    evo->y = arrow.y - evo->btn_pic->height();
    cell.add_child_at(evo, 1);  // on the board, beneath the scene
}});

}  // namespace
