#pragma once
// The coin amount widget and the currency bar that keeps the purse's totals current through the
// host's dirty flags.
#include <memory>
#include <string>

#include "platform/display.h"
#include "ui/text_mc.h"

// The coin picture with an amount beside it; below 0 the amount shows "--".
class Coin_mc : public plat::Container {
public:
    // width is kept for the callers' sake: the label always takes the width of its text.
    Coin_mc(double width, double amount, const plat::Text_format& format);
    static std::shared_ptr<Coin_mc> create(double width, double amount,
                                           const plat::Text_format& format) {
        return std::make_shared<Coin_mc>(width, amount, format);
    }
    void change_money(double amount);
    static std::string money_text(double amount);

    std::shared_ptr<plat::Bitmap> coin_pic;
    std::shared_ptr<Text_mc> money_label;
};

// The coin and gem totals. Building it sets coin_change_yn, so the first frame writes the coins
// again; each frame it redraws a total whose flag is set and clears that flag. It takes itself
// down when it leaves the stage, so only one bar may be on the stage at a time.
class Game_bottom_menu_mc : public plat::Container {
public:
    Game_bottom_menu_mc();
    static std::shared_ptr<Game_bottom_menu_mc> create() {
        return std::make_shared<Game_bottom_menu_mc>();
    }

    // Taken off the stage: stops watching the flags, removes what it shows, fun_on 2.
    void leave_active();
    void clear_vars();

    int fun_on = 0;
    std::shared_ptr<Coin_mc> coin_mc;
    std::shared_ptr<plat::Bitmap> gem_pic;
    std::shared_ptr<Text_mc> gem_label;

private:
    void bar_process();
    plat::Subscription frame_sub_, removed_sub_;
};
