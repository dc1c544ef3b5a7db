/*
 * Stacks the page's blocks from top to bottom in a drag panel, placing each one from the measured
 * height of the block above, so longer wrapped text pushes the rest down. The language picks the
 * last block, and the member for the other choice stays null. Links go through one helper, which
 * checks the panel's drag state before it opens an address.
 */
#include "settings/game_setting_author_mc.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/lang.h"
#include "core/text.h"
#include "core/web_links.h"
#include "platform/device.h"
#include "settings/setting_text_page.h"
#include "ui/layout.h"
#include "ui/wrapped_text.h"

namespace {

constexpr double gap = 24;  // between the blocks of the page

}  // namespace

Game_setting_author_mc::Game_setting_author_mc() : Lower_board_page({.cover = false}) {
    panel = setting_text_page::add_panel(*this, 10);
    auto& c = *panel->content();
    const double w = panel->clip_w();

    web_text = ui::no_taps(ui::wrapped_text(Lang::text_web, Text::textfo32_whi, w));
    c.add_child(web_text);

    btn_facebook = Btn_mc::create(1, "Facebook");
    btn_facebook->y = std::ceil(web_text->field_height() + gap);
    c.add_child(btn_facebook);
    const double email_x = btn_facebook->width() + 20;
    // Wraps in the width left beside the button, so a long address grows downwards instead of past
    // the panel's edge.
    email_text = ui::no_taps(ui::wrapped_text("Email: " + Web_links::contact_email(),
                                              Text::textfo28_whi, w - email_x));
    email_text->x = email_x;
    // Centred on the button: a 40 high text beside a 60 high button at 100 starts at 110. A text
    // taller than the button starts above it and ends below it, hence the max for row_end.
    email_text->y = std::round(btn_facebook->y +
                               (btn_facebook->height() - email_text->field_height()) / 2);
    c.add_child(email_text);
    link(btn_facebook, Web_links::facebook_page);

    const double row_end = std::max(btn_facebook->y + btn_facebook->height(),
                                    email_text->y + email_text->field_height());
    discuss_text = ui::no_taps(ui::wrapped_text(Lang::text_discuss, Text::textfo32_whi, w));
    discuss_text->y = std::ceil(row_end + gap);
    c.add_child(discuss_text);

    const double last_y = std::ceil(discuss_text->y + discuss_text->field_height() + gap);
    if (Lang::which_lang == 1) {
        line_text = ui::wrapped_text("點擊加 Line 社群: " + Web_links::line_group(),
                                     Text::textfo28_whi, w);
        line_text->y = last_y;
        c.add_child(line_text);
        link(line_text, Web_links::line_group);
    } else {
        btn_discord = Btn_mc::create(1, "Discord");
        btn_discord->y = last_y;
        c.add_child(btn_discord);
        link(btn_discord, Web_links::discord_invite);
    }
    panel->build();
}

void Game_setting_author_mc::link(const plat::Node_ptr& node, std::string (*address)()) {
    on_tap(node, [this, address] {
        // The release that ended a drag of the panel is no tap on a link.
        if (panel->draging_yn) {
            // Used up by this release, so the next tap opens the link.
            panel->draging_yn = false;
            return;
        }
        plat::Device::open_url(address());
    });
}
