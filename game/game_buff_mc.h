#pragma once
// The timed buffs running now, in the arena's top-left corner: each an icon with the seconds it
// has left. The experience buff of a rewarded ad is the only one, so it shows nothing or one
// entry; the layout holds eight, in two columns of four rows. It follows buff_refresh_yn of
// Game_run and takes itself down when it leaves the stage.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/subscription.h"
#include "ui/text_mc.h"

class Game_buff_mc : public plat::Container {
public:
    Game_buff_mc();
    static std::shared_ptr<Game_buff_mc> create();

    int32_t fun_on = 0;  // 1 while it lives, 2 once taken down

    static constexpr int max_entries = 8;
    // Top-left corner of entry k (1 to 8) in the strip.
    static plat::Point entry_origin(int k);

    // 1-based, entry 0 a filler: the buff type (1 the experience buff) and its seconds left.
    std::vector<int32_t> buff_type_arr{0};
    std::vector<int32_t> buff_sec_arr{0};
    std::vector<std::shared_ptr<plat::Bitmap>> icon_arr{nullptr};
    std::vector<std::shared_ptr<Text_mc>> sec_text_arr{nullptr};

private:
    void start();
    void build();
    void take_down();
    void buff_process();
    static int32_t seconds_of(int32_t type);

    plat::Subscription frame_sub_, removed_sub_;
};
