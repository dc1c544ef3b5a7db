#pragma once
// The run's single instances of the global popups and their pump. The in-game host extends this
// holder, so callers write Game_run::Msg_free->show_message(...); the host resets it when it is
// created and starts the pump once its start-up check has answered.
#include <memory>

#include "ui/message_free.h"
#include "ui/message_many.h"
#include "ui/message_update.h"
#include "ui/popup.h"

struct Game_run_popups {
    static inline std::shared_ptr<Message_free> Msg_free;
    static inline std::shared_ptr<Message_free_x> Msg_free_x;
    static inline std::shared_ptr<Message_update> Msg_update;
    static inline std::shared_ptr<Message_many> Msg_many;
    static inline ui::Popup_pump popup_pump;

    // Fresh popups in the pump's slots; the pump stopped.
    static void reset_popups() {
        popup_pump.stop();
        Msg_free = Message_free::create();
        Msg_free_x = Message_free_x::create();
        Msg_update = Message_update::create();
        Msg_many = Message_many::create();
        Msg_many->init_vars();
        popup_pump.Msg_free_x = Msg_free_x;
        popup_pump.Msg_free = Msg_free;
        popup_pump.Msg_many = Msg_many;
        popup_pump.Msg_update = Msg_update;
    }
};
