// The packaged sounds written by the synthesiser: valid files, lengths, loudness and edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

struct Wav {
    int rate = 0;
    std::vector<int16_t> samples;
    double seconds() const { return double(samples.size()) / rate; }
};

uint32_t le(const std::string& s, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(s[at + size_t(i)]);
    return v;
}

// A 16-bit mono PCM WAV, or nothing when the file is missing or is anything else.
std::optional<Wav> read_wav(const std::string& symbol) {
    std::ifstream f(std::string(GLORB_PACKAGE_DIR) + "/sounds/" + symbol + ".wav", std::ios::binary);
    if (!f) return std::nullopt;
    std::string s((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (s.size() < 44 || s.compare(0, 4, "RIFF") != 0 || s.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    if (le(s, 4, 4) + 8 != s.size()) return std::nullopt;
    Wav w;
    bool fmt_ok = false;
    for (size_t at = 12; at + 8 <= s.size();) {
        std::string id = s.substr(at, 4);
        size_t len = le(s, at + 4, 4);
        if (at + 8 + len > s.size()) return std::nullopt;
        if (id == "fmt ") {
            fmt_ok = len >= 16 && le(s, at + 8, 2) == 1 && le(s, at + 10, 2) == 1 &&
                     le(s, at + 22, 2) == 16;
            w.rate = int(le(s, at + 12, 4));
        } else if (id == "data" && fmt_ok) {
            for (size_t i = 0; i + 1 < len; i += 2)
                w.samples.push_back(int16_t(le(s, at + 8 + i, 2)));
            return w;
        }
        at += 8 + len + (len & 1);
    }
    return std::nullopt;
}

// The mean as a fraction of full scale: a pulse wave left off-centre thumps at every note.
double dc(const std::vector<int16_t>& x) {
    double sum = 0;
    for (int16_t v : x) sum += v;
    return sum / double(x.size()) / 32768;
}

double rms_db(const std::vector<int16_t>& x) {
    double sum = 0;
    for (int16_t v : x) sum += double(v) * v;
    return 20 * std::log10(std::sqrt(sum / double(x.size())) / 32768);
}

const char* const tunes[] = {"sud_op", "sud_rest", "sud_battle", "sud_battle_boss"};
const char* const effects[] = {"sud_system",      "sud_ok",         "sud_cancel",
                               "sud_forbid",      "sud_hint",       "sud_happen",
                               "sud_manyhappen",  "sud_money",      "sud_punch_atk_1",
                               "sud_sp_atk",      "sud_normal_atk", "sud_battle_miss",
                               "sud_escape"};

}  // namespace

TEST(PackagedSounds, EveryTuneLoopsFor30To60SecondsWithoutAJumpAtTheSeam) {
    for (const char* name : tunes) {
        SCOPED_TRACE(name);
        auto w = read_wav(name);
        ASSERT_TRUE(w) << "missing or not 16-bit mono PCM";
        EXPECT_TRUE(w->rate == 22050 || w->rate == 44100);
        EXPECT_GE(w->seconds(), 30);
        EXPECT_LE(w->seconds(), 60);
        // The step from the last sample back to the first is no bigger than the steps the
        // music itself makes almost everywhere.
        const auto& x = w->samples;
        std::vector<int> steps;
        for (size_t i = 1; i < x.size(); ++i) steps.push_back(std::abs(x[i] - x[i - 1]));
        std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
        int p99 = steps[steps.size() * 99 / 100];
        int seam = std::abs(x.front() - x.back());
        EXPECT_LE(seam, p99);
        // And small outright: a note cut off at the end instead of ringing on into the start
        // leaves a step of a few percent of full scale.
        EXPECT_LE(seam, 32768 / 100);
        // Nothing quieter than a whisper at the start: the loop does not open on silence.
        EXPECT_GT(rms_db({x.begin(), x.begin() + w->rate}), -45);
    }
}

TEST(PackagedSounds, EffectsAreShortAndStartAndEndAtRest) {
    for (const char* name : effects) {
        SCOPED_TRACE(name);
        auto w = read_wav(name);
        ASSERT_TRUE(w) << "missing or not 16-bit mono PCM";
        EXPECT_TRUE(w->rate == 22050 || w->rate == 44100);
        EXPECT_GT(w->seconds(), 0.03);
        EXPECT_LT(w->seconds(), 1.0);
        const auto& x = w->samples;
        EXPECT_LE(std::abs(x.front()), 64);
        EXPECT_LE(std::abs(x.back()), 64);
        // The first and last millisecond ramp: no full-size step at either edge.
        size_t ms = size_t(w->rate / 1000);
        for (size_t i = 1; i <= ms; ++i) {
            ASSERT_LE(std::abs(x[i] - x[i - 1]), 32768 / 8) << "start " << i;
            ASSERT_LE(std::abs(x[x.size() - i] - x[x.size() - i - 1]), 32768 / 8) << "end " << i;
        }
    }
}

TEST(PackagedSounds, LoudnessIsEvenAcrossEffectsTunesSitLowerAndNothingIsOffCentre) {
    double loudest_tune = -100, quietest_effect = 0;
    for (const char* name : effects) {
        auto w = read_wav(name);
        ASSERT_TRUE(w) << name;
        double db = rms_db(w->samples);
        int16_t peak = 0;
        for (int16_t v : w->samples) peak = std::max<int16_t>(peak, int16_t(std::abs(v)));
        EXPECT_LT(peak, 32700) << name << " clips";
        EXPECT_GT(db, -18) << name;
        EXPECT_LT(db, -12) << name;
        EXPECT_LT(std::fabs(dc(w->samples)), 0.005) << name;
        quietest_effect = std::min(quietest_effect, db);
    }
    for (const char* name : tunes) {
        auto w = read_wav(name);
        ASSERT_TRUE(w) << name;
        loudest_tune = std::max(loudest_tune, rms_db(w->samples));
        EXPECT_LT(std::fabs(dc(w->samples)), 0.005) << name;
    }
    EXPECT_LT(loudest_tune, quietest_effect);
}

TEST(PackagedSounds, TheSynthesiserWritesTheSameBytesEveryRun) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(GLORB_BINARY_DIR) / "test_media_synth";
    fs::remove_all(dir);
    std::string cmd = std::string(GLORB_BINARY_DIR) + "/tools/synth/glorb_synth " + dir.string();
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    auto bytes = [](const fs::path& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    };
    int files = 0;
    for (const auto& e : fs::directory_iterator(dir)) {
        ++files;
        fs::path packaged = fs::path(GLORB_PACKAGE_DIR) / "sounds" / e.path().filename();
        EXPECT_EQ(bytes(e.path()), bytes(packaged)) << e.path().filename();
    }
    EXPECT_EQ(files, 17);
    fs::remove_all(dir);
}
