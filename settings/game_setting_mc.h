#pragma once
// The settings menu the hub opens: a dim cover for its whole life and, on the lower board, eight
// icons that each open one page (language, volume, contact, credits, update history, privacy
// consent, cloud save behind the consent, tutorials) and a close X. While a page is open the
// board is down and the cover stays, so the page stands on the dimmed hub; at most one page is
// open at a time. The first opening plays tutorial scene 1.
//
// What it guarantees its creator when fun_on is 2: the menu itself changed and saved nothing;
// each page saved and flushed what it changed. download_refresh_yn is true when the cloud page
// downloaded a copy that replaced the whole game: the creator must then rebuild everything it
// shows from the model. The menu closes by itself, without a sound, right after such a download.
#include <array>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "ui/btn_mc.h"
#include "ui/screen.h"

class Game_setting_lang_mc;
class Game_setting_music_mc;
class Game_setting_author_mc;
class Game_setting_resource_mc;
class Game_setting_history_mc;
class Game_setting_cloud_mc;
class Private_policy_mc;
class Game_setting_tutorial_mc;

class Game_setting_mc : public ui::Screen {
public:
    Game_setting_mc();

    bool download_refresh_yn = false;  // the cloud page applied a download
    bool enter_cloud_yn = false;       // the consent popup is open on the way to the cloud page

    // The icons by picture, at their places from the board's top left corner (tutorial scene 1
    // points at the cloud icon from a fixed place on the stage).
    struct Icon {
        const char* symbol;
        double x, y;
    };
    static constexpr std::array<Icon, 8> icon_arr{{
        {"setting_lang", 40, 80},
        {"setting_music", 160, 80},
        {"setting_author", 280, 80},
        {"setting_resource", 400, 80},
        {"setting_history", 520, 80},
        {"setting_private", 40, 200},
        {"setting_cloud", 160, 200},
        {"setting_tutorial", 280, 200},
    }};

    std::shared_ptr<plat::Shape> cover;
    plat::Container_ptr sp_board;  // the board, the close X and the icons: down while a page is open
    std::shared_ptr<plat::Bitmap> board;
    std::shared_ptr<Btn_image_mc> btn_x;
    std::vector<std::shared_ptr<Btn_image_mc>> btn_icons;  // in the order of icon_arr

    // The open page, one of them at most; each null while its page is closed.
    Game_setting_lang_mc* Loading_lang_mc = nullptr;
    Game_setting_music_mc* Loading_music_mc = nullptr;
    Game_setting_author_mc* Loading_author_mc = nullptr;
    Game_setting_resource_mc* Loading_resource_mc = nullptr;
    Game_setting_history_mc* Loading_history_mc = nullptr;
    Game_setting_cloud_mc* Loading_cloud_mc = nullptr;
    Private_policy_mc* Loading_private_mc = nullptr;
    Game_setting_tutorial_mc* Loading_tutorial_mc = nullptr;

private:
    // Opens page T over the menu with the board taken down; its reference is set until it ends,
    // then the board comes back.
    template <class T>
    T& open_page(T*& ref);
    void open_cloud();
    void close(bool with_sound);
    void show_board();
    void take_board_down();
};
