#pragma once
// The display list: one tree of nodes under the stage (720 x 1280 logical pixels), drawn by
// either backend (window or headless surface). Nodes are shared_ptr-owned by their parent.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/subscription.h"

struct SDL_Surface;

namespace plat {

struct Point {
    double x = 0, y = 0;
};

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
};

// Outer glow / outline filter; colour is 0xRRGGBB.
struct Glow_filter {
    uint32_t color = 0;
    double alpha = 1;
    double blur_x = 4, blur_y = 4;
    double strength = 1;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
};

class Container;
class Node;
using Node_ptr = std::shared_ptr<Node>;

struct Pointer_event {
    Point stage;             // stage coordinates
    Node* target = nullptr;  // deepest hit node
    // Travel of the pointer since the press, in stage pixels (0 on the press itself).
    double dx = 0, dy = 0;
    // A handler that has dealt with the event stops it: no node further up the chain sees it
    // (the other handlers of the same node still do). A stopped release also cancels the tap.
    bool stopped = false;
    void stop() { stopped = true; }
};
using Pointer_handler = std::function<void(Pointer_event&)>;

class Node : public std::enable_shared_from_this<Node> {
public:
    virtual ~Node();

    double x = 0, y = 0;
    double scale_x = 1, scale_y = 1;
    double alpha = 1;  // multiplied down the tree; ignored by hit tests
    bool visible = true;
    bool mouse_enabled = true;   // this node can be a hit target
    bool mouse_children = true;  // its children can be hit targets
    std::optional<Glow_filter> glow;
    std::string name;  // for debugging and the driver
    // Floats over the scene by design, as a rising damage number, so it may cross any picture
    // or text beneath it: the layout check judges no text of it (neither its board nor its
    // overlaps) and takes no picture of it for another text's board. Holds for its descendants.
    bool floating = false;
    // The stage as drawn up to and including this node is kept as one picture while nothing
    // drawn up to here changes: for a dim cover over screens that stand still beneath it, which
    // then cost one copy a frame instead of their drawing and the cover's blend. A frame in which
    // any of it changed is drawn as usual; the picture is made again in the next frame that
    // finds it unchanged. Ignored on the root, inside a cache_as_bitmap container and inside
    // another node so marked.
    bool cache_stage_below = false;

    Container* parent() const { return parent_; }
    bool on_stage() const;

    // Bounds of the node's own content and children, in its parent's coordinates (scaled).
    Rect bounds() const;
    double width() const { return bounds().w; }
    double height() const { return bounds().h; }
    // Own content and children in local coordinates (unscaled, before x/y).
    virtual Rect local_bounds() const;

    Point local_to_global(Point p) const;
    Point global_to_local(Point p) const;

    // Pointer handlers, each kept while its subscription lives; the subscription may outlive
    // the node.
    Subscription on_press(Pointer_handler h);
    Subscription on_tap(Pointer_handler h);
    // Fired when this node (or an ancestor) is taken off the stage.
    Subscription on_removed_from_stage(std::function<void()> f);

    // Internal plumbing for the display list and input dispatch.
    struct Handler_entry {
        int id;
        int kind;  // 0 press, 1 tap, 2 removed
        Pointer_handler pointer;
        std::function<void()> removed;
    };
    const std::vector<Handler_entry>& handlers() const { return handlers_; }
    bool has_handler(int id) const;  // still subscribed
    void fire_removed_from_stage();  // calls own callbacks, then descendants'
    virtual void fire_removed_tree() { fire_removed_from_stage(); }

protected:
    friend class Container;
    Container* parent_ = nullptr;
    std::vector<Handler_entry> handlers_;

private:
    Subscription add_handler(Handler_entry e);
    std::shared_ptr<Node*> life_;  // watched weakly by the handler subscriptions
};

class Container : public Node {
public:
    static std::shared_ptr<Container> create();
    // Children that outlive their container are left without a parent.
    ~Container() override;

    // Adding puts the child on top; re-adding an existing child moves it to the top.
    void add_child(const Node_ptr& child);
    void add_child_at(const Node_ptr& child, int index);
    void remove_child(const Node_ptr& child);  // no-op when not a child
    void remove_child(Node* child);
    void remove_all_children();
    int child_index(const Node* child) const;  // -1 when not a child
    int num_children() const { return int(children_.size()); }
    const std::vector<Node_ptr>& children() const { return children_; }
    bool contains(const Node* n) const;  // n is this node or a descendant

    // Rectangular clip in local coordinates, for drawing and hit testing.
    std::optional<Rect> clip;
    // Drawn from one picture of its content, made again only when something under it changes:
    // for layers that stand still, such as a page's backgrounds. Only content that covers its
    // whole box opaquely is kept so (then it is copied without blending); any other is drawn
    // as usual. A layer that changes every frame costs more this way, not less.
    bool cache_as_bitmap = false;

    Rect local_bounds() const override;
    void fire_removed_tree() override;

private:
    std::vector<Node_ptr> children_;
};
using Container_ptr = std::shared_ptr<Container>;

// A pixel image (shared by all bitmaps of a symbol). The sheet loaders cut frames with it.
class Image {
public:
    ~Image();
    // The packaged image of a symbol (images/<symbol>.pix as made at build time, else .svg or
    // .png); nullptr when missing. Images are cached by symbol.
    static std::shared_ptr<Image> load(const std::string& symbol);
    // load() of each symbol, in order, the uncached ones decoded on several threads.
    static std::vector<std::shared_ptr<Image>> load_many(const std::vector<std::string>& symbols);
    // Transparent (or filled with argb) image of a size.
    static std::shared_ptr<Image> create(int w, int h, bool transparent = true, uint32_t argb = 0);
    int width() const;
    int height() const;
    // New images, each showing a rectangle that lies inside its source (nullptr for one that
    // does not). They share the source's pixels instead of copying them: the pixels live while
    // the source or any part still holds them, and a change to one shows in the others.
    struct Part {
        const Image* from = nullptr;
        int x = 0, y = 0, w = 0, h = 0;
    };
    static std::vector<std::shared_ptr<Image>> parts(const std::vector<Part>& parts);
    // Copy a rectangle of src into this image at (dx, dy), blending off.
    void copy_pixels(const Image& src, int sx, int sy, int sw, int sh, int dx, int dy);
    void release();  // drop the pixels
    struct Impl;
    Impl* impl() const { return impl_.get(); }

private:
    static std::shared_ptr<Image> adopt(SDL_Surface* s);  // takes ownership, next id
    std::unique_ptr<Impl> impl_;
};
using Image_ptr = std::shared_ptr<Image>;

class Bitmap : public Node {
public:
    // A bitmap of a packaged symbol; images are cached by symbol. A missing symbol aborts
    // loudly (every symbol is checked by a test).
    static std::shared_ptr<Bitmap> create(const std::string& symbol);
    static std::shared_ptr<Bitmap> create(Image_ptr image);
    Image_ptr image;
    std::string symbol;  // the packaged symbol it was made from; "" for a made image
    bool smoothing = true;
    Rect local_bounds() const override;
};

// Filled rectangles (optionally rounded), each with its colour and alpha.
class Shape : public Node {
public:
    static std::shared_ptr<Shape> create();
    struct Fill {
        Rect rect;
        uint32_t color = 0;  // 0xRRGGBB
        double alpha = 1;
        double radius = 0;
    };
    std::vector<Fill> fills;
    void add_rect(double x, double y, double w, double h, uint32_t color, double alpha = 1,
                  double radius = 0);
    void clear() { fills.clear(); }
    Rect local_bounds() const override;
};

struct Text_format {
    std::string family;  // a family name; mapped to a font file by a setting
    int size = 24;       // pixels
    uint32_t color = 0xFFFFFF;
    bool bold = true;
    enum class Align { left, center, right } align = Align::left;
};

class Text_field : public Node {
public:
    static std::shared_ptr<Text_field> create();
    enum class Auto_size { none, left, center, right };

    void set_text(const std::string& utf8);
    const std::string& text() const { return text_; }
    void set_format(const Text_format& f);
    const Text_format& format() const { return format_; }
    void set_width(double w);
    void set_height(double h);
    double field_width() const { return w_; }
    double field_height() const { return h_; }
    void set_auto_size(Auto_size a);
    void set_word_wrap(bool on);
    void set_multiline(bool on);

    // Measured text (laid out at the field width when wrapping), without the 2 px gutter.
    double text_width() const;
    double text_height() const;
    int num_lines() const;
    // The laid-out lines as drawn (after wrapping and breaks).
    const std::vector<std::string>& lines() const;

    Rect local_bounds() const override;  // the field's box

private:
    void relayout() const;
    void apply_auto_size();  // resizes an auto-sized field around its anchored edge or centre
    std::string text_;
    Text_format format_;
    double w_ = 100, h_ = 100;
    Auto_size auto_size_ = Auto_size::none;
    bool word_wrap_ = false, multiline_ = false;
    mutable bool dirty_ = true;
    mutable std::vector<std::string> lines_;
    mutable double tw_ = 0, th_ = 0;
};

// The stage: the root container, 720 x 1280.
class Stage {
public:
    static constexpr int width = 720;
    static constexpr int height = 1280;
    static Container& root();
    static Container_ptr root_ptr();
};

}  // namespace plat
