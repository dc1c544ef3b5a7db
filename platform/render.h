#pragma once
// Drawing the stage with an SDL renderer, headless screenshots, and the pixel storage behind
// plat::Image. Only platform code includes this header.
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"

namespace plat {

// Draws the stage tree in logical 720 x 1280 coordinates onto the renderer's current target. The
// window backend sets SDL_RenderSetLogicalSize for letterboxing; this does not clear or present:
// the caller clears to opaque black first (a kept picture of the stage starts from that too).
void render_stage(SDL_Renderer* renderer);

// Clears, draws the stage and presents on an offscreen 720 x 1280 software surface (kept between
// calls so cached textures are reused). Returns that surface (ARGB8888), owned by this module.
SDL_Surface* render_stage_offscreen();

// Renders the stage with the software renderer and writes a 720 x 1280 PNG.
bool save_screenshot(const std::string& png_path);

// A text field's body as it is drawn (no glow), ARGB8888 with its top-left at the field's origin;
// the caller frees it. nullptr for an empty text or one that cannot be drawn.
SDL_Surface* text_body_surface(const Text_field& tf);

// Drops every texture made for a renderer; call before SDL_DestroyRenderer.
void release_renderer(SDL_Renderer* renderer);

// Lazy media start-up (SDL_image, SDL_ttf); works without a video driver.
bool media_init();

struct Image::Impl {
    SDL_Surface* surface = nullptr;  // ARGB8888
    // When set, owns the pixels that surface was made over (shared by the parts of one source).
    std::shared_ptr<void> pixels;
    uint64_t uid = 0;                // textures are cached by (renderer, uid, generation)
    uint64_t generation = 0;         // bumped whenever the pixels change
    int opaque = -1;                 // -1 unknown, 0 has transparency, 1 fully opaque
    ~Impl();
};

namespace detail {
uint64_t next_uid();
bool image_opaque(Image::Impl& im);
// Called by the display list when a node leaves the stage (input stops a drag of it).
void node_left_stage(Node* n);
// How the last frame drawn used a kept picture of the stage beneath a cover (cache_stage_below):
// none (drawn whole), made (the picture made in it) or used (drawn over the picture).
enum class Kept_stage_use { none, made, used };
Kept_stage_use last_kept_stage_use();
}  // namespace detail

}  // namespace plat
