// The display list: tree rules, bounds, coordinates, images and text layout.
#include "platform/display.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "platform/fonts.h"
#include "platform/pixel_file.h"
#include "platform/render.h"
#include "platform/text_layout.h"

namespace plat {

namespace {
// Keeps the tree of nodes, together with the pictures and text those nodes show. Containers own
// their children through shared pointers, while a child points back to its parent with a raw
// pointer; stage tests and coordinate conversions walk up that chain. Handlers are found again by
// a number from this counter, so a subscription can be ended while callbacks run. Images wrap SDL
// surfaces and are cached by symbol: files are decoded on several threads, but surfaces are made
// on the calling one. Text fields lay out their lines lazily, when a size or the lines are asked
// for.
int next_handler_id = 1;

// Both sides must be missing: a rectangle with width but no height still counts in a union.
bool empty_rect(const Rect& r) { return r.w <= 0 && r.h <= 0; }

Rect unite(const Rect& a, const Rect& b) {
    // An empty rectangle is skipped, not merged, or its corner at 0,0 would stretch the result to
    // the origin.
    if (empty_rect(a)) return b;
    if (empty_rect(b)) return a;
    double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    double x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect intersect(const Rect& a, const Rect& b) {
    double x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    double x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    // Rectangles that merely touch have no overlap; the result keeps a corner but has zero size.
    if (x1 <= x0 || y1 <= y0) return {x0, y0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}
}  // namespace

namespace detail {
uint64_t next_uid() {
    // Ids start at 1 and are not repeated. The counter is not atomic, which holds because
    // load_many makes its images on the calling thread.
    static uint64_t uid = 0;
    return ++uid;
}
}  // namespace detail

// ---- Node ----

Node::~Node() = default;

bool Node::on_stage() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // A detached subtree also has a topmost node, so reaching the top is not enough: it must be
    // the stage root.
    return n == &Stage::root();
}

Rect Node::bounds() const {
    Rect lb = local_bounds();
    // Both edges are transformed and then sorted, since a negative scale swaps them. With x = 100,
    // a local span of 0 to 50 and scale_x = -1, the edges are 100 and 50, so the result starts at
    // 50 and is 50 wide.
    double x0 = x + lb.x * scale_x, x1 = x + (lb.x + lb.w) * scale_x;
    double y0 = y + lb.y * scale_y, y1 = y + (lb.y + lb.h) * scale_y;
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
}

Rect Node::local_bounds() const { return {}; }

Point Node::local_to_global(Point p) const {
    // Works from this node outward, applying each node's scale before its offset.
    for (const Node* n = this; n; n = n->parent_) p = {n->x + p.x * n->scale_x, n->y + p.y * n->scale_y};
    return p;
}

Point Node::global_to_local(Point p) const {
    std::vector<const Node*> chain;
    for (const Node* n = this; n; n = n->parent_) chain.push_back(n);
    // Undoes local_to_global, so it must run from the outermost node inward. An axis scaled to
    // zero has no inverse and yields 0 instead of a division by zero.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Node* n = *it;
        p.x = n->scale_x != 0 ? (p.x - n->x) / n->scale_x : 0;
        p.y = n->scale_y != 0 ? (p.y - n->y) / n->scale_y : 0;
    }
    return p;
}

Subscription Node::add_handler(Handler_entry e) {
    // The token is made with the first handler. Subscriptions hold it weakly, so ending one after
    // the node is gone finds nothing to lock and does nothing.
    if (!life_) life_ = std::make_shared<Node*>(this);
    int id = e.id = next_handler_id++;
    handlers_.push_back(std::move(e));
    return Subscription([life = std::weak_ptr<Node*>(life_), id] {
        if (auto n = life.lock())
            std::erase_if((*n)->handlers_, [id](const Handler_entry& h) { return h.id == id; });
    });
}

bool Node::has_handler(int id) const {
    for (const auto& e : handlers_)
        if (e.id == id) return true;
    return false;
}

Subscription Node::on_press(Pointer_handler h) { return add_handler({0, 0, std::move(h), {}}); }

Subscription Node::on_tap(Pointer_handler h) { return add_handler({0, 1, std::move(h), {}}); }

Subscription Node::on_removed_from_stage(std::function<void()> f) {
    return add_handler({0, 2, {}, std::move(f)});
}

void Node::fire_removed_from_stage() {
    auto keep = weak_from_this().lock();  // a callback may drop the last owner
    // The calls are copied out first, because a callback may add or end handlers and so change the
    // list being walked.
    std::vector<std::pair<int, std::function<void()>>> calls;
    for (const auto& e : handlers_)
        if (e.kind == 2 && e.removed) calls.emplace_back(e.id, e.removed);
    // A callback may end another's subscription: that one no longer runs.
    for (auto& [id, f] : calls)
        if (has_handler(id)) f();
    // Runs after this node's own callbacks and before its children are told, so parents go before
    // their descendants.
    detail::node_left_stage(this);
    if (auto* c = dynamic_cast<Container*>(this)) {
        // A copy of the list keeps the walk valid, and the children alive, when a callback removes
        // some of them.
        std::vector<Node_ptr> kids = c->children();
        for (auto& k : kids) k->fire_removed_from_stage();
    }
}

// ---- Container ----

Container_ptr Container::create() { return std::make_shared<Container>(); }

Container::~Container() {
    // A child held elsewhere outlives its container, and its raw parent pointer would dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

// A container counts as containing itself.
bool Container::contains(const Node* n) const {
    for (; n; n = n->parent_)
        if (n == this) return true;
    return false;
}

void Container::add_child(const Node_ptr& child) { add_child_at(child, int(children_.size())); }

void Container::add_child_at(const Node_ptr& child, int index) {
    if (!child || child.get() == this) return;
    if (auto* c = dynamic_cast<Container*>(child.get()); c && c->contains(this)) return;  // a cycle
    // Holds the node through the unlinking and the callbacks below, even if its other owners let
    // go.
    Node_ptr keep = child;
    // Must be read before the unlinking, since the answer depends on the parent chain.
    bool was_on_stage = child->on_stage();
    if (Container* old = child->parent_) {
        auto it = std::find(old->children_.begin(), old->children_.end(), child);
        if (it != old->children_.end()) old->children_.erase(it);
        child->parent_ = nullptr;
    }
    // Clamped only now, because the child may have come out of this same list. Moving one of three
    // children to index 3 leaves two in the list, so the index becomes 2, the top.
    index = std::clamp(index, 0, int(children_.size()));
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    // Moving within the stage (re-adding to the top included) is not leaving it.
    if (was_on_stage && !child->on_stage()) child->fire_removed_tree();
}

void Container::remove_child(const Node_ptr& child) { remove_child(child.get()); }

void Container::remove_child(Node* child) {
    if (!child || child->parent_ != this) return;
    // The list may hold the last reference, and the node is still used after it is erased from
    // there.
    Node_ptr keep = child->shared_from_this();
    if (child->on_stage()) child->fire_removed_tree();  // still on stage while it tears down
    if (child->parent_ != this) return;  // a callback moved it elsewhere
    // Searched for only after the callbacks, which may have shifted the positions.
    auto it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
}

void Container::remove_all_children() {
    // Walks a copy, as each removal changes the list. A child that a callback has already moved
    // away is skipped by remove_child's parent test, and one added meanwhile stays.
    std::vector<Node_ptr> kids = children_;
    for (auto& k : kids) remove_child(k.get());
}

int Container::child_index(const Node* child) const {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

Rect Container::local_bounds() const {
    Rect r;
    for (const auto& c : children_) r = unite(r, c->bounds());
    // The clip can only shrink the bounds: an empty container stays empty instead of taking the
    // clip's size.
    if (clip) r = empty_rect(r) ? r : intersect(r, *clip);
    return r;
}

// Needs no loop over the children, since fire_removed_from_stage goes down the tree itself.
void Container::fire_removed_tree() { fire_removed_from_stage(); }

// ---- Image ----

Image::Impl::~Impl() {
    // The surface may only borrow that memory, so it has to go while the memory still exists.
    if (surface) SDL_FreeSurface(surface);  // the pixels member goes after it
}

Image::~Image() = default;

namespace {
std::map<std::string, Image_ptr>& image_cache() {
    // Entries are not erased. A released image stays listed without a surface until a later load
    // replaces it.
    static std::map<std::string, Image_ptr> m;
    return m;
}

// The symbol becomes part of a file path; without dots and slashes it can only name something
// directly in images/.
bool valid_symbol(const std::string& s) {
    if (s.empty() || s.size() > 200) return false;
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
    return true;
}

}  // namespace

Image_ptr Image::create(int w, int h, bool transparent, uint32_t argb) {
    w = std::clamp(w, 1, 8192);
    h = std::clamp(h, 1, 8192);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return nullptr;
    // An image that is not transparent gets full alpha whatever the caller passed: 0x00336699
    // becomes 0xFF336699.
    SDL_FillRect(s, nullptr, transparent ? argb : (argb | 0xFF000000u));
    auto im = std::make_shared<Image>();
    im->impl_ = std::make_unique<Impl>();
    im->impl_->surface = s;
    im->impl_->uid = detail::next_uid();
    return im;
}

namespace {

// Runs job(0 .. n-1) spread over up to 8 threads, the calling one included; each job writes only
// its own slot, so the outcome never depends on which thread ran what.
void spread(size_t n, const std::function<void(size_t)>& job) {
    std::atomic<size_t> next{0};
    auto work = [&] {
        // The atomic increment gives each index to exactly one thread; a thread that draws n or
        // more is done.
        for (size_t i; (i = next++) < n;) job(i);
    };
    // hardware_concurrency may report 0 when the count is unknown, hence the lower bound. Three
    // jobs on eight cores use three threads: two started here and the caller.
    size_t threads = std::min<size_t>(n, std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    // Joining before the return keeps the references in job and next valid, and makes every result
    // visible to the caller.
    for (auto& t : pool) t.join();
}

// A picture decoded off the calling thread. Workers touch no SDL state: surfaces are made over
// the pixels on the calling thread.
struct Decoded {
    std::shared_ptr<void> pixels;  // ARGB8888, w * 4 bytes a row
    int w = 0, h = 0;
    bool other_form = false;  // no made picture: read by SDL_image on the calling thread
    std::string error;        // a made picture that does not decode
};

// No value means the file could not be opened or read to its end; an empty file gives an empty
// vector.
std::optional<std::vector<uint8_t>> read_whole(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, f)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    bool bad = std::ferror(f);
    std::fclose(f);
    if (bad) return std::nullopt;
    return bytes;
}

Decoded decode_made(const std::string& symbol) {
    Decoded d;
    auto bytes = read_whole(Files::path_of("images/" + symbol + ".pix"));
    if (!bytes) {
        d.other_form = true;
        return d;
    }
    auto size = pixel_file::read_size(bytes->data(), bytes->size());
    size_t count = size ? size_t(size->w) * size_t(size->h) : 0;
    // Not zeroed first: the decoder writes every byte or the buffer is dropped.
    std::shared_ptr<void> pixels(size ? std::malloc(count * 4) : nullptr, std::free);
    auto* to = static_cast<uint32_t*>(pixels.get());
    // An unreadable size leaves the buffer null, so it ends in the same error as a failed
    // allocation or decode.
    if (!to || !pixel_file::decode(bytes->data(), bytes->size(), to, count)) {
        d.error = "images/" + symbol + ".pix: not a whole picture file";
        return d;
    }
    // Filled in only on success, so load_many can take non-null pixels as the sign of a decoded
    // picture.
    d.pixels = std::move(pixels);
    d.w = size->w;
    d.h = size->h;
    return d;
}

// SVG and PNG: pictures that are not made at build time (tests, hand-placed files).
SDL_Surface* load_other_form(const std::string& symbol) {
    // An .svg is preferred to a .png. Opening the file first lets an absent one pass silently,
    // while one that exists but does not load is reported before the next form is tried.
    for (const char* ext : {".svg", ".png"}) {
        std::string path = Files::path_of("images/" + symbol + ext);
        FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) continue;
        std::fclose(f);
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) {
            std::fprintf(stderr, "image %s: %s\n", path.c_str(), IMG_GetError());
            continue;
        }
        // Other code here reads pixels as 32-bit ARGB words, so any other layout is converted
        // first.
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        return s;
    }
    return nullptr;
}

SDL_Surface* surface_over(void* pixels, int w, int h, int pitch) {
    // SDL does not take ownership of these pixels; the caller must keep them alive for as long as
    // the surface.
    return SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888);
}

Image_ptr cached(const std::string& symbol) {
    auto& cache = image_cache();
    auto it = cache.find(symbol);
    // A released image counts as not cached, so its symbol is loaded again.
    return it != cache.end() && it->second->impl()->surface ? it->second : nullptr;
}

}  // namespace

Image_ptr Image::load(const std::string& symbol) { return load_many({symbol})[0]; }

std::vector<Image_ptr> Image::load_many(const std::vector<std::string>& symbols) {
    std::vector<Image_ptr> out(symbols.size());
    std::vector<size_t> todo;  // first position of each symbol still to decode
    std::map<std::string, size_t> first;
    for (size_t i = 0; i < symbols.size(); ++i) {
        if ((out[i] = cached(symbols[i]))) continue;
        // An invalid symbol stays null. A repeated one is decoded once, and its later positions
        // are filled from the cache by the last loop.
        if (!valid_symbol(symbols[i]) || first.count(symbols[i])) continue;
        first[symbols[i]] = i;
        todo.push_back(i);
    }
    if (todo.empty() || !media_init()) return out;

    // Decoding is most of a start's time.
    std::vector<Decoded> decoded(todo.size());
    spread(todo.size(), [&](size_t j) { decoded[j] = decode_made(symbols[todo[j]]); });

    // Handed over in the order asked, so ids, the cache and messages never depend on timing.
    for (size_t j = 0; j < todo.size(); ++j) {
        Decoded& d = decoded[j];
        const std::string& symbol = symbols[todo[j]];
        if (!d.error.empty()) std::fprintf(stderr, "image %s\n", d.error.c_str());
        // A .pix file that exists but does not decode gives no picture: the other forms are tried
        // only when it could not be read.
        SDL_Surface* s = d.pixels ? surface_over(d.pixels.get(), d.w, d.h, d.w * 4)
                         : d.other_form ? load_other_form(symbol)
                                        : nullptr;
        if (!s) continue;
        auto im = adopt(s);
        // Moving the owner does not move the memory, so the surface still points at it. For the
        // other forms this is null, as their surface owns its pixels.
        im->impl_->pixels = std::move(d.pixels);
        image_cache()[symbol] = im;
    }
    // Fills the new and the repeated positions; what failed to load stays null.
    for (size_t i = 0; i < symbols.size(); ++i)
        if (!out[i]) out[i] = cached(symbols[i]);
    return out;
}

// The new image takes over the surface and frees it in the end.
Image_ptr Image::adopt(SDL_Surface* s) {
    auto im = std::make_shared<Image>();
    im->impl_ = std::make_unique<Impl>();
    im->impl_->surface = s;
    im->impl_->uid = detail::next_uid();
    return im;
}

std::vector<Image_ptr> Image::parts(const std::vector<Part>& parts) {
    std::vector<Image_ptr> out(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        const Part& p = parts[i];
        Impl* src = p.from ? p.from->impl_.get() : nullptr;
        SDL_Surface* from = src ? src->surface : nullptr;
        // Subtracting on the surface's side avoids an overflow in p.x + p.w. A part that does not
        // lie wholly inside leaves null at its position.
        if (!from || p.w < 1 || p.h < 1 || p.x < 0 || p.y < 0 || p.x > from->w - p.w ||
            p.y > from->h - p.h)
            continue;
        if (!src->pixels) {
            // The source's own surface becomes the shared owner of its pixels.
            SDL_Surface* view = surface_over(from->pixels, from->w, from->h, from->pitch);
            if (!view) continue;
            // This pointer holds the old surface, not the pixel address; freeing that surface,
            // once the last image lets go, frees the pixels with it.
            src->pixels = std::shared_ptr<void>(
                from, [](void* owner) { SDL_FreeSurface(static_cast<SDL_Surface*>(owner)); });
            src->surface = from = view;
        }
        // Rows are pitch bytes apart and a pixel takes 4 bytes: x = 10, y = 2 with a pitch of 400
        // starts at byte 840.
        auto* corner = static_cast<uint8_t*>(from->pixels) + size_t(p.y) * size_t(from->pitch) +
                       size_t(p.x) * 4;
        // Uses the source's pitch, so each row steps over the pixels outside the part.
        SDL_Surface* s = surface_over(corner, p.w, p.h, from->pitch);
        if (!s) continue;
        out[i] = adopt(s);
        // The part shares the source's memory and keeps it alive after the source is released.
        out[i]->impl_->pixels = src->pixels;
    }
    return out;
}

int Image::width() const { return impl_ && impl_->surface ? impl_->surface->w : 0; }
int Image::height() const { return impl_ && impl_->surface ? impl_->surface->h : 0; }

void Image::copy_pixels(const Image& src, int sx, int sy, int sw, int sh, int dx, int dy) {
    if (!impl_ || !impl_->surface || !src.impl_ || !src.impl_->surface) return;
    SDL_Surface* from = src.impl_->surface;
    bool same = from == impl_->surface;
    if (same) from = SDL_DuplicateSurface(from);  // overlapping copies read the old pixels
    if (!from) return;
    SDL_BlendMode old_mode;
    SDL_GetSurfaceBlendMode(from, &old_mode);
    // Without blending, alpha is copied like the colours; the old mode is put back afterwards
    // because the source may be another image still in use.
    SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
    SDL_Rect sr{sx, sy, std::max(0, sw), std::max(0, sh)};
    SDL_Rect dr{dx, dy, 0, 0};
    SDL_BlitSurface(from, &sr, impl_->surface, &dr);
    SDL_SetSurfaceBlendMode(from, old_mode);
    if (same) SDL_FreeSurface(from);
    ++impl_->generation;
    // The pixels have changed, so image_opaque must scan them again.
    impl_->opaque = -1;
}

void Image::release() {
    // A second release does nothing. The object itself lives on, with width and height 0.
    if (!impl_ || !impl_->surface) return;
    SDL_FreeSurface(impl_->surface);
    impl_->surface = nullptr;
    impl_->pixels.reset();  // freed once no part of this image still shows them
    ++impl_->generation;
}

namespace detail {
bool image_opaque(Image::Impl& im) {
    // A negative value means not yet known. The scan runs once, stops at the first pixel whose
    // alpha is below 0xFF, and its answer is kept.
    if (im.opaque < 0) {
        im.opaque = 1;
        SDL_Surface* s = im.surface;
        if (!s) return false;
        SDL_LockSurface(s);
        for (int yy = 0; yy < s->h && im.opaque; ++yy) {
            auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                          yy * s->pitch);
            for (int xx = 0; xx < s->w; ++xx)
                if ((row[xx] >> 24) != 0xFF) {
                    im.opaque = 0;
                    break;
                }
        }
        SDL_UnlockSurface(s);
    }
    return im.opaque == 1;
}
}  // namespace detail

// ---- Bitmap and Shape ----

std::shared_ptr<Bitmap> Bitmap::create(const std::string& symbol) {
    Image_ptr im = Image::load(symbol);
    if (!im) {
        // A missing picture ends the program here, so callers of this overload need no null check.
        std::fprintf(stderr, "missing image symbol \"%s\"\n", symbol.c_str());
        std::abort();
    }
    auto b = create(std::move(im));
    b->symbol = symbol;
    return b;
}

std::shared_ptr<Bitmap> Bitmap::create(Image_ptr image) {
    auto b = std::make_shared<Bitmap>();
    b->image = std::move(image);
    return b;
}

Rect Bitmap::local_bounds() const {
    if (!image) return {};
    return {0, 0, double(image->width()), double(image->height())};
}

std::shared_ptr<Shape> Shape::create() { return std::make_shared<Shape>(); }

void Shape::add_rect(double x0, double y0, double w, double h, uint32_t color, double a,
                     double radius) {
    // The top byte of the colour is dropped; opacity comes from a alone.
    fills.push_back({{x0, y0, w, h}, color & 0xFFFFFF, a, radius});
}

Rect Shape::local_bounds() const {
    Rect r;
    for (const auto& f : fills) r = unite(r, f.rect);
    return r;
}

// ---- Text_field ----

std::shared_ptr<Text_field> Text_field::create() { return std::make_shared<Text_field>(); }

void Text_field::set_text(const std::string& utf8) {
    text_ = utf8;
    dirty_ = true;
    // With auto size off this returns at once, and the layout waits until it is asked for.
    apply_auto_size();
}

void Text_field::set_format(const Text_format& f) {
    format_ = f;
    dirty_ = true;
    apply_auto_size();
}

void Text_field::set_width(double w) {
    w_ = std::max(0.0, w);
    dirty_ = true;
    apply_auto_size();
}

// Height plays no part in line breaking, so the layout stays valid. With auto size on, the next
// change of text, format, width or wrapping sets it again.
void Text_field::set_height(double h) { h_ = std::max(0.0, h); }

void Text_field::set_auto_size(Auto_size a) {
    auto_size_ = a;
    apply_auto_size();
}

void Text_field::set_word_wrap(bool on) {
    word_wrap_ = on;
    dirty_ = true;
    apply_auto_size();
}

void Text_field::set_multiline(bool on) { multiline_ = on; }

void Text_field::relayout() const {
    // Every reader calls this first, so several setters in a row cost one layout when auto size is
    // off.
    if (!dirty_) return;
    dirty_ = false;
    TTF_Font* font = fonts::get(format_.family, format_.size, format_.bold);
    int size = format_.size;
    auto measure = [font, size](std::string_view s) { return fonts::text_width(font, s, size); };
    // Wrapping leaves 4 units of the width free and never goes below 1; a limit of 0 is passed
    // when wrapping is off.
    lines_ = text::break_lines(text_, word_wrap_ ? std::max(1.0, w_ - 4) : 0, measure);
    tw_ = 0;
    for (const auto& l : lines_) tw_ = std::max(tw_, measure(l));
    th_ = double(lines_.size()) * fonts::line_height(font, size);
}

void Text_field::apply_auto_size() {
    if (auto_size_ == Auto_size::none) return;
    relayout();
    h_ = th_ + 4;
    if (word_wrap_) return;  // a wrapping field keeps its width and grows downward
    double nw = tw_ + 6;
    // Moves x so that the centre or the right edge stays put, which needs the old w_ and so comes
    // before it is overwritten. Shrinking from 100 to 60 moves x by 20 when centred and by 40 when
    // right-aligned.
    if (auto_size_ == Auto_size::center) x += (w_ - nw) / 2;
    if (auto_size_ == Auto_size::right) x += w_ - nw;
    w_ = nw;
}

double Text_field::text_width() const {
    relayout();
    return tw_;
}

double Text_field::text_height() const {
    relayout();
    return th_;
}

int Text_field::num_lines() const {
    relayout();
    return int(lines_.size());
}

const std::vector<std::string>& Text_field::lines() const {
    relayout();
    return lines_;
}

Rect Text_field::local_bounds() const { return {0, 0, w_, h_}; }

// ---- Stage ----

Container_ptr Stage::root_ptr() {
    // Made at first use and held for the rest of the run, so the address on_stage compares with
    // does not change.
    static Container_ptr root = [] {
        auto r = Container::create();
        r->name = "stage";
        return r;
    }();
    return root;
}

Container& Stage::root() { return *root_ptr(); }

}  // namespace plat
