// Translucent rectangles on the offscreen stage draw exactly the pixels SDL's software renderer
// draws for them, on every channel value beneath, at the edges and inside a clip.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/render.h"

using namespace plat;

namespace {

// One rectangle in stage pixels, its colour as 0xRRGGBB and its opacity from 0 to 1. Both
// renderers are fed from the same list.
struct Fill {
    double x, y, w, h;
    uint32_t color;
    double alpha;
};

// The same fills by SDL alone on a surface of its own: opaque ones unblended, the rest blended.
std::vector<uint32_t> by_sdl(const std::vector<Fill>& fills, const SDL_Rect* clip_of_last) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, Stage::width, Stage::height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (size_t i = 0; i < fills.size(); ++i) {
        const Fill& f = fills[i];
        // Opacity becomes a byte by rounding to nearest: 0.01 gives 2.55 and so 3, 0.5 gives 127.5
        // and so 128. The stage has to reach the same byte, or whole areas differ by a level.
        const Uint8 a = Uint8(std::lround(f.alpha * 255));
        SDL_SetRenderDrawBlendMode(r, a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(r, Uint8(f.color >> 16), Uint8(f.color >> 8), Uint8(f.color), a);
        // The clip is set just before the last fill, so the fills beneath still reach the whole
        // surface. A clipped case must therefore have a single cover.
        if (i + 1 == fills.size() && clip_of_last) SDL_RenderSetClipRect(r, clip_of_last);
        SDL_FRect fr{float(f.x), float(f.y), float(f.w), float(f.h)};
        SDL_RenderFillRectF(r, &fr);
    }
    // Presenting runs the drawing commands the renderer has queued; before it the surface may not
    // hold them yet.
    SDL_RenderPresent(r);
    std::vector<uint32_t> px(size_t(s->w) * size_t(s->h));
    // Rows are copied one at a time because the pitch may be larger than the width times four.
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&px[size_t(y) * size_t(s->w)], static_cast<uint8_t*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
    return px;
}

// Copies the frame out, so the result doesn't depend on what later happens to the surface, which
// is not freed here. The pixels compare equal only if both surfaces use the same channel order.
std::vector<uint32_t> by_stage() {
    SDL_Surface* s = render_stage_offscreen();
    std::vector<uint32_t> px(size_t(s->w) * size_t(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(&px[size_t(y) * size_t(s->w)], static_cast<uint8_t*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    return px;
}

TEST(Blend_fill, TranslucentRectanglesMatchTheSoftwareRenderer) {
    // 256 columns of grey steps and three colour ramps beneath, then covers over them.
    std::vector<Fill> base;
    // Each value gets a strip two pixels wide in three bands 320 high. For v = 16 the strip starts
    // at x = 32 and holds 0x101010, 0x1000EF and 0x401000. Columns from 512 on and rows from 960
    // on stay black.
    for (int v = 0; v < 256; ++v) {
        base.push_back({double(v) * 2, 0, 2, 320, uint32_t(v) * 0x010101, 1});
        base.push_back({double(v) * 2, 320, 2, 320, uint32_t(v) << 16 | uint32_t(255 - v), 1});
        base.push_back({double(v) * 2, 640, 2, 320, uint32_t(v) << 8 | 0x400000, 1});
    }
    const struct {
        const char* name;
        std::vector<Fill> covers;
        bool clipped;
    } cases[] = {
        {"whole stage, 1 % black", {{0, 0, 720, 1280, 0x000000, 0.01}}, false},
        {"whole stage, 90 % black", {{0, 0, 720, 1280, 0x000000, 0.9}}, false},
        {"a white highlight at 20 %", {{40, 910, 305, 84, 0xFFFFFF, 0.2}}, false},
        {"coloured, off the edges, fractions", {{-30.5, 1200.7, 300.4, 200.9, 0x3080C0, 0.6}}, false},
        {"two covers on each other", {{0, 0, 720, 1280, 0x000000, 0.6}, {100, 100, 400, 400, 0xFF2000, 0.35}}, false},
        {"inside a clip", {{0, 0, 720, 1280, 0x102030, 0.5}}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Stage::root().remove_all_children();
        std::vector<Fill> all = base;
        all.insert(all.end(), c.covers.begin(), c.covers.end());
        auto under = Shape::create();
        for (const auto& f : base) under->add_rect(f.x, f.y, f.w, f.h, f.color, f.alpha);
        Stage::root().add_child(under);
        auto box = Container::create();
        // The clip is in the box's own coordinates; the box stays at 0,0, so it equals the SDL
        // clip below. The base shape lies outside the box and is not cut.
        if (c.clipped) box->clip = Rect{50, 60, 300, 700};
        for (const auto& f : c.covers) {
            auto cover = Shape::create();
            cover->add_rect(f.x, f.y, f.w, f.h, f.color, f.alpha);
            box->add_child(cover);
        }
        Stage::root().add_child(box);
        const SDL_Rect clip{50, 60, 300, 700};
        const auto want = by_sdl(all, c.clipped ? &clip : nullptr);
        const auto got = by_stage();
        // The loop indexes both vectors with one counter, so unequal sizes must end the test here.
        ASSERT_EQ(got.size(), want.size());
        // Counts every differing pixel but keeps the index of the first. Index 1445 is reported as
        // 5,2; with no difference it stays 0, still a valid index.
        size_t differ = 0, first = 0;
        for (size_t i = 0; i < got.size(); ++i)
            if (got[i] != want[i] && differ++ == 0) first = i;
        EXPECT_EQ(differ, 0u) << "first at " << first % 720 << "," << first / 720 << ": " << std::hex
                              << got[first] << " against " << want[first];
    }
    Stage::root().remove_all_children();
}

}  // namespace
