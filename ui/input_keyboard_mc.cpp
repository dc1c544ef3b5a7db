/*
 * Builds a text entry screen from pictures and labels and turns taps on its keys into a string for
 * the creator. One index identifies a key everywhere: it picks the grid place, the character in
 * the lower or upper case table and, for two keys, a special action in press_key. Typed characters
 * gather in input_code_arr, with now_char kept equal to its size; redraw_entry shows them and
 * press_ok joins them into input_str before close ends the screen. What was typed is wiped by
 * clear_vars and again by the destructor.
 */
#include "ui/input_keyboard_mc.h"

#include <cmath>
#include <utility>

#include "core/lang.h"
#include "core/sud.h"
#include "core/text.h"
#include "platform/wipe.h"
#include "ui/game_run_popups.h"

namespace {

// Grid places of the keys by key index: column 1-9, row 1-6.
struct Place {
    int col, row;
};
// Filled at compile time. A letter's index follows the alphabet, not its place on the keyboard:
// 'q' is 10 + 16 = 26 and lands in column 1, row 3. The indexes must stay in step with both
// trans_code tables.
constexpr std::array<Place, Input_keyboard_mc::key_count> places = [] {
    std::array<Place, Input_keyboard_mc::key_count> p{};
    p[0] = {1, 1};
    for (int d = 1; d <= 9; ++d) p[d] = {d, 2};
    const char* rows[] = {"qwertyuio", "asdfghjkl", "zxcvbnm.p"};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 9; ++c) {
            char ch = rows[r][c];
            int index = ch == '.' ? 38 : 10 + (ch - 'a');
            p[index] = {c + 1, r + 3};
        }
    p[36] = {7, 1};  // -
    p[37] = {8, 1};  // _
    p[39] = {8, 6};  // @
    p[40] = {9, 1};  // back
    p[41] = {9, 6};  // case
    return p;
}();

constexpr double key_pitch = 80;

// Bytes in the UTF-8 character that starts at i, read from its first byte: 0x61 gives 1, 0xE4
// gives 3. i must be inside s and at the start of a character. The result is cut to what is left,
// so a truncated last character can't carry a loop past the end.
size_t utf8_len_at(const std::string& s, size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    return std::min(n, s.size() - i);
}

}  // namespace

const std::array<const char*, Input_keyboard_mc::key_count> Input_keyboard_mc::trans_code_1_arr = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "a", "b", "c", "d",
    "e", "f", "g", "h", "i", "j", "k", "l", "m", "n", "o", "p", "q", "r",
    "s", "t", "u", "v", "w", "x", "y", "z", "-", "_", ".", "@", "←", "Aa"};
const std::array<const char*, Input_keyboard_mc::key_count> Input_keyboard_mc::trans_code_2_arr = {
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "B", "C", "D",
    "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "-", "_", ".", "@", "←", "Aa"};

// input_str is declared before initial_, so it copies the initial text before that text is moved
// away; initial_shown_ comes last because it reads initial_. Reordering these members in the class
// would break this.
Input_keyboard_mc::Input_keyboard_mc(std::string title, std::string initial, int32_t limit,
                                     bool mask)
    : input_str(initial),
      title_str(std::move(title)),
      max_char(limit),
      mask_yn(mask),
      initial_(std::move(initial)),
      initial_shown_(!initial_.empty()) {
    auto& r = *root();

    // Darkens the game and catches every tap outside the keyboard's controls.
    cover = cover_stage(0.8);

    board = plat::Bitmap::create("part_rename");
    const double bw = board->width(), bh = board->height();
    board->x = std::round((ui::s_width - bw) / 2);
    board->y = 400;
    r.add_child(board);

    title_text = Text_mc::create(bw - 100, title_str, Text::textfo32_whi);
    title_text->change_line();
    title_text->x = board->x + 20;
    title_text->y = board->y + 10;
    title_text->mouse_children = false;
    r.add_child(title_text);

    input_text = plat::Text_field::create();
    input_text->set_format(Text::textfo32_whi);
    input_text->set_width(entry_width);
    input_text->set_height(Text::textfo32_whi.size + 12);
    input_text->x = board->x + 20;
    input_text->y = board->y + 100;
    input_text->mouse_enabled = false;
    r.add_child(input_text);
    redraw_entry();

    btn_x = plat::Bitmap::create("btn_cancel_x");
    btn_x->x = board->x + bw - btn_x->width();
    btn_x->y = board->y;
    r.add_child(btn_x);

    btn_ok = plat::Container::create();
    ok_text = Text_mc::create(0, "OK", Text::textfo36_whi, true);
    ok_text->mouse_children = false;
    auto area = plat::Shape::create();
    area->add_rect(0, 0, ok_text->info_text->text_width() + 16, 60, 0x000000, 0);
    ok_text->x = 8;
    ok_text->y = std::round((60 - ok_text->info_text->field_height()) / 2);
    btn_ok->add_child(area);
    btn_ok->add_child(ok_text);
    // The tap area reaches 8 px past the label on both sides. Taking that 8 and the label's own y
    // off here leaves the text itself at board x + 30 and 80 above the board's bottom.
    btn_ok->x = board->x + 30 - 8;
    btn_ok->y = board->y + bh - 80 - ok_text->y;
    r.add_child(btn_ok);

    for (int i = 0; i < key_count; ++i) {
        Key& k = keys[size_t(i)];
        k.box = plat::Container::create();
        auto pic = plat::Bitmap::create("code_block");
        k.box->add_child(pic);
        k.label = plat::Text_field::create();
        plat::Text_format centred = Text::textfo32_whi;
        centred.align = plat::Text_format::Align::center;
        k.label->set_format(centred);
        k.label->set_width(pic->width());
        k.label->set_height(Text::textfo32_whi.size + 12);
        k.label->y = 10;
        k.label->mouse_enabled = false;
        k.box->add_child(k.label);
        // Column 1 starts 50 left of the board and row 1 starts 60 below it. Column 9 is therefore
        // at board x - 50 + 8 * 80 = board x + 590.
        k.box->x = board->x - 50 + (places[size_t(i)].col - 1) * key_pitch;
        k.box->y = board->y + bh + 60 + (places[size_t(i)].row - 1) * key_pitch;
        r.add_child(k.box);
        // i is captured by value, so each handler keeps the index of its own key.
        on_tap(k.box, [this, i] { press_key(i); });
    }
    relabel();

    on_tap(btn_ok, [this] { press_ok(); });
    // The X leaves check_vars at 0, which is how the creator tells it from OK.
    on_tap(btn_x, [this] {
        Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
        close();
    });
}

// Changes only the key faces; characters already typed keep the case they were entered in.
void Input_keyboard_mc::relabel() {
    const auto& table = input_mode == 2 ? trans_code_2_arr : trans_code_1_arr;
    for (int i = 0; i < key_count; ++i) keys[size_t(i)].label->set_text(table[size_t(i)]);
}

std::string Input_keyboard_mc::entry_text() const {
    std::string s = initial_shown_ ? (mask_yn ? std::string() : initial_) : std::string();
    if (initial_shown_ && mask_yn) {
        // Steps by character, not by byte, so a three-byte character gives one star.
        for (size_t i = 0; i < initial_.size(); i += utf8_len_at(initial_, i)) s += mask_char;
    }
    for (const auto& c : input_code_arr) s += mask_yn ? std::string(mask_char) : c;
    return s;
}

void Input_keyboard_mc::redraw_entry() {
    // A long address keeps its newest characters in view: the start gives way to an ellipsis.
    std::string s = entry_text();
    input_text->set_text(s);
    size_t cut = 0;
    // Drops one whole character at a time from the front and measures again, ellipsis included.
    // The check on cut ends the loop even if the ellipsis alone is too wide.
    while (input_text->text_width() > entry_width && cut < s.size()) {
        cut += utf8_len_at(s, cut);
        input_text->set_text("…" + s.substr(cut));
    }
}

void Input_keyboard_mc::press_key(int index) {
    // The back and case keys are handled ahead of the length check, so they still work when the
    // entry is full.
    if (index == key_back) {
        initial_shown_ = false;
        if (now_char > 0) {
            Sud::cancel_sound.play(Sud::vocontrol_sound_tran);
            input_code_arr.pop_back();
            --now_char;
        } else {
            Sud::forbid_sound.play(Sud::vocontrol_sound_tran);
        }
        redraw_entry();
        return;
    }
    if (index == key_case) {
        Sud::system_sound.play(Sud::vocontrol_sound_tran);
        input_mode = input_mode == 1 ? 2 : 1;
        relabel();
        return;
    }
    // Counts typed characters only; the initial text takes none of the limit.
    if (now_char >= max_char) {
        Sud::forbid_sound.play(Sud::vocontrol_sound_tran);
        return;
    }
    Sud::system_sound.play(Sud::vocontrol_sound_tran);
    const auto& table = input_mode == 2 ? trans_code_2_arr : trans_code_1_arr;
    input_code_arr.emplace_back(table[size_t(index)]);
    ++now_char;
    redraw_entry();
}

void Input_keyboard_mc::press_ok() {
    Sud::ok_sound.play(Sud::vocontrol_sound_tran);
    // The initial text does not count as typed, so OK on it alone shows the message and the
    // keyboard stays open.
    if (now_char == 0) {
        if (Game_run_popups::Msg_free) Game_run_popups::Msg_free->show_message(Lang::text_input_be_none);
        return;
    }
    // Room for the whole text first, so no shorter copy of it is left behind in freed memory.
    plat::wipe(input_str);
    input_str.reserve(size_t(max_char) * 4 + 1);
    for (const auto& c : input_code_arr) input_str += c;
    // Set before close, as the creator reads check_vars and input_str once the screen has
    // finished.
    check_vars = 1;
    close();
}

void Input_keyboard_mc::close() {
    root()->remove_all_children();
    finish();
}

Input_keyboard_mc::~Input_keyboard_mc() { wipe_typed(); }

// Covers each string member that can hold entered text. The characters are wiped one by one before
// clear, which by itself would not overwrite them. Running it twice does no harm.
void Input_keyboard_mc::wipe_typed() {
    plat::wipe(input_str);
    plat::wipe(initial_);
    for (auto& c : input_code_arr) plat::wipe(c);
    input_code_arr.clear();
    now_char = 0;
}

void Input_keyboard_mc::clear_vars() {
    wipe_typed();
    cover = nullptr;
    board = nullptr;
    title_text = nullptr;
    input_text = nullptr;
    btn_x = nullptr;
    btn_ok = nullptr;
    ok_text = nullptr;
    for (auto& k : keys) k = {};
}
