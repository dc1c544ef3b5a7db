#pragma once
// The title screen, shown once per run between the start-up and the in-game host: the title
// tune, the title picture of the current language, the start button, the version, the language
// button, and a hidden tap area that reveals a CLOUD button after five taps.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/screen.h"
#include "ui/text_mc.h"

class Open : public ui::Screen {
public:
    Open();
    void stage_start();
    void clear_vars() override;

    // Rebuilds the board in the current language (after the language chooser has closed).
    void show_board();

    // "1.01.21 64bit": minor and patch with two digits below 10.
    static std::string version_text(int major, int minor, int patch, int bits);

    bool cloud_yn = false;  // left through the CLOUD button: the host opens the cloud page
    int32_t tap_times = 0;  // taps on the hidden area since stage_start

    std::shared_ptr<plat::Bitmap> bg;
    plat::Container_ptr sp_board;
    std::shared_ptr<plat::Bitmap> title_pic;
    std::shared_ptr<Btn_image_mc> btn_start;
    std::shared_ptr<Text_mc> version;
    std::shared_ptr<Btn_image_mc> btn_lang;
    std::shared_ptr<Text_mc> lang_name;
    std::shared_ptr<plat::Shape> tap_area;
    std::shared_ptr<Btn_mc> btn_cloud;

private:
    void take_board_down();
    void count_tap_times();
    void leave(bool cloud);
};
