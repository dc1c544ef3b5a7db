// A container drawn from one kept picture of its content: the same pixels as drawing it child
// by child, in every state it passes through, and no stale picture after a change.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "platform/render.h"
#include "tests/display/demo_screen.h"

using namespace plat;

namespace {

std::vector<uint32_t> pixels(SDL_Surface* s) {
    std::vector<uint32_t> out(size_t(s->w) * size_t(s->h));
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        std::memcpy(out.data() + size_t(y) * size_t(s->w),
                    static_cast<const uint8_t*>(s->pixels) + y * s->pitch, size_t(s->w) * 4);
    SDL_UnlockSurface(s);
    return out;
}

TEST(Layer_cache, DrawsWhatItsChildrenDrawThroughEveryChange) {
    Stage::root().remove_all_children();
    auto layer = Container::create();
    layer->x = 40;
    layer->y = 60;
    auto base = Shape::create();
    base->add_rect(0, 0, 300, 200, 0x3050A0);
    auto veil = Shape::create();
    veil->add_rect(10, 10, 120, 80, 0xFFFFFF, 0.4, 12);
    auto spot = Bitmap::create(Image::create(30, 20, false, 0x80FF8000));
    spot->x = 200;
    spot->y = 150;
    auto label = Text_field::create();
    label->set_format(demo::format(30, 0xFFFFFF));
    label->set_width(250);
    label->set_height(50);
    label->set_text("Lv 12");
    label->glow = Glow_filter{0x000000, 1, 4, 4, 10, 1, false, false};
    for (const Node_ptr& n : {Node_ptr(base), Node_ptr(veil), Node_ptr(spot), Node_ptr(label)})
        layer->add_child(n);
    auto over = Shape::create();  // not in the layer: drawn above it every frame
    over->add_rect(100, 100, 50, 400, 0xFF0000, 0.5);
    Stage::root().add_child(layer);
    Stage::root().add_child(over);

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as built", [] {}},
        {"unchanged, drawn again", [] {}},
        {"a child moved", [&] { veil->x = 30; }},
        {"a text changed", [&] { label->set_text("Lv 13"); }},
        {"a child hidden", [&] { spot->visible = false; }},
        {"a picture's pixels changed", [&] {
             spot->visible = true;
             spot->image->copy_pixels(*Image::create(30, 20, false, 0xFF00FF00), 0, 0, 10, 10, 0, 0);
         }},
        {"a child added", [&] { layer->add_child(Bitmap::create(Image::create(5, 5, false, 0xFFFFFFFF))); }},
        {"the layer moved", [&] { layer->x = 41; }},
        {"something beside it changed", [&] { over->x = 10; }},
        {"many translucent draws stacked over the opaque base", [&] {
             for (int i = 0; i < 12; ++i) veil->add_rect(20 + i, 20 + i, 60, 40, 0x80C0FF, 0.3, 6);
         }},
        {"content not opaque: drawn as usual", [&] { base->fills[0].alpha = 0.5; }},
        {"opaque again", [&] { base->fills[0].alpha = 1; }},
        {"the layer half transparent: drawn as usual", [&] { layer->alpha = 0.5; }},
        {"the layer scaled: drawn as usual", [&] {
             layer->alpha = 1;
             layer->scale_x = 1.5;
         }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        layer->cache_as_bitmap = true;
        const std::vector<uint32_t> cached = pixels(render_stage_offscreen());
        layer->cache_as_bitmap = false;
        const std::vector<uint32_t> plain = pixels(render_stage_offscreen());
        size_t differ = 0;
        for (size_t i = 0; i < plain.size(); ++i) differ += cached[i] != plain[i];
        EXPECT_EQ(differ, 0u);
    }
    Stage::root().remove_all_children();
}

// A kept layer whose first child is a kept opaque layer covering it (a page's boards under its
// content): the same pixels as drawing it child by child, also once that inner layer stops
// being opaque or covering.
TEST(Layer_cache, ALayerOverAKeptOpaqueLayerDrawsWhatItsChildrenDraw) {
    Stage::root().remove_all_children();
    auto outer = Container::create();
    auto inner = Container::create();
    inner->cache_as_bitmap = true;
    auto base = Shape::create();
    base->add_rect(0, 0, 400, 300, 0x203060);
    auto board = Shape::create();
    board->add_rect(10, 10, 380, 280, 0xC0A060, 0.8, 20);
    inner->add_child(base);
    inner->add_child(board);
    auto spot = Shape::create();
    spot->add_rect(50, 40, 100, 80, 0xFFFFFF, 0.3, 8);
    outer->add_child(inner);
    outer->add_child(spot);
    Stage::root().add_child(outer);

    struct Step {
        const char* what;
        std::function<void()> change;
    };
    const Step steps[] = {
        {"as built", [] {}},
        {"the content changed", [&] { spot->x = 30; }},
        {"the inner layer translucent", [&] { base->fills[0].alpha = 0.4; }},
        {"opaque again", [&] { base->fills[0].alpha = 1; }},
        {"content beyond the inner layer", [&] { spot->y = 260; }},
        {"the inner layer moved off the corner", [&] {
             spot->y = 40;
             inner->x = 5;
         }},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        st.change();
        outer->cache_as_bitmap = true;
        const std::vector<uint32_t> cached = pixels(render_stage_offscreen());
        outer->cache_as_bitmap = false;
        const std::vector<uint32_t> plain = pixels(render_stage_offscreen());
        size_t differ = 0;
        for (size_t i = 0; i < plain.size(); ++i) differ += cached[i] != plain[i];
        EXPECT_EQ(differ, 0u);
    }
    Stage::root().remove_all_children();
}

}  // namespace
