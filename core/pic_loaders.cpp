#include "core/pic_loaders.h"

#include <cstdio>


namespace {

const std::string sprite_words[enemy_kinds + 1] = {
    "",         "Bee",      "Bird",   "Boar",       "Crab",     "Dodo",     "Fish",
    "Flower",   "Frog",     "FrogKing", "Goblin",   "Golem",    "Imp",      "Lich",
    "LizardMan", "Mandrake", "Minotaur", "Mushroom", "Orc",     "Rabbit",   "Reaper",
    "Skeleton", "SkeletonGeneral", "Glorb", "Snake", "Spider",  "Stone",    "Succubus",
    "Tree",     "Werewolf", "Wisp",   "Wolf",       "Wyvern",   "Zombie"};

// pic_arr[1..count] from symbols prefix1 .. prefix<count>; a missing picture is reported and
// leaves a 1 x 1 transparent stand-in.
std::vector<plat::Image_ptr> load_numbered(const std::string& prefix, int count, bool& error) {
    std::vector<plat::Image_ptr> list(count + 1);
    for (int n = 1; n <= count; ++n) {
        std::string symbol = prefix + std::to_string(n);
        list[n] = plat::Image::load(symbol);
        if (!list[n]) {
            std::fprintf(stderr, "asset error: picture \"%s\" is missing\n", symbol.c_str());
            error = true;
            list[n] = plat::Image::create(1, 1, true, 0x00FFFFFF);
        }
    }
    return list;
}

std::vector<std::vector<plat::Image_ptr>> load_sheets(const std::string& suffix, bool& error) {
    // All sheets first, in kind order, then cut and released one by one.
    std::vector<plat::Image_ptr> sheets(enemy_kinds + 1);
    for (int k = 1; k <= enemy_kinds; ++k) sheets[k] = plat::Image::load(sprite_words[k] + suffix);

    std::vector<std::vector<plat::Image_ptr>> list(enemy_kinds + 1);
    for (int k = 1; k <= enemy_kinds; ++k) {
        std::string symbol = sprite_words[k] + suffix;
        Sheet_cut r = cut_sheet(sheets[k].get(), list[k]);
        if (r == Sheet_cut::missing) {
            std::fprintf(stderr, "asset error: sheet \"%s\" is missing\n", symbol.c_str());
            error = true;
        } else if (r == Sheet_cut::bad_width) {
            std::fprintf(stderr, "asset error: sheet \"%s\" is %d px wide, not a multiple of %d\n",
                         symbol.c_str(), sheets[k]->width(), sheet_frames);
            error = true;
        }
        if (sheets[k]) sheets[k]->release();
        sheets[k].reset();
    }
    return list;
}

}  // namespace

const std::string& enemy_sprite_word(int kind) {
    return sprite_words[(kind >= 1 && kind <= enemy_kinds) ? kind : 0];
}

Sheet_cut cut_sheet(const plat::Image* sheet, std::vector<plat::Image_ptr>& frames) {
    frames.assign(sheet_frames + 1, nullptr);
    int w = sheet ? sheet->width() : 0;
    int h = sheet ? sheet->height() : 0;
    int f = w / sheet_frames;
    if (!sheet || f <= 0 || h <= 0) {
        for (int i = 1; i <= sheet_frames; ++i) frames[i] = plat::Image::create(1, 1, true, 0x00FFFFFF);
        return sheet ? Sheet_cut::bad_width : Sheet_cut::missing;
    }
    for (int i = 1; i <= sheet_frames; ++i) {
        auto frame = plat::Image::create(f, h, true, 0x00FFFFFF);
        frame->copy_pixels(*sheet, (i - 1) * f, 0, f, h, 0, 0);
        frames[i] = frame;
    }
    return w % sheet_frames == 0 ? Sheet_cut::ok : Sheet_cut::bad_width;
}

Glorb_pic::Glorb_pic() {
    asset_error = false;
    pic_arr = load_numbered("glorb_", 15, asset_error);
    fun_on = 2;
}

Eq_1_pic::Eq_1_pic() {
    asset_error = false;
    pic_arr = load_numbered("eq_1_", 3, asset_error);
    fun_on = 2;
}

Eq_2_pic::Eq_2_pic() {
    asset_error = false;
    pic_arr = load_numbered("eq_2_", 3, asset_error);
    fun_on = 2;
}

Eq_3_pic::Eq_3_pic() {
    asset_error = false;
    pic_arr = load_numbered("eq_3_", 3, asset_error);
    fun_on = 2;
}

Devil_girl_pic::Devil_girl_pic() {
    asset_error = false;
    pic_arr = load_numbered("devil_girl_", 2, asset_error);
    fun_on = 2;
}

Enemy_idle_pic::Enemy_idle_pic() {
    asset_error = false;
    pic_arr = load_sheets("_Idle", asset_error);
    fun_on = 2;
}

Enemy_attack_pic::Enemy_attack_pic() {
    asset_error = false;
    pic_arr = load_sheets("_Attack", asset_error);
    fun_on = 2;
}

