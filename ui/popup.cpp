/*
 * Takes popups on and off a host by one pass over the slots, acting only where msg_on is 1 or 3.
 */
#include "ui/popup.h"

#include "platform/runtime.h"

namespace ui {

void Popup_pump::run(plat::Container& host) {
    for (Popup* p : in_order()) {
        if (!p) continue;
        if (p->msg_on == 1) {
            host.add_child(p->shared_from_this());  // one still shown goes back on top
            p->msg_on = 2;
        } else if (p->msg_on == 3) {
            host.remove_child(p);
            p->msg_on = 0;
        }
    }
}

void Popup_pump::start(const plat::Container_ptr& host) {
    // Held weakly, so a running pump does not keep its host alive.
    frame_ = plat::Frame_clock::subscribe([this, weak = std::weak_ptr<plat::Container>(host)] {
        if (auto h = weak.lock())
            run(*h);
        else
            stop();
    });
}

}  // namespace ui
