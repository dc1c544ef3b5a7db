#pragma once
// The screens the application object hands over to: the title, the in-game host, the back key's
// exit question and the resume time request. They are made above the core that Main lives in,
// so the program installs them: Main::screens = start_screens();
#include "core/main.h"

Main::Screens start_screens();
