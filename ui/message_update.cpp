#include "ui/message_update.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/lang.h"
#include "core/sud.h"
#include "core/text.h"
#include "platform/runtime.h"
#include "ui/close_x.h"
#include "ui/layout.h"
#include "ui/stage_cover.h"
#include "ui/wrapped_text.h"

const char* const Message_update::update_file_arr[3] = {"", "update/update_zh_tw.xml",
                                                        "update/update_en.xml"};

const char* Message_update::file_of(int which_lang) {
    return update_file_arr[Lang::normalize(which_lang)];
}

namespace {

int64_t part_of(const plat::Xml_element& e, const char* key) {
    const std::string* s = e.attribute(key);
    if (!s) return 0;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(s->data(), s->data() + s->size(), v);
    if (ec != std::errc() || end != s->data() + s->size()) return 0;
    return v;
}

}  // namespace

int64_t Message_update::code_of(const plat::Xml_element& e) {
    return part_of(e, "num") * 10000 + part_of(e, "num_2") * 100 + part_of(e, "num_3");
}

std::string Message_update::listing(const plat::Xml_element* doc, int64_t v) {
    std::string out;
    if (!doc) return out;
    const auto versions = doc->children_named("version");
    int item = 0;
    int64_t heading = 0;
    bool first = true;
    // The first element is the seed: it gives the oldest version and is never a note.
    for (size_t k = 1; k < versions.size(); ++k) {
        const plat::Xml_element& e = *versions[k];
        const int64_t c = code_of(e);
        if (c <= v) continue;
        if (first) {
            first = false;
            heading = c;
            out = " ";
        } else if (c > heading) {
            heading = c;
            item = 0;
            out += "\n\r";
        }
        // An element older than the heading (a file out of order) goes on with its numbering.
        if (++item == 1)
            out += e.attribute_or("num", "") + "." + e.attribute_or("num_2", "") + "." +
                   e.attribute_or("num_3", "") + ":\n\r";
        out += std::to_string(item) + "、" + e.attribute_or("content", "") + "\n\r";
    }
    return out;
}

void Message_update::show_message(int64_t v) {
    if (msg_on == 0 || msg_on == 3) {
        msg_on = 1;
        layers_.clear();
        msg_num_end = 0;
        // Read anew each time the popup is shown from hidden.
        load_end_ = false;
        doc_.reset();
        const int no = ++load_no_;
        std::weak_ptr<Message_update> self =
            std::static_pointer_cast<Message_update>(shared_from_this());
        plat::load_xml_async(file_of(Lang::which_lang),
                             [self, no](std::optional<plat::Xml_element> doc) {
                                 auto p = self.lock();
                                 if (!p || p->load_no_ != no) return;
                                 // A missing or broken file reads as empty: the layer still
                                 // fills and gets its X, so its cover never stays for good.
                                 p->doc_ = std::move(doc);
                                 p->load_end_ = true;
                             });
    }
    msg_num = int32_t(layers_.size()) + 1;
    if (msg_num == 1) Sud::hint_sound.play(Sud::vocontrol_sound_tran);

    Layer l;
    l.version = v;
    l.box = plat::Container::create();
    // Nothing beneath sees a press or tap meant for the layer.
    ui::cover_stage(*l.box, 0.1, l.subs);
    l.board = plat::Bitmap::create("board_10");
    l.board->x = std::round((ui::s_width - l.board->width()) / 2);
    l.board->y = std::round((ui::s_height - l.board->height()) / 2);
    l.box->add_child(l.board);
    add_child(l.box);
    layers_.push_back(std::move(l));

    if (!check_) check_ = plat::Frame_clock::subscribe([this] { check_load(); });
}

void Message_update::check_load() {
    if (!load_end_) return;
    // Waiting layers fill in the order they were pushed, each from its own version.
    while (msg_num_end < int32_t(layers_.size())) fill(layers_[size_t(msg_num_end++)]);
    check_.reset();
}

void Message_update::fill(Layer& l) {
    const double bw = l.board->width(), bh = l.board->height();
    const double clip_w = bw - 60, clip_h = bh - 70;
    l.panel = ui::Drag_panel::create({.clip_w = clip_w, .clip_h = clip_h, .threshold = 0});
    l.panel->x = l.board->x + 20;
    l.panel->y = l.board->y + 20;
    l.text = ui::wrapped_text(listing(doc_ ? &*doc_ : nullptr, l.version), Text::textfo36_whi,
                              clip_w);
    l.panel->content()->add_child(l.text);
    l.panel->build([t = l.text.get()] { return t->text_height(); });
    l.box->add_child(l.panel);

    l.close_x = ui::add_close_x(*l.box, *l.board, l.subs, [this] { dis_message(); });
}

void Message_update::dis_message() {
    if (layers_.empty()) return;
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    Layer l = std::move(layers_.back());
    layers_.pop_back();
    // The layer's handlers end with it, at the end of this call.
    l.box->remove_all_children();
    remove_child(l.box);
    msg_num = int32_t(layers_.size());
    msg_num_end = std::min(msg_num_end, msg_num);
    if (msg_num == 0) msg_on = 3;
}
