/*
 * Assembles a tree of nodes under one root and hands back the parts a caller wants to move,
 * measure or listen to; putting the root on the stage is left to the caller. Children are added
 * from back to front, so the order of the add_child calls is the drawing order. Whether the board
 * picture loads is found out once, and the text colour, button and stone follow that answer, with
 * drawn shapes and generated images otherwise. Positions that depend on a text's or picture's size
 * are worked out after its content and scale are set.
 */
#pragma once
// A demonstration screen built from every kind of node: a board, a button picture, a wrapped
// Traditional Chinese paragraph, a glowing title and a clipped scrolling panel. Shared by the
// screen test and the frame-cost benchmark.
#include <memory>
#include <string>

#include "platform/display.h"

namespace demo {

// Scrolling means changing content->y: the rows move with it while the panel, its clip and its
// background stay put.
struct Screen {
    plat::Container_ptr root;
    plat::Node_ptr board;
    plat::Container_ptr button;
    std::shared_ptr<plat::Text_field> paragraph;
    std::shared_ptr<plat::Text_field> title;
    plat::Container_ptr panel;      // clipped window
    plat::Container_ptr content;    // scrolled inside it
    std::vector<plat::Container_ptr> rows;
    // Tells only that the board picture was found; the button picture is looked up separately.
    bool real_images = false;
    // Twelve rows of 60 make 720 px of content in a 360 px window, so content->y runs from 0 down
    // to -360.
    static constexpr double panel_h = 360, row_h = 60;
    static constexpr int num_rows = 12;
};

// Sets four fields; the others, such as bold, keep their defaults.
inline plat::Text_format format(int size, uint32_t color,
                                plat::Text_format::Align align = plat::Text_format::Align::left) {
    plat::Text_format f;
    f.family = "Microsoft JhengHei";
    f.size = size;
    f.color = color;
    f.align = align;
    return f;
}

// A two-tone button picture made with the pixel-image calls, like the sheet loaders do.
inline plat::Image_ptr button_picture() {
    auto pic = plat::Image::create(160, 56);
    auto rim = plat::Image::create(160, 56, false, 0x7A4A12);
    auto face = plat::Image::create(152, 48, false, 0xE0A030);
    auto shine = plat::Image::create(148, 18, false, 0xF6D27A);
    // The layers go on from back to front, each covering part of the last. The face at 4,4 leaves
    // a 4 px rim on all sides (4 + 152 + 4 = 160), and the shine starts 2 px inside the face.
    pic->copy_pixels(*rim, 0, 0, 160, 56, 0, 0);
    pic->copy_pixels(*face, 0, 0, 152, 48, 4, 4);
    pic->copy_pixels(*shine, 0, 0, 148, 18, 6, 6);
    return pic;
}

inline Screen build_screen() {
    using namespace plat;
    Screen s;
    s.root = Container::create();
    s.root->name = "demo";

    auto backdrop = Shape::create();
    backdrop->add_rect(0, 0, Stage::width, Stage::height, 0x1B2A3A);
    s.root->add_child(backdrop);

    // Asked through Image::load because it answers null for an unknown name, while Bitmap::create
    // ends the program.
    s.real_images = Image::load("board_upper") != nullptr;
    if (s.real_images) {
        auto board = Bitmap::create("board_upper");  // 720 x 700, behind text and panel
        board->y = 100;
        s.board = board;
    } else {
        auto board = Shape::create();
        board->add_rect(0, 0, 640, 1000, 0xF3E6C8, 1, 24);
        // Inset by 12 on each side: 12 + 616 + 12 = 640 and 12 + 976 + 12 = 1000.
        board->add_rect(12, 12, 616, 976, 0xE8D5A8, 1, 18);
        board->x = 40;
        board->y = 140;
        s.board = board;
    }
    s.root->add_child(s.board);

    s.title = Text_field::create();
    s.title->set_format(format(48, 0xFFD75A));
    s.title->set_auto_size(Text_field::Auto_size::center);
    s.title->x = 360;
    s.title->set_text("冒險者公會");
    // Needs the format and text set first, since the width is measured from them. A title 240 wide
    // lands at x = 240.
    s.title->x = 360 - s.title->field_width() / 2;
    s.title->y = 50;
    s.title->glow = Glow_filter{0x000000, 1, 4, 4, 10, 1, false, false};
    s.root->add_child(s.title);

    s.paragraph = Text_field::create();
    s.paragraph->set_format(format(26, s.real_images ? 0xFFFFFF : 0x3A2A18));
    s.paragraph->set_width(580);
    s.paragraph->set_word_wrap(true);
    s.paragraph->set_multiline(true);
    s.paragraph->set_auto_size(Text_field::Auto_size::left);
    s.paragraph->set_text(
        "歡迎來到王國！勇者每天都會自動戰鬥，即使你離開遊戲，也能持續獲得金幣與經驗值。"
        "點擊下方的按鈕開始冒險，拖曳清單可以查看更多任務。Lv.99 的 Boss「黑龍」正在等待挑戰者。");
    s.paragraph->x = 70;
    s.paragraph->y = 170;
    s.root->add_child(s.paragraph);

    // The clipped scrolling panel: twelve rows, five and a bit visible.
    s.panel = Container::create();
    s.panel->name = "panel";
    s.panel->x = 80;
    s.panel->y = 420;
    // In the panel's own coordinates, hence 0,0 although the panel stands at 80,420.
    s.panel->clip = Rect{0, 0, 560, Screen::panel_h};
    auto panel_back = Shape::create();
    panel_back->add_rect(0, 0, 560, Screen::panel_h, 0x000000, 0.15);
    // Added to the panel and not to the content, so it doesn't scroll away.
    s.panel->add_child(panel_back);
    s.content = Container::create();
    s.content->name = "content";
    for (int i = 0; i < Screen::num_rows; ++i) {
        auto row = Container::create();
        row->name = "row " + std::to_string(i + 1);
        row->y = i * Screen::row_h;
        auto bar = Shape::create();
        // The bar is 52 high and starts 4 px down, which leaves 8 px between neighbours: one ends
        // at 56, the next starts at 64.
        bar->add_rect(4, 4, 552, Screen::row_h - 8, i % 2 ? 0x7FA6C9 : 0x5C87AE, 0.9);
        row->add_child(bar);
        auto label = Text_field::create();
        label->set_format(format(24, 0xFFFFFF));
        label->set_auto_size(Text_field::Auto_size::left);
        label->set_text("任務 " + std::to_string(i + 1) + "：擊敗史萊姆 ×" + std::to_string(10 * (i + 1)));
        label->x = 20;
        label->y = (Screen::row_h - label->field_height()) / 2;
        // Presses on the words fall through to the bar, so the target's parent is the row wherever
        // it is touched.
        label->mouse_enabled = false;
        label->glow = Glow_filter{0x000000, 1, 2, 2, 8, 1, false, false};  // a 2 px outline
        row->add_child(label);
        s.content->add_child(row);
        s.rows.push_back(row);
    }
    s.panel->add_child(s.content);
    s.root->add_child(s.panel);

    // The button: a picture and a centred label, tapped as a whole.
    s.button = Container::create();
    s.button->name = "button";
    // Hits on the picture or the caption are reported as the button itself.
    s.button->mouse_children = false;
    Node_ptr picture;
    if (s.real_images && Image::load("control_1")) {
        picture = Bitmap::create("control_1");
    } else {
        auto bm = Bitmap::create(button_picture());
        bm->scale_x = bm->scale_y = 1.5;  // drawn scaled, smoothed
        picture = bm;
    }
    s.button->add_child(picture);
    auto caption = Text_field::create();
    caption->set_format(format(32, 0xFFFFFF, Text_format::Align::center));
    // The width includes the scale, so the picture must be scaled before this: 160 x 1.5 = 240,
    // which also puts the button at x = 240 below.
    caption->set_width(picture->width());
    caption->set_text("開始冒險");
    // The height follows the measured text with 4 px to spare, because text is cut at the field's
    // box.
    caption->set_height(caption->text_height() + 4);
    caption->y = (picture->height() - caption->field_height()) / 2;
    caption->glow = Glow_filter{0x000000, 1, 4, 4, 10, 1, false, false};
    s.button->add_child(caption);
    s.button->x = 360 - picture->width() / 2;
    s.button->y = 860;
    s.root->add_child(s.button);

    // A purple glow on a small picture.
    auto stone = s.real_images ? Bitmap::create("eq_2_1")
                               : Bitmap::create(Image::create(48, 48, false, 0x9FE8FF));
    stone->x = 600;
    stone->y = 1040;
    stone->glow = Glow_filter{0xB040FF, 1, 12, 12, 2, 1, false, false};
    s.root->add_child(stone);
    return s;
}

}  // namespace demo
