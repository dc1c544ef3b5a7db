#pragma once
// The text field of a paragraph: wrapped to a width, as tall as its lines.
#include <memory>
#include <string>

#include "platform/display.h"

namespace ui {

// A multiline field of s in f, wrapped to width, its height that of its lines plus extra.
std::shared_ptr<plat::Text_field> wrapped_text(const std::string& s, const plat::Text_format& f,
                                               double width, double extra = 4);

}  // namespace ui
