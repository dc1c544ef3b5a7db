#pragma once
// The three buttons. None reacts to a tap by itself: the screen that creates one attaches its
// own guarded tap handler and plays its own sound. A tap on the picture or on the label reaches
// a handler on the button.
#include <memory>
#include <string>

#include "platform/display.h"

// A text button: a packaged picture chosen by type and a one-line label fitted onto it.
//   1 control_1, 2 battle_block, 3 btn_black, 4 control_1_red, 5 control_1_blue, 6 control_2,
//   7 control_3; any other type draws as type 1.
// color 1 gives a blue label on types 1, 6 and 7; every other case is white.
class Btn_mc : public plat::Container {
public:
    Btn_mc(int type, const std::string& label, int color = 0);
    template <class... A>
    static std::shared_ptr<Btn_mc> create(A&&... a) {
        return std::make_shared<Btn_mc>(std::forward<A>(a)...);
    }

    // A new label, fitted again in white from 36 points down.
    void change_text(const std::string& label);

    static const char* picture_of(int type);

    // Face kept clear between a fitted label and each side of its picture. On the rows a
    // 36-point label covers, the dark rim of the round-ended buttons reaches 8 px in at the
    // baseline and 11 px under Chinese glyphs, and the OK button's inner frame lies 11 px in;
    // 3 px more of face keep every label off them.
    static constexpr double label_margin = 14;

    int type;
    std::shared_ptr<plat::Bitmap> btn_pic;
    std::shared_ptr<plat::Text_field> info_text;

private:
    // Centres the label on the picture, stepping down the sizes while it is wider than the
    // picture less both margins; the last size stays even when still too wide.
    void fit(int color);
};

// A button that is one packaged picture, its top-left corner at the origin.
class Btn_image_mc : public plat::Container {
public:
    explicit Btn_image_mc(const std::string& symbol);
    static std::shared_ptr<Btn_image_mc> create(const std::string& symbol) {
        return std::make_shared<Btn_image_mc>(symbol);
    }
    std::shared_ptr<plat::Bitmap> btn_pic;
};

// A paging arrow: 1 double left, 2 left, 3 right, 4 double right; any other kind is empty.
class Btn_arrow_mc : public plat::Container {
public:
    explicit Btn_arrow_mc(int kind);
    static std::shared_ptr<Btn_arrow_mc> create(int kind) {
        return std::make_shared<Btn_arrow_mc>(kind);
    }
    static const char* picture_of(int kind);  // nullptr outside 1-4
    std::shared_ptr<plat::Bitmap> btn_pic;    // nullptr for an empty arrow
};
