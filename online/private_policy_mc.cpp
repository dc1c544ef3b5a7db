/*
 * Lays the popup out from the bottom up: the refuse label at the board's foot, the agree label
 * above it, and the scrolling notice in the height left over. Both answers end in answer(), which
 * stores the choice, sets check_vars and closes the popup; a tap on the link opens the policy page
 * and leaves the popup standing.
 */
#include "online/private_policy_mc.h"

#include <algorithm>
#include <cmath>

#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "core/text.h"
#include "core/web_links.h"
#include "model/game_time.h"
#include "platform/device.h"
#include "ui/wrapped_text.h"

namespace {

// Takes the format by value, so the shared Text styles keep their own alignment.
plat::Text_format centred(plat::Text_format f) {
    f.align = plat::Text_format::Align::center;
    return f;
}

}  // namespace

Private_policy_mc::Private_policy_mc() {
    auto& r = *root();
    cover = cover_stage(0.6);

    board = plat::Bitmap::create("board_10");
    const double bw = board->width(), bh = board->height();
    board->x = std::round((Main::s_width - bw) / 2);
    board->y = std::round((Main::s_height - bh) / 2);
    r.add_child(board);

    // The answers first: the text area takes what they leave of the board.
    const auto white = centred(Text::textfo36_whi);
    refuse_text = ui::wrapped_text(Lang::text_private_notice_8, white, bw - 30);
    refuse_text->x = 15;
    btn_refuse = plat::Container::create();
    auto refuse_strip = plat::Shape::create();
    // The nearly transparent strip lets a tap count across the whole board width, beside the
    // letters as well as on them.
    refuse_strip->add_rect(0, 0, bw, refuse_text->field_height(), 0xFFFFFF, 0.01);
    btn_refuse->add_child(refuse_strip);
    btn_refuse->add_child(refuse_text);
    btn_refuse->x = board->x;
    btn_refuse->y = board->y + bh - refuse_text->field_height() - 10;

    agree_text = ui::wrapped_text(Lang::text_private_notice_7, Text::textfo36_whi, bw - 30);
    // The label becomes a single line that sizes itself, so that field_width() below gives the
    // width of the words and the strip can fit them.
    agree_text->set_auto_size(plat::Text_field::Auto_size::left);
    agree_text->set_word_wrap(false);
    agree_text->set_text(Lang::text_private_notice_7);
    const double aw = agree_text->field_width();
    agree_text->x = 15;
    btn_agree = plat::Container::create();
    auto agree_strip = plat::Shape::create();
    agree_strip->add_rect(0, 0, aw + 30, agree_text->field_height(), 0xFFFFFF, 0.01);
    btn_agree->add_child(agree_strip);
    btn_agree->add_child(agree_text);
    // The strip is 30 wider than the label, so both are taken off before halving: a board of 600
    // and a label of 270 put it 150 from the board's left edge.
    btn_agree->x = std::round(board->x + (bw - aw - 30) / 2);
    btn_agree->y = btn_refuse->y - 20 - agree_text->field_height();

    // The hint arrow hangs below the clip; the clip gives up what the gap above the agree label
    // cannot hold, so the arrow never covers the label.
    double clip_h = bh - agree_text->field_height() - refuse_text->field_height() - 60;
    // By the sums above the gap is 10, whatever the label heights. An arrow 34 high would
    // therefore take 24 off the clip, while one of 10 or less takes nothing, as max() keeps the
    // clip from growing.
    const double gap = btn_agree->y - (board->y + 20 + clip_h);
    clip_h -= std::max(0.0, plat::Bitmap::create("hint_arrow_up")->height() - gap);
    panel = ui::Drag_panel::create(
        {.clip_w = bw, .clip_h = clip_h, .threshold = drag_threshold});
    panel->x = board->x;
    panel->y = board->y + 20;
    auto& c = *panel->content();
    title = ui::wrapped_text(Lang::text_private_notice_1, centred(Text::textfo48_whi), bw - 40);
    title->x = 20;
    c.add_child(title);
    notice = ui::wrapped_text(Lang::text_private_notice_2 + "\n\r" + Lang::text_private_notice_3 +
                                  "\n\r" + Lang::text_private_notice_4 + "\n\r" +
                                  Lang::text_private_notice_5,
                              Text::textfo36_whi, bw - 40);
    notice->x = 20;
    // Each text starts where the one before it ends, so a longer translation pushes the rest down.
    notice->y = title->y + title->field_height();
    c.add_child(notice);
    link = ui::wrapped_text(Lang::text_private_notice_6 + "\n\r", Text::textfo36_blu, bw - 40);
    link->x = 20;
    link->y = notice->y + notice->field_height();
    c.add_child(link);
    panel->build();
    r.add_child(panel);
    r.add_child(btn_agree);
    r.add_child(btn_refuse);

    on_tap(link, [this] {
        // The release that ended a drag of the text opens nothing.
        if (panel->draging_yn) {
            // Cleared so that the next plain tap on the link opens the page.
            panel->draging_yn = false;
            return;
        }
        Sud::ok_sound.play(Sud::vocontrol_sound_tran);
        plat::Device::open_url(Web_links::privacy_page(Lang::which_lang));
    });
    on_tap(btn_agree, [this] { answer(1); });
    on_tap(btn_refuse, [this] { answer(2); });
}

void Private_policy_mc::answer(int32_t v) {
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    auto& t = Game_time::ad_time_arr;
    // Entry 9 needs a list of at least ten; entries added here start at 0.
    if (t.size() < 10) t.resize(10, 0.0);
    t[9] = v;
    Data::save_game_ad_time(0);
    Data::save_game_flush(0);
    // Set before finish(), so the creator finds the answer when it sees the popup closed.
    check_vars = v;
    root()->remove_all_children();
    finish();
}

// With the panel gone, draging_yn() and show_info_arrow_yn() return false.
void Private_policy_mc::clear_vars() {
    cover = nullptr;
    board = nullptr;
    panel = nullptr;
    title = notice = link = agree_text = refuse_text = nullptr;
    btn_agree = btn_refuse = nullptr;
}
