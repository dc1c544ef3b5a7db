/*
 * Keeps a label's text, format and alignment beside its one text field. A change of text or format
 * goes through applied() and ends in fit_width(), which measures the text and so has to come last.
 */
#include "ui/text_mc.h"

#include <utility>

using plat::Text_field;
using plat::Text_format;

Text_mc::Text_mc(double width, std::string s, const Text_format& format, bool auto_width,
                 std::string po, int outline)
    : info_width(width),
      str(std::move(s)),
      textformat(format),
      auto_width_yn(auto_width),
      text_po(std::move(po)),
      filter(outline),
      info_text(Text_field::create()) {
    if (!auto_width_yn) info_text->set_width(info_width);
    info_text->set_text(str);
    info_text->set_format(applied());
    info_text->set_height(info_text->text_height() + 4);
    if (text_po == "CENTER") info_text->set_auto_size(Text_field::Auto_size::center);
    if (text_po == "LEFT") info_text->set_auto_size(Text_field::Auto_size::left);
    if (text_po == "RIGHT") info_text->set_auto_size(Text_field::Auto_size::right);
    if (filter == 1) info_text->glow = black_outline;
    fit_width();
    add_child(info_text);
}

// Changes a copy: textformat keeps the alignment it was given, which also stands when text_po is
// empty.
Text_format Text_mc::applied() const {
    Text_format f = textformat;
    if (text_po == "CENTER") f.align = Text_format::Align::center;
    if (text_po == "LEFT") f.align = Text_format::Align::left;
    if (text_po == "RIGHT") f.align = Text_format::Align::right;
    return f;
}

// Text 100 wide gives a field of 106; without auto_width_yn the width is left alone.
void Text_mc::fit_width() {
    if (auto_width_yn) info_text->set_width(info_text->text_width() + 6);
}

void Text_mc::word(const std::string& s) {
    str = s;
    info_text->set_text(str);
    info_text->set_format(applied());
    fit_width();
}

void Text_mc::textfo(const Text_format& f) {
    textformat = f;
    info_text->set_format(applied());
    info_text->set_height(info_text->text_height() + 4);
    fit_width();
}

// Wrapping is switched on before measuring, so the height counts the wrapped lines: 120 of text
// gives 126.
void Text_mc::change_line() {
    info_text->set_word_wrap(true);
    info_text->set_multiline(true);
    info_text->set_height(info_text->text_height() + 6);
}

// The text alone, without the 4 or 6 added to the field's height.
double Text_mc::get_text_high() const { return info_text->text_height(); }
