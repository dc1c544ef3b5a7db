#pragma once
// Why a run cannot start. Told on stderr at once; a windowed run also shows it in a message box
// before it ends (platform/backend.cpp), since a player who started the game from a desktop has
// no terminal to read.
#include <cstddef>
#include <string>

namespace plat {

inline constexpr size_t refusal_line_length = 72;

// Prints "glorb: TEXT" on stderr and keeps TEXT as a reason the start was refused.
void refuse_start(const std::string& text);
// The reasons kept since the last clear for the message box: each a sentence of its own
// paragraph, in lines of at most refusal_line_length characters but where one word is longer;
// "" when the start was not refused.
std::string start_refusal();
void clear_start_refusal();

}  // namespace plat
