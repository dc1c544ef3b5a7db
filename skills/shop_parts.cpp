/*
 * Checks the purse, then the price, and takes gems only when both pass.
 */
#include "skills/shop_parts.h"

#include "core/func.h"
#include "core/sud.h"
#include "model/shop.h"

namespace skills {

bool pay_gems(int32_t price) {
    if (!Shop::verify_gem_yn()) {
        Func::hero_zeros();
        return false;
    }
    // A negative price is refused too: add_gem(-price) would otherwise add gems.
    if (price < 0 || Shop::gem_num < price) {
        Sud::forbid_sound.play(Sud::vocontrol_sound_tran);
        return false;
    }
    Shop::add_gem(-price);
    Sud::manyhappen_sound.play(Sud::vocontrol_sound_tran);
    return true;
}

}  // namespace skills
