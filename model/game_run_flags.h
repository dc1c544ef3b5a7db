#pragma once
// The in-game host's shared flags, kept below the screens so that the model and every screen
// can reach them. The host class Game_run extends this struct: above it they read
// Game_run::coin_change_yn, below it Game_run_flags::coin_change_yn; both are the same flag.

struct Game_run_flags {
    // Dirty flags: the code that changes a shown value sets one, and the one display that shows
    // the value clears it and redraws on its next frame.
    static inline bool coin_change_yn = false;          // coins: coin widget, currency bar
    static inline bool gem_change_yn = false;           // gems: currency bar
    static inline bool abi_text_change_yn = false;      // level or ability points: stat texts
    static inline bool change_glorb_yn = false;         // hero picture or form
    static inline bool battling_abi_change_yn = false;  // ability points spent during a battle
    static inline bool buff_refresh_yn = false;         // experience buff: buff strip
    // While set, all battle timing and animation stand still.
    static inline bool battle_pause_yn = false;

    // All false, as when the host is created.
    static void reset_flags() {
        coin_change_yn = gem_change_yn = abi_text_change_yn = change_glorb_yn = false;
        battling_abi_change_yn = buff_refresh_yn = battle_pause_yn = false;
    }
};
