/*
 * Plays music and effects through SDL_mixer, or only records them when there is no audio device or
 * silence was asked for. Both play calls first go through exists, which remembers whether the
 * packaged file was found, and then through a per-symbol cache of loaded sounds. What counts as
 * playing is written down after the mixer has accepted it, or straight away when silent. All of
 * this lives in one State, which init fills and shutdown replaces with a fresh one.
 */
#include "platform/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/files.h"

namespace plat {

namespace {

// Owns the chunks and tunes behind the raw pointers; shutdown frees them. A null pointer in either
// map marks a load that failed.
struct State {
    bool initialised = false;
    bool silent = true;
    bool opened_audio = false;
    std::string music;        // the tune started last, "" after stop
    double music_volume = 0;
    std::string last_effect;  // the effect started last
    std::vector<Sound::Played> effects;  // started since the last take_effects
    std::unordered_map<std::string, bool> present;  // symbol -> file found
    std::unordered_set<std::string> reported;       // missing symbols already reported
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::unordered_map<std::string, Mix_Music*> tunes;
    int channels = 0;
};

State& st() {
    static State s;
    return s;
}

const std::string empty_text;
constexpr int first_channels = 16;
constexpr int max_channels = 64;
constexpr uintmax_t preload_limit = 1 << 20;  // bytes
constexpr size_t effect_log_limit = 256;

void log_effect(const std::string& symbol, double volume) {
    auto& log = st().effects;
    // Dropping the oldest entry first keeps the log at 256: with 256 held, the 257th effect pushes
    // out the first.
    if (log.size() >= effect_log_limit) log.erase(log.begin());
    log.push_back({symbol, volume});
}

int to_mix_volume(double v) {
    if (!(v > 0)) return 0;  // NaN and negatives are silence
    if (v >= 1) return MIX_MAX_VOLUME;
    // With MIX_MAX_VOLUME at 128, 0.5 gives 64, while 0.003 gives 0.384 and rounds to silence.
    return int(std::lround(v * MIX_MAX_VOLUME));
}

std::string file_of(const std::string& symbol) {
    // An empty symbol gets an empty path, which exists answers as not found.
    if (symbol.empty()) return "";
    return Files::path_of("sounds/" + symbol + ".wav");
}

void report_missing(const std::string& symbol) {
    if (st().reported.insert(symbol).second)
        std::fprintf(stderr, "sound: missing packaged sound \"%s\"\n", symbol.c_str());
}

Mix_Chunk* chunk_of(const std::string& symbol) {
    auto it = st().chunks.find(symbol);
    if (it != st().chunks.end()) return it->second;
    Mix_Chunk* c = Mix_LoadWAV(file_of(symbol).c_str());
    if (!c) std::fprintf(stderr, "sound: cannot load \"%s\": %s\n", symbol.c_str(), Mix_GetError());
    st().chunks[symbol] = c;  // a failure is cached too, so it is reported once
    return c;
}

Mix_Music* tune_of(const std::string& symbol) {
    auto it = st().tunes.find(symbol);
    if (it != st().tunes.end()) return it->second;
    Mix_Music* m = Mix_LoadMUS(file_of(symbol).c_str());
    if (!m) std::fprintf(stderr, "sound: cannot load \"%s\": %s\n", symbol.c_str(), Mix_GetError());
    st().tunes[symbol] = m;
    return m;
}

// A free channel for a new effect; more channels are added when all are busy, and past the
// limit the oldest effect gives way.
int free_channel() {
    int ch = Mix_GroupAvailable(-1);
    if (ch >= 0) return ch;
    if (st().channels < max_channels) {
        int before = st().channels;
        st().channels = Mix_AllocateChannels(std::min(max_channels, st().channels * 2));
        // Existing channels keep their numbers, so the first new one is the old count: growing
        // from 16 to 32 hands out channel 16.
        if (st().channels > before) return before;
    }
    return Mix_GroupOldest(-1);
}

}  // namespace

void Sound::init(bool silent) {
    State& s = st();
    if (s.initialised) shutdown();
    s.initialised = true;
    // Stays silent until the device is open, so each early return below leaves a working silent
    // backend.
    s.silent = true;
    if (silent) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        std::fprintf(stderr, "sound: no audio device (%s), running silent\n", SDL_GetError());
        return;
    }
    s.opened_audio = true;
    s.silent = false;
    s.channels = Mix_AllocateChannels(first_channels);
}

void Sound::shutdown() {
    State& s = st();
    if (s.opened_audio) {
        // Playback stops first, and tunes and chunks are freed while the mixer is still open.
        Mix_HaltMusic();
        Mix_HaltChannel(-1);
        for (auto& [name, m] : s.tunes)
            if (m) Mix_FreeMusic(m);
        for (auto& [name, c] : s.chunks)
            if (c) Mix_FreeChunk(c);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // Also forgets the freed pointers and the remembered file lookups, so a later init looks for
    // every sound afresh.
    s = State{};
}

bool Sound::silent() { return st().silent; }

bool Sound::exists(const std::string& symbol) {
    auto it = st().present.find(symbol);
    if (it != st().present.end()) return it->second;
    std::string path = file_of(symbol);
    std::error_code ec;
    bool found = !path.empty() && std::filesystem::is_regular_file(path, ec);
    st().present[symbol] = found;
    // Short sounds are decoded now, when the sound table is built, so the first play of an
    // effect does not read a file; tunes are streamed when they start.
    if (found && !st().silent) {
        auto size = std::filesystem::file_size(path, ec);
        // The limit is exclusive: 1048575 bytes are loaded here, 1048576 are not. A failed load
        // does not change the answer, so callers still check for a null chunk.
        if (!ec && size < preload_limit) chunk_of(symbol);
    }
    return found;
}

void Sound::play_music(const std::string& symbol, int loops, double volume) {
    // Stopping before the checks means a missing or unplayable tune leaves no music rather than
    // the previous tune.
    stop_music();
    if (!exists(symbol)) {
        report_missing(symbol);
        return;
    }
    State& s = st();
    if (!s.silent) {
        Mix_Music* m = tune_of(symbol);
        if (!m) return;
        Mix_VolumeMusic(to_mix_volume(volume));
        // A count of 0 or less plays once; without the clamp, SDL_mixer would take -1 as endless.
        if (Mix_PlayMusic(m, std::max(1, loops)) != 0) {
            std::fprintf(stderr, "sound: cannot play \"%s\": %s\n", symbol.c_str(), Mix_GetError());
            return;
        }
    }
    s.music = symbol;
    s.music_volume = volume;
}

void Sound::set_music_volume(double volume) {
    if (!st().silent) Mix_VolumeMusic(to_mix_volume(volume));
    // Kept as given, not clamped: after 1.5 the mixer runs at full volume but music_volume returns
    // 1.5.
    st().music_volume = volume;
}

double Sound::music_volume() { return st().music_volume; }

void Sound::stop_music() {
    if (!st().silent) Mix_HaltMusic();
    st().music.clear();
}

const std::string& Sound::music_playing() {
    State& s = st();
    // When silent nothing runs out, so the name stays until the tune is stopped or replaced.
    if (!s.silent && !s.music.empty() && !Mix_PlayingMusic()) s.music.clear();  // loops ran out
    return s.music.empty() ? empty_text : s.music;
}

void Sound::play_effect(const std::string& symbol, double volume) {
    if (!exists(symbol)) {
        report_missing(symbol);
        return;
    }
    State& s = st();
    if (s.silent) {
        s.last_effect = symbol;
        log_effect(symbol, volume);
        return;
    }
    Mix_Chunk* c = chunk_of(symbol);
    if (!c) return;
    int ch = free_channel();
    if (ch < 0) return;
    Mix_HaltChannel(ch);  // only when the oldest effect had to give way
    Mix_Volume(ch, to_mix_volume(volume));
    if (Mix_PlayChannel(ch, c, 0) < 0) {
        std::fprintf(stderr, "sound: cannot play \"%s\": %s\n", symbol.c_str(), Mix_GetError());
        return;
    }
    s.last_effect = symbol;  // only once it really started
    log_effect(symbol, volume);
}

const std::string& Sound::last_effect() { return st().last_effect; }

// Leaves an empty log behind, so no effect is handed out twice.
std::vector<Sound::Played> Sound::take_effects() { return std::exchange(st().effects, {}); }

}  // namespace plat
