#include "settings/game_setting_history_mc.h"

#include "core/lang.h"
#include "core/text.h"
#include "settings/setting_text_page.h"
#include "ui/message_update.h"
#include "ui/wrapped_text.h"

std::string Game_setting_history_mc::listing(const plat::Xml_element* doc) {
    std::string all, block;
    int n = 0;
    int64_t current = 0;
    if (!doc) return all;
    for (const plat::Xml_element* e : doc->children_named("version")) {
        const int64_t c = Message_update::code_of(*e);
        const std::string note = e->attribute_or("content", "") + "\n\r";
        if (current == 0) {
            current = c;  // the seed: only where the history starts
        } else if (c > current) {
            all = block + all + "\n\r";
            n = 1;
            block = e->attribute_or("num", "") + "." + e->attribute_or("num_2", "") + "." +
                    e->attribute_or("num_3", "") + ":\n\r" + "1、" + note;
            current = c;
        } else if (c == current) {
            block += std::to_string(++n) + "、" + note;
        }
    }
    if (n > 0) all = block + all + "\n\r";
    return all;
}

Game_setting_history_mc::Game_setting_history_mc() : Lower_board_page({.cover = false}) {
    // Nothing shows while the file is read: the menu's cover alone.
    root()->visible = false;
    std::weak_ptr<Load> load = load_;
    plat::load_xml_async(Message_update::file_of(Lang::which_lang),
                         [load](std::optional<plat::Xml_element> doc) {
                             auto l = load.lock();
                             if (!l) return;  // the page closed first
                             l->doc = std::move(doc);
                             l->end = true;
                         });
    every_frame([this, shown = false]() mutable {
        if (shown || !load_->end) return;
        shown = true;
        show();
    });
}

void Game_setting_history_mc::show() {
    message_content = listing(load_->doc ? &*load_->doc : nullptr);
    load_->doc.reset();
    panel = setting_text_page::add_panel(*this, 0);  // nothing in it takes a tap
    // The empty lines that close the listing would scroll into a blank board: the panel ends
    // with the last note.
    std::string shown = message_content;
    while (shown.size() >= 2 && shown.compare(shown.size() - 2, 2, "\n\r") == 0)
        shown.resize(shown.size() - 2);
    text = ui::wrapped_text(shown, Text::textfo32_whi, panel->clip_w());
    panel->content()->add_child(text);
    panel->build([t = text.get()] { return t->text_height(); });
    root()->visible = true;
}
