#pragma once
// Why a run cannot start. Told on stderr at once; a windowed run also shows it in a message box
// before it ends (platform/backend.cpp), since a player who started the game from a desktop has
// no terminal to read.
#include <string>

namespace plat {

// Prints "glorb: TEXT" on stderr and keeps TEXT as a reason the start was refused.
void refuse_start(const std::string& text);
// The reasons kept since the last clear, each as a sentence of its own paragraph; "" when the
// start was not refused.
std::string start_refusal();
void clear_start_refusal();

}  // namespace plat
