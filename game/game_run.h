#pragma once
// Dirty flags of the in-game host: the model sets a flag when it changes a shown value, and the
// one screen that shows the value clears it and redraws on its next frame.

class Game_run {
public:
    static bool coin_change_yn;          // coins changed: coin widget / currency bar
    static bool gem_change_yn;           // gems changed: currency bar
    static bool abi_text_change_yn;      // level or ability points changed: stat texts
    static bool change_glorb_yn;         // hero picture or form changed
    static bool battling_abi_change_yn;  // ability points spent during a battle
    static bool buff_refresh_yn;         // experience buff changed: buff strip
};
