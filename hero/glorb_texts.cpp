/*
 * Builds each label anew from the current Glorb values and caches nothing, so a caller must ask
 * again after a stat, level or tier changes.
 */
#include "hero/glorb_texts.h"

#include "core/func.h"
#include "core/lang.h"
#include "core/num.h"
#include "model/glorb.h"

namespace glorb_texts {

namespace {
std::string short_form(double v) { return Func::trans_k(core::to_int64(v), 4); }
}  // namespace

std::string hp_text() { return "HP: " + std::to_string(Glorb::get_current_max_hp()); }
std::string atk_text() { return "ATK: " + std::to_string(Glorb::get_current_atk()); }
std::string def_text() { return "DEF: " + std::to_string(Glorb::get_current_def()); }

std::string exp_text() {
    const auto& g = Glorb::glorb;
    // Using >= means a level above the cap also reads as capped, and exp_need is asked only for
    // levels below it.
    if (g.lv >= g.max_lv) return "Exp: --";
    return "Exp: " + short_form(g.expp) + "/" + short_form(Glorb::exp_need(g.lv));
}

std::string lv_text() {
    return "Lv: " + std::to_string(Glorb::glorb.lv) + "/" + std::to_string(Glorb::glorb.max_lv);
}

std::string evo_text() { return Lang::text_evolve_times + ": " + std::to_string(Glorb::glorb.tier); }

}  // namespace glorb_texts
