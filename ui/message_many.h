#pragma once
// The tutorial scene player: a scene's lines one per tap over whatever screen is showing, each
// spoken by the hero or the guide, some with an arrow at a control of the screen beneath. The
// tap after the last line marks the scene as seen and saves the mark. Starters decide when a
// scene plays (its seen flag, Main::msg_on); the host's pump shows and removes the player.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display.h"
#include "platform/subscription.h"
#include "ui/popup.h"

class Message_many : public ui::Popup {
public:
    static std::shared_ptr<Message_many> create() { return std::make_shared<Message_many>(); }

    static constexpr int hero = 1, guide = 2;
    static constexpr int scene_count = 17;  // scenes 1-14 and 17; 15 and 16 have no lines
    static constexpr double white_band_h = 256, black_band_h = 240, band_rim = 8;

    // Builds the speaker table; the host calls it once before any scene.
    void init_vars();
    // Starts scene n, shown on the pump's next pass. A scene without lines, or a request while
    // a scene is asked for or playing, starts nothing.
    void show_message(int n);

    // who_talk_arr[scene][line]: 1 the hero, 2 the guide; entry 0 of each list unused.
    std::vector<std::vector<int32_t>> who_talk_arr;
    // Where the pointer arrow of a line stands (its top-left corner), if it has one.
    static std::optional<plat::Point> arrow_of(int scene, int line);
    // Lines of scene n in the language tables (0 for 15, 16 and numbers outside 1-17).
    static int lines_of(int n);

    int32_t msg_num = 0;    // the scene playing
    int32_t msg_total = 0;  // its lines
    int32_t msg_line = 0;   // the line shown, from 1
    int32_t pic_type = 1;   // the guide's portrait, fixed at the scene's start
    bool check_open_yn = false;

    // The line shown, for tests and the gallery; all null between scenes.
    std::shared_ptr<plat::Shape> white_band, black_band;
    std::shared_ptr<plat::Bitmap> speaker_pic, arrow;
    std::shared_ptr<plat::Text_field> line_text;
    const plat::Container_ptr& scene_box() const { return box_; }

private:
    void next_message();
    void show_line();
    void take_line_down();

    plat::Container_ptr box_, line_;
    std::vector<plat::Subscription> subs_;
};
