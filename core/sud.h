#pragma once
// The sound table: four looping tunes, thirteen effects, the one music channel, the player's two
// volume levels and the two volume transforms every sound plays through. All static, built once.
#include <string>


// A volume that a sound takes when it starts (0 to 1).
struct Sound_transform {
    double volume = 0.5;
};

// The channel of the tune that plays.
struct Sound_channel {
    std::string symbol;  // "" when nothing was started on it
    void stop();
};

// One packaged sound, created once and played from its start as often as needed.
class Sud_sound {
public:
    Sud_sound() = default;
    explicit Sud_sound(std::string symbol);
    const std::string& symbol() const { return symbol_; }
    bool available() const { return available_; }  // the packaged file was found
    // Once, at the transform's current volume; overlaps whatever already plays.
    void play(const Sound_transform& tr) const;
    // On the music channel, from its start, repeated `loops` times.
    Sound_channel play_looped(int loops, const Sound_transform& tr) const;

private:
    std::string symbol_;
    bool available_ = false;
};

class Sud {
public:
    Sud() = delete;

    static constexpr int music_loops = 9999;
    static constexpr int max_level = 10;
    static constexpr int tune_count = 4;

    // The player's levels, 0 to 10 (saved as keys of the same names).
    static inline int vocontrol_music = 5;
    static inline int vocontrol_sound = 5;
    // Every tune plays through the first, every effect through the second.
    static inline Sound_transform vocontrol_music_tran;
    static inline Sound_transform vocontrol_sound_tran;

    static inline Sound_channel bg_sc_1;
    static inline bool play_bg_now_yn = false;  // a tune plays on the music channel
    static inline bool play_bg_open_yn = true;  // music may start (false in the background)
    static inline int now_bg = 0;               // tune to resume: 0 none, 1 to 4

    // Tunes 1 to 4.
    static inline Sud_sound op_sound, rest_sound, battle_sound, battle_boss_sound;
    // Effects.
    static inline Sud_sound system_sound, ok_sound, cancel_sound, forbid_sound, hint_sound,
        happen_sound, manyhappen_sound, money_sound, punch_atk_1_sound, sp_atk_sound,
        normal_atk_sound, battle_miss_sound, escape_sound;

    // Builds the table: defaults for the flags, levels and transforms, and the 17 sounds.
    static void set_sud();
    // Starts tune n (1 to 4) when no tune plays and music may start; otherwise nothing.
    static void play_bg(int n);
    // Stops the music channel when a tune plays; otherwise nothing.
    static void stop_bg();
    // Records the tune to resume; nothing else.
    static void set_bg_no(int n);

    // Level / 10 for a level held within 0 to 10 (a level read from a save may be anything).
    static double level_volume(int level);
    // The sound object of tune n, nullptr outside 1 to 4.
    static const Sud_sound* tune(int n);
};

