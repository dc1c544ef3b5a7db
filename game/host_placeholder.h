#pragma once
// Stands in for the in-game host until it exists: the title hands over to it, and it shows an
// empty page. start_screens() names it in one place, where the host will take its place.
#include "ui/screen.h"

class Host_placeholder : public ui::Screen {
public:
    explicit Host_placeholder(bool cloud) : cloud_yn(cloud) {}
    bool cloud_yn;  // the title was left through CLOUD
};
