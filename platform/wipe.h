#pragma once
// Overwrites a secret's bytes before its memory is given back, so a typed password does not
// outlive the flow that needed it in freed memory.
#include <string>

namespace plat {

inline void wipe(std::string& s) {
    volatile char* p = s.data();
    for (size_t i = 0; i < s.capacity(); ++i) p[i] = 0;
    s.clear();
    s.shrink_to_fit();
}

}  // namespace plat
