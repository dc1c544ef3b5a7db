#pragma once
// The two text popups any code can put in front of the player without owning a screen: each
// show_message stacks one layer (dim cover, board, text) on top; closing takes the top layer
// off. A text too long for its board scrolls by drag.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/subscription.h"
#include "ui/drag_panel.h"
#include "ui/popup.h"

class Message_text_popup : public ui::Popup {
public:
    // Stacks a layer with text on top; the first layer of a stack plays system_sound.
    void show_message(const std::string& text);
    // Closes the top layer (run by the tap that closes it); ok_sound.
    void dis_message();

    int32_t msg_num = 0;  // layers shown; layer msg_num is on top

    struct Layer {
        plat::Container_ptr box;                  // cover, board, text area (and X)
        std::shared_ptr<plat::Bitmap> board;
        std::shared_ptr<ui::Drag_panel> panel;    // the clipped text area
        std::shared_ptr<plat::Text_field> text;
        std::shared_ptr<plat::Bitmap> close_x;    // Message_free only
        std::vector<plat::Subscription> subs;
    };
    // Bottom layer first.
    const std::vector<Layer>& layers() const { return layers_; }

protected:
    // with_x: closed by an X, else by a tap anywhere on the layer except one that ends a drag
    // of its text by at least drag_threshold px.
    Message_text_popup(bool with_x, int text_top, int drag_threshold);

private:
    bool with_x_;
    int text_top_, threshold_;
    std::vector<Layer> layers_;
};

// Closed by its X.
class Message_free : public Message_text_popup {
public:
    Message_free() : Message_text_popup(true, 20, 0) {}
    static std::shared_ptr<Message_free> create() { return std::make_shared<Message_free>(); }
};

// Closed by a tap anywhere on it.
class Message_free_x : public Message_text_popup {
public:
    Message_free_x() : Message_text_popup(false, 15, 4) {}
    static std::shared_ptr<Message_free_x> create() { return std::make_shared<Message_free_x>(); }
};
