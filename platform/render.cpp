// Drawing the display list with an SDL renderer. Textures (images, rendered text, glows) are
// cached per renderer and dropped when unused for a while.
#include "platform/render.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <numbers>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/num.h"
#include "platform/fonts.h"

namespace plat {

bool media_init() {
    static const bool ok = [] {
        IMG_Init(IMG_INIT_PNG);
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            std::fprintf(stderr, "TTF_Init: %s\n", TTF_GetError());
            return false;
        }
        return true;
    }();
    return ok;
}

namespace {

constexpr int64_t keep_frames = 90;  // a texture unused this many frames is dropped

struct Tex {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int pad_x = 0, pad_y = 0;  // a glow texture extends this far around its object
    int64_t last_used = 0;
};

// A container drawn as one picture (cache_as_bitmap), kept while its content stays the same.
struct Layer {
    std::string signature;  // what the content was when the picture was made
    SDL_Texture* texture = nullptr;
    bool opaque = false;  // only an opaque picture is used
    int64_t last_used = 0;
};

// The stage as drawn up to and including a node marked cache_stage_below (a dim cover), kept
// while that part stays the same.
struct Kept_stage {
    std::string signature;  // the part as last seen
    SDL_Texture* texture = nullptr;
    bool kept = false;      // texture holds the part as signature says
    // What the part draws from: kept alive with the picture, so that nothing beneath the cover
    // has to be made again the frame it goes.
    std::vector<std::string> texture_keys;
    std::vector<const Container*> layer_keys;
    int64_t last_used = 0;
};

struct Renderer_cache {
    std::map<std::string, Tex> textures;
    std::map<const Container*, Layer> layers;
    std::map<const Node*, Kept_stage> stages;
    std::string signature;  // the stage's, made again each frame (kept for its storage)
    int64_t frame = 0;
};

// A walk of the stage that passes one node in a special way: skip draws nothing until just after
// it (what lies up to there is in a picture already), stop draws nothing after it, mark draws
// everything and calls at_target just after it. Until the node is passed, what is drawn from
// is noted in record when set.
struct Walk {
    enum class Mode { skip, stop, mark } mode = Mode::stop;
    const Node* target = nullptr;
    std::vector<const Node*> path;  // the target's ancestors
    bool passed = false;
    Kept_stage* record = nullptr;
    std::function<void()> at_target;
    bool on_path(const Node* n) const { return std::find(path.begin(), path.end(), n) != path.end(); }
    bool recording() const { return record && !passed; }
};

detail::Kept_stage_use last_use = detail::Kept_stage_use::none;

std::map<SDL_Renderer*, Renderer_cache>& caches() {
    static std::map<SDL_Renderer*, Renderer_cache> m;
    return m;
}

struct Ctx {
    SDL_Renderer* r = nullptr;
    Renderer_cache* cache = nullptr;
    double tx = 0, ty = 0, sx = 1, sy = 1, alpha = 1;
    std::optional<SDL_Rect> clip;
    const Glow_filter* glow = nullptr;  // a container's glow applies to what it draws
    Walk* walk = nullptr;
};

Uint8 to_byte(double a) { return Uint8(std::clamp(plat::to_int(std::lround(a * 255.0)), 0, 255)); }

std::string glow_key(const Glow_filter& g) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%06x/%.4f/%.3f/%.3f/%.3f/%d/%d/%d", unsigned(g.color & 0xFFFFFF),
                  g.alpha, g.blur_x, g.blur_y, g.strength, g.quality, int(g.inner), int(g.knockout));
    return buf;
}

// One box-blur pass along a row or column of n values with the given stride.
void box_pass(std::vector<float>& v, int n, int count, int stride_n, int stride_i, int radius,
              std::vector<float>& tmp) {
    if (radius <= 0) return;
    tmp.resize(size_t(n));
    float inv = 1.0f / float(2 * radius + 1);
    for (int line = 0; line < count; ++line) {
        float* base = v.data() + size_t(line) * size_t(stride_n);
        float sum = 0;
        for (int i = -radius; i <= radius; ++i)
            if (i >= 0 && i < n) sum += base[size_t(i) * size_t(stride_i)];
        for (int i = 0; i < n; ++i) {
            tmp[size_t(i)] = sum * inv;
            int out = i - radius, in = i + radius + 1;
            if (out >= 0) sum -= base[size_t(out) * size_t(stride_i)];
            if (in < n) sum += base[size_t(in) * size_t(stride_i)];
        }
        for (int i = 0; i < n; ++i) base[size_t(i) * size_t(stride_i)] = tmp[size_t(i)];
    }
}

// The glow of an object's alpha mask, as a padded ARGB surface. A blur of N px spreads each
// pass N px to either side, and the strength multiplies the spread alpha: the black outline of
// the labels (blur 4, strength 10) is a solid halo about 4 px wide, thick enough for white
// text over the white clouds of the battle sky.
SDL_Surface* make_glow(SDL_Surface* src, const Glow_filter& g, int& pad_x, int& pad_y) {
    int quality = std::clamp(g.quality, 1, 3);
    int rx = std::clamp(plat::to_int(g.blur_x), 0, 64);
    int ry = std::clamp(plat::to_int(g.blur_y), 0, 64);
    pad_x = g.inner ? 0 : rx * quality + 1;
    pad_y = g.inner ? 0 : ry * quality + 1;
    int w = src->w + 2 * pad_x, h = src->h + 2 * pad_y;
    std::vector<float> mask(size_t(w) * size_t(h), 0.0f);
    SDL_LockSurface(src);
    for (int y = 0; y < src->h; ++y) {
        auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(src->pixels) +
                                                      y * src->pitch);
        for (int x = 0; x < src->w; ++x)
            mask[size_t(y + pad_y) * size_t(w) + size_t(x + pad_x)] = float(row[x] >> 24) / 255.0f;
    }
    SDL_UnlockSurface(src);
    std::vector<float> a = mask;
    if (g.inner)
        for (auto& v : a) v = 1.0f - v;
    std::vector<float> tmp;
    for (int q = 0; q < quality; ++q) {
        box_pass(a, w, h, w, 1, rx, tmp);
        box_pass(a, h, w, 1, w, ry, tmp);
    }
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    uint32_t rgb = g.color & 0xFFFFFF;
    float strength = float(std::max(0.0, g.strength)), alpha = float(std::clamp(g.alpha, 0.0, 1.0));
    SDL_LockSurface(out);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(out->pixels) + y * out->pitch);
        for (int x = 0; x < w; ++x) {
            size_t i = size_t(y) * size_t(w) + size_t(x);
            float v = std::min(1.0f, a[i] * strength) * alpha;
            if (g.inner) v *= mask[i];
            else if (g.knockout) v *= 1.0f - mask[i];
            row[x] = (uint32_t(std::lround(v * 255.0f)) << 24) | rgb;
        }
    }
    SDL_UnlockSurface(out);
    return out;
}

Tex* cached(Ctx& c, const std::string& key) {
    if (c.walk && c.walk->recording()) c.walk->record->texture_keys.push_back(key);
    auto it = c.cache->textures.find(key);
    if (it == c.cache->textures.end()) return nullptr;
    it->second.last_used = c.cache->frame;
    return &it->second;
}

Tex* store(Ctx& c, const std::string& key, SDL_Surface* s, int pad_x = 0, int pad_y = 0) {
    if (!s) return nullptr;
    SDL_Texture* t = SDL_CreateTextureFromSurface(c.r, s);
    if (!t) return nullptr;
    if (c.walk && c.walk->recording()) c.walk->record->texture_keys.push_back(key);
    Tex& e = c.cache->textures[key];
    if (e.texture) SDL_DestroyTexture(e.texture);
    e = {t, s->w, s->h, pad_x, pad_y, c.cache->frame};
    return &e;
}

// Draws a texture whose top-left (before padding) is at the context's origin, scaled by it.
void draw_tex(Ctx& c, const Tex& t, double alpha, bool opaque, bool smooth) {
    double w = t.w * c.sx, h = t.h * c.sy;
    SDL_FRect dst{float(c.tx - t.pad_x * c.sx), float(c.ty - t.pad_y * c.sy), float(w), float(h)};
    int flip = SDL_FLIP_NONE;
    if (dst.w < 0) {
        dst.x += dst.w;
        dst.w = -dst.w;
        flip |= SDL_FLIP_HORIZONTAL;
    }
    if (dst.h < 0) {
        dst.y += dst.h;
        dst.h = -dst.h;
        flip |= SDL_FLIP_VERTICAL;
    }
    if (dst.w <= 0 || dst.h <= 0) return;
    bool scaled = std::fabs(std::fabs(c.sx) - 1) > 1e-9 || std::fabs(std::fabs(c.sy) - 1) > 1e-9;
    SDL_SetTextureScaleMode(t.texture, scaled && smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // Opaque pictures at full opacity are copied without blending: far cheaper in software.
    SDL_SetTextureBlendMode(t.texture, opaque && alpha >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(t.texture, to_byte(alpha));
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(c.r, t.texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(c.r, t.texture, nullptr, &dst, 0, nullptr, SDL_RendererFlip(flip));
}

// Draws an object's pixels with its glow (behind for outer, above for inner).
void draw_with_glow(Ctx& c, const Glow_filter* g, const std::string& key, SDL_Surface* (*make)(void*),
                    void* arg, bool opaque, bool smooth) {
    Tex* body = cached(c, key);
    Tex* glow = nullptr;
    std::string gkey;
    SDL_Surface* made = nullptr;
    if (g) {
        gkey = key + "|glow|" + glow_key(*g);
        glow = cached(c, gkey);
    }
    if (!body || (g && !glow)) {
        made = make(arg);
        if (!made) return;
        if (!body) body = store(c, key, made);
        if (g && !glow) {
            int px = 0, py = 0;
            SDL_Surface* gs = make_glow(made, *g, px, py);
            glow = store(c, gkey, gs, px, py);
            if (gs) SDL_FreeSurface(gs);
        }
    }
    if (g && glow && !g->inner) draw_tex(c, *glow, c.alpha, false, smooth);
    if (body && !(g && g->knockout)) draw_tex(c, *body, c.alpha, opaque && !g, smooth);
    if (g && glow && g->inner) draw_tex(c, *glow, c.alpha, false, smooth);
    if (made) SDL_FreeSurface(made);
}

SDL_Surface* copy_image_surface(void* arg) {
    return SDL_DuplicateSurface(static_cast<SDL_Surface*>(arg));
}

SDL_Surface* render_text_surface(void* arg) {
    const auto& tf = *static_cast<const Text_field*>(arg);
    const Text_format& f = tf.format();
    TTF_Font* font = fonts::get(f.family, f.size, f.bold);
    if (!font) return nullptr;
    const auto& lines = tf.lines();
    double lh = fonts::line_height(font, f.size);
    int w = plat::to_int(std::ceil(tf.field_width()));
    int h = std::min(plat::to_int(std::ceil(tf.field_height())),
                     plat::to_int(std::ceil(double(lines.size()) * lh + 4)));
    if (w <= 0 || h <= 0) return nullptr;
    w = std::min(w, 4096);
    h = std::min(h, 8192);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!out) return nullptr;
    SDL_FillRect(out, nullptr, (f.color & 0xFFFFFF));
    SDL_Color col{Uint8(f.color >> 16), Uint8(f.color >> 8), Uint8(f.color), 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        int y = 2 + plat::to_int(double(i) * lh);
        if (y >= h) break;
        if (lines[i].empty()) continue;
        SDL_Surface* ls = TTF_RenderUTF8_Blended(font, lines[i].c_str(), col);
        if (!ls) continue;
        int x = 2;
        if (f.align == Text_format::Align::center) x = (w - ls->w) / 2;
        if (f.align == Text_format::Align::right) x = w - 2 - ls->w;
        SDL_SetSurfaceBlendMode(ls, SDL_BLENDMODE_NONE);  // lines never overlap; keep true colours
        SDL_Rect dr{x, y, 0, 0};
        SDL_BlitSurface(ls, nullptr, out, &dr);
        SDL_FreeSurface(ls);
    }
    return out;
}

std::string text_key(const Text_field& tf) {
    const Text_format& f = tf.format();
    char buf[160];
    std::snprintf(buf, sizeof buf, "|%d|%06x|%d|%d|%.2f|%.2f", f.size, unsigned(f.color & 0xFFFFFF),
                  int(f.bold), int(f.align), tf.field_width(), tf.field_height());
    std::string key = "t:" + tf.text() + '\x1f' + f.family + buf;
    for (const auto& l : tf.lines()) key += '\x1e' + std::to_string(l.size());  // wrap result
    return key;
}

void fill_rect(Ctx& c, double x, double y, double w, double h) {
    if (w <= 0 || h <= 0) return;
    SDL_FRect r{float(x), float(y), float(w), float(h)};
    SDL_RenderFillRectF(c.r, &r);
}

// A rounded rectangle as three bands and four quarter discs that never overlap, so a
// translucent fill is blended once everywhere and the large bands stay plain rectangle fills
// (geometry is slow in software).
void fill_rounded(Ctx& c, double x, double y, double w, double h, double radius, SDL_Color col) {
    radius = std::min({radius, w / 2, h / 2});
    fill_rect(c, x + radius, y, w - 2 * radius, h);
    fill_rect(c, x, y + radius, radius, h - 2 * radius);
    fill_rect(c, x + w - radius, y + radius, radius, h - 2 * radius);
    int seg = std::clamp(plat::to_int(radius / 2), 3, 16);
    const double cx[4] = {x + w - radius, x + radius, x + radius, x + w - radius};
    const double cy[4] = {y + radius, y + radius, y + h - radius, y + h - radius};
    std::vector<SDL_Vertex> v;
    std::vector<int> idx;
    for (int k = 0; k < 4; ++k) {
        int centre = int(v.size());
        v.push_back({{float(cx[k]), float(cy[k])}, col, {0, 0}});
        for (int i = 0; i <= seg; ++i) {
            double a = (k * 90.0 + 90.0 * i / seg) * std::numbers::pi / 180.0;
            v.push_back({{float(cx[k] + radius * std::cos(a)), float(cy[k] - radius * std::sin(a))}, col, {0, 0}});
            if (i > 0) {
                idx.push_back(centre);
                idx.push_back(int(v.size()) - 2);
                idx.push_back(int(v.size()) - 1);
            }
        }
    }
    SDL_RenderGeometry(c.r, nullptr, v.data(), int(v.size()), idx.data(), int(idx.size()));
}

void draw_node(const Node& n, Ctx parent);

SDL_Renderer*& offscreen_renderer();
SDL_Surface*& offscreen_surface();

// A translucent rectangle straight onto the offscreen surface, by the software renderer's own
// arithmetic (colour premultiplied, then x * (255 - a) / 255 added per channel) so the pixels are
// the same, two channels at a time instead of SDL's per-pixel path: the dim covers of the
// popups and scenes span the whole stage, and there SDL's blend costs several milliseconds a
// frame. False where it does not apply (another renderer or a texture target).
bool blend_fill_offscreen(const Ctx& c, double x, double y, double w, double h, SDL_Color col) {
    SDL_Surface* s = offscreen_surface();
    if (!s || c.r != offscreen_renderer() || SDL_GetRenderTarget(c.r) != nullptr) return false;
    if (s->format->format != SDL_PIXELFORMAT_ARGB8888 || w <= 0 || h <= 0) return false;
    SDL_Rect r{int(x), int(y), std::max(int(w), 1), std::max(int(h), 1)};
    SDL_Rect bounds{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&r, &bounds, &r)) return true;
    if (c.clip && !SDL_IntersectRect(&r, &*c.clip, &r)) return true;
    SDL_RenderFlush(c.r);  // what was queued before lands first
    const uint64_t a = col.a, inva = 255 - a;
    // Premultiplied colour, and the pixels' channels in 16-bit lanes, two pixels at a time: x *
    // inva stays below 65,536, and (n + 1 + (n >> 8)) >> 8 is n / 255 exactly there.
    const uint64_t add1 = (a << 24) | ((col.r * a / 255) << 16) | ((col.g * a / 255) << 8) | (col.b * a / 255);
    const uint64_t add = add1 | (add1 << 32);
    constexpr uint64_t lanes = 0x00FF00FF00FF00FFull, ones = 0x0001000100010001ull;
    auto blend = [&](uint64_t v) {
        uint64_t rb = (v & lanes) * inva, ag = ((v >> 8) & lanes) * inva;
        rb = ((rb + ones + ((rb >> 8) & lanes)) >> 8) & lanes;
        ag = ((ag + ones + ((ag >> 8) & lanes)) >> 8) & lanes;
        return (rb | (ag << 8)) + add;
    };
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    for (int row = r.y; row < r.y + r.h; ++row) {
        auto* p = static_cast<uint8_t*>(s->pixels) + size_t(row) * size_t(s->pitch) + size_t(r.x) * 4;
        int i = 0;
#if defined(__SSE2__)
        // The same lanes, four pixels at a time.
        const __m128i mask = _mm_set1_epi32(0x00FF00FF), one = _mm_set1_epi16(1);
        const __m128i k = _mm_set1_epi16(int16_t(inva)), plus = _mm_set1_epi32(int32_t(uint32_t(add1)));
        for (; i + 4 <= r.w; i += 4) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + size_t(i) * 4));
            __m128i rb = _mm_mullo_epi16(_mm_and_si128(v, mask), k);
            __m128i ag = _mm_mullo_epi16(_mm_srli_epi16(v, 8), k);
            rb = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(rb, one), _mm_srli_epi16(rb, 8)), 8);
            ag = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(ag, one), _mm_srli_epi16(ag, 8)), 8);
            v = _mm_add_epi32(_mm_or_si128(rb, _mm_slli_epi16(ag, 8)), plus);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + size_t(i) * 4), v);
        }
#endif
        for (; i + 2 <= r.w; i += 2) {
            uint64_t v;
            std::memcpy(&v, p + size_t(i) * 4, 8);
            v = blend(v);
            std::memcpy(p + size_t(i) * 4, &v, 8);
        }
        if (i < r.w) {
            uint32_t v;
            std::memcpy(&v, p + size_t(i) * 4, 4);
            v = uint32_t(blend(v));
            std::memcpy(p + size_t(i) * 4, &v, 4);
        }
    }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    return true;
}

void set_clip(Ctx& c) {
    if (c.clip)
        SDL_RenderSetClipRect(c.r, &*c.clip);
    else
        SDL_RenderSetClipRect(c.r, nullptr);
}

// Everything that decides how a subtree draws, as bytes: equal signatures draw equal pixels.
// Raw values, not formatted text: the stage beneath a cover is signed whole every frame.
template <class T>
void put(std::string& out, const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

void put(std::string& out, const std::string& v) {
    put(out, v.size());
    out += v;
}

void put_glow(std::string& out, const Glow_filter& g) {
    put(out, g.color);
    put(out, g.alpha);
    put(out, g.blur_x);
    put(out, g.blur_y);
    put(out, g.strength);
    put(out, g.quality);
    put(out, char(g.inner));
    put(out, char(g.knockout));
}

// A walk that signs the stage and notes where the signature stands just after each of marks
// (in drawing order) in ends; it stops once the last is signed.
struct Sign_walk {
    std::string& out;
    const std::vector<const Node*>* marks = nullptr;
    std::vector<size_t>* ends = nullptr;
    bool done() const { return marks && ends->size() == marks->size(); }
};

void sign(const Node& n, Sign_walk& w) {
    std::string& out = w.out;
    const auto* cont = dynamic_cast<const Container*>(&n);
    const Bitmap* bm = cont ? nullptr : dynamic_cast<const Bitmap*>(&n);
    const Shape* sh = cont || bm ? nullptr : dynamic_cast<const Shape*>(&n);
    const Text_field* tf = cont || bm || sh ? nullptr : dynamic_cast<const Text_field*>(&n);
    put(out, cont ? 'C' : bm ? 'B' : sh ? 'S' : tf ? 'T' : 'N');
    put(out, &n);
    put(out, n.x);
    put(out, n.y);
    put(out, n.scale_x);
    put(out, n.scale_y);
    put(out, n.alpha);
    put(out, char(n.visible));
    if (n.visible && n.alpha > 0) {  // else nothing of it draws, whatever it holds
        put(out, char(bool(n.glow)));
        if (n.glow) put_glow(out, *n.glow);
        if (cont) {
            put(out, char(cont->cache_as_bitmap));
            put(out, char(bool(cont->clip)));
            if (cont->clip) put(out, *cont->clip);
            for (const auto& child : cont->children()) {
                sign(*child, w);
                if (w.done()) return;
            }
        } else if (bm) {
            const Image::Impl* im = bm->image ? bm->image->impl() : nullptr;
            put(out, im ? im->uid : 0);
            put(out, im ? im->generation : 0);
            put(out, char(bm->smoothing));
        } else if (sh) {
            put(out, sh->fills.size());
            for (const auto& f : sh->fills) {
                put(out, f.rect);
                put(out, f.color);
                put(out, f.alpha);
                put(out, f.radius);
            }
        } else if (tf) {
            const Text_format& f = tf->format();
            put(out, tf->text());
            put(out, f.family);
            put(out, f.size);
            put(out, f.color);
            put(out, char(f.bold));
            put(out, f.align);
            put(out, tf->field_width());
            put(out, tf->field_height());
            const auto& lines = tf->lines();  // the wrap result
            put(out, lines.size());
            for (const auto& l : lines) put(out, l.size());
        }
    }
    put(out, '}');
    if (w.marks && !w.done() && &n == (*w.marks)[w.ends->size()]) w.ends->push_back(out.size());
}

// Whether every pixel of the target was covered opaquely. Each blend over an opaque pixel can
// leave its alpha a step under 255 in software (rounding), while its colour is exactly what
// drawing onto the screen gives; a pixel under several translucent draws (an outlined label on
// a glowing picture on a board) ends some steps lower. So 240 and up counts: what lies beneath
// would add at most 6 %.
bool all_opaque(SDL_Renderer* r, int w, int h) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    if (SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4) != 0) return false;
    return std::all_of(px.begin(), px.end(), [](uint32_t p) { return (p >> 24) >= 240; });
}

// Whether the container's first child is a kept layer drawn from an opaque picture that covers
// the container's whole box: then every pixel is covered before anything else is drawn, and
// reading the picture back to tell is not needed.
bool first_covers(const Container& cont, const Rect& box, Renderer_cache& cache) {
    if (cont.children().empty()) return false;
    auto* first = dynamic_cast<const Container*>(cont.children()[0].get());
    if (!first || !first->cache_as_bitmap || !first->visible || first->alpha < 1 || first->glow ||
        first->clip || first->scale_x != 1 || first->scale_y != 1)
        return false;
    auto it = cache.layers.find(first);
    if (it == cache.layers.end() || !it->second.opaque || it->second.last_used != cache.frame) return false;
    const Rect f = first->bounds();
    return f.x <= box.x && f.y <= box.y && f.x + f.w >= box.x + box.w && f.y + f.h >= box.y + box.h;
}

// Draws a cache_as_bitmap container from its picture, making the picture first when its content
// changed. False when it must be drawn as usual (content not opaque, or no picture possible).
bool draw_layer(const Container& cont, Ctx& c) {
    // Only where the picture draws exactly what the children would: no group opacity, no
    // resampling, no outline around the whole.
    if (c.glow || cont.clip || c.alpha < 1 || c.sx != 1 || c.sy != 1) return false;
    const Rect b = cont.local_bounds();
    const int w = plat::to_int(std::ceil(b.w)), h = plat::to_int(std::ceil(b.h));
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096 || b.x != std::floor(b.x) || b.y != std::floor(b.y))
        return false;
    std::string signature;
    Sign_walk walk{signature};
    for (const auto& child : cont.children()) sign(*child, walk);
    if (c.walk && c.walk->recording()) c.walk->record->layer_keys.push_back(&cont);
    Layer& layer = c.cache->layers[&cont];
    layer.last_used = c.cache->frame;
    if (layer.signature != signature || !layer.texture) {
        if (layer.texture) SDL_DestroyTexture(layer.texture);
        layer = {signature, nullptr, false, c.cache->frame};
        SDL_Texture* t = SDL_CreateTexture(c.r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!t) return false;
        SDL_Texture* before = SDL_GetRenderTarget(c.r);
        if (SDL_SetRenderTarget(c.r, t) != 0) {
            SDL_DestroyTexture(t);
            return false;
        }
        SDL_RenderSetClipRect(c.r, nullptr);
        SDL_SetRenderDrawBlendMode(c.r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(c.r, 0, 0, 0, 0);
        SDL_RenderClear(c.r);
        Ctx in;
        in.r = c.r;
        in.cache = c.cache;
        in.tx = -b.x;
        in.ty = -b.y;
        for (const auto& child : cont.children()) draw_node(*child, in);
        layer.opaque = first_covers(cont, b, *c.cache) || all_opaque(c.r, w, h);
        SDL_SetRenderTarget(c.r, before);
        set_clip(c);
        layer.texture = t;
    }
    if (!layer.opaque) return false;
    Ctx at = c;
    at.tx += b.x * c.sx;
    at.ty += b.y * c.sy;
    Tex whole{layer.texture, w, h, 0, 0, c.cache->frame};
    draw_tex(at, whole, 1, true, true);
    return true;
}

void draw_node(const Node& n, Ctx c) {
    if (Walk* w = c.walk) {
        if (w->mode == Walk::Mode::stop && w->passed) return;
        if (w->mode == Walk::Mode::skip && !w->passed) {
            if (&n == w->target) {
                w->passed = true;
                return;
            }
            if (!w->on_path(&n)) return;
        }
    }
    if (!n.visible || n.alpha <= 0) return;
    c.tx += n.x * c.sx;
    c.ty += n.y * c.sy;
    c.sx *= n.scale_x;
    c.sy *= n.scale_y;
    c.alpha *= n.alpha;
    if (c.sx == 0 || c.sy == 0) return;
    const Glow_filter* g = n.glow ? &*n.glow : c.glow;

    if (auto* cont = dynamic_cast<const Container*>(&n)) {
        if (cont->cache_as_bitmap && draw_layer(*cont, c)) return;
        std::optional<SDL_Rect> outer = c.clip;
        if (cont->clip) {
            const Rect& k = *cont->clip;
            double x0 = c.tx + k.x * c.sx, x1 = c.tx + (k.x + k.w) * c.sx;
            double y0 = c.ty + k.y * c.sy, y1 = c.ty + (k.y + k.h) * c.sy;
            SDL_Rect r{plat::to_int(std::lround(std::min(x0, x1))), plat::to_int(std::lround(std::min(y0, y1))), 0, 0};
            r.w = plat::to_int(std::lround(std::max(x0, x1))) - r.x;
            r.h = plat::to_int(std::lround(std::max(y0, y1))) - r.y;
            if (c.clip) {
                SDL_Rect both;
                if (!SDL_IntersectRect(&r, &*c.clip, &both)) return;
                r = both;
            }
            if (r.w <= 0 || r.h <= 0) return;  // an empty clip would mean "no clip" to SDL
            c.clip = r;
            set_clip(c);
        }
        c.glow = g;
        for (const auto& child : cont->children()) {
            draw_node(*child, c);
            if (Walk* w = c.walk; w && !w->passed && child.get() == w->target) {
                w->passed = true;
                if (w->at_target) w->at_target();
            }
        }
        if (cont->clip) {
            c.clip = outer;
            set_clip(c);
        }
        return;
    }
    if (auto* bm = dynamic_cast<const Bitmap*>(&n)) {
        if (!bm->image || !bm->image->impl() || !bm->image->impl()->surface) return;
        Image::Impl& im = *bm->image->impl();
        std::string key = "i:" + std::to_string(im.uid) + ":" + std::to_string(im.generation);
        draw_with_glow(c, g, key, copy_image_surface, im.surface, detail::image_opaque(im), bm->smoothing);
        return;
    }
    if (auto* sh = dynamic_cast<const Shape*>(&n)) {
        for (const auto& f : sh->fills) {
            double a = c.alpha * f.alpha;
            if (a <= 0) continue;  // invisible tap areas draw nothing
            SDL_Color col{Uint8(f.color >> 16), Uint8(f.color >> 8), Uint8(f.color), to_byte(a)};
            // Opaque fills need no blending, which costs far more in software.
            SDL_SetRenderDrawBlendMode(c.r, col.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(c.r, col.r, col.g, col.b, col.a);
            double x0 = c.tx + f.rect.x * c.sx, y0 = c.ty + f.rect.y * c.sy;
            double w = f.rect.w * c.sx, h = f.rect.h * c.sy;
            if (w < 0) x0 += w, w = -w;
            if (h < 0) y0 += h, h = -h;
            if (f.radius > 0) {
                fill_rounded(c, x0, y0, w, h, f.radius * std::fabs(c.sx), col);
            } else if (col.a == 255 || !blend_fill_offscreen(c, x0, y0, w, h, col)) {
                fill_rect(c, x0, y0, w, h);
            }
        }
        return;
    }
    if (auto* tf = dynamic_cast<const Text_field*>(&n)) {
        if (tf->text().empty()) return;
        draw_with_glow(c, g, text_key(*tf), render_text_surface, const_cast<Text_field*>(tf), false, true);
        return;
    }
}

SDL_Surface*& offscreen_surface() {
    static SDL_Surface* s = nullptr;
    return s;
}
SDL_Renderer*& offscreen_renderer() {
    static SDL_Renderer* r = nullptr;
    return r;
}

// The nodes marked cache_stage_below that draw, in drawing order: none inside a kept layer (it
// is drawn into the layer's picture), none inside another (it is in that one's picture).
void find_kept_covers(const Node& n, double sx, double sy, std::vector<const Node*>& out) {
    if (!n.visible || n.alpha <= 0) return;
    sx *= n.scale_x;
    sy *= n.scale_y;
    if (sx == 0 || sy == 0) return;
    if (n.cache_stage_below && n.parent()) {
        out.push_back(&n);
        return;
    }
    auto* cont = dynamic_cast<const Container*>(&n);
    if (!cont || cont->cache_as_bitmap) return;
    for (const auto& child : cont->children()) find_kept_covers(*child, sx, sy, out);
}

// Draws the stage over a kept picture of it up to a cover, or makes that picture and draws the
// stage with it. The topmost cover whose part of the stage is as its picture shows is used;
// failing that, the topmost whose part has stood still since the last frame gets its picture
// now (a part that changes every frame is never copied). False when the stage is still to draw.
bool draw_from_kept_stage(Ctx& c) {
    std::vector<const Node*> covers;
    find_kept_covers(Stage::root(), 1, 1, covers);
    if (covers.empty()) return false;
    Renderer_cache& cache = *c.cache;
    std::string& sig = cache.signature;
    sig.clear();
    std::vector<size_t> ends;
    Sign_walk signing{sig, &covers, &ends};
    sign(Stage::root(), signing);
    if (ends.size() != covers.size()) return false;

    size_t at = covers.size();
    bool use = false;
    for (size_t k = covers.size(); k-- > 0;) {
        Kept_stage& p = cache.stages[covers[k]];
        p.last_used = cache.frame;
        const std::string_view part(sig.data(), ends[k]);
        if (p.signature != part) {
            p.signature.assign(part);
            p.kept = false;
            continue;
        }
        at = k;
        use = p.kept && p.texture;
        break;
    }
    if (at == covers.size()) return false;
    Kept_stage& p = cache.stages[covers[at]];
    Walk walk;
    walk.target = covers[at];
    for (const Container* a = walk.target->parent(); a; a = a->parent()) walk.path.push_back(a);
    Ctx top = c;
    top.walk = &walk;
    Tex whole{nullptr, Stage::width, Stage::height, 0, 0, cache.frame};

    if (use) {
        for (const auto& key : p.texture_keys)
            if (auto it = cache.textures.find(key); it != cache.textures.end()) it->second.last_used = cache.frame;
        for (const Container* key : p.layer_keys)
            if (auto it = cache.layers.find(key); it != cache.layers.end()) it->second.last_used = cache.frame;
        whole.texture = p.texture;
        draw_tex(c, whole, 1, true, false);
        walk.mode = Walk::Mode::skip;
        draw_node(Stage::root(), top);
        last_use = detail::Kept_stage_use::used;
        if (walk.passed) return true;
        last_use = detail::Kept_stage_use::none;
        // Not reached after all: the stage is drawn whole, over a cleared target.
        p.kept = false;
        SDL_SetRenderDrawColor(c.r, 0, 0, 0, 255);
        SDL_RenderClear(c.r);
        return false;
    }

    p.texture_keys.clear();
    p.layer_keys.clear();
    walk.record = &p;
    SDL_Surface* screen = offscreen_surface();
    const bool offscreen = screen && c.r == offscreen_renderer() && SDL_GetRenderTarget(c.r) == nullptr;
    if (!p.texture) {
        p.texture = SDL_CreateTexture(c.r, SDL_PIXELFORMAT_ARGB8888,
                                      offscreen ? SDL_TEXTUREACCESS_STATIC : SDL_TEXTUREACCESS_TARGET,
                                      Stage::width, Stage::height);
        if (!p.texture) return false;
    }
    if (offscreen) {
        // Drawn straight onto the stage as always, and the stage copied as it stands just after
        // the cover: the picture holds exactly those pixels.
        walk.mode = Walk::Mode::mark;
        walk.at_target = [&] {
            SDL_RenderFlush(c.r);
            if (SDL_MUSTLOCK(screen)) SDL_LockSurface(screen);
            p.kept = SDL_UpdateTexture(p.texture, nullptr, screen->pixels, screen->pitch) == 0;
            if (SDL_MUSTLOCK(screen)) SDL_UnlockSurface(screen);
        };
        draw_node(Stage::root(), top);
        if (p.kept) last_use = detail::Kept_stage_use::made;
        return true;
    }
    // Drawn into the picture over the same opaque black the stage is cleared to, up to the cover,
    // then the rest over a copy of it.
    if (SDL_SetRenderTarget(c.r, p.texture) != 0) return false;
    SDL_RenderSetClipRect(c.r, nullptr);
    SDL_SetRenderDrawColor(c.r, 0, 0, 0, 255);
    SDL_RenderClear(c.r);
    walk.mode = Walk::Mode::stop;
    draw_node(Stage::root(), top);
    SDL_SetRenderTarget(c.r, nullptr);
    SDL_RenderSetClipRect(c.r, nullptr);
    if (!walk.passed) return false;
    p.kept = true;
    last_use = detail::Kept_stage_use::made;
    whole.texture = p.texture;
    draw_tex(c, whole, 1, true, false);
    Walk rest = walk;
    rest.mode = Walk::Mode::skip;
    rest.passed = false;
    rest.record = nullptr;
    top.walk = &rest;
    draw_node(Stage::root(), top);
    return true;
}

}  // namespace

void render_stage(SDL_Renderer* renderer) {
    if (!renderer) return;
    media_init();
    Renderer_cache& cache = caches()[renderer];
    ++cache.frame;
    Ctx c;
    c.r = renderer;
    c.cache = &cache;
    last_use = detail::Kept_stage_use::none;
    SDL_RenderSetClipRect(renderer, nullptr);
    if (!draw_from_kept_stage(c)) draw_node(Stage::root(), c);
    SDL_RenderSetClipRect(renderer, nullptr);
    for (auto it = cache.textures.begin(); it != cache.textures.end();) {
        if (it->second.last_used + keep_frames < cache.frame) {
            SDL_DestroyTexture(it->second.texture);
            it = cache.textures.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = cache.layers.begin(); it != cache.layers.end();) {
        if (it->second.last_used + keep_frames < cache.frame) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache.layers.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = cache.stages.begin(); it != cache.stages.end();) {
        if (it->second.last_used + keep_frames < cache.frame) {
            if (it->second.texture) SDL_DestroyTexture(it->second.texture);
            it = cache.stages.erase(it);
        } else {
            ++it;
        }
    }
}

detail::Kept_stage_use detail::last_kept_stage_use() { return last_use; }

SDL_Surface* text_body_surface(const Text_field& tf) {
    if (tf.text().empty() || !media_init()) return nullptr;
    return render_text_surface(const_cast<Text_field*>(&tf));
}

void release_renderer(SDL_Renderer* renderer) {
    auto it = caches().find(renderer);
    if (it == caches().end()) return;
    for (auto& [k, t] : it->second.textures) SDL_DestroyTexture(t.texture);
    for (auto& [k, l] : it->second.layers)
        if (l.texture) SDL_DestroyTexture(l.texture);
    for (auto& [k, st] : it->second.stages)
        if (st.texture) SDL_DestroyTexture(st.texture);
    caches().erase(it);
}

SDL_Surface* render_stage_offscreen() {
    media_init();
    if (!offscreen_renderer()) {
        offscreen_surface() =
            SDL_CreateRGBSurfaceWithFormat(0, Stage::width, Stage::height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!offscreen_surface()) return nullptr;
        offscreen_renderer() = SDL_CreateSoftwareRenderer(offscreen_surface());
        if (!offscreen_renderer()) {
            std::fprintf(stderr, "software renderer: %s\n", SDL_GetError());
            SDL_FreeSurface(offscreen_surface());
            offscreen_surface() = nullptr;
            return nullptr;
        }
    }
    SDL_Renderer* r = offscreen_renderer();
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    render_stage(r);
    SDL_RenderPresent(r);
    return offscreen_surface();
}

bool save_screenshot(const std::string& png_path) {
    SDL_Surface* s = render_stage_offscreen();
    if (!s) return false;
    if (IMG_SavePNG(s, png_path.c_str()) != 0) {
        std::fprintf(stderr, "screenshot %s: %s\n", png_path.c_str(), IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace plat
