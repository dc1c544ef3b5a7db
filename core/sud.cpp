/*
 * Fills the static sound table and drives the one music channel. set_sud gives each slot its
 * symbol. play_bg then starts a tune through the current music transform and keeps the returned
 * channel in bg_sc_1, which stop_bg later silences. play_bg_now_yn links the two calls, so a
 * second play_bg has no effect until stop_bg has cleared it. Until set_sud has run, the slots hold
 * empty symbols and play nothing.
 */
#include "core/sud.h"

#include <algorithm>
#include <utility>

#include "platform/sound.h"


namespace {
double clamp_volume(double v) { return v > 0 ? std::min(v, 1.0) : 0.0; }  // NaN gives 0
}  // namespace

void Sound_channel::stop() {
    // Music stops only while the platform still reports this channel's symbol, so a stale channel
    // can't cut off a different tune started since.
    if (!symbol.empty() && plat::Sound::music_playing() == symbol) plat::Sound::stop_music();
    symbol.clear();
}

// The existence test reads symbol_, not the parameter, which has already been moved from. This
// relies on symbol_ being declared before available_.
Sud_sound::Sud_sound(std::string symbol)
    : symbol_(std::move(symbol)), available_(plat::Sound::exists(symbol_)) {}

void Sud_sound::play(const Sound_transform& tr) const {
    if (symbol_.empty()) return;
    plat::Sound::play_effect(symbol_, clamp_volume(tr.volume));
}

Sound_channel Sud_sound::play_looped(int loops, const Sound_transform& tr) const {
    Sound_channel ch;
    if (symbol_.empty()) return ch;
    plat::Sound::play_music(symbol_, loops, clamp_volume(tr.volume));
    ch.symbol = symbol_;
    return ch;
}

void Sud::set_sud() {
    play_bg_open_yn = true;
    play_bg_now_yn = false;
    vocontrol_music = 5;
    vocontrol_sound = 5;
    now_bg = 0;
    vocontrol_music_tran = Sound_transform{5 / 10.0};
    vocontrol_sound_tran = Sound_transform{5 / 10.0};
    bg_sc_1 = Sound_channel{};

    op_sound = Sud_sound("sud_op");
    rest_sound = Sud_sound("sud_rest");
    battle_sound = Sud_sound("sud_battle");
    battle_boss_sound = Sud_sound("sud_battle_boss");

    system_sound = Sud_sound("sud_system");
    ok_sound = Sud_sound("sud_ok");
    cancel_sound = Sud_sound("sud_cancel");
    forbid_sound = Sud_sound("sud_forbid");
    hint_sound = Sud_sound("sud_hint");
    happen_sound = Sud_sound("sud_happen");
    manyhappen_sound = Sud_sound("sud_manyhappen");
    money_sound = Sud_sound("sud_money");
    punch_atk_1_sound = Sud_sound("sud_punch_atk_1");
    sp_atk_sound = Sud_sound("sud_sp_atk");
    normal_atk_sound = Sud_sound("sud_normal_atk");
    battle_miss_sound = Sud_sound("sud_battle_miss");
    escape_sound = Sud_sound("sud_escape");
}

const Sud_sound* Sud::tune(int n) {
    switch (n) {
        case 1: return &op_sound;
        case 2: return &rest_sound;
        case 3: return &battle_sound;
        case 4: return &battle_boss_sound;
        default: return nullptr;
    }
}

void Sud::play_bg(int n) {
    const Sud_sound* t = tune(n);
    // A running tune is not replaced: to change tunes, call stop_bg first.
    if (play_bg_now_yn || !play_bg_open_yn || !t) return;
    play_bg_now_yn = true;
    bg_sc_1 = t->play_looped(music_loops, vocontrol_music_tran);
}

void Sud::stop_bg() {
    if (!play_bg_now_yn) return;
    bg_sc_1.stop();
    play_bg_now_yn = false;
}

void Sud::set_bg_no(int n) { now_bg = n; }

// Level 7 gives 0.7, -3 gives 0 and 25 gives 1.
double Sud::level_volume(int level) { return std::clamp(level, 0, max_level) / 10.0; }

