#pragma once
// The protocol of the four global popups. A popup builds its own content when asked
// (show_message) and sets msg_on; the host's pump puts it on or takes it off the screen on its
// next frame. Nothing else reads or writes msg_on.
#include <array>
#include <cstdint>
#include <memory>

#include "platform/display.h"
#include "platform/subscription.h"

namespace ui {

class Popup : public plat::Container {
public:
    // 0 hidden, 1 built and waiting to be shown, 2 shown, 3 emptied and waiting to be taken off.
    int32_t msg_on = 0;
};

// Run by the in-game host once a frame, in the order of its slots: a popup at 1 goes on top of
// the host's children (2), one at 3 comes off (0). A popup asked for while the pump does not run
// keeps 1 and shows once it runs again.
class Popup_pump {
public:
    std::shared_ptr<Popup> Msg_free_x, Msg_free, Msg_many, Msg_update;

    // One pass over the slots onto host.
    void run(plat::Container& host);
    // From the next frame on, a pass each frame onto host, until stop(); a host that is gone
    // stops it.
    void start(const plat::Container_ptr& host);
    void stop() { frame_.reset(); }
    bool running() const { return bool(frame_); }

private:
    std::array<Popup*, 4> in_order() const {
        return {Msg_free_x.get(), Msg_free.get(), Msg_many.get(), Msg_update.get()};
    }
    plat::Subscription frame_;
};

}  // namespace ui
