/*
 * Turns a family name into a font file and keeps one opened font for each file, face index, size
 * and bold flag. get() asks file_for() for the file, which takes it from the settings or from a
 * fontconfig match made once, and then looks in the shared map before opening anything. The map
 * owns the fonts, so callers must not close them, and pointers from get() are dead after reset().
 */
#include "platform/fonts.h"

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <map>
#include <tuple>

#include "platform/device.h"
#include "platform/render.h"

namespace plat::fonts {
namespace {

Font_file system_cjk_font() {
    static const Font_file found = [] {
        Font_file f;
        if (!FcInit()) return f;
        FcPattern* pat = FcNameParse(reinterpret_cast<const FcChar8*>("sans:lang=zh-tw"));
        if (!pat) return f;
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult res = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, pat, &res);
        if (match) {
            FcChar8* file = nullptr;
            // The string belongs to the matched pattern, so it is copied into f.path before that
            // pattern is destroyed.
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
                f.path = reinterpret_cast<const char*>(file);
            int index = 0;
            if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) f.index = index;
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pat);
        return f;
    }();
    return found;
}

using Key = std::tuple<std::string, int, int, bool>;
std::map<Key, TTF_Font*>& open_fonts() {
    static std::map<Key, TTF_Font*> m;
    return m;
}

}  // namespace

Font_file file_for(const std::string& family) {
    bool is_default = family.empty() || family == "_sans";
    std::string setting = Settings::get(is_default ? "font.default" : "font.cjk");
    if (!setting.empty()) return {setting, 0};
    return system_cjk_font();
}

TTF_Font* get(const std::string& family, int size, bool bold) {
    if (size < 1) size = 1;
    if (!media_init()) return nullptr;
    Font_file file = file_for(family);
    if (file.path.empty()) return nullptr;
    // Keyed by the resolved file, not the family, so families sharing a file share a font, and a
    // changed setting takes effect at the next call.
    Key key{file.path, file.index, size, bold};
    auto& fonts = open_fonts();
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFontIndex(file.path.c_str(), size, file.index);
    if (!f) {
        std::fprintf(stderr, "font %s: %s\n", file.path.c_str(), TTF_GetError());
    } else if (bold) {
        TTF_SetFontStyle(f, TTF_STYLE_BOLD);
    }
    fonts[key] = f;  // a failed open is remembered too, so it is reported once
    return f;
}

double text_width(TTF_Font* font, std::string_view utf8, int size) {
    if (utf8.empty()) return 0;
    // Counts bytes, not characters: 4 bytes at size 20 give 40.
    if (!font) return double(utf8.size()) * size * 0.5;
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    std::string s(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

double line_height(TTF_Font* font, int size) { return font ? TTF_FontHeight(font) : size * 1.25; }

void reset() {
    for (auto& [k, f] : open_fonts())
        if (f) TTF_CloseFont(f);
    open_fonts().clear();
}

}  // namespace plat::fonts
