#pragma once
// Pictures shared by many screens, made once at start-up by seven small loaders. Each loader does
// its whole load in its constructor and keeps the result in a static 1-based list (entry 0 holds
// nothing) for the rest of the run.
#include <string>
#include <vector>

#include "platform/display.h"


// What a sheet loader did with one enemy sheet.
enum class Sheet_cut { ok, missing, bad_width };

// Cuts a sheet into four frames of a quarter of its width and its full height, left to right,
// into frames[1..4]. A width that is not a multiple of 4 drops the remainder columns on the right
// (and reports bad_width); a sheet narrower than 4 pixels or missing gives 1 x 1 transparent
// frames, so readers never meet an empty entry.
Sheet_cut cut_sheet(const plat::Image* sheet, std::vector<plat::Image_ptr>& frames);
// cut_sheet of each sheet into frames[first + i] (frames must be that long), all in one batch.
std::vector<Sheet_cut> cut_sheets(const std::vector<const plat::Image*>& sheets,
                                  std::vector<std::vector<plat::Image_ptr>>& frames, size_t first);

// The sprite word of enemy kind 1 to 33 ("" outside).
const std::string& enemy_sprite_word(int kind);
constexpr int enemy_kinds = 33;
constexpr int sheet_frames = 4;

class Glorb_pic {
public:
    Glorb_pic();
    int fun_on = 1;
    static inline std::vector<plat::Image_ptr> pic_arr;  // forms 1 to 15
    static inline bool asset_error = false;
};

class Eq_1_pic {
public:
    Eq_1_pic();
    int fun_on = 1;
    static inline std::vector<plat::Image_ptr> pic_arr;  // ATK stones 1 to 3
    static inline bool asset_error = false;
};

class Eq_2_pic {
public:
    Eq_2_pic();
    int fun_on = 1;
    static inline std::vector<plat::Image_ptr> pic_arr;  // DEF stones 1 to 3
    static inline bool asset_error = false;
};

class Eq_3_pic {
public:
    Eq_3_pic();
    int fun_on = 1;
    static inline std::vector<plat::Image_ptr> pic_arr;  // HP stones 1 to 3
    static inline bool asset_error = false;
};

class Devil_girl_pic {
public:
    Devil_girl_pic();
    int fun_on = 1;
    static inline std::vector<plat::Image_ptr> pic_arr;  // portraits 1 and 2
    static inline bool asset_error = false;
};

class Enemy_idle_pic {
public:
    Enemy_idle_pic();
    int fun_on = 1;
    // [kind 1 to 33][frame 1 to 4]
    static inline std::vector<std::vector<plat::Image_ptr>> pic_arr;
    static inline bool asset_error = false;
};

class Enemy_attack_pic {
public:
    Enemy_attack_pic();
    int fun_on = 1;
    static inline std::vector<std::vector<plat::Image_ptr>> pic_arr;
    static inline bool asset_error = false;
};

