#pragma once
// The headless script driver: one command a line, '#' starts a comment, blank lines skipped.
//
//   step N              run N frames
//   tap X Y             press and release at a stage point
//   press X Y | move X Y | release X Y
//   key back            the hardware back key
//   activate | deactivate
//   texts               print every visible text: "x y w h text" in stage pixels
//   tap-text "T"        tap the centre of the first visible text containing T
//   wait-text "T" N     run frames until a text containing T is visible, at most N
//   expect-text "T" | expect-no-text "T"
//   screenshot FILE.png
//   save-dump           print slot "vantorra_0" as typed JSON
//   quit                stop here
//
// Frames run only on step and wait-text. Quoted texts take \" and \\ escapes.
#include <functional>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display.h"

namespace plat {

struct Visible_text {
    Rect box;  // stage coordinates, cut by every ancestor clip and the stage
    std::string text;
    const Text_field* field = nullptr;
};

// Text fields with text that are visible: themselves and every ancestor visible, with alpha
// above 0, on the stage and not clipped away; in drawing order (back to front).
std::vector<Visible_text> visible_texts();

// Runs a script read from `in`; `name` labels error messages. `frame` runs one frame and returns
// false once the application asked to exit (the script then stops successfully). Output goes to
// `out`, the first failure is reported on `err` naming the line. Returns 0, or 1 on failure.
int run_script(std::istream& in, const std::string& name, const std::function<bool()>& frame,
               std::ostream& out, std::ostream& err);

}  // namespace plat
