#pragma once
// Font files by family name and opened fonts by (family, size, bold).
#include <SDL_ttf.h>

#include <string>
#include <string_view>

namespace plat::fonts {

// The font file of a family: the setting "font.default" for "_sans" and an empty family, the
// setting "font.cjk" for every other family; an empty setting falls back to the system's
// Traditional Chinese sans font found through fontconfig. Empty when nothing is found.
struct Font_file {
    std::string path;
    int index = 0;  // face index inside a .ttc collection
};
Font_file file_for(const std::string& family);

// An opened font, cached; bold uses the bold style (synthetic emboldening). nullptr when no font
// file can be opened.
TTF_Font* get(const std::string& family, int size, bool bold);

// Width in pixels of a UTF-8 text in a font; a rough estimate when font is null.
double text_width(TTF_Font* font, std::string_view utf8, int size);
// Height of one line in pixels.
double line_height(TTF_Font* font, int size);

// Closes every font (tests that change the font settings).
void reset();

}  // namespace plat::fonts
