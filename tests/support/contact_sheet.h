/*
 * Lays the pictures out in a grid on one SDL surface, shrinks each by averaging blocks of pixels,
 * blits its caption below and saves the surface at the end. Pictures are handled one at a time,
 * and each loaded surface is freed before the next is read. The first picture that fails ends the
 * loop, and then no sheet is written.
 */
#pragma once
// A contact sheet: the screenshots of a run as quarter-size thumbnails in rows, in the order
// given, each with its file name beneath, in one PNG to look over at once. Captions are drawn
// with the game's own text fields.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/render.h"

namespace test_support {

// False, naming the picture in `problem`, when one cannot be read or the sheet not written.
inline bool write_contact_sheet(const std::vector<std::filesystem::path>& pictures,
                                const std::filesystem::path& sheet_png, std::string& problem,
                                int columns = 8) {
    constexpr int shrink = 4, thumb_w = plat::Stage::width / shrink, thumb_h = plat::Stage::height / shrink;
    constexpr int gap = 12, caption_h = 24;
    // Rounds up: 9 pictures in 8 columns give (9 + 7) / 8 = 2 rows. An empty list still gives one
    // blank row, so the sheet is written all the same. columns must be above zero.
    const int rows = std::max(1, (int(pictures.size()) + columns - 1) / columns);
    const int w = columns * (thumb_w + gap) + gap, h = rows * (thumb_h + caption_h + gap) + gap;
    plat::media_init();
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!sheet) {
        problem = SDL_GetError();
        return false;
    }
    SDL_FillRect(sheet, nullptr, 0xFF202024);
    auto caption = plat::Text_field::create();
    plat::Text_format f;
    f.family = "Microsoft JhengHei";
    f.size = 16;
    f.color = 0xE0E0E0;
    f.align = plat::Text_format::Align::center;
    caption->set_format(f);
    caption->set_width(thumb_w + gap);
    caption->set_height(caption_h);

    bool ok = true;
    for (size_t i = 0; i < pictures.size() && ok; ++i) {
        SDL_Surface* loaded = IMG_Load(pictures[i].c_str());
        // Shot and sheet share one 32-bit format, so the loops below can read and write whole
        // uint32_t pixels with the same shifts.
        SDL_Surface* shot = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        // The size must match exactly, as the block loops run over the stage's dimensions and not
        // the picture's own.
        if (!shot || shot->w != plat::Stage::width || shot->h != plat::Stage::height) {
            problem = "cannot read " + pictures[i].string();
            if (shot) SDL_FreeSurface(shot);
            ok = false;
            break;
        }
        // Index 9 in 8 columns lands in column 1, row 1, both counted from zero.
        const int x0 = gap + int(i % size_t(columns)) * (thumb_w + gap);
        const int y0 = gap + int(i / size_t(columns)) * (thumb_h + caption_h + gap);
        // Each thumbnail pixel is the mean of a 4 x 4 block: small text stays legible.
        SDL_LockSurface(shot);
        SDL_LockSurface(sheet);
        for (int y = 0; y < thumb_h; ++y)
            for (int x = 0; x < thumb_w; ++x) {
                uint32_t sum[3] = {0, 0, 0};
                for (int dy = 0; dy < shrink; ++dy) {
                    // pitch counts bytes, so the row is found through a byte pointer and only then
                    // read as pixels.
                    auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(shot->pixels) +
                                                                  size_t(y * shrink + dy) * size_t(shot->pitch));
                    for (int dx = 0; dx < shrink; ++dx) {
                        const uint32_t p = row[x * shrink + dx];
                        sum[0] += (p >> 16) & 0xFF;
                        sum[1] += (p >> 8) & 0xFF;
                        sum[2] += p & 0xFF;
                    }
                }
                constexpr uint32_t n = shrink * shrink;
                auto* out = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(sheet->pixels) +
                                                        size_t(y0 + y) * size_t(sheet->pitch));
                out[x0 + x] = 0xFF000000u | (sum[0] / n) << 16 | (sum[1] / n) << 8 | (sum[2] / n);
            }
        SDL_UnlockSurface(sheet);
        SDL_UnlockSurface(shot);
        SDL_FreeSurface(shot);

        caption->set_text(pictures[i].stem().string());
        if (SDL_Surface* text = plat::text_body_surface(*caption)) {
            SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
            // The caption field is one gap wider than the thumbnail, so starting half a gap to the
            // left centres it. The blit ignores the zero width and height.
            SDL_Rect at{x0 - gap / 2, y0 + thumb_h + 2, 0, 0};
            SDL_BlitSurface(text, nullptr, sheet, &at);
            SDL_FreeSurface(text);
        }
    }
    if (ok && IMG_SavePNG(sheet, sheet_png.c_str()) != 0) {
        problem = "cannot write " + sheet_png.string() + ": " + IMG_GetError();
        ok = false;
    }
    SDL_FreeSurface(sheet);
    return ok;
}

}  // namespace test_support
