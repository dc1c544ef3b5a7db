// Long stone lists, in one run: saves of 30, 3,000, 30,000 and 100,000 stones of each kind side
// by side, each made by the game's own writers, and each figure against the 30-stone save's:
// - a victory that drops stones, through the arena's own victory with its saves and its flush,
//   on the save read back (in a process of its own for each save): one stone (the plain
//   victory) and ten over the three lists (a boss);
// - the real game's start on that save to the title, drawn and taking taps (headless, --fast),
//   and its resident memory there; and its start on the same save as the earlier builds wrote
//   it, each list as one value, read once into the stone-by-stone form;
// - the resident memory of the process that read the save and won the battles.
// Goals: a one-stone victory with its flush under 2 ms and flat in N; memory at 30,000 a kind
// under 2x that at 30; start to the title under 300 ms at 30,000 a kind. The victories' time is
// shown as wall time (with the disk's sync, shared with whatever else the machine writes) and as
// the process's CPU time; a start's as the median and the best of its runs, since other work on
// the machine only ever adds time.
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/game_process.h"
#include "bench/headless_start.h"
#include "core/data.h"
#include "game/battle_outcome.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "model/records.h"
#include "platform/storage.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double ms_since(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

const size_t sizes[] = {30, 3000, 30000, 100000};
constexpr int starts = 5;

// Named after the bench's own process, also in its children.
const pid_t bench_pid = getpid();

fs::path save_dir(size_t per_kind, bool earlier = false) {
    return fs::temp_directory_path() / ("glorb_stone_list_bench_" + std::to_string(bench_pid) + "_" +
                                        std::to_string(per_kind) + (earlier ? "_earlier" : ""));
}

double cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

// Runs body in a child process (the game's statics start afresh there) and returns what it
// wrote into the result; false when the child failed.
template <class Result, class Body>
bool in_child(Result& out, Body body) {
    int p[2];
    if (pipe(p) != 0) return false;
    pid_t pid = fork();
    if (pid == 0) {
        close(p[0]);
        Result r{};
        const bool ok = body(r);
        if (ok && write(p[1], &r, sizeof r) != ssize_t(sizeof r)) _exit(1);
        _exit(ok ? 0 : 1);
    }
    close(p[1]);
    const bool got = read(p[0], &out, sizeof out) == ssize_t(sizeof out);
    close(p[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return got && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Every slot and the database closed, so that the next open reads the data directory anew.
void close_storage() {
    for (auto& slot : Data::savedata_arr) slot.reset();
    plat::Storage_slot::close_all();
}

double self_mb(const char* field) { return bench::status_mb(getpid(), field); }

// The game's own first start, then per_kind stones of each kind dropped into the lists and the
// whole save written, as after a long run of battles; and the same save in a second folder with
// each list stored as one value, as the earlier builds stored it.
bool make_save(size_t per_kind) {
    struct Done {
        bool ok;
    } done{};
    return in_child(done, [&](Done& d) {
        bench::start_headless("glorb_stone_list_bench_make", 11);
        for (size_t k = 0; k < per_kind; ++k)
            for (int kind = 1; kind <= 3; ++kind) Eq::create_eq(kind, 50 + int32_t(k % 500));
        d.ok = true;
        for (bool earlier : {false, true}) {
            close_storage();
            plat::set_data_dir(save_dir(per_kind, earlier).string());
            Data::init_vars();
            for (int kind = 1; kind <= 3; ++kind) Eq::eq_arr(kind)->assign(Eq::eq_arr(kind)->stones());
            Data::save_game_all(0);
            if (earlier) {
                plat::Storage_slot& slot = *Data::savedata_arr[0];
                slot.set("eq_1", list_to_value(Eq::eq_1_arr));
                slot.set("eq_2", list_to_value(Eq::eq_2_arr));
                slot.set("eq_3", list_to_value(Eq::eq_3_arr));
                d.ok = d.ok && slot.flush();
            }
            d.ok = d.ok && Data::savedata_arr[0]->read_whole();
            close_storage();  // as the game leaves it when it ends: the journal folded into the file
        }
        return d.ok;
    });
}

struct Drops {
    double plain_ms = 0, plain_cpu_ms = 0, plain_worst_ms = 0, boss_ms = 0, boss_cpu_ms = 0;
    int plain = 0, bosses = 0;
    double read_ms = 0, rss_read_mb = 0, rss_mb = 0, hwm_mb = 0;
};

// The save read back as a start reads it, then victories from enemy level 41 on (bosses at 50,
// 100, ...), each timed with its saves and flush: 200 of them, or fewer when 15 s have passed.
bool measure_drops(size_t per_kind, Drops& out) {
    return in_child(out, [&](Drops& d) {
        bench::start_headless("glorb_stone_list_bench_drops", 13);
        close_storage();
        plat::set_data_dir(save_dir(per_kind).string());
        auto t0 = Clock::now();
        if (!plat::open_save()) return false;
        Data::init_vars();
        Data::load_game(0);
        d.read_ms = ms_since(t0);
        d.rss_read_mb = self_mb("VmRSS");
        if (Eq::eq_1_arr.size() != per_kind + 1) return false;

        Enemy::set_enemy_lv(41);
        Enemy::enemy_lose_lv = 1;
        battle::Fight f;
        std::vector<double> plain, plain_cpu, boss, boss_cpu;
        const auto started = Clock::now();
        while (plain.size() + boss.size() < 200 && (ms_since(started) < 15000 || boss.empty())) {
            const bool is_boss = Enemy::boss_lv_yn(Enemy::enemy_lv);
            t0 = Clock::now();
            const double cpu0 = cpu_ms();
            battle::battle_win_1(f);
            (is_boss ? boss_cpu : plain_cpu).push_back(cpu_ms() - cpu0);
            (is_boss ? boss : plain).push_back(ms_since(t0));
        }
        d.plain = int(plain.size());
        d.bosses = int(boss.size());
        d.plain_ms = bench::median(plain);
        d.plain_cpu_ms = bench::median(plain_cpu);
        d.plain_worst_ms = plain.empty() ? 0 : *std::max_element(plain.begin(), plain.end());
        d.boss_ms = bench::median(boss);
        d.boss_cpu_ms = bench::median(boss_cpu);
        d.rss_mb = self_mb("VmRSS");
        d.hwm_mb = self_mb("VmHWM");
        return true;
    });
}

struct Start {
    double ms = 0, best_ms = 0, rss_mb = 0;
    bool ok = false;
};

// The real game on a copy of the save, to the title: its one line of sounds marks the point.
Start start_to_title(const fs::path& save) {
    const fs::path run = save.string() + "_run";
    std::vector<double> ms, rss;
    for (int i = 0; i < starts; ++i) {
        fs::remove_all(run);
        fs::create_directories(run);
        for (const auto& e : fs::directory_iterator(save))
            if (e.path().filename().string().rfind("saves", 0) == 0)
                fs::copy_file(e.path(), run / e.path().filename());
        const bench::Game_run r = bench::run_to_marker(
            GLORB_EXE, run.string(), "wait-pic btn_start 400\nexpect-no-text \"Loading image\"\nsounds\n");
        if (!r.ok) return {};
        ms.push_back(r.ms);
        rss.push_back(r.rss_mb);
    }
    fs::remove_all(run);
    return {bench::median(ms), *std::min_element(ms.begin(), ms.end()), bench::median(rss), true};
}

}  // namespace

int main() {
    struct Row {
        size_t per_kind;
        Drops drops;
        Start start, earlier;
        double db_mb;
    };
    std::vector<Row> rows;
    int rc = 0;
    for (size_t n : sizes) {
        fs::remove_all(save_dir(n));
        fs::remove_all(save_dir(n, true));
        Row r{n, {}, {}, {}, 0};
        if (!make_save(n)) {
            std::fprintf(stderr, "%zu a kind: the save could not be made\n", n);
            return 1;
        }
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(save_dir(n)))
            r.db_mb += double(fs::file_size(e.path(), ec)) / (1024 * 1024);
        r.start = start_to_title(save_dir(n));
        r.earlier = start_to_title(save_dir(n, true));
        if (!r.start.ok || !r.earlier.ok) {
            std::fprintf(stderr, "%zu a kind: the game did not reach the title\n", n);
            rc = 1;
        }
        if (!measure_drops(n, r.drops)) {
            std::fprintf(stderr, "%zu a kind: the victories could not be measured\n", n);
            rc = 1;
        }
        fs::remove_all(save_dir(n));
        fs::remove_all(save_dir(n, true));
        rows.push_back(r);
        std::fprintf(stderr, "%zu a kind done\n", n);
    }

    const Row& base = rows.front();
    auto ratio = [](double v, double b) { return b > 0 ? v / b : 0.0; };
    std::printf("stones a kind            %12s %12s %12s %12s\n", "30", "3,000", "30,000", "100,000");
    auto line = [&](const char* what, auto get, const char* unit) {
        std::printf("%-24s", what);
        for (const Row& r : rows) std::printf(" %9.2f %-2s", get(r), unit);
        std::printf("\n%-24s", "  against 30 a kind");
        for (const Row& r : rows) std::printf(" %11.2fx", ratio(get(r), get(base)));
        std::printf("\n");
    };
    line("1-stone victory+flush", [](const Row& r) { return r.drops.plain_ms; }, "ms");
    line("  its CPU time", [](const Row& r) { return r.drops.plain_cpu_ms; }, "ms");
    line("  the worst", [](const Row& r) { return r.drops.plain_worst_ms; }, "ms");
    line("boss victory (10 stones)", [](const Row& r) { return r.drops.boss_ms; }, "ms");
    line("  its CPU time", [](const Row& r) { return r.drops.boss_cpu_ms; }, "ms");
    line("game: start to title", [](const Row& r) { return r.start.ms; }, "ms");
    line("  the best start", [](const Row& r) { return r.start.best_ms; }, "ms");
    line("  earlier build's save", [](const Row& r) { return r.earlier.ms; }, "ms");
    line("game: memory at title", [](const Row& r) { return r.start.rss_mb; }, "MB");
    line("  earlier build's save", [](const Row& r) { return r.earlier.rss_mb; }, "MB");
    line("read the save", [](const Row& r) { return r.drops.read_ms; }, "ms");
    line("memory after reading", [](const Row& r) { return r.drops.rss_read_mb; }, "MB");
    line("memory after victories", [](const Row& r) { return r.drops.rss_mb; }, "MB");
    line("peak memory", [](const Row& r) { return r.drops.hwm_mb; }, "MB");
    line("save on disk", [](const Row& r) { return r.db_mb; }, "MB");
    std::printf("victories measured:     ");
    for (const Row& r : rows) std::printf("  %4d + %2d boss", r.drops.plain, r.drops.bosses);
    std::printf("\ngoals: 1-stone victory+flush under 2 ms and flat; game memory at 30,000 a kind"
                " under 2x that at 30; start to title under 300 ms at 30,000 a kind\n");
    for (const char* scratch : {"glorb_stone_list_bench_make", "glorb_stone_list_bench_drops"})
        fs::remove_all(fs::temp_directory_path() / scratch);
    return rc;
}
