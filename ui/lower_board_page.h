#pragma once
// The page most child screens stand on: the menu board `board_menu` from lower_y (or the one of
// the page beneath, which then shows through), the close X
// `btn_cancel_x_big` at its top right corner and, for a screen with an information panel, the
// upper board `board_upper` over the upper half, each on an opaque backing so the page hides what
// lies beneath. Under them an invisible cover keeps every tap from the screen beneath, unless the
// page lies on a menu that has laid its own cover.
//
//   class Game_example_mc : public ui::Lower_board_page {
//   public:
//       Game_example_mc() : Lower_board_page({.upper = true}) {
//           auto label = Text_mc::create(...);
//           sp_board->add_child(label);  // the page's content, always under the X
//       }
//   };
//
// The X plays cancel_sound and ends the page; a page that must do more first overrides
// on_close.
#include <memory>

#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/screen.h"

namespace ui {

class Lower_board_page : public Screen {
public:
    struct Options {
        bool cover = true;     // false on a menu's cover (the settings pages)
        bool upper = false;    // board_upper over the upper half
        bool closable = true;  // the close X
        bool board = true;     // false: the page stands on its creator's lower board
    };
    explicit Lower_board_page(const Options& o);

    // Where the X lies: its top right corner on the lower board's, inset a little.
    static constexpr double close_inset = 20;

    std::shared_ptr<plat::Shape> cover;
    plat::Container_ptr boards;  // the boards and their backing, one kept picture
    std::shared_ptr<plat::Bitmap> upper_board, board;
    plat::Container_ptr sp_board;  // the page's content, above the boards and under the X
    std::shared_ptr<Btn_image_mc> btn_x;

protected:
    // The close X, under the tap guard: by default cancel_sound, then the page ends.
    virtual void on_close();
};

}  // namespace ui
