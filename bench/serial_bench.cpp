// Figures for the save path: serialiser, deep copy, cloud text and slot flushes.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/func.h"
#include "platform/amf3.h"
#include "platform/storage.h"

using plat::Value;
using plat::Value_array;

namespace {

// Index 0 of both lists holds a default Value, so real entries start at 1 and their "id" or "no"
// equals their index. The fields mix ints, doubles, bools and nested arrays, so one record
// exercises several value types.
Value hero_like() {
    Value_array skills{Value()};
    for (int i = 1; i <= 20; ++i)
        skills.push_back(Value::object({{"id", i}, {"lv", i % 7}, {"cd", 1.5 * i}, {"on_yn", i % 2 == 0}}));
    Value_array stones{Value()};
    for (int i = 1; i <= 100; ++i)
        stones.push_back(Value::object({{"no", i},
                                        {"lv", i % 10},
                                        {"effect_arr", Value(Value_array{0, 7, 9, 3})},
                                        {"effect_num_arr", Value(Value_array{0, 1.25, 3.5, 10.0})},
                                        {"lock_yn", false}}));
    return Value::object({{"name", "hero"}, {"hp", 1200}, {"exp", 123456.0},
                          {"skill_arr", Value(skills)}, {"eq_arr", Value(stones)}});
}

// Prints the mean over reps calls, so a slow first call is spread over the rest; reps must be
// above zero. A result that f drops is also destroyed within the timed span.
template <class F>
void measure(const char* what, int reps, F&& f) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < reps; ++i) f();
    double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0)
                    .count() / reps;
    std::printf("%-44s %10.1f us\n", what, us);
}

}  // namespace

int main() {
    Value hero = hero_like();
    auto bytes = plat::amf3::encode(hero);
    std::printf("hero-like record with 20 skills and 100 stones: %zu AMF3 bytes\n", bytes.size());
    measure("amf3 encode", 2000, [&] { plat::amf3::encode(hero); });
    measure("amf3 read", 2000, [&] { plat::amf3::read(bytes); });
    measure("Func::clone", 2000, [&] { Func::clone(hero); });

    Value_array cloud{Value()};
    for (int i = 1; i <= 66; ++i) {
        // Multiples of 3 go in as doubles and the rest as ints: 3 gives 1.5, 6 gives 3.0, making
        // 22 doubles and 44 ints.
        if (i % 3)
            cloud.emplace_back(i);
        else
            cloud.emplace_back(i * 0.5);
    }
    cloud.push_back(hero);
    Value cloud_arr(cloud);
    std::string text = Func::trans_arr_to_base64url(cloud_arr);
    std::printf("cloud text of 66 values and the record: %zu characters\n", text.size());
    measure("cloud text encode", 500, [&] { Func::trans_arr_to_base64url(cloud_arr); });
    measure("cloud text decode", 500, [&] { Func::trans_base64url_to_arr(text); });

    // mkdtemp overwrites the X's in place, so this must be a writable array; afterwards it holds
    // the real path, used again for the removal at the end.
    char tmpl[] = "/tmp/glorb-bench-XXXXXX";
    if (!mkdtemp(tmpl)) return 1;
    plat::set_data_dir(tmpl);
    plat::Storage_slot::close_all();
    auto slot = plat::Storage_slot::open("vantorra_0");
    int tick = 0;
    measure("flush of 66 keys, one a 100-stone list", 50, [&] {
        // Shifts every numbered key between passes: key_5 gets 6 on the first, 7 on the second.
        ++tick;
        for (int i = 0; i < 65; ++i) slot->set("key_" + std::to_string(i), Value(tick + i));
        slot->set("eq", Func::clone(hero));
        slot->flush();
    });
    measure("flush of 3 changed keys (idle tick)", 200, [&] {
        ++tick;
        // tick carries on from 50, so these passes write 51 to 250, while the other 63 keys keep
        // their values.
        for (int i = 0; i < 3; ++i) slot->set("key_" + std::to_string(i), Value(tick));
        slot->flush();
    });
    plat::Storage_slot::close_all();
    std::filesystem::remove_all(tmpl);
    return 0;
}
