#pragma once
// The number conversions of platform/num.h under the names the game's code uses.
#include "platform/num.h"

namespace core {
using plat::negate;
using plat::round_half_up;
using plat::saturate;
using plat::to_int;
using plat::to_int64;
}  // namespace core
