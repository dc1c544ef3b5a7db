// The cloud save's six arrays with 3,000 stones: the round trip an upload and a download cost
// (encode: serialise, compress, base64url; decode: the reverse), beside zlib alone on the same
// serialised bytes, in one run. The game stands still while either runs: a frame is 27.8 ms.
#include <chrono>
#include <cstdio>
#include <vector>

#include "core/cloud_save.h"
#include "core/data.h"
#include "core/lang.h"
#include "core/main.h"
#include "core/rng.h"
#include "model/eq.h"
#include "platform/amf3.h"
#include "platform/zlib_codec.h"

namespace {

using clock_type = std::chrono::steady_clock;

template <class F>
double best_ms(int rounds, F fn) {
    double best = 1e30;
    for (int r = 0; r < rounds; ++r) {
        auto t0 = clock_type::now();
        fn();
        best = std::min(best, std::chrono::duration<double, std::milli>(clock_type::now() - t0).count());
    }
    return best;
}

}  // namespace

int main() {
    core::Rng::seed(1);
    Main::init_vars_2();
    Lang::which_lang = 2;  // as the language file sets it
    for (auto* list : {&Eq::eq_1_arr, &Eq::eq_2_arr, &Eq::eq_3_arr}) list->resize(1);
    for (int k = 0; k < 1000; ++k)
        for (int kind = 1; kind <= 3; ++kind) Eq::create_eq(kind, 50 + k % 500);
    const Cloud_save::Arrays arrays = Cloud_save::pack_game();

    size_t text_bytes = 0;
    Cloud_save::Texts texts;
    const int rounds = 15;
    const double encode_ms = best_ms(rounds, [&] { texts = Cloud_save::encode(arrays); });
    for (auto& t : texts) text_bytes += t.size();
    std::optional<Cloud_save::Arrays> back;
    const double decode_ms = best_ms(rounds, [&] { back = Cloud_save::decode(texts); });
    if (!back || (*back)[4].array()[1].array().size() != 1001) {
        std::fprintf(stderr, "cloud round trip lost the stones\n");
        return 1;
    }

    std::vector<std::vector<uint8_t>> bytes;
    size_t amf_bytes = 0;
    for (const auto& a : arrays) bytes.push_back(plat::amf3::encode(a)), amf_bytes += bytes.back().size();
    std::vector<std::vector<uint8_t>> packed(bytes.size());
    const double deflate_ms = best_ms(rounds, [&] {
        for (size_t i = 0; i < bytes.size(); ++i) packed[i] = plat::zlib::compress(bytes[i]);
    });
    const double inflate_ms = best_ms(rounds, [&] {
        for (const auto& p : packed) (void)plat::zlib::inflate(p);
    });

    // Beside the round trip, the model's side of an upload and a download: packing the game,
    // and checking a decoded copy whole.
    Cloud_save::Arrays packed_game;
    const double pack_ms = best_ms(rounds, [&] { packed_game = Cloud_save::pack_game(); });
    std::optional<Cloud_save::Arrays> checked;
    const double check_ms = best_ms(rounds, [&] { checked = Cloud_save::check(*back); });
    if (!checked) {
        std::fprintf(stderr, "the round trip's copy failed its check\n");
        return 1;
    }

    const double trip = encode_ms + decode_ms, zlib = deflate_ms + inflate_ms;
    std::printf("cloud payload, 3,000 stones: %zu serialised bytes, %zu text bytes\n", amf_bytes, text_bytes);
    std::printf("  encode %.2f ms + decode %.2f ms = round trip %.2f ms (%.2f frames of 27.8 ms)\n", encode_ms,
                decode_ms, trip, trip / 27.8);
    std::printf("  zlib alone: deflate %.2f ms + inflate %.2f ms = %.2f ms\n", deflate_ms, inflate_ms, zlib);
    std::printf("  round trip / zlib alone: %.2fx\n", trip / zlib);
    std::printf("  packing the game %.2f ms, checking a decoded copy %.2f ms\n", pack_ms, check_ms);
    return 0;
}
