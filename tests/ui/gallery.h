#pragma once
// The widget gallery: every widget of the kit laid out with real texts of each language and
// saved as a PNG per sheet and language, for a person to look at.
//
// To show a widget, add an exhibit from any file of this folder:
//
//   namespace {
//   const int shown = gallery::add({"", 70, [](plat::Container& cell) {
//       cell.add_child(Text_box_mc::create(640, 300, false, "", Lang::text_cloud_fun));
//   }});
//   }
//
// An exhibit builds its widgets under its cell with the language of the moment already loaded;
// what it draws is placed as a whole. Cells of a sheet follow one another in order, left to
// right, then down, 16 px apart; the sheet fails the test when its cells no longer fit the stage
// (then give some exhibits a sheet of their own). An exhibit that covers the whole stage (a
// popup with its cover, the keyboard) is placed at the origin and needs a sheet of its own; a
// screen object is held with gallery::keep until its picture has been taken.
// Sheet "" is saved as ui_gallery_<lang>.png, any other as ui_gallery_<sheet>_<lang>.png
// (the yes/cancel popup: ui_gallery_confirm_<lang>.png).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display.h"

namespace gallery {

struct Exhibit {
    std::string sheet;
    int order = 0;  // ascending within the sheet
    std::function<void(plat::Container& cell)> build;
    // Frames to run once the sheet is built, before the picture is taken (widgets that settle
    // on their first frames).
    int frames = 2;
};

// Returns a number only so that it can initialise a static.
int add(Exhibit e);
const std::vector<Exhibit>& all();

// Keeps an object (a popup screen, say) alive until its sheet has been saved.
void keep(std::shared_ptr<void> object);

// A backing like the game's panels, for widgets that sit on one in every screen.
plat::Node_ptr panel(double w, double h);

// The lower menu board, in its place on the cell, for a popup to dim.
void menu_board(plat::Container& cell);

}  // namespace gallery
