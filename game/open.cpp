/*
 * Builds the title board over a background picture that stays while the board is replaced. Opening
 * the language chooser takes the board down, and the chooser's end builds a new one, so its texts
 * and title picture follow the new language. The start and CLOUD buttons both end in leave(),
 * which records the choice in cloud_yn and finishes the screen. The tap count belongs to the
 * screen rather than the board and so survives a rebuild.
 */
#include "game/open.h"

#include <cmath>

#include "core/lang.h"
#include "core/main.h"
#include "core/sud.h"
#include "core/text.h"
#include "settings/lang_screens.h"

namespace {

// The dot is part of the result: 1 gives ".01" and 21 gives ".21". The number must not be
// negative.
std::string two_digits(int n) { return (n < 10 ? ".0" : ".") + std::to_string(n); }

constexpr double margin = 20;  // of the version text and the language button from the edges
constexpr double globe_w = 62;  // the globe at the left end of btn_set_lang

}  // namespace

std::string Open::version_text(int major, int minor, int patch, int bits) {
    return std::to_string(major) + two_digits(minor) + two_digits(patch) + " " +
           std::to_string(bits) + "bit";
}

Open::Open() {}

// The constructor builds nothing, so the screen stays empty and silent until this is called.
void Open::stage_start() {
    fun_on = 1;
    Sud::set_bg_no(1);
    Sud::play_bg(1);
    bg = plat::Bitmap::create("bg_open");
    root()->add_child(bg);
    tap_times = 0;
    cloud_yn = false;
    check_open_yn = true;
    show_board();
}

void Open::show_board() {
    sp_board = plat::Container::create();
    root()->add_child(sp_board);
    auto& b = *sp_board;

    title_pic = plat::Bitmap::create(Lang::which_lang == 1 ? "title_zh_tw" : "title_en");
    title_pic->x = std::floor((Main::s_width - title_pic->width()) / 2);
    // The picture's bottom edge lies on the middle of the stage, and the start button begins 20
    // below it.
    title_pic->y = Main::s_height / 2 - title_pic->height();
    b.add_child(title_pic);

    btn_start = Btn_image_mc::create("btn_start");
    btn_start->x = std::floor((Main::s_width - btn_start->width()) / 2);
    btn_start->y = Main::s_height / 2 + 20;
    b.add_child(btn_start);
    on_tap(btn_start, [this] {
        Sud::system_sound.play(Sud::vocontrol_sound_tran);
        leave(false);
    });

    version = Text_mc::create(0,
                              version_text(Main::version_num_1, Main::version_num_2,
                                           Main::version_num_3, Main::version_type),
                              Text::textfo36_whi, true, "", 1);
    // Right-aligned by the size of the finished text, so it must be created before it can be
    // placed.
    version->x = Main::s_width - margin - version->info_text->field_width();
    version->y = Main::s_height - margin - version->info_text->field_height();
    version->mouse_children = false;
    b.add_child(version);

    btn_lang = Btn_image_mc::create("btn_set_lang");
    btn_lang->x = margin;
    btn_lang->y = Main::s_height - margin - btn_lang->height();
    // Centred on the part of the button right of its globe.
    const size_t n = size_t(Lang::lang_no());
    // A negative language number becomes huge as size_t, so the one bound check catches it as well
    // as a number past the end; either gives an empty name. The field starts after the globe and
    // stops 10 short of the button's right edge.
    lang_name = Text_mc::create(btn_lang->width() - globe_w - 10,
                                n < Lang::lang_arr.size() ? Lang::lang_arr[n] : "",
                                Text::textfo40_whi, false, "CENTER");
    lang_name->x = globe_w;
    lang_name->y = std::round((btn_lang->height() - lang_name->info_text->field_height()) / 2);
    btn_lang->add_child(lang_name);
    b.add_child(btn_lang);
    on_tap(btn_lang, [this] {
        // The old board goes first, since show_board() adds a new one without removing any.
        take_board_down();
        Sud::system_sound.play(Sud::vocontrol_sound_tran);
        open_child<Lang_click>(*root(), [this](Lang_click&) { show_board(); });
    });

    // Invisible but taken: a fill too faint to see still catches taps.
    tap_area = plat::Shape::create();
    tap_area->add_rect(111, 1023, 115, 95, 0x000000, 0.01);
    b.add_child(tap_area);
    on_tap(tap_area, [this] { count_tap_times(); });
    // A new board starts without the CLOUD button, and the null lets count_tap_times() make it
    // again.
    btn_cloud = nullptr;
}

// Taps one to four do nothing visible; the fifth plays the sound and adds the button, and later
// ones only play the sound. After a language change the count is kept, so with five or more taps
// made a single further tap brings the button back.
void Open::count_tap_times() {
    ++tap_times;
    if (tap_times < 5) return;
    Sud::system_sound.play(Sud::vocontrol_sound_tran);
    if (btn_cloud) return;
    btn_cloud = Btn_mc::create(3, "CLOUD");
    btn_cloud->x = std::floor((Main::s_width - btn_cloud->width()) / 2);
    btn_cloud->y = btn_start->y + btn_start->height() + 20;
    sp_board->add_child(btn_cloud);
    on_tap(btn_cloud, [this] {
        Sud::system_sound.play(Sud::vocontrol_sound_tran);
        leave(true);
    });
}

// May run twice, from leave() and then clear_vars(): the null test guards the removal, and the
// other members are only pointers to drop.
void Open::take_board_down() {
    if (sp_board) root()->remove_child(sp_board);
    sp_board = nullptr;
    title_pic = nullptr;
    btn_start = nullptr;
    version = nullptr;
    btn_lang = nullptr;
    lang_name = nullptr;
    tap_area = nullptr;
    btn_cloud = nullptr;
}

void Open::leave(bool cloud) {
    // Set before finish(), as the caller reads it as the screen's result.
    cloud_yn = cloud;
    take_board_down();
    if (bg) root()->remove_child(bg);
    finish();
}

void Open::clear_vars() {
    take_board_down();
    bg = nullptr;
}
