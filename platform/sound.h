#pragma once
// One looping music channel and overlapping one-shot effects. Headless runs use a silent backend
// with the same interface (it still remembers what would be playing, for tests).
#include <string>
#include <vector>

namespace plat {

class Sound {
public:
    static void init(bool silent);  // called once by the backend before the game starts
    static void shutdown();
    static bool silent();
    // Packaged sounds by symbol (sounds/<symbol>.wav); false when missing.
    static bool exists(const std::string& symbol);
    // Music: loops the tune `loops` times at volume 0..1.
    static void play_music(const std::string& symbol, int loops, double volume);
    static void set_music_volume(double volume);
    static void stop_music();
    static const std::string& music_playing();  // "" when none
    static double music_volume();  // as last started or set
    // One-shot effect at volume 0..1; overlaps earlier effects.
    static void play_effect(const std::string& symbol, double volume);
    static const std::string& last_effect();  // for tests
    struct Played {
        std::string symbol;
        double volume;
    };
    // Effects started since the last call, oldest first; only the newest 256 are kept, so a
    // long run that never asks does not grow.
    static std::vector<Played> take_effects();
};

}  // namespace plat
