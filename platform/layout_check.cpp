#include "platform/layout_check.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>
#include <tuple>

#include "platform/driver.h"
#include "platform/num.h"
#include "platform/render.h"

namespace plat {

Rect overlap(const Rect& a, const Rect& b) {
    double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

Rect stage_rect(const Node& n, const Rect& r) {
    Point a = n.local_to_global({r.x, r.y});
    Point b = n.local_to_global({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

namespace {

constexpr int half_opaque = 128;

bool empty(const Rect& r) { return !(r.w > 0 && r.h > 0); }

Rect to_local(const Node& n, const Rect& r) {
    Point a = n.global_to_local({r.x, r.y});
    Point b = n.global_to_local({r.x + r.w, r.y + r.h});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// The box of the pixels of `s` with alpha at least `threshold`, looked for only inside `region`
// (local pixels of the surface); empty when there are none.
Rect alpha_box(SDL_Surface* s, int threshold, const Rect& region) {
    const int x0 = std::max(0, plat::to_int(std::floor(region.x)));
    const int y0 = std::max(0, plat::to_int(std::floor(region.y)));
    const int x1 = std::min(s->w, plat::to_int(std::ceil(region.x + region.w)));
    const int y1 = std::min(s->h, plat::to_int(std::ceil(region.y + region.h)));
    int lx = x1, ly = y1, hx = -1, hy = -1;
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int y = y0; y < y1; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                      size_t(y) * size_t(s->pitch));
        for (int x = x0; x < x1; ++x)
            if (int(row[x] >> 24) >= threshold) {
                lx = std::min(lx, x);
                hx = std::max(hx, x);
                ly = std::min(ly, y);
                hy = y;
            }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    if (hx < 0) return {};
    return {double(lx), double(ly), double(hx - lx + 1), double(hy - ly + 1)};
}

// The whole picture's opaque box, kept while its pixels stay the same: backgrounds are large.
Rect whole_alpha_box(Image::Impl& im, int threshold) {
    static std::map<std::tuple<uint64_t, uint64_t, int>, Rect> kept;
    if (kept.size() > 4096) kept.clear();
    auto key = std::make_tuple(im.uid, im.generation, threshold);
    auto it = kept.find(key);
    if (it != kept.end()) return it->second;
    Rect all{0, 0, double(im.surface->w), double(im.surface->h)};
    return kept[key] = alpha_box(im.surface, threshold, all);
}

struct Picture {
    Rect extent;  // stage pixels
    const Node* node = nullptr;
    SDL_Surface* pixels = nullptr;  // a bitmap's, to tell whether a point of it is drawn
    int threshold = 0;
};

struct Ink {
    Rect box;  // stage pixels
    const Text_field* node = nullptr;
    size_t pictures_before = 0;  // pictures drawn before it
    bool floating = false;       // over the scene by design: not judged
};

// The alpha at or above which a pixel drawn at `alpha` shows at least half opaque; over 255 when
// none can.
int threshold_at(double alpha) {
    return alpha > 0 ? plat::to_int(std::ceil(half_opaque / alpha - 1e-9)) : 256;
}

void walk(const Node& n, const Rect& clip, double alpha, bool floating,
          std::vector<Picture>& pictures, std::vector<Ink>& inks) {
    if (!n.visible || n.alpha <= 0 || n.scale_x == 0 || n.scale_y == 0) return;
    alpha *= n.alpha;
    // What floats over the scene by design is neither a board nor judged.
    floating = floating || n.floating;
    if (auto* c = dynamic_cast<const Container*>(&n)) {
        Rect inner = c->clip ? overlap(clip, stage_rect(n, *c->clip)) : clip;
        if (empty(inner)) return;
        for (const auto& child : c->children())
            if (child) walk(*child, inner, alpha, floating, pictures, inks);
    } else if (auto* b = dynamic_cast<const Bitmap*>(&n)) {
        if (floating || !b->image || !b->image->impl() || !b->image->impl()->surface) return;
        Image::Impl& im = *b->image->impl();
        const int threshold = threshold_at(alpha);
        if (threshold > 255) return;
        const Rect all{0, 0, double(im.surface->w), double(im.surface->h)};
        const Rect region = overlap(to_local(n, clip), all);
        if (empty(region)) return;
        const bool whole = region.x <= 0 && region.y <= 0 && region.w >= all.w && region.h >= all.h;
        const Rect box = whole ? whole_alpha_box(im, threshold) : alpha_box(im.surface, threshold, region);
        if (empty(box)) return;
        Rect extent = overlap(stage_rect(n, box), clip);
        if (!empty(extent)) pictures.push_back({extent, &n, im.surface, threshold});
    } else if (auto* s = dynamic_cast<const Shape*>(&n)) {
        if (floating) return;
        for (const auto& f : s->fills) {
            if (threshold_at(alpha * f.alpha) > 255) continue;
            Rect extent = overlap(stage_rect(n, f.rect), clip);
            if (!empty(extent)) pictures.push_back({extent, &n});
        }
    } else if (auto* t = dynamic_cast<const Text_field*>(&n)) {
        if (t->text().empty() || (n.glow && n.glow->knockout)) return;
        SDL_Surface* body = text_body_surface(*t);
        if (!body) return;
        const Rect region = to_local(n, clip);
        const Rect box = alpha_box(body, half_opaque, region);
        SDL_FreeSurface(body);
        if (empty(box)) return;
        Rect ink = overlap(stage_rect(n, box), clip);
        if (!empty(ink)) inks.push_back({ink, t, pictures.size(), floating});
    }
}

std::string box_text(const Rect& r) {
    std::ostringstream o;
    o << plat::round_half_up(r.x) << ' ' << plat::round_half_up(r.y) << ' ' << plat::round_half_up(r.w)
      << ' ' << plat::round_half_up(r.h);
    return o.str();
}

std::string quoted(const Text_field& t) {
    std::string out = "\"";
    for (char c : t.text()) out += c == '\n' ? std::string("\\n") : std::string(1, c);
    return out + "\"";
}

std::string picture_name(const Node& n) {
    std::string kind = "a shape";
    if (auto* b = dynamic_cast<const Bitmap*>(&n)) kind = b->symbol.empty() ? "a made picture" : b->symbol;
    return n.name.empty() ? kind : kind + " named \"" + n.name + "\"";
}

// Inside, give or take the half pixel a scaled node's edges may round by.
bool inside(const Rect& in, const Rect& out) {
    constexpr double slack = 0.5;
    return in.x >= out.x - slack && in.y >= out.y - slack && in.x + in.w <= out.x + out.w + slack &&
           in.y + in.h <= out.y + out.h + slack;
}

// Whether the picture is drawn at least half opaque at a stage point: a badge over an icon's
// transparent corner lies on the cell beneath, not on the icon.
bool holds(const Picture& pic, Point p) {
    const Rect& r = pic.extent;
    if (!(p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h)) return false;
    if (!pic.pixels) return true;  // a shape's fill covers its rectangle
    const Point at = pic.node->global_to_local(p);
    const int x = std::clamp(plat::to_int(std::floor(at.x)), 0, pic.pixels->w - 1);
    const int y = std::clamp(plat::to_int(std::floor(at.y)), 0, pic.pixels->h - 1);
    if (SDL_MUSTLOCK(pic.pixels)) SDL_LockSurface(pic.pixels);
    const uint32_t v = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pic.pixels->pixels) +
                                                         size_t(y) * size_t(pic.pixels->pitch))[x];
    if (SDL_MUSTLOCK(pic.pixels)) SDL_UnlockSurface(pic.pixels);
    return int(v >> 24) >= pic.threshold;
}

}  // namespace

std::vector<Layout_fault> layout_faults() {
    const Rect stage{0, 0, double(Stage::width), double(Stage::height)};
    std::vector<Picture> pictures;
    std::vector<Ink> all;
    walk(Stage::root(), stage, 1, false, pictures, all);

    // A text is left out under a cover, not under another text: while reach is judged, texts
    // catch no taps, or a text drawn over another would hide it from the very comparison.
    std::vector<Node*> catching;
    for (const auto& i : all)
        if (i.node->mouse_enabled) catching.push_back(const_cast<Text_field*>(i.node));
    for (Node* n : catching) n->mouse_enabled = false;
    std::set<const Node*> reachable;
    for (const auto& v : visible_texts())
        if (v.reachable) reachable.insert(v.node);
    for (Node* n : catching) n->mouse_enabled = true;
    std::vector<Ink> inks;
    for (const auto& i : all)
        if (!i.floating && reachable.count(i.node)) inks.push_back(i);

    std::vector<Layout_fault> faults;
    for (const auto& i : inks) {
        const Point centre{i.box.x + i.box.w / 2, i.box.y + i.box.h / 2};
        const Picture* board = nullptr;
        for (size_t k = i.pictures_before; k-- > 0;)
            if (holds(pictures[k], centre)) {
                board = &pictures[k];
                break;
            }
        const Rect extent = board ? board->extent : stage;
        if (!inside(i.box, extent))
            faults.push_back({quoted(*i.node) + " runs out of its board " +
                              (board ? picture_name(*board->node) : std::string("the stage")) + ": ink " +
                              box_text(i.box) + ", board " + box_text(extent)});
    }
    for (size_t a = 0; a < inks.size(); ++a)
        for (size_t b = a + 1; b < inks.size(); ++b) {
            const Rect both = overlap(inks[a].box, inks[b].box);
            if (both.w > 0.5 && both.h > 0.5)
                faults.push_back({quoted(*inks[a].node) + " overlaps " + quoted(*inks[b].node) + ": ink " +
                                  box_text(inks[a].box) + " and " + box_text(inks[b].box)});
        }
    return faults;
}

}  // namespace plat
