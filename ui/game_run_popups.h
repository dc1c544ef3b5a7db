#pragma once
// The run's single instances of the global popups and their pump. The in-game host extends this
// holder, so callers write Game_run::Msg_free->show_message(...); the host resets it when it is
// created and starts the pump once its start-up check has answered.
#include <memory>

#include "ui/message_free.h"
#include "ui/popup.h"

struct Game_run_popups {
    static inline std::shared_ptr<Message_free> Msg_free;
    static inline std::shared_ptr<Message_free_x> Msg_free_x;
    // Typed by the tutorial player and the update notes when they join.
    static inline std::shared_ptr<ui::Popup> Msg_many, Msg_update;
    static inline ui::Popup_pump popup_pump;

    // Fresh popups in the pump's slots; the pump stopped.
    static void reset_popups() {
        popup_pump.stop();
        Msg_free = Message_free::create();
        Msg_free_x = Message_free_x::create();
        popup_pump.Msg_free_x = Msg_free_x;
        popup_pump.Msg_free = Msg_free;
        popup_pump.Msg_many = Msg_many;
        popup_pump.Msg_update = Msg_update;
    }
};
