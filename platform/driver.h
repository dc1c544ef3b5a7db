#pragma once
// The headless script driver: one command a line, '#' starts a comment, blank lines skipped.
//
//   step N                   run N frames
//   tap X Y                  press and release at a stage point
//   press X Y | move X Y | release X Y
//   drag X1 Y1 X2 Y2 F       press at 1, move to 2 in F equal steps, a frame after each, and
//                            release at 2
//   key back                 the hardware back key
//   activate | deactivate
//   texts | pics             list drawn texts / pictures: "x y w h text" or "x y w h symbol" in
//                            stage pixels; an unreachable one is listed behind "# "
//   tap-text [=] "T" [N]     tap the N-th (from 1) reachable text containing T (with =: equal to T)
//   wait-text [=] "T" F      run frames until a reachable text matches, at most F
//   expect-text [=] "T" | expect-no-text [=] "T"
//   tap-pic S [N] | wait-pic S F | expect-pic S | expect-no-pic S   the same for picture symbols
//   sounds                   print "effect SYMBOL VOLUME" for each effect since the last call,
//                            then "music SYMBOL VOLUME" or "music none"
//   expect-opened URL        URL was among the addresses opened since the last expect-opened
//   screenshot FILE.png
//   check-layout             fail naming every reachable text that runs out of its board or
//                            overlaps another; what floats over the scene by design is left
//                            out (layout_check.h)
//   save-dump                print slot "vantorra_0" as typed JSON
//   quit                     stop here
//
// Reachable: a tap at some point of the item's visible box (its centre first) is not caught by
// anything drawn above it; the hit test may find nothing, the item, one of its ancestors or
// descendants, or a node drawn beneath it (a button's backing under its label). A tap command
// taps at that point. Items hidden, at alpha 0, off the stage or outside a clip are not drawn.
// Frames run only on step, drag and wait-*. Quoted texts take \" and \\ escapes; the exact-match
// mark is a bare =, so tap-text "=" still looks for an equals sign.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display.h"

namespace plat {

struct Visible_item {
    Rect box;          // stage coordinates, cut by every ancestor clip and the stage
    std::string text;  // the text, or the picture's symbol
    const Node* node = nullptr;
    bool reachable = false;
    Point at;  // where a tap reaches it; the box centre when it is unreachable
};

// Text fields with text, and bitmaps made from a symbol, that are drawn: themselves and every
// ancestor visible, with alpha above 0, on the stage and not clipped away; in drawing order
// (back to front), reachable or not.
std::vector<Visible_item> visible_texts();
std::vector<Visible_item> visible_pictures();

// Runs a script read from `in`; `name` labels error messages. `frame` runs one frame and returns
// false once the application asked to exit (the script then stops successfully). Output goes to
// `out`, the first failure is reported on `err` naming the line. `stop`, asked before each
// command, ends the script successfully too when true (commands run no frame, so a stop signal
// would wait for the next step). Returns 0, or 1 on failure.
int run_script(std::istream& in, const std::string& name, const std::function<bool()>& frame,
               std::ostream& out, std::ostream& err, const std::function<bool()>& stop = {});

}  // namespace plat
