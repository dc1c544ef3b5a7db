#pragma once
// Why a run cannot start, and what the player must read as it ends (the last changes were not
// stored). Told on stderr at once; a windowed run also shows it in a message box before it ends
// (platform/backend.cpp), since a player who started the game from a desktop has no terminal to
// read.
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

// Prints "glorb: TEXT" on stderr and keeps TEXT, already in the player's language, for the
// message box shown as the run ends; the run then ends as a failure. Handlers of App::on_end call
// it.
void tell_at_exit(const std::string& text);
// The texts kept since the last clear, a paragraph each; "" when there is none.
std::string exit_notice();
void clear_exit_notice();

}  // namespace plat
