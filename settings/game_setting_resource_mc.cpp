/*
 * Stacks wrapped credit texts in a scrolling column, built once in the constructor, and gives each
 * a tap that opens its address.
 */
#include "settings/game_setting_resource_mc.h"

#include <cmath>

#include "core/text.h"
#include "core/web_links.h"
#include "platform/device.h"
#include "settings/setting_text_page.h"
#include "ui/layout.h"
#include "ui/wrapped_text.h"

Game_setting_resource_mc::Game_setting_resource_mc() : Lower_board_page({.cover = false}) {
    panel = setting_text_page::add_panel(*this, 10);
    auto& c = *panel->content();
    const double w = panel->clip_w();

    heading = ui::no_taps(ui::wrapped_text("Resource:", Text::textfo32_yel, w));
    c.add_child(heading);
    double y = std::ceil(heading->field_height() + 16);
    for (const Web_links::Credit& credit : Web_links::credits()) {
        auto entry = ui::wrapped_text(credit.text(), Text::textfo24_whi, w);
        entry->y = y;
        // Rounding up starts each entry on a whole pixel: a heading 37.4 high puts the first entry
        // at 54.
        y = std::ceil(y + entry->field_height() + 16);
        c.add_child(entry);
        // The tap captures its own url, so it does not lean on the loop's credit reference.
        on_tap(entry, panel->unless_dragged(
                          [url = credit.url] { plat::Device::open_url(url); }));
        entries.push_back(entry);
    }
    panel->build();
}
