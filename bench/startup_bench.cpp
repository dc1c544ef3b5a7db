// Start-up cost of the real game binary: from process start to the title, drawn and taking taps
// (headless, --fast), against the same binary asked only for --help (a bare process start), in
// one run (another build of the game can be named as the argument, to compare). Also the
// resident memory at the title, read while the game waits for its next script line. Each figure
// is the median of several runs; the best run is printed too, since other work on the machine
// only ever adds time.
//
// A new case is one more row of cases(): how its data directory is prepared and the script
// that brings the game to the point measured (the script must end with save-dump, whose one
// line of output marks that point).
//
// Also, in process, what the save's start-up check and copy add to reading a save of 3,000
// stones (goal: at most 20 ms).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/game_process.h"
#include "core/data.h"
#include "core/main.h"
#include "model/eq.h"
#include "platform/storage.h"

namespace {

namespace fs = std::filesystem;
using bench::median;
using bench::spawn;
using Clock = std::chrono::steady_clock;

constexpr int runs = 7;

struct Case {
    std::string name;
    std::function<void(const fs::path& data_dir)> prepare;  // before every run
    std::string script;
};

const char* const to_title =
    "wait-pic btn_start 400\n"
    "expect-no-text \"Loading image\"\n"
    "save-dump\n";

// A save of 3,000 stones (1,000 of each kind), made once per bench run.
const fs::path& stones_save_dir() {
    static const fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("glorb_startup_bench_stones_" + std::to_string(getpid()));
        fs::remove_all(d);
        plat::Storage_slot::close_all();
        plat::set_data_dir(d.string());
        Data::init_vars();
        Main::init_vars_2();
        for (int i = 0; i < 1000; ++i) {
            Eq::create_eq_1(50);
            Eq::create_eq_2(50);
            Eq::create_eq_3(50);
        }
        Data::save_game_all(0);
        for (auto& slot : Data::savedata_arr) slot.reset();
        plat::Storage_slot::close_all();
        return d;
    }();
    return dir;
}

std::vector<Case> cases() {
    return {
        {"new game to the title", [](const fs::path&) {}, to_title},
        {"3,000 stones to the title",
         [](const fs::path& d) {
             fs::copy_file(stones_save_dir() / "saves.sqlite", d / "saves.sqlite");
         },
         to_title},
    };
}

// Opening and reading the save of 3,000 stones in process, with and without the start-up check
// and copy, in milliseconds: medians and best runs.
struct Check_cost {
    double plain = 0, checked = 0, plain_best = 0, checked_best = 0;
};
Check_cost save_check_cost() {
    const fs::path dir = stones_save_dir();
    auto read_save = [&](bool checked) {
        plat::Storage_slot::close_all();
        for (auto& slot : Data::savedata_arr) slot.reset();
        plat::set_data_dir(dir.string());
        Main::init_vars_2();
        auto t0 = Clock::now();
        if (checked && !plat::open_save()) return -1.0;
        Data::init_vars();
        Data::load_game(0);
        return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    };
    std::vector<double> plain, checked;
    for (int i = 0; i < runs; ++i) {
        plain.push_back(read_save(false));
        checked.push_back(read_save(true));
    }
    return {median(plain), median(checked), *std::min_element(plain.begin(), plain.end()),
            *std::min_element(checked.begin(), checked.end())};
}

std::string exe = GLORB_EXE;

bench::Game_run bare_start() {
    bench::Game_run s;
    int in, out;
    auto t0 = Clock::now();
    pid_t pid = spawn({exe, "--help"}, in, out);
    close(in);
    s.ok = bench::drain_and_wait(pid, out);
    s.ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    return s;
}

bench::Game_run run_case(const Case& c, const fs::path& data_dir) {
    fs::remove_all(data_dir);
    fs::create_directories(data_dir);
    c.prepare(data_dir);
    return bench::run_to_marker(exe, data_dir.string(), c.script);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 1) exe = argv[1];
    const fs::path data_dir =
        fs::temp_directory_path() / ("glorb_startup_bench_" + std::to_string(getpid()));
    std::vector<double> bare;
    for (int i = 0; i < runs; ++i) {
        bench::Game_run s = bare_start();
        if (!s.ok) {
            std::fprintf(stderr, "%s --help failed\n", exe.c_str());
            return 1;
        }
        bare.push_back(s.ms);
    }
    double bare_ms = median(bare);
    double bare_best = *std::min_element(bare.begin(), bare.end());
    std::printf("bare start (--help):        %8.1f ms  (best %.1f ms)\n", bare_ms, bare_best);

    int rc = 0;
    for (const Case& c : cases()) {
        std::vector<double> ms, rss, hwm;
        for (int i = 0; i < runs; ++i) {
            bench::Game_run s = run_case(c, data_dir);
            if (!s.ok) {
                std::fprintf(stderr, "%s: the run did not reach its point\n", c.name.c_str());
                rc = 1;
                break;
            }
            ms.push_back(s.ms), rss.push_back(s.rss_mb), hwm.push_back(s.hwm_mb);
        }
        if (ms.empty()) continue;
        double t = median(ms), best = *std::min_element(ms.begin(), ms.end());
        std::printf("%-27s %8.1f ms  (%.1fx bare; best %.1f ms, %.1fx)  RSS %.1f MB, peak %.1f MB\n",
                    (c.name + ":").c_str(), t, bare_ms > 0 ? t / bare_ms : 0.0, best,
                    bare_best > 0 ? best / bare_best : 0.0, median(rss), median(hwm));
    }
    std::printf("goals: under 300 ms, under 10x bare, RSS under 150 MB\n");
    const Check_cost cost = save_check_cost();
    std::printf("reading the 3,000-stone save: %.1f ms plain, %.1f ms with the start-up check and"
                " copy: %.1f ms added (best runs %.1f and %.1f ms: %.1f ms added; goal: at most"
                " 20 ms)\n",
                cost.plain, cost.checked, cost.checked - cost.plain, cost.plain_best,
                cost.checked_best, cost.checked_best - cost.plain_best);
    if (cost.checked_best < 0) rc = 1;
    fs::remove_all(data_dir);
    fs::remove_all(stones_save_dir());
    return rc;
}
