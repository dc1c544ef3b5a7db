#pragma once
// The hero's figures as the hub and the battle panel write them: current stats with every
// bonus, experience and its need in the short form (64-bit, so a large store never wraps
// negative), "Exp: --" at the level cap.
#include <string>

namespace glorb_texts {

std::string hp_text();   // "HP: " and the current max HP
std::string atk_text();  // "ATK: " and the current ATK
std::string def_text();  // "DEF: " and the current DEF
std::string exp_text();  // "Exp: 12K/16K", or "Exp: --" at the cap
std::string lv_text();   // "Lv: 9/40"
std::string evo_text();  // "Evolutions: 2" in the language's words

}  // namespace glorb_texts
