#pragma once
// A clean world for any test: the platform's singletons, the application's flags, the model's
// statics and the save slots, as at the start of a run, with nothing on the stage.
#include <memory>

#include "tests/support/memory_slot.h"

namespace test_support {

// Empties the stage and drops every frame, input, key, lifecycle and release handler, the exit
// request, pending server requests, the ad service and the run's ad object, the sound and
// address logs; runs headless (no window, an opened address is only recorded); gives slots 0 to
// 2 fresh in-memory slots (the game's slot is slot(0)); builds a new game of the whole model
// with the flags, counters, identity and build type cleared, the text formats and the sound
// table, fresh global popups with their pump stopped, and seeds the random source. With lang 1
// (Traditional Chinese) or 2 (English) the packaged language file is loaded and the tables that
// hold its texts are rebuilt; with 0 every text is "".
void reset_world(int lang = 0);

// The slot the last reset_world installed under the given number.
Memory_slot& slot(int n = 0);

}  // namespace test_support
