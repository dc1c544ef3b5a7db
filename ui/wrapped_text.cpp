/*
 * Builds a paragraph field, measuring its height only once format, width, wrapping and text are
 * all set.
 */
#include "ui/wrapped_text.h"

namespace ui {

std::shared_ptr<plat::Text_field> wrapped_text(const std::string& s, const plat::Text_format& f,
                                               double width, double extra) {
    auto t = plat::Text_field::create();
    t->set_format(f);
    t->set_width(width);
    t->set_word_wrap(true);
    t->set_multiline(true);
    t->set_text(s);
    t->set_height(t->text_height() + extra);
    return t;
}

}  // namespace ui
