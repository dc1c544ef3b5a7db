// Build-time synthesiser: writes every packaged tune and effect as 16-bit mono PCM WAV.
// Everything is computed from the scores and recipes below (no samples), so the output is the
// same on every run. Usage: glorb_synth <output dir> [--report]
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Samples per second. Times in seconds become sample indexes through lround(seconds * rate), and
// write_wav puts the same number in the header, so changing it keeps pitch and tempo but changes
// every sample count.
constexpr int rate = 22050;
constexpr double pi = 3.14159265358979323846;
using Buf = std::vector<double>;

// ---------------------------------------------------------------------------------------------
// Oscillators and helpers

// Band-limiting correction for the steps of a square wave (fewer aliasing whistles at 22 kHz).
double polyblep(double t, double dt) {
    // t is the phase in [0, 1) and dt the phase step per sample. Just after the wrap the result
    // climbs from -1 to 0, and just before it from 0 to +1, so a jump from -1 to +1 at phase 0
    // passes through 0 instead. The two zones must not overlap, so dt has to stay below one half.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

enum class Wave { square, triangle, sine };

// Gives one sample of a wave. The phase must already be wrapped into [0, 1), and dt is used by the
// square alone.
double osc(Wave w, double phase, double dt, double duty) {
    switch (w) {
        case Wave::square: {
            double v = phase < duty ? 1.0 : -1.0;
            // The rising step sits at phase 0 and the falling one at phase == duty. The second
            // call shifts the phase so that the fall lands on 0, and subtracts because the step
            // goes down.
            v += polyblep(phase, dt);
            v -= polyblep(std::fmod(phase + 1 - duty, 1.0), dt);
            // A narrow pulse is mostly low: remove its mean, or every note starts with a thump.
            return v - (2 * duty - 1);
        }
        // Starts at +1, reaches -1 at phase 0.5 and returns. Its mean is already zero, and the
        // callers' attack ramps hide the start at full height.
        case Wave::triangle: return 4 * std::fabs(phase - 0.5) - 1;
        case Wave::sine: return std::sin(2 * pi * phase);
    }
    return 0;
}

// A deterministic noise source (xorshift32), values in [-1, 1].
struct Noise {
    // The state must never be zero, because xorshift maps zero to itself and would then give a
    // constant. The fixed seed makes each new Noise repeat the same sequence.
    uint32_t s = 0x1234567u;
    double next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return double(s) / 2147483647.5 - 1.0;
    }
};

// Equal temperament with note 69 at 440 Hz: 81 gives 880 and 57 gives 220. Fractions of a semitone
// work too.
double midi_freq(double midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

// Writes into a buffer; a looping buffer wraps, so the tail of the last notes rings on into the
// first bars and the loop point is seamless.
struct Out {
    // A reference, so an Out passed by value still adds into the caller's buffer.
    Buf& buf;
    bool wrap;
    void add(long i, double v) {
        long n = long(buf.size());
        if (wrap) {
            // The remainder of a negative index is negative in C++, hence the second step. With n
            // = 100, index 103 lands on 3 and -1 lands on 99. A wrapping buffer must not be empty.
            buf[size_t(((i % n) + n) % n)] += v;
        } else if (i >= 0 && i < n) {
            buf[size_t(i)] += v;
        }
    }
};

// ---------------------------------------------------------------------------------------------
// Instruments for the tunes

struct Instrument {
    Wave wave = Wave::square;
    double duty = 0.5;
    // Attack, decay and release are in seconds, while sustain is a level from 0 to 1. The recipes
    // fill this struct by position, so the order of the fields matters.
    double attack = 0.005, decay = 0.15, sustain = 0.6, release = 0.04;
    double vibrato = 0;  // depth in semitones, for notes held long enough
};

// Adds one note to the buffer: a linear attack to 1, an exponential fall towards the sustain
// level, then a linear release. The release comes after dur, so the note sounds for dur plus
// ins.release and may overlap the next one.
void render_note(Out out, double start, double dur, double midi, const Instrument& ins,
                 double gain) {
    long first = std::lround(start * rate);
    // At least one sample each, so that a very short note still sounds and the division by rel
    // below is never by zero.
    long held = std::max(1L, std::lround(dur * rate));
    long rel = std::max(1L, std::lround(ins.release * rate));
    double base = midi_freq(midi);
    double phase = 0, level = 0;
    for (long i = 0; i < held + rel; ++i) {
        double t = double(i) / rate;
        if (i < held) {
            if (t < ins.attack)
                level = t / ins.attack;
            else
                level = ins.sustain + (1 - ins.sustain) * std::exp(-(t - ins.attack) / ins.decay);
        }
        // Once the held part ends, level keeps its last value and the release fades from there. A
        // note that ends during its attack therefore fades from the height it had reached, without
        // a jump.
        double amp = i < held ? level : level * (1 - double(i - held) / rel);
        double f = base;
        // The wobble waits 0.18 s, then grows to full depth over 0.2 s, so short notes stay
        // steady. Its sine starts at zero at that moment, so the pitch doesn't jump.
        if (ins.vibrato > 0 && t > 0.18)
            f *= std::pow(2.0, ins.vibrato * std::min(1.0, (t - 0.18) / 0.2) *
                                   std::sin(2 * pi * 5.5 * (t - 0.18)) / 12);
        double dt = f / rate;
        out.add(first + i, gain * amp * osc(ins.wave, phase, dt, ins.duty));
        // The phase is summed step by step rather than computed as f * t, because f changes under
        // vibrato and a product would make the wave jump. Dropping the whole part keeps it in the
        // range osc needs.
        phase += dt;
        phase -= std::floor(phase);
    }
}

// A sine whose pitch falls from 155 Hz towards 45 Hz with a time constant of 0.03 s, which gives
// the thud.
void kick(Out out, double start, double gain) {
    long first = std::lround(start * rate);
    long n = std::lround(0.16 * rate);
    double phase = 0;
    for (long i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double f = 45 + 110 * std::exp(-t / 0.03);
        // A 2 ms ramp avoids a click at the start, and the last factor brings the tail down to
        // zero at n, where the exponential alone would still be above it.
        double amp = std::min(1.0, t / 0.002) * std::exp(-t / 0.06) * (1 - double(i) / n);
        out.add(first + i, gain * amp * std::sin(2 * pi * phase));
        // Needs no wrapping, since this phase goes straight into std::sin and not through osc.
        phase += f / rate;
    }
}

// Mixes softened noise with a 185 Hz sine at half level that dies sooner, with 0.025 s against
// 0.045 s. The noise source is shared by reference, so successive hits differ.
void snare(Out out, double start, double gain, Noise& noise) {
    long first = std::lround(start * rate);
    long n = std::lround(0.14 * rate);
    double lp = 0, phase = 0;
    for (long i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double fade = std::min(1.0, t / 0.002) * (1 - double(i) / n);
        lp += 0.45 * (noise.next() - lp);  // soften the hiss
        double v = lp * std::exp(-t / 0.045) + 0.5 * std::sin(2 * pi * phase) * std::exp(-t / 0.025);
        phase += 185.0 / rate;
        out.add(first + i, gain * fade * v);
    }
}

void hat(Out out, double start, double gain, Noise& noise) {
    long first = std::lround(start * rate);
    long n = std::lround(0.045 * rate);
    double prev = 0;
    for (long i = 0; i < n; ++i) {
        double t = double(i) / rate;
        double x = noise.next();
        // The difference of neighbouring samples is a simple high-pass filter. Two values in [-1,
        // 1] can differ by up to 2, which the factor 0.5 below brings back into range.
        double hp = x - prev;  // keep the top of the noise only
        prev = x;
        double fade = std::min(1.0, t / 0.001) * (1 - double(i) / n);
        out.add(first + i, gain * 0.5 * fade * hp * std::exp(-t / 0.012));
    }
}

// ---------------------------------------------------------------------------------------------
// Scores

int parse_note(const std::string& tok) {
    // Semitones above C, indexed by letter from A, which is why the table starts at 9.
    static const int pcs[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (tok.empty() || tok[0] < 'A' || tok[0] > 'G') throw std::runtime_error("bad note " + tok);
    int pc = pcs[tok[0] - 'A'];
    size_t i = 1;
    // An accidental moves the pitch by one semitone and may leave 0..11: Cb4 gives 60 - 1 = 59,
    // the same as B3, so no wrapping is needed.
    if (i < tok.size() && tok[i] == '#') ++pc, ++i;
    else if (i < tok.size() && tok[i] == 'b') --pc, ++i;
    if (i >= tok.size()) throw std::runtime_error("bad note " + tok);
    // An octave that isn't a number makes stoi throw, which main reports like the errors thrown
    // here.
    int octave = std::stoi(tok.substr(i));
    // C4 gives 12 * 5 + 0 = 60, A4 gives 69 and Bb4 gives 70.
    return 12 * (octave + 1) + pc;
}

struct Chord {
    int root = 0;  // pitch class
    std::vector<int> tones;  // semitones above the root
};

Chord parse_chord(const std::string& s) {
    Chord c;
    // The name must not be empty. For a single letter s[1] is the string's terminating null, so
    // just the letter is taken. Octave 0 is added to satisfy parse_note and % 12 removes it: Bb
    // becomes Bb0, 22, then 10.
    c.root = parse_note(s.substr(0, s[1] == '#' || s[1] == 'b' ? 2 : 1) + "0") % 12;
    bool minor = s.find('m') != std::string::npos;
    // Am yields root 9 with tones 0, 3, 7, and G yields root 7 with 0, 4, 7. A 7 in the name adds
    // the flat seventh, 10 semitones up.
    c.tones = {0, minor ? 3 : 4, 7};
    if (s.find('7') != std::string::npos) c.tones.push_back(10);
    return c;
}

std::vector<std::string> split(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> v;
    for (std::string t; in >> t;) v.push_back(t);
    return v;
}

struct Section {
    // Must have as many entries as melody; render_tune throws otherwise.
    std::vector<std::string> chords;  // one per bar
    std::vector<std::string> melody;  // one bar each: 8 eighths of note, "-" hold, "." rest
    bool doubled = false;             // melody doubled an octave below on the triangle
};

struct Tune {
    std::string name;
    // This, the gains and the arpeggio numbers have no default values, so each recipe in tunes()
    // has to set them before the tune is rendered.
    double bpm;
    std::vector<Section> sections;
    Instrument lead, arp, bass;
    double lead_gain, arp_gain, bass_gain, drum_gain;
    std::string bass_pattern;  // 8 eighths: R root, F fifth, O octave, - hold, . rest
    int arp_steps;             // arpeggio notes per bar (8 or 16)
    int arp_octave;
    // render_tune reads sixteen characters from each of these and eight from bass_pattern without
    // checking the length, so a silent part still needs its full row of dots.
    std::string kicks, snares, hats;  // 16 sixteenths each, x marks a hit
};

// Mixes a whole tune into one looping buffer, bar by bar: melody, bass, arpeggio, then drums. All
// parts add to what is there, so the sum may exceed 1 until normalise scales it.
Buf render_tune(const Tune& tune) {
    // Four beats per bar, in seconds. At 112 bpm a bar is about 2.143 s, so the sixteen bars of
    // sud_op make 756000 samples.
    double bar = 4 * 60.0 / tune.bpm;
    int bars = 0;
    for (const Section& s : tune.sections) bars += int(s.chords.size());
    // Sized to the bars exactly, with no room for a tail, because Out wraps whatever rings past
    // the end.
    Buf buf(size_t(std::lround(bars * bar * rate)), 0.0);
    Out out{buf, true};
    Noise noise;
    double eighth = bar / 8, sixteenth = bar / 16;
    // Keeps the lead's envelope and vibrato and changes the wave alone, for the doubled melody.
    Instrument low = tune.lead;
    low.wave = Wave::triangle;

    int b = 0;
    for (const Section& sec : tune.sections) {
        if (sec.melody.size() != sec.chords.size()) throw std::runtime_error(tune.name + ": bars");
        // k restarts in each section while b counts bars through the whole tune, and b alone sets
        // the start time.
        for (size_t k = 0; k < sec.chords.size(); ++k, ++b) {
            double t0 = b * bar;
            Chord chord = parse_chord(sec.chords[k]);

            // Melody: a note lasts through its holds.
            std::vector<std::string> steps = split(sec.melody[k]);
            if (steps.size() != 8) throw std::runtime_error(tune.name + ": bar of " + sec.melody[k]);
            for (size_t i = 0; i < steps.size(); ++i) {
                // Holds were already counted by the note before them. A hold at the start of a bar
                // has no note in its bar to lengthen, so it is silent; a note that goes on into
                // the next bar must be written again.
                if (steps[i] == "-" || steps[i] == ".") continue;
                size_t len = 1;
                while (i + len < steps.size() && steps[i + len] == "-") ++len;
                int note = parse_note(steps[i]);
                // The 0.92 leaves a small gap for the release, so repeated notes stay separate. In
                // "G4 - C5 -" at 112 bpm, G4 is held for 0.493 s of its 0.536 s.
                double start = t0 + double(i) * eighth, dur = double(len) * eighth * 0.92;
                render_note(out, start, dur, note, tune.lead, tune.lead_gain);
                if (sec.doubled) render_note(out, start, dur, note - 12, low, tune.lead_gain * 0.6);
            }

            // Bass from the chord.
            for (size_t i = 0; i < 8; ++i) {
                char c = tune.bass_pattern[i];
                if (c == '-' || c == '.') continue;
                size_t len = 1;
                while (i + len < 8 && tune.bass_pattern[i + len] == '-') ++len;
                int note = 36 + chord.root + (c == 'F' ? 7 : c == 'O' ? 12 : 0);
                // Keeps the bass within notes 36 to 47. The fifth over A is 36 + 9 + 7 = 52 and
                // drops to 40, while the fifth over C, 43, stays.
                if (note > 47) note -= 12;
                render_note(out, t0 + double(i) * eighth, double(len) * eighth * 0.9, note, tune.bass,
                            tune.bass_gain);
            }

            // Arpeggio up through the chord tones.
            double step = bar / tune.arp_steps;
            for (int i = 0; i < tune.arp_steps; ++i) {
                // One more than the chord has tones, since the run ends on the root an octave up.
                // A triad repeats every 4 steps, so 16 steps make four runs; a chord with a
                // seventh repeats every 5.
                size_t n = chord.tones.size() + 1;
                size_t j = size_t(i) % n;
                int tone = j < chord.tones.size() ? chord.tones[j] : 12;
                // With arp_octave 4 an Am bar runs 69, 72, 76, 81 and starts again.
                int note = 12 * (tune.arp_octave + 1) + chord.root + tone;
                render_note(out, t0 + i * step, step * 0.7, note, tune.arp, tune.arp_gain);
            }

            // Drums.
            for (int i = 0; i < 16; ++i) {
                // Snare and hat draw from the one Noise in this order, so adding or removing a hit
                // also changes the noise in the hits after it.
                double t = t0 + i * sixteenth;
                if (tune.kicks[size_t(i)] == 'x') kick(out, t, tune.drum_gain);
                if (tune.snares[size_t(i)] == 'x') snare(out, t, tune.drum_gain * 0.7, noise);
                if (tune.hats[size_t(i)] == 'x') hat(out, t, tune.drum_gain * 0.6, noise);
            }
        }
    }
    return buf;
}

std::vector<Tune> tunes() {
    std::vector<Tune> v;

    // By position: wave, duty, attack, decay, sustain, release, vibrato. This lead wavers by 0.18
    // of a semitone on long notes.
    Instrument square_lead{Wave::square, 0.25, 0.006, 0.18, 0.55, 0.05, 0.18};
    Instrument pulse_arp{Wave::square, 0.125, 0.003, 0.05, 0.3, 0.02, 0};
    Instrument tri_bass{Wave::triangle, 0.5, 0.004, 0.2, 0.8, 0.03, 0};

    {  // Title: C major, bright and hopeful.
        Tune t;
        t.name = "sud_op";
        t.bpm = 112;
        Section a{{"C", "G", "Am", "F", "C", "G", "F", "G"},
                  {"G4 - C5 - E5 - G5 -", "F5 - E5 - D5 - B4 -", "C5 - E5 - A5 - G5 -",
                   "F5 - - - A4 - C5 -", "E5 - G5 - C6 - - -", "B5 - A5 - G5 - D5 -",
                   "A5 - G5 - F5 - E5 D5", "D5 - - - - - . ."}};
        // The closing true sets doubled, so this section's melody also sounds an octave lower.
        Section b{{"F", "G", "Em", "Am", "Dm", "G", "C", "G"},
                  {"A4 - C5 - F5 - A5 -", "G5 - F5 - D5 - B4 -", "E5 - G5 - B5 - - -",
                   "A5 - G5 - E5 - C5 -", "D5 - F5 - A5 - F5 -", "G5 - - - B5 - D6 -",
                   "C6 - - - G5 - E5 -", "D5 - - - G4 - B4 -"},
                  true};
        t.sections = {a, b};
        t.lead = square_lead;
        t.arp = pulse_arp;
        t.bass = tri_bass;
        // Just the ratios between these gains are heard, because normalise later scales the
        // finished mix to a fixed level.
        t.lead_gain = 0.30, t.arp_gain = 0.07, t.bass_gain = 0.32, t.drum_gain = 0.35;
        t.bass_pattern = "R-R-F-R-";
        t.arp_steps = 16, t.arp_octave = 4;
        t.kicks = "x.......x.x.....";
        t.snares = "....x.......x...";
        t.hats = "..x...x...x...x.";
        v.push_back(t);
    }
    {  // Rest: F major, slow, calm and warm; triangle lead, no snare.
        Tune t;
        t.name = "sud_rest";
        t.bpm = 80;
        Section a{{"F", "C", "Dm", "Bb", "F", "C", "Bb", "C", "Dm", "Bb", "F", "C"},
                  {"A4 - - C5 - - F5 -", "E5 - - - D5 - C5 -", "D5 - - - A4 - - -",
                   "Bb4 - - - D5 - F5 -", "F5 - - - E5 - C5 -", "G5 - - - E5 - C5 -",
                   "D5 - - - F5 - D5 -", "C5 - - - - - - -", "F5 - - - E5 - D5 -",
                   "D5 - - - C5 - Bb4 -", "A4 - - - C5 - F5 -", "E5 - - - G4 - - -"}};
        t.sections = {a};
        t.lead = Instrument{Wave::triangle, 0.5, 0.02, 0.4, 0.7, 0.12, 0.15};
        t.arp = Instrument{Wave::triangle, 0.5, 0.01, 0.2, 0.4, 0.08, 0};
        t.bass = tri_bass;
        t.lead_gain = 0.42, t.arp_gain = 0.13, t.bass_gain = 0.30, t.drum_gain = 0.18;
        // The root is held for the first half of each bar and the fifth for the second.
        t.bass_pattern = "R---F---";
        t.arp_steps = 8, t.arp_octave = 4;
        t.kicks = "x...............";
        t.snares = "................";
        t.hats = "........x.......";
        v.push_back(t);
    }
    {  // Battle: D major with a flat seventh, brisk.
        Tune t;
        t.name = "sud_battle";
        t.bpm = 144;
        Section a{{"D", "D", "C", "G", "D", "D", "C", "A"},
                  {"D5 - A4 D5 F#5 - E5 D5", "E5 - F#5 - A5 - - -", "G5 - E5 - C5 - E5 -",
                   "D5 - B4 - G4 - - -", "D5 - A4 D5 F#5 - A5 -", "B5 - A5 - F#5 - D5 -",
                   "E5 - G5 - C6 - B5 -", "A5 - - - E5 - C#5 -"}};
        Section b{{"Bm", "G", "D", "A", "Bm", "G", "A", "A"},
                  {"F#5 - - - B4 - D5 -", "G5 - - - D5 - B4 -", "A5 - - - F#5 - D5 -",
                   "E5 - C#5 - E5 - A5 -", "B5 - A5 - F#5 - D5 -", "G5 - F#5 - E5 - D5 -",
                   "C#5 - E5 - A5 - - -", "A5 - G5 - F#5 - E5 -"}};
        // A copy of the first section that differs in the doubling alone, so the tune returns to
        // its opening with a fuller sound before it loops.
        Section a2 = a;
        a2.doubled = true;
        t.sections = {a, b, a2};
        t.lead = square_lead;
        t.arp = pulse_arp;
        t.bass = tri_bass;
        t.lead_gain = 0.28, t.arp_gain = 0.06, t.bass_gain = 0.32, t.drum_gain = 0.40;
        t.bass_pattern = "RORORORO";
        t.arp_steps = 16, t.arp_octave = 4;
        t.kicks = "x.......x.x.....";
        t.snares = "....x.......x...";
        t.hats = "x.x.x.x.x.x.x.x.";
        v.push_back(t);
    }
    {  // Boss battle: A minor with the raised seventh, faster and tense.
        Tune t;
        t.name = "sud_battle_boss";
        t.bpm = 168;
        Section a{{"Am", "Am", "F", "G", "Am", "Am", "F", "E"},
                  {"A4 A4 C5 A4 E5 - D5 C5", "B4 C5 B4 A4 G#4 - E4 -", "F4 A4 C5 F5 E5 - C5 -",
                   "D5 - B4 - G4 - B4 D5", "A4 A4 C5 A4 E5 - A5 -", "G5 F5 E5 D5 C5 - B4 -",
                   "C5 - F5 - A5 - G5 F5", "E5 - G#4 - B4 - E5 -"}};
        Section b{{"Dm", "Am", "E", "Am", "Dm", "F", "E", "E"},
                  {"F5 - - - D5 - A4 -", "E5 - - - C5 - A4 -", "G#4 - B4 - E5 - G#5 -",
                   "A5 - E5 - C5 - A4 -", "D5 F5 A5 F5 D5 F5 A5 F5", "C5 F5 A5 F5 C5 F5 A5 F5",
                   "B4 E5 G#5 E5 B4 E5 G#5 B5", "B5 - - - G#5 - E5 -"},
                  true};
        Section a2 = a;
        a2.doubled = true;
        t.sections = {a, b, a2};
        t.lead = Instrument{Wave::square, 0.5, 0.004, 0.12, 0.5, 0.03, 0.12};
        t.arp = pulse_arp;
        t.bass = tri_bass;
        t.lead_gain = 0.24, t.arp_gain = 0.06, t.bass_gain = 0.34, t.drum_gain = 0.40;
        t.bass_pattern = "RRRRRRRR";
        t.arp_steps = 16, t.arp_octave = 4;
        t.kicks = "x...x...x...x...";
        t.snares = "....x.......x..x";
        t.hats = "xxxxxxxxxxxxxxxx";
        v.push_back(t);
    }
    return v;
}

// ---------------------------------------------------------------------------------------------
// Effects

// A tone that glides exponentially from f0 to f1 over its length and dies away with time
// constant tau.
struct Tone {
    // Times and tau are in seconds, frequencies in Hz. The effects fill the fields by position up
    // to gain, so a new field belongs at the end.
    double start = 0, dur = 0.2;
    double f0 = 440, f1 = 440;
    Wave wave = Wave::sine;
    double duty = 0.5;
    double tau = 0.1;
    double gain = 1;
    double vibrato = 0, vibrato_rate = 0;  // fraction of the frequency, Hz
};

// Adds the tone to what the buffer holds, so effects can be layered. Unlike a tune's notes it
// doesn't wrap: whatever passes the end of the buffer is dropped. The start must not be negative.
void render_tone(Buf& buf, const Tone& t) {
    long first = std::lround(t.start * rate);
    long n = std::lround(t.dur * rate);
    long edge = std::lround(0.004 * rate);
    double phase = 0;
    for (long i = 0; i < n && first + i < long(buf.size()); ++i) {
        double s = double(i) / rate;
        // Equal times give equal musical intervals: from 220 to 55 Hz the pitch is 110 halfway.
        // Both frequencies must be above zero.
        double f = t.f0 * std::pow(t.f1 / t.f0, s / t.dur);
        if (t.vibrato > 0) f *= 1 + t.vibrato * std::sin(2 * pi * t.vibrato_rate * s);
        // The decay is multiplied by 88-sample ramps at both ends, because a tone with a long tau
        // is still loud when its length runs out and would click.
        double amp = std::exp(-s / t.tau) * std::min(1.0, double(i) / edge) *
                     std::min(1.0, double(n - i) / edge);
        double dt = f / rate;
        buf[size_t(first + i)] += t.gain * amp * osc(t.wave, phase, dt, t.duty);
        phase += dt;
        phase -= std::floor(phase);
    }
}

// Noise through a one-pole low-pass (colour 0..1, low is darker), dying away with tau.
void render_noise(Buf& buf, double start, double dur, double colour, double tau, double gain,
                  Noise& noise) {
    long first = std::lround(start * rate);
    long n = std::lround(dur * rate);
    long edge = std::lround(0.003 * rate);
    double lp = 0;
    for (long i = 0; i < n && first + i < long(buf.size()); ++i) {
        double s = double(i) / rate;
        // Moves lp part of the way to each new noise value. A colour of 1 passes the noise
        // unchanged, and 0.12 follows slowly and sounds dull.
        lp += colour * (noise.next() - lp);
        double amp = std::exp(-s / tau) * std::min(1.0, double(i) / edge) *
                     std::min(1.0, double(n - i) / edge);
        buf[size_t(first + i)] += gain * amp * lp;
    }
}

// Noise through a band-pass whose centre sweeps up and back down: a whoosh.
void render_whoosh(Buf& buf, double dur, Noise& noise) {
    long n = std::min(long(buf.size()), std::lround(dur * rate));
    double low = 0, band = 0;
    for (long i = 0; i < n; ++i) {
        double x = double(i) / double(n);
        double bell = std::sin(pi * x);
        // Runs from 350 Hz at the ends to 2550 Hz in the middle, while the same bell shapes the
        // loudness, so the brightest moment is also the loudest.
        double centre = 350 + 2200 * bell * bell;
        double f = 2 * std::sin(pi * centre / rate);
        double q = 0.7;
        // A state-variable filter: high uses the low and band values of the previous sample, then
        // band takes the new high and low takes the new band. Reordering these lines changes the
        // filter.
        double high = noise.next() - low - q * band;
        band += f * high;
        low += f * band;
        buf[size_t(i)] += 0.9 * bell * bell * band;
    }
}

struct Effect {
    std::string name;
    // Seconds; main makes the zeroed buffer from it before calling make, so it has to cover the
    // latest tone's start plus dur.
    double length;
    std::function<void(Buf&, Noise&)> make;
};

double note(const char* n) { return midi_freq(parse_note(n)); }

std::vector<Effect> effects() {
    return {
        {"sud_system", 0.08,
         [](Buf& b, Noise&) {
             render_tone(b, {0, 0.07, 2200, 2100, Wave::sine, 0.5, 0.012, 1.0});
             render_tone(b, {0, 0.07, 1100, 1100, Wave::triangle, 0.5, 0.02, 0.4});
         }},
        {"sud_ok", 0.36,
         [](Buf& b, Noise&) {
             for (auto [at, f] : {std::pair{0.0, note("C6")}, std::pair{0.08, note("G6")}}) {
                 render_tone(b, {at, 0.26, f, f, Wave::square, 0.25, 0.09, 0.35});
                 render_tone(b, {at, 0.26, f, f, Wave::sine, 0.5, 0.12, 0.6});
             }
         }},
        {"sud_cancel", 0.34,
         [](Buf& b, Noise&) {
             for (auto [at, f] : {std::pair{0.0, note("G5")}, std::pair{0.09, note("C5")}}) {
                 render_tone(b, {at, 0.24, f, f, Wave::triangle, 0.5, 0.1, 0.8});
                 render_tone(b, {at, 0.24, f, f, Wave::square, 0.5, 0.07, 0.15});
             }
         }},
        {"sud_forbid", 0.32,
         [](Buf& b, Noise&) {
             // Two low squares 6 Hz apart at the start and 5 Hz at the end beat against each
             // other, which makes the buzz rough.
             render_tone(b, {0, 0.3, 98, 92, Wave::square, 0.5, 0.6, 0.5});
             render_tone(b, {0, 0.3, 104, 97, Wave::square, 0.4, 0.6, 0.4});
         }},
        {"sud_hint", 0.62,
         [](Buf& b, Noise&) {
             const char* notes[] = {"G6", "C7", "E7", "G7", "C8"};
             for (int i = 0; i < 5; ++i) {
                 double f = note(notes[i]);
                 // Each note starts 0.05 s after the last and is shorter by as much, so all five
                 // end together at 0.62 s.
                 render_tone(b, {i * 0.05, 0.62 - i * 0.05, f, f, Wave::sine, 0.5, 0.12, 0.5});
                 // A quieter copy, 10 ms late and 0.4 percent sharp, so that the pair shimmers
                 // slowly.
                 render_tone(b, {i * 0.05 + 0.01, 0.6 - i * 0.05, f * 1.004, f * 1.004,
                                 Wave::triangle, 0.5, 0.08, 0.2});
             }
         }},
        {"sud_happen", 0.16,
         [](Buf& b, Noise&) {
             render_tone(b, {0, 0.15, 320, 950, Wave::sine, 0.5, 0.045, 1.0});
             render_tone(b, {0, 0.1, 640, 1900, Wave::triangle, 0.5, 0.02, 0.2});
         }},
        {"sud_manyhappen", 0.86,
         [](Buf& b, Noise&) {
             const char* notes[] = {"C5", "E5", "G5", "C6", "E6", "G6", "C7"};
             for (int i = 0; i < 7; ++i) {
                 double f = note(notes[i]);
                 double tau = i == 6 ? 0.25 : 0.12;
                 double start = i * 0.055;
                 // The first limit keeps a note inside the buffer. The last one starts at 0.33 s
                 // with 0.53 s left, so its 0.5 s fits.
                 double dur = std::min(0.86 - start, i == 6 ? 0.5 : 0.25);
                 render_tone(b, {start, dur, f, f, Wave::square, 0.125, tau, 0.3});
                 render_tone(b, {start, dur, f, f, Wave::triangle, 0.5, tau, 0.5});
             }
         }},
        {"sud_money", 0.6,
         [](Buf& b, Noise&) {
             // Start time and pitch factor of each coin. The last one ends at 0.2 + 0.05 + 0.35 =
             // 0.6 s, exactly the effect's length.
             const double coins[][2] = {{0.0, 1.0}, {0.11, 1.06}, {0.2, 0.95}};
             for (const auto& c : coins) {
                 double lo = note("B6") * c[1], hi = note("E7") * c[1];
                 render_tone(b, {c[0], 0.05, lo, lo, Wave::square, 0.5, 0.2, 0.25});
                 render_tone(b, {c[0] + 0.05, 0.35, hi, hi, Wave::square, 0.5, 0.1, 0.25});
                 render_tone(b, {c[0] + 0.05, 0.35, hi, hi, Wave::sine, 0.5, 0.14, 0.5});
             }
         }},
        {"sud_punch_atk_1", 0.22,
         [](Buf& b, Noise& n) {
             render_tone(b, {0, 0.22, 220, 55, Wave::sine, 0.5, 0.07, 1.0});
             render_noise(b, 0, 0.08, 0.5, 0.02, 0.7, n);
         }},
        {"sud_sp_atk", 0.5,
         [](Buf& b, Noise& n) {
             render_tone(b, {0, 0.34, 170, 38, Wave::sine, 0.5, 0.12, 1.0});
             render_noise(b, 0, 0.16, 0.55, 0.04, 0.8, n);
             render_tone(b, {0.02, 0.3, 800, 3500, Wave::square, 0.5, 0.12, 0.22});
             render_tone(b, {0.04, 0.3, 1200, 5000, Wave::sine, 0.5, 0.1, 0.25});
         }},
        {"sud_normal_atk", 0.25,
         [](Buf& b, Noise& n) {
             render_tone(b, {0, 0.24, 130, 45, Wave::sine, 0.5, 0.08, 1.0});
             render_noise(b, 0, 0.1, 0.12, 0.03, 0.9, n);
         }},
        {"sud_battle_miss", 0.4, [](Buf& b, Noise& n) { render_whoosh(b, 0.4, n); }},
        {"sud_escape", 0.8,
         [](Buf& b, Noise&) {
             Tone t{0, 0.78, 1000, 120, Wave::square, 0.25, 1.2, 0.5};
             // Set by name after the positional fields: the falling pitch swings by 3 percent
             // either way, seven times a second.
             t.vibrato = 0.03, t.vibrato_rate = 7;
             render_tone(b, t);
         }},
    };
}

// ---------------------------------------------------------------------------------------------
// Levels and files

double rms(const Buf& b) {
    double s = 0;
    for (double x : b) s += x * x;
    return b.empty() ? 0 : std::sqrt(s / double(b.size()));
}

double peak(const Buf& b) {
    double p = 0;
    for (double x : b) p = std::max(p, std::fabs(x));
    return p;
}

// Scales to a loudness (RMS) target without letting the peak pass the ceiling.
void normalise(Buf& b, double target_rms, double ceiling) {
    double r = rms(b), p = peak(b);
    // A silent or empty buffer stays as it is; the gain below would divide by zero.
    if (r <= 0 || p <= 0) return;
    // The smaller gain wins. With rms 0.05, peak 0.6 and limits 0.18 and 0.89, the choice is
    // between 3.6 and 1.48, so the peak decides and the loudness ends below its target.
    double g = std::min(target_rms / r, ceiling / p);
    for (double& x : b) x *= g;
}

// Short fades so an effect starts and ends at zero.
void fade_edges(Buf& b) {
    long n = long(b.size());
    // Half the length at most, so the two fades never overlap. A buffer of one sample gets no
    // fade, and neither loop runs to divide by zero.
    long in = std::min(n / 2, std::lround(0.003 * rate));
    long out = std::min(n / 2, std::lround(0.008 * rate));
    for (long i = 0; i < in; ++i) b[size_t(i)] *= double(i) / in;
    for (long i = 0; i < out; ++i) b[size_t(n - 1 - i)] *= double(i) / out;
}

void write_wav(const std::filesystem::path& path, const Buf& b) {
    std::vector<int16_t> pcm(b.size());
    for (size_t i = 0; i < b.size(); ++i)
        pcm[i] = int16_t(std::lround(std::clamp(b[i], -1.0, 1.0) * 32767));
    // Writes the lowest byte first, as WAV requires, whatever the byte order of the build machine.
    auto u32 = [](std::string& s, uint32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(char((v >> (8 * i)) & 0xFF));
    };
    auto u16 = [](std::string& s, uint16_t v) {
        s.push_back(char(v & 0xFF));
        s.push_back(char(v >> 8));
    };
    uint32_t data = uint32_t(pcm.size() * 2);
    std::string h = "RIFF";
    // The RIFF size leaves out its own 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for the
    // data chunk's header make 36, plus the samples.
    u32(h, 36 + data);
    h += "WAVEfmt ";
    u32(h, 16);
    u16(h, 1);  // PCM
    u16(h, 1);  // mono
    u32(h, rate);
    // Bytes per second, followed by the bytes per sample frame and the bits per sample. For mono
    // at 16 bits a frame is 2 bytes.
    u32(h, rate * 2);
    u16(h, 2);
    u16(h, 16);
    h += "data";
    u32(h, data);
    for (int16_t v : pcm) u16(h, uint16_t(v));
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(h.data(), std::streamsize(h.size()));
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

// Full scale is 0 dB and 0.5 is about -6. Silence gives -999, as its logarithm has no finite
// value.
double db(double x) { return x > 0 ? 20 * std::log10(x) : -999; }

void report(const std::string& name, const Buf& b, bool loop) {
    // The jump heard when the last sample is followed by the first, so a small value means a
    // smooth loop. The buffer must not be empty.
    double seam = loop ? std::fabs(b.back() - b.front()) : 0;
    std::printf("%-16s %6.2f s  peak %6.1f dBFS  rms %6.1f dBFS  first %+.4f  last %+.4f%s",
                name.c_str(), double(b.size()) / rate, db(peak(b)), db(rms(b)), b.front(),
                b.back(), loop ? "" : "\n");
    if (loop) std::printf("  seam %.4f\n", seam);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output dir> [--report]\n", argv[0]);
        return 2;
    }
    std::filesystem::path dir = argv[1];
    bool show = argc > 2 && std::string(argv[2]) == "--report";
    // An exception from any step ends the run with code 1. Files written before it stay in the
    // folder.
    try {
        std::filesystem::create_directories(dir);
        for (const Tune& t : tunes()) {
            Buf b = render_tune(t);
            normalise(b, 0.10, 0.80);  // tunes sit below the effects
            write_wav(dir / (t.name + ".wav"), b);
            if (show) report(t.name, b, true);
        }
        for (const Effect& e : effects()) {
            Buf b(size_t(std::lround(e.length * rate)), 0.0);
            // A new source for each effect, so adding or reordering effects leaves the noise in
            // the others unchanged.
            Noise noise;
            e.make(b, noise);
            normalise(b, 0.18, 0.89);
            // Comes after normalise, and can do so because it just lowers samples, so the peak
            // stays under the ceiling. Tunes skip it, since a fade would leave a dip at the loop
            // point.
            fade_edges(b);
            write_wav(dir / (e.name + ".wav"), b);
            if (show) report(e.name, b, false);
        }
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "glorb_synth: %s\n", ex.what());
        return 1;
    }
    return 0;
}
