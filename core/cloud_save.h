#pragma once
// The cloud save: the game state as six arrays of fixed positions, packed from the running game
// or from the stored save slot, sent as six cloud texts, and applied by a download.
//
// A download is checked whole before anything of it is applied: every array, every position
// and every entry of every list by kind, length and range. A copy that fails leaves the game
// and the save exactly as they were. Positions missing from a copy of an older build (shorter
// arrays, or keys its stored slot did not hold) take new-game values, and so do entries and
// record fields missing from it; the save migrations then bring it up to date. A copy that
// names no build, or names this one and misses any of them, is damaged: filling it in would
// start the hero over.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/storage.h"
#include "platform/value.h"

class Cloud_save {
public:
    static constexpr size_t array_count = 6;
    // Positions of arrays 1 to 6.
    static constexpr std::array<size_t, array_count> sizes = {10, 16, 9, 20, 4, 4};

    using Arrays = std::array<plat::Value, array_count>;
    using Texts = std::array<std::string, array_count>;

    // The six arrays of the running game (deep copies: nothing is shared with the model).
    static Arrays pack_game();
    // The six arrays from the keys of a stored slot as they were last written, without
    // migration; a key the slot lacks is packed as undefined.
    static Arrays pack_slot(const plat::Storage_slot& slot);

    static Texts encode(const Arrays& arrays);
    // All six texts decoded, or nothing when any one is not a cloud text of an array.
    static std::optional<Arrays> decode(const Texts& texts);

    // What a copy may hold. A week of battle left running unsold makes some 30,000 stones of a
    // kind; a million is over thirty such weeks.
    static constexpr size_t max_stones = 1'000'000;
    // A stone's name is its kind's name in the language of the day and its level.
    static constexpr size_t max_name_bytes = 256;
    // Skills are learned by evolution (one of each kind of effect, replacing the one held) and
    // bought once per shop row, so a hero's list stays near the number of skills.
    static constexpr size_t max_skills = 1024;
    // The reserved positions hold what this build never writes (zeros and empty lists): a
    // later build's use of them has room here, a copy stuffed through them does not.
    static constexpr size_t reserved_max_values = 4096;
    static constexpr size_t reserved_max_bytes = 64 << 10;

    // The copy checked whole and completed with new-game values where it is shorter; nothing
    // when any position is of the wrong kind or out of range, with *why naming it.
    static std::optional<Arrays> check(const Arrays& copy, std::string* why = nullptr);
    // Applies a checked copy to the game, runs the save migrations, restarts the rest-page
    // tune and writes and flushes the whole save.
    static void apply(const Arrays& checked);

    // The new-game arrays, taken once the model holds its new-game values.
    static void keep_new_game();
    static const Arrays& new_game();

    // The reserved positions (array 2 positions 4, 5, 6 and 11, array 6 positions 2 and 3): no
    // part of the game reads them; a download keeps them with the save and every upload packs
    // them back unchanged.
    static plat::Value reserved;
    static plat::Value fresh_reserved();
    static constexpr const char* reserved_key = "cloud_reserved";
};
