#pragma once
// The game's own keyboard for the cloud save's e-mail address and password: 42 keys (digits,
// Latin letters in two cases, "-", "_", ".", "@", a back key and the case key), an entry line
// and OK / X. The creator adds the root at the stage origin above its own display, polls fun_on
// and, at 2, reads check_vars and (when it is 1) input_str.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"
#include "ui/screen.h"
#include "ui/text_mc.h"

class Input_keyboard_mc : public ui::Screen {
public:
    static constexpr int key_count = 42;
    static constexpr int key_back = 40;  // "←"
    static constexpr int key_case = 41;  // "Aa"
    // Shown in place of each typed character of a masked entry.
    static constexpr const char* mask_char = "*";

    // mask_yn comes from the caller (its password prompts), never from the prompt's text: a
    // prompt that failed to load must not let a password show in the clear.
    Input_keyboard_mc(std::string title_str, std::string input_str, int32_t max_char,
                      bool mask_yn = false);
    ~Input_keyboard_mc() override;
    // Wipes what was typed (the creator has read input_str by then): a password lives no
    // longer than the flow that asked for it.
    void clear_vars() override;

    int32_t check_vars = 0;  // 1 once OK closed it with something typed
    std::string input_str;   // the initial text; after OK the typed text
    std::string title_str;
    int32_t max_char;
    int32_t now_char = 0;
    int32_t input_mode = 1;  // 1 lower case, 2 upper case
    bool mask_yn;
    std::vector<std::string> input_code_arr;  // the typed characters, one each

    static const std::array<const char*, key_count> trans_code_1_arr;  // lower case
    static const std::array<const char*, key_count> trans_code_2_arr;  // upper case

    // What the entry line shows now.
    std::string entry_text() const;

    std::shared_ptr<plat::Shape> cover;
    std::shared_ptr<plat::Bitmap> board;
    std::shared_ptr<Text_mc> title_text;
    std::shared_ptr<plat::Text_field> input_text;  // the entry line
    std::shared_ptr<plat::Bitmap> btn_x;
    plat::Container_ptr btn_ok;
    std::shared_ptr<Text_mc> ok_text;
    struct Key {
        plat::Container_ptr box;
        std::shared_ptr<plat::Text_field> label;
    };
    std::array<Key, key_count> keys;

    static constexpr double entry_width = 560;

private:
    void press_key(int index);
    void press_ok();
    void close();
    void relabel();
    void redraw_entry();
    void wipe_typed();

    std::string initial_;     // shown before the typed characters until the first back key
    bool initial_shown_;
};
