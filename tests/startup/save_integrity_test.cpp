// The player's save as a machine can break it: damaged pages, another program holding the file,
// a second game, a full disk, a read-only file. The real binary at start never takes such a save
// for an empty one nor writes over it, and says what happened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <linux/fs.h>
#include <sqlite3.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "core/data.h"
#include "core/main.h"
#include "model/enemy.h"
#include "model/eq.h"
#include "platform/refusal.h"
#include "platform/storage.h"
#include "tests/support/process.h"
#include "tests/support/small_fs.h"

namespace {

namespace fs = std::filesystem;
using test_support::quote;
using test_support::Result;

const char* const kept_level = "\"enemy_lv\":{\"type\":\"integer\",\"value\":321}";

std::string bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void write_at(const fs::path& p, size_t offset, const std::string& data) {
    std::fstream f(p, std::ios::binary | std::ios::in | std::ios::out);
    f.seekp(std::streamoff(offset));
    f.write(data.data(), std::streamsize(data.size()));
}

// The first page of a table or index and the page size, as SQLite lays out the file.
struct Page {
    size_t offset = 0, size = 0;
};
Page page_of(const fs::path& db_path, const char* name) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    Page p;
    sqlite3_prepare_v2(db, "SELECT rootpage, (SELECT page_size FROM pragma_page_size)"
                       " FROM sqlite_schema WHERE name = ?1", -1, &s, nullptr);
    sqlite3_bind_text(s, 1, name, -1, SQLITE_TRANSIENT);
    if (sqlite3_step(s) == SQLITE_ROW) {
        p.size = size_t(sqlite3_column_int(s, 1));
        p.offset = size_t(sqlite3_column_int(s, 0) - 1) * p.size;
    }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return p;
}

// The rows of slot 0 as a plain read returns them, and whether it ended without an error.
std::pair<int, bool> plain_read(const fs::path& db_path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(db_path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, "SELECT key FROM slot_kv WHERE slot = 'vantorra_0' ORDER BY seq", -1,
                       &s, nullptr);
    int rows = 0, rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) ++rows;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return {rows, rc == SQLITE_DONE};
}

// Sets or clears the immutable flag, which even root cannot write through. False where the file
// system has no such flag.
bool set_immutable(const fs::path& p, bool on) {
    int fd = ::open(p.c_str(), O_RDONLY);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

class Save_integrity : public testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (fs::path(testing::TempDir()) / "glorb-integrity-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        root_ = tmpl;
        data_ = root_ / "data";
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

    // The player's save: enemy level 321 and a few stones, written by this build and closed, so
    // that saves.sqlite alone holds all of it.
    static void make_save(const fs::path& dir) {
        plat::Storage_slot::close_all();
        plat::set_data_dir(dir.string());
        Data::init_vars();
        Main::init_vars_2();
        for (int i = 0; i < 10; ++i) {
            Eq::create_eq_1(50);
            Eq::create_eq_2(50);
            Eq::create_eq_3(50);
        }
        Enemy::set_enemy_lv(321);
        Data::save_game_all(0);
        for (auto& slot : Data::savedata_arr) slot.reset();
        plat::Storage_slot::close_all();
        ASSERT_FALSE(fs::exists(dir / "saves.sqlite-wal"));
    }

    Result play(const fs::path& dir, const std::string& before = "") {
        std::ofstream(root_ / "play.txt") << "step 1\nsave-dump\n";
        return test_support::run(before + quote(GLORB_EXE) + " --headless --fast --seed 1" +
                                 " --data-dir " + quote(dir.string()) + " --script " +
                                 quote((root_ / "play.txt").string()));
    }

    // After a refused start: the save's bytes are the ones it had, and once the trouble is gone
    // the game plays on it.
    void expect_intact(const fs::path& dir, const std::string& before) {
        EXPECT_EQ(bytes_of(dir / "saves.sqlite"), before);
        Result again = play(dir);
        EXPECT_EQ(again.code, 0) << again.output;
        EXPECT_NE(again.output.find(kept_level), std::string::npos) << again.output;
    }

    fs::path root_, data_;
};

TEST_F(Save_integrity, ADamagedSaveIsNeverTakenForAnEmptyOne) {
    const struct {
        const char* what;
        bool copy_kept;  // a game has read the save whole before
        std::function<void(const fs::path&)> damage;
    } cases[] = {
        {"table page of random bytes", false,
         [](const fs::path& db) {
             Page p = page_of(db, "slot_kv");
             std::mt19937 random(7);
             std::string noise(p.size, '\0');
             for (char& c : noise) c = char(random());
             write_at(db, p.offset, noise);
         }},
        {"index page zeroed", false,
         [](const fs::path& db) {
             // The back half of the page holds the entries: a plain read then quietly finds
             // only some of the keys.
             Page p = page_of(db, "sqlite_autoindex_slot_kv_1");
             write_at(db, p.offset + p.size / 2, std::string(p.size / 2, '\0'));
             auto [rows, clean] = plain_read(db);
             EXPECT_TRUE(clean);
             EXPECT_LT(rows, 66);
         }},
    };
    for (const auto& c : cases) {
        for (bool copy_kept : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (copy_kept ? ", copy kept" : ", no copy"));
            fs::remove_all(data_);
            make_save(data_);
            const fs::path save = data_ / "saves.sqlite";
            const fs::path copy = data_ / "saves-last-good.sqlite";
            if (copy_kept) {
                ASSERT_EQ(play(data_).code, 0);
                ASSERT_TRUE(fs::exists(copy));
            }
            c.damage(save);
            const std::string damaged = bytes_of(save);
            Result r = play(data_);
            if (!copy_kept) {
                EXPECT_EQ(r.code, 1) << r.output;
                EXPECT_NE(r.output.find("the save \"" + save.string() + "\" is damaged"),
                          std::string::npos) << r.output;
                EXPECT_NE(r.output.find("no copy of it to put back"), std::string::npos)
                    << r.output;
                EXPECT_EQ(r.output.find("\"slot\""), std::string::npos) << r.output;
                EXPECT_EQ(bytes_of(save), damaged);
                continue;
            }
            // The copy stands in for it, and the damaged file is kept as it was found.
            EXPECT_EQ(r.code, 0) << r.output;
            EXPECT_NE(r.output.find(kept_level), std::string::npos) << r.output;
            EXPECT_NE(r.output.find("was put in its place"), std::string::npos) << r.output;
            EXPECT_NE(r.output.find(copy.string()), std::string::npos) << r.output;
            fs::path kept;
            for (auto& e : fs::directory_iterator(data_))
                if (e.path().filename().string().rfind("saves-damaged-", 0) == 0 &&
                    e.path().extension() == ".sqlite")
                    kept = e.path();
            ASSERT_FALSE(kept.empty()) << r.output;
            EXPECT_NE(r.output.find(kept.string()), std::string::npos) << r.output;
            EXPECT_EQ(bytes_of(kept), damaged);
        }
    }
}

TEST_F(Save_integrity, AnEmptiedOrMissingSaveComesBackFromItsCopy) {
    const struct {
        const char* what;
        std::function<void(const fs::path&)> lose;
    } cases[] = {
        {"emptied", [](const fs::path& db) { fs::resize_file(db, 0); }},
        {"removed", [](const fs::path& db) { fs::remove(db); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data_);
        make_save(data_);
        ASSERT_EQ(play(data_).code, 0);
        c.lose(data_ / "saves.sqlite");
        Result r = play(data_);
        EXPECT_EQ(r.code, 0) << r.output;
        EXPECT_NE(r.output.find(kept_level), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("was put in its place"), std::string::npos) << r.output;
        // The next start reads the save given back, not a new game.
        Result again = play(data_);
        EXPECT_NE(again.output.find(kept_level), std::string::npos) << again.output;
    }
}

TEST_F(Save_integrity, ASaveHeldByAnotherProgramStopsTheStart) {
    make_save(data_);
    const std::string before = bytes_of(data_ / "saves.sqlite");
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((data_ / "saves.sqlite").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;",
                           nullptr, nullptr, nullptr), SQLITE_OK);
    Result r = play(data_);
    sqlite3_close(other);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("the save \"" + (data_ / "saves.sqlite").string() +
                            "\" is in use by another program"), std::string::npos) << r.output;
    expect_intact(data_, before);
}

TEST_F(Save_integrity, ASecondGameOnTheSameSaveIsToldItIsInUse) {
    make_save(data_);
    // The first game waits on its script, holding the save.
    const fs::path said = root_ / "first.txt";
    FILE* first = popen((quote(GLORB_EXE) + " --headless --fast --data-dir " +
                         quote(data_.string()) + " --script - > " + quote(said.string()) +
                         " 2>&1").c_str(), "w");
    ASSERT_NE(first, nullptr);
    std::fputs("save-dump\n", first);
    std::fflush(first);
    for (int i = 0; i < 500 && bytes_of(said).find(kept_level) == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    Result second = play(data_);
    std::fputs("quit\n", first);
    const int status = pclose(first);
    EXPECT_EQ(second.code, 1) << second.output;
    EXPECT_NE(second.output.find("is in use by another game"), std::string::npos)
        << second.output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << bytes_of(said);
    EXPECT_NE(bytes_of(said).find(kept_level), std::string::npos) << bytes_of(said);
}

TEST_F(Save_integrity, AFullDiskAtStartStopsTheStart) {
    test_support::Small_fs small((root_ / "small").string(), 512);
    const fs::path dir = small.mounted() ? fs::path(small.dir()) : data_;
    make_save(dir);
    const std::string before = bytes_of(dir / "saves.sqlite");
    std::string limit;
    if (small.mounted())
        small.fill();
    else
        limit = "trap '' XFSZ; ulimit -f 16; ";  // no file may grow past 8 KB
    Result r = play(dir, limit);
    if (small.mounted()) small.unfill();
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("\"" + (dir / "saves.sqlite").string() + "\""), std::string::npos)
        << r.output;
    EXPECT_EQ(r.output.find("\"slot\""), std::string::npos) << r.output;
    expect_intact(dir, before);
}

TEST_F(Save_integrity, AReadOnlySaveFileStopsTheStart) {
    make_save(data_);
    const fs::path save = data_ / "saves.sqlite";
    const std::string before = bytes_of(save);
    fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Root writes any file whatever its mode; an immutable one it cannot.
    const bool immutable = geteuid() == 0 && set_immutable(save, true);
    if (geteuid() == 0 && !immutable) GTEST_SKIP() << "root writes any file here";
    Result r = play(data_);
    if (immutable) set_immutable(save, false);
    fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(r.code, 1) << r.output;
    EXPECT_NE(r.output.find("cannot keep the save in \"" + save.string() +
                            "\": the file is read-only"), std::string::npos) << r.output;
    expect_intact(data_, before);
}

// The player who started the game from a desktop has no terminal: the reason the start was
// refused is kept for the message box, as a sentence of its own.
TEST_F(Save_integrity, ARefusedStartKeepsItsReasonForTheMessageBox) {
    const fs::path save = data_ / "saves.sqlite";
    int holder = -1;
    const struct {
        const char* what;
        std::function<bool()> trouble;  // false: not possible here
        std::function<void()> mend;
        std::string said;
    } cases[] = {
        {"another game holds it",
         [&] {
             holder = ::open((data_ / "saves.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
             return holder >= 0 && ::flock(holder, LOCK_EX | LOCK_NB) == 0;
         },
         [&] { ::close(holder); },
         "The save in \"" + data_.string() + "\" is in use by another game; only one can play on "
         "it at a time."},
        {"damaged, no copy",
         [&] {
             Page p = page_of(save, "slot_kv");
             write_at(save, p.offset, std::string(p.size, '\x5a'));
             return true;
         },
         [] {},
         "The save \"" + save.string() + "\" is damaged ("},
        {"read-only",
         [&] {
             fs::permissions(save, fs::perms::owner_read);
             // Root writes any file whatever its mode; an immutable one it cannot.
             return geteuid() != 0 || set_immutable(save, true);
         },
         [&] {
             if (geteuid() == 0) set_immutable(save, false);
             fs::permissions(save, fs::perms::owner_read | fs::perms::owner_write);
         },
         "Cannot keep the save in \"" + save.string() + "\": the file is read-only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(data_);
        make_save(data_);
        const bool possible = c.trouble();
        if (possible) {
            plat::set_data_dir(data_.string());
            plat::clear_start_refusal();
            EXPECT_FALSE(plat::open_save());
            const std::string text = plat::start_refusal();
            // A box is as wide as its longest line: they break at spaces, not inside a path.
            std::string joined;
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);) {
                EXPECT_TRUE(line.size() <= plat::refusal_line_length ||
                            line.find(' ') == std::string::npos) << line;
                joined += (joined.empty() ? "" : " ") + line;
            }
            EXPECT_EQ(joined.rfind(c.said, 0), 0u) << text;
            EXPECT_EQ(text.find("glorb:"), std::string::npos) << text;
            plat::Storage_slot::close_all();
        }
        c.mend();
    }
    plat::clear_start_refusal();
    EXPECT_TRUE(plat::open_save());
    EXPECT_EQ(plat::start_refusal(), "");
    plat::Storage_slot::close_all();
}

// In a window the reason goes to a message box as well as to stderr; a headless run keeps to
// stderr. With no display at all the box cannot open, and the game says so instead of hanging.
TEST_F(Save_integrity, ARefusedStartInAWindowTriesAMessageBoxAndHeadlessDoesNot) {
    make_save(data_);
    const int holder = ::open((data_ / "saves.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    const std::string no_display = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy ";
    const std::string in_use = "is in use by another game";
    const std::string no_box = "no message box could be shown";
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "window");
        Result r = test_support::run(no_display + quote(GLORB_EXE) + " --mute --data-dir " +
                                     quote(data_.string()) + (headless ? " --headless" : ""));
        EXPECT_EQ(r.code, 1) << r.output;
        EXPECT_NE(r.output.find(in_use), std::string::npos) << r.output;
        EXPECT_EQ(r.output.find(no_box) != std::string::npos, !headless) << r.output;
    }
    ::close(holder);
}

}  // namespace
