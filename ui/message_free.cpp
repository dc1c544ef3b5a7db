#include "ui/message_free.h"

#include <cmath>

#include "core/sud.h"
#include "core/text.h"
#include "ui/close_x.h"
#include "ui/layout.h"
#include "ui/stage_cover.h"
#include "ui/wrapped_text.h"

Message_text_popup::Message_text_popup(bool with_x, int text_top, int drag_threshold)
    : with_x_(with_x), text_top_(text_top), threshold_(drag_threshold) {}

void Message_text_popup::show_message(const std::string& message) {
    if (msg_on == 0 || msg_on == 3) {
        // At 3 the last layer closed this frame and the pump has not taken the popup off yet:
        // the new text brings it back on top.
        msg_on = 1;
        layers_.clear();
    }
    msg_num = int32_t(layers_.size()) + 1;
    if (msg_num == 1) Sud::system_sound.play(Sud::vocontrol_sound_tran);

    Layer l;
    l.box = plat::Container::create();
    // Each layer dims the stage a little more; nothing the popup's owner holds sees a press or
    // tap meant for the popup.
    ui::cover_stage(*l.box, 0.1, l.subs);

    l.board = plat::Bitmap::create("board_1");
    const double bw = l.board->width(), bh = l.board->height();
    l.board->x = std::round((ui::s_width - bw) / 2);
    l.board->y = std::round((ui::s_height - bh) / 2);
    l.box->add_child(l.board);

    const double clip_w = bw - 40, clip_h = bh - text_top_ - 40;
    l.panel = ui::Drag_panel::create({.clip_w = clip_w, .clip_h = clip_h,
                                      .threshold = threshold_});
    l.panel->x = l.board->x + 20;
    l.panel->y = l.board->y + text_top_;
    l.text = ui::wrapped_text(message, Text::textfo36_whi, clip_w);
    l.panel->content()->add_child(l.text);
    // The range is that of the text's lines, not of its field.
    l.panel->build([t = l.text.get()] { return t->text_height(); });
    l.box->add_child(l.panel);

    if (with_x_) {
        l.close_x = ui::add_close_x(*l.box, *l.board, l.subs, [this] { dis_message(); });
    } else {
        l.subs.push_back(l.box->on_tap([this](plat::Pointer_event& e) {
            e.stop();
            dis_message();
        }));
    }

    add_child(l.box);
    layers_.push_back(std::move(l));
}

void Message_text_popup::dis_message() {
    if (layers_.empty()) return;
    Layer& top = layers_.back();
    // The release that ends a drag of the text is swallowed, once.
    if (top.panel->draging_yn) {
        top.panel->draging_yn = false;
        return;
    }
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    Layer l = std::move(top);
    layers_.pop_back();
    // The layer's handlers end with it, at the end of this call.
    l.box->remove_all_children();
    remove_child(l.box);
    msg_num = int32_t(layers_.size());
    if (msg_num == 0) msg_on = 3;
}
