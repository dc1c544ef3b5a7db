/*
 * Loads the shared pictures by symbol name and cuts the enemy sheets into single frames. Each
 * loader's constructor clears its error flag, fills its static list through load_numbered or
 * load_sheets and then sets fun_on to 2. Sheets go through cut_sheets in one batch, and cut_sheet
 * is the same path for a single sheet. A missing picture does not stop a load: it is reported and
 * a transparent picture takes its place.
 */
#include "core/pic_loaders.h"

#include <cstdio>


namespace {

// The position is the enemy kind, so the order decides which sheets a kind gets: kind 1 loads
// "Bee_Idle" and "Bee_Attack".
const std::string sprite_words[enemy_kinds + 1] = {
    "",         "Bee",      "Bird",   "Boar",       "Crab",     "Dodo",     "Fish",
    "Flower",   "Frog",     "FrogKing", "Goblin",   "Golem",    "Imp",      "Lich",
    "LizardMan", "Mandrake", "Minotaur", "Mushroom", "Orc",     "Rabbit",   "Reaper",
    "Skeleton", "SkeletonGeneral", "Glorb", "Snake", "Spider",  "Stone",    "Succubus",
    "Tree",     "Werewolf", "Wisp",   "Wolf",       "Wyvern",   "Zombie"};

// pic_arr[1..count] from symbols prefix1 .. prefix<count>; a missing picture is reported and
// leaves a 1 x 1 transparent stand-in.
std::vector<plat::Image_ptr> load_numbered(const std::string& prefix, int count, bool& error) {
    // Counted from 0 while the result counts from 1: "glorb_1" is symbols[0] and ends in list[1].
    std::vector<std::string> symbols;
    for (int n = 1; n <= count; ++n) symbols.push_back(prefix + std::to_string(n));
    auto images = plat::Image::load_many(symbols);
    std::vector<plat::Image_ptr> list(count + 1);
    for (int n = 1; n <= count; ++n) {
        const std::string& symbol = symbols[size_t(n - 1)];
        list[n] = images[size_t(n - 1)];
        if (!list[n]) {
            std::fprintf(stderr, "asset error: picture \"%s\" is missing\n", symbol.c_str());
            // Only ever raised here; the calling constructor has cleared it.
            error = true;
            list[n] = plat::Image::create(1, 1, true, 0x00FFFFFF);
        }
    }
    return list;
}

std::vector<std::vector<plat::Image_ptr>> load_sheets(const std::string& suffix, bool& error) {
    // All sheets first, in kind order, then cut, then released.
    std::vector<std::string> symbols;
    for (int k = 1; k <= enemy_kinds; ++k) symbols.push_back(sprite_words[k] + suffix);
    auto loaded = plat::Image::load_many(symbols);
    std::vector<const plat::Image*> sheets;
    // Borrowed pointers, so loaded has to outlive the cutting. A missing sheet passes on as null
    // and comes back as Sheet_cut::missing.
    for (const auto& s : loaded) sheets.push_back(s.get());

    std::vector<std::vector<plat::Image_ptr>> list(enemy_kinds + 1);
    // With first at 1 the sheet at index k - 1 fills list[k], and list[0] stays empty.
    std::vector<Sheet_cut> results = cut_sheets(sheets, list, 1);
    for (int k = 1; k <= enemy_kinds; ++k) {
        const std::string& symbol = symbols[size_t(k - 1)];
        Sheet_cut r = results[size_t(k - 1)];
        if (r == Sheet_cut::missing) {
            std::fprintf(stderr, "asset error: sheet \"%s\" is missing\n", symbol.c_str());
            error = true;
        } else if (r == Sheet_cut::bad_width) {
            std::fprintf(stderr, "asset error: sheet \"%s\" is %d px wide, not a multiple of %d\n",
                         symbol.c_str(), sheets[size_t(k - 1)]->width(), sheet_frames);
            error = true;
        }
    }
    for (auto& s : loaded)
        if (s) s->release();
    return list;
}

}  // namespace

const std::string& enemy_sprite_word(int kind) {
    // Kinds such as 0 or 34 share entry 0. The reference points into a static table, so it stays
    // valid after the call.
    return sprite_words[(kind >= 1 && kind <= enemy_kinds) ? kind : 0];
}

std::vector<Sheet_cut> cut_sheets(const std::vector<const plat::Image*>& sheets,
                                  std::vector<std::vector<plat::Image_ptr>>& frames, size_t first) {
    // Frames share their sheet's pixels, so releasing the sheet keeps exactly the frames' pixels
    // and cutting copies nothing.
    std::vector<Sheet_cut> results(sheets.size());
    // Kept apart from results because bad_width covers both cases: a sheet 402 wide is still cut,
    // one 3 wide is not.
    std::vector<bool> cut(sheets.size(), false);
    std::vector<plat::Image::Part> parts;
    for (size_t i = 0; i < sheets.size(); ++i) {
        const plat::Image* sheet = sheets[i];
        int w = sheet ? sheet->width() : 0;
        int h = sheet ? sheet->height() : 0;
        int f = w / sheet_frames;
        if (!sheet || f <= 0 || h <= 0) {
            results[i] = sheet ? Sheet_cut::bad_width : Sheet_cut::missing;
            continue;
        }
        results[i] = w % sheet_frames == 0 ? Sheet_cut::ok : Sheet_cut::bad_width;
        cut[i] = true;
        // For a sheet 402 wide f is 100: the frames start at x 0, 100, 200 and 300, and the last 2
        // columns are left out.
        for (int n = 1; n <= sheet_frames; ++n) parts.push_back({sheet, (n - 1) * f, 0, f, h});
    }
    auto copies = plat::Image::parts(parts);
    // Walks copies in the order the parts were pushed, moving on only for sheets that were cut.
    // With the second of three sheets missing, the third takes copies[4] to copies[7]; both loops
    // must therefore keep the same order.
    size_t next = 0;
    for (size_t i = 0; i < sheets.size(); ++i) {
        auto& list = frames[first + i];
        list.assign(sheet_frames + 1, nullptr);
        for (int n = 1; n <= sheet_frames; ++n) {
            if (cut[i]) list[n] = copies[next++];
            // A frame that could not be made, like a sheet that gives none, leaves a stand-in.
            if (!list[n]) list[n] = plat::Image::create(1, 1, true, 0x00FFFFFF);
        }
    }
    return results;
}

Sheet_cut cut_sheet(const plat::Image* sheet, std::vector<plat::Image_ptr>& frames) {
    std::vector<std::vector<plat::Image_ptr>> one(1);
    Sheet_cut r = cut_sheets({sheet}, one, 0)[0];
    frames = std::move(one[0]);
    return r;
}

Glorb_pic::Glorb_pic() {
    // The flag is static and the load only raises it, so an earlier failure would otherwise stick.
    asset_error = false;
    // Gives 16 entries, which is why Main::load_pic accepts a form only from 1 to below size().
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
    // Same kind order as the idle sheets, so one kind and frame index fits both lists.
    pic_arr = load_sheets("_Attack", asset_error);
    fun_on = 2;
}

