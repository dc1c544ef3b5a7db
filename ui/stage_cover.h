#pragma once
// The dim rectangle over the whole stage that popups, scenes, the transition and full screens lay
// under their content: it takes every press and tap, so nothing beneath reacts while it stands.
#include <memory>
#include <vector>

#include "platform/display.h"
#include "platform/subscription.h"

namespace ui {

// Adds to box a black cover of the whole stage at alpha and stops every press and tap on box
// (the cover or anything added to box later) from going on to the display beneath. The two
// subscriptions that stop them go to subs: they end with their holder. A cover above 0 is
// drawn together with what it dims from one kept picture while that stands still.
std::shared_ptr<plat::Shape> cover_stage(plat::Container& box, double alpha,
                                         std::vector<plat::Subscription>& subs);

}  // namespace ui
