// A container drawn from one kept picture of its content, and the stage beneath a dim cover
// drawn from one kept picture of it: the same pixels as drawing it child by child, in every
// state it passes through, and no stale picture after a change.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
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

// The stage with its kept pictures on (cache_stage_below as marked) and off, drawn on the
// offscreen stage or on another software renderer of its own (which makes a picture by drawing
// into a texture).
struct Two_ways {
    std::vector<Node*> marked;
    SDL_Surface* own = nullptr;
    SDL_Renderer* own_renderer = nullptr;
    explicit Two_ways(bool on_own) {
        if (!on_own) return;
        own = SDL_CreateRGBSurfaceWithFormat(0, Stage::width, Stage::height, 32, SDL_PIXELFORMAT_ARGB8888);
        own_renderer = SDL_CreateSoftwareRenderer(own);
    }
    ~Two_ways() {
        if (!own_renderer) return;
        release_renderer(own_renderer);
        SDL_DestroyRenderer(own_renderer);
        SDL_FreeSurface(own);
    }
    std::vector<uint32_t> draw() {
        if (!own_renderer) return pixels(render_stage_offscreen());
        SDL_SetRenderDrawColor(own_renderer, 0, 0, 0, 255);
        SDL_RenderClear(own_renderer);
        render_stage(own_renderer);
        SDL_RenderPresent(own_renderer);
        return pixels(own);
    }
    // A frame with the pictures, how it used them, and whether it matches the frame without.
    char frame_matches(bool& same) {
        const std::vector<uint32_t> kept = draw();
        const char use = "nmu"[int(detail::last_kept_stage_use())];
        for (Node* n : marked) n->cache_stage_below = false;
        const std::vector<uint32_t> plain = draw();
        for (Node* n : marked) n->cache_stage_below = true;
        same = kept == plain;
        return use;
    }
};

std::shared_ptr<Text_field> label(const std::string& text, double x, double y) {
    auto t = Text_field::create();
    t->set_format(demo::format(30, 0xFFFFFF));
    t->set_width(300);
    t->set_height(50);
    t->set_text(text);
    t->glow = Glow_filter{0x000000, 1, 4, 4, 10, 1, false, false};
    t->x = x;
    t->y = y;
    return t;
}

std::shared_ptr<Shape> cover(double alpha) {
    auto c = Shape::create();
    c->add_rect(0, 0, Stage::width, Stage::height, 0x000000, alpha);
    c->cache_stage_below = true;
    return c;
}

// A page (its backgrounds a kept layer, a picture and a figure over them), a screen over it with
// a dim cover, a board and a title, and room for a popup with a cover of its own above. Each
// frame is drawn with the pictures, then without, and the two must match; the letters say how
// the three frames after each change used a picture: n drawn whole, m the picture made, u drawn
// over it. A change beneath a cover draws its frame whole, so it shows at once.
TEST(Kept_stage, DrawsWhatDrawingTheStageWholeDrawsThroughEveryChange) {
    for (bool on_own : {false, true}) {
        SCOPED_TRACE(on_own ? "another renderer" : "the offscreen stage");
        Stage::root().remove_all_children();
        auto page = Container::create();
        auto backgrounds = Container::create();
        backgrounds->cache_as_bitmap = true;
        auto base = Shape::create();
        base->add_rect(0, 0, Stage::width, Stage::height, 0x3050A0);
        auto board = Shape::create();
        board->add_rect(0, 700, Stage::width, 580, 0xC0A060, 0.8, 20);
        backgrounds->add_child(base);
        backgrounds->add_child(board);
        auto hero = Bitmap::create(Image::create(120, 160, false, 0xA0FF8000));
        hero->x = 300;
        hero->y = 500;
        auto figure = label("HP 1,200", 40, 760);
        for (const Node_ptr& n : {Node_ptr(backgrounds), Node_ptr(hero), Node_ptr(figure)}) page->add_child(n);
        auto screen = Container::create();
        auto dim = cover(0.9);
        auto sheet = Shape::create();
        sheet->add_rect(60, 300, 600, 500, 0xFFFFFF, 0.3, 16);
        auto title = label("Day 1", 200, 320);
        for (const Node_ptr& n : {Node_ptr(dim), Node_ptr(sheet), Node_ptr(title)}) screen->add_child(n);
        auto top = Container::create();
        for (const Node_ptr& n : {Node_ptr(page), Node_ptr(screen), Node_ptr(top)}) Stage::root().add_child(n);

        Two_ways ways(on_own);
        ways.marked = {dim.get()};
        std::shared_ptr<Shape> upper;
        int count = 0;
        struct Step {
            const char* what;
            std::function<void()> change;
            const char* uses;
            bool every_frame = false;
        };
        const Step steps[] = {
            {"as built", [] {}, "nmu"},
            {"unchanged", [] {}, "uuu"},
            {"a figure beneath rewritten", [&] { figure->set_text("HP 1,250"); }, "nmu"},
            {"a picture beneath changed its pixels", [&] {
                 hero->image->copy_pixels(*Image::create(20, 20, false, 0xFF00FF00), 0, 0, 20, 20, 10, 10);
             }, "nmu"},
            {"the kept backgrounds changed", [&] { board->fills[0].alpha = 0.7; }, "nmu"},
            {"the page moved", [&] { page->y = 2; }, "nmu"},
            {"the title above the cover rewritten", [&] { title->set_text("Day 2"); }, "uuu"},
            {"the cover lighter", [&] { dim->fills[0].alpha = 0.6; }, "nmu"},
            {"the screen half transparent", [&] { screen->alpha = 0.5; }, "nmu"},
            {"the screen clipped", [&] {
                 screen->alpha = 1;
                 screen->clip = Rect{0, 100, Stage::width, 900};
             }, "nmu"},
            {"the screen moved, the cover short of the stage's edge", [&] {
                 screen->clip.reset();
                 screen->x = 30;
             }, "nmu"},
            {"a popup with its own cover: the lower picture until the upper is made", [&] {
                 upper = cover(0.5);
                 ways.marked.push_back(upper.get());
                 top->add_child(upper);
                 top->add_child(label("Sure?", 200, 600));
             }, "umu"},
            {"between the two covers a change every frame: the lower picture", [&] {
                 title->set_text("Day " + std::to_string(++count));
             }, "uuu", true},
            {"the popup gone", [&] { top->remove_all_children(); }, "uuu"},
            {"the cover hidden", [&] { dim->visible = false; }, "nnn"},
            {"the cover inside a kept layer", [&] {
                 dim->visible = true;
                 screen->cache_as_bitmap = true;
             }, "nnn"},
            {"the cover back as it was: its picture still good", [&] { screen->cache_as_bitmap = false; }, "uuu"},
            {"beneath a change every frame: never a picture", [&] {
                 figure->set_text("HP " + std::to_string(++count));
             }, "nnn", true},
        };
        for (const Step& st : steps) {
            SCOPED_TRACE(st.what);
            st.change();
            std::string uses;
            for (int f = 0; f < 3; ++f) {
                if (f > 0 && st.every_frame) st.change();
                bool same = false;
                uses += ways.frame_matches(same);
                EXPECT_TRUE(same) << "frame " << f + 1;
            }
            EXPECT_EQ(uses, st.uses);
        }
        Stage::root().remove_all_children();
    }
}

}  // namespace
