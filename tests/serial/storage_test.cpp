#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/amf3.h"
#include "platform/storage.h"
#include "platform/value_json.h"
#include "tests/support/small_fs.h"

namespace fs = std::filesystem;
using plat::Storage_slot;
using plat::Value;
using plat::Value_array;
using Entries = std::map<int64_t, Value>;

namespace {

// Each test gets its own data directory and no cached slots.
class Slot_test : public ::testing::Test {
protected:
    void SetUp() override {
        char tmpl[] = "/tmp/glorb-slot-XXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        dir_ = tmpl;
        plat::set_data_dir(dir_);
        Storage_slot::close_all();
    }
    void TearDown() override {
        if (other_) sqlite3_close(other_);
        Storage_slot::close_all();
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }

    std::string db_path() const { return dir_ + "/saves.sqlite"; }

    // A second connection to the same database, as another process would have.
    sqlite3* other() {
        if (!other_) {
            EXPECT_EQ(sqlite3_open(db_path().c_str(), &other_), SQLITE_OK);
        }
        return other_;
    }
    void exec(const std::string& sql) {
        char* err = nullptr;
        EXPECT_EQ(sqlite3_exec(other(), sql.c_str(), nullptr, nullptr, &err), SQLITE_OK)
            << (err ? err : "");
        sqlite3_free(err);
    }
    // The stored value of a key as the other connection sees it.
    std::optional<Value> stored(const std::string& slot, const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(other(), "SELECT value FROM slot_kv WHERE slot=?1 AND key=?2", -1, &s,
                           nullptr);
        sqlite3_bind_text(s, 1, slot.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<Value> v;
        if (sqlite3_step(s) == SQLITE_ROW)
            v = plat::amf3::read(static_cast<const uint8_t*>(sqlite3_column_blob(s, 0)),
                                 sqlite3_column_bytes(s, 0));
        sqlite3_finalize(s);
        return v;
    }
    void put_raw(const std::string& slot, const std::string& key, const Value& v) {
        auto bytes = plat::amf3::encode(v);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(other(), "UPDATE slot_kv SET value=?3 WHERE slot=?1 AND key=?2", -1,
                           &s, nullptr);
        sqlite3_bind_text(s, 1, slot.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_blob(s, 3, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
        sqlite3_finalize(s);
    }

    // The entries of a list kept entry by entry as the other connection sees them, by position.
    std::map<int64_t, Value> stored_entries(const std::string& slot, const std::string& key) {
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(other(), "SELECT pos, value FROM slot_list WHERE slot=?1 AND key=?2", -1,
                           &s, nullptr);
        sqlite3_bind_text(s, 1, slot.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        std::map<int64_t, Value> out;
        while (sqlite3_step(s) == SQLITE_ROW) {
            auto v = plat::amf3::read(static_cast<const uint8_t*>(sqlite3_column_blob(s, 1)),
                                      sqlite3_column_bytes(s, 1));
            out.emplace(sqlite3_column_int64(s, 0), v ? *v : Value("unreadable"));
        }
        sqlite3_finalize(s);
        return out;
    }
    void put_raw_entry(const std::string& slot, const std::string& key, int64_t pos, const Value& v) {
        auto bytes = plat::amf3::encode(v);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(other(), "UPDATE slot_list SET value=?4 WHERE slot=?1 AND key=?2 AND pos=?3",
                           -1, &s, nullptr);
        sqlite3_bind_text(s, 1, slot.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 2, key.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 3, pos);
        sqlite3_bind_blob(s, 4, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(s), SQLITE_DONE);
        EXPECT_EQ(sqlite3_changes(other()), 1);
        sqlite3_finalize(s);
    }
    // The entries read back from the slot, by position.
    static std::map<int64_t, Value> entries_of(Storage_slot& slot, const std::string& key) {
        std::map<int64_t, Value> out;
        slot.read_entries(key, [&](int64_t pos, const Value& v) { out.emplace(pos, v); });
        return out;
    }

    std::shared_ptr<Storage_slot> reopen(const std::string& name) {
        Storage_slot::close_all();
        return Storage_slot::open(name);
    }

    std::string dir_;
    sqlite3* other_ = nullptr;
};

Value sample_record() {
    Value skill = Value::object({{"id", 3}, {"lv", 2}});
    return Value::object({{"name", "hero"},
                          {"hp", 120},
                          {"exp", 1234.5},
                          {"alive", true},
                          {"skill_arr", Value(plat::Value_array{Value(), skill})}});
}

}  // namespace

TEST_F(Slot_test, FlushKeepsTypesAndFirstWrittenOrder) {
    const std::pair<const char*, Value> cases[] = {
        {"an_int", Value(7)},
        {"int_that_looks_real", Value(0)},
        {"a_number", Value(7.0)},
        {"a_nan", Value(std::nan(""))},
        {"a_string", Value("7")},
        {"empty_string", Value("")},
        {"a_bool", Value(false)},
        {"int_arr", Value(plat::Value_array{Value(0), Value(1), Value(-1)})},
        {"holey_arr", Value(plat::Value_array{Value(), Value(true), Value()})},
        {"record", sample_record()},
    };
    // Stored in full and without the last case: a reopened slot counts on from its last stored
    // key whether it holds an even or an odd number of them.
    for (const size_t stored : {std::size(cases), std::size(cases) - 1}) {
        SCOPED_TRACE(stored);
        const std::string name = "vantorra_" + std::to_string(stored % 2);
        auto slot = Storage_slot::open(name);
        for (size_t i = 0; i < stored; ++i) slot->set(cases[i].first, cases[i].second);
        slot->set("an_int", Value(8));  // a rewrite keeps the key's first place
        ASSERT_TRUE(slot->flush());

        auto back = reopen(name);
        std::vector<std::string> order;
        for (size_t i = 0; i < stored; ++i) order.push_back(cases[i].first);
        EXPECT_EQ(back->keys(), order);
        for (size_t i = 0; i < stored; ++i) {
            const auto& [k, v] = cases[i];
            ASSERT_TRUE(back->has(k)) << k;
            const Value& want = std::string(k) == "an_int" ? Value(8) : v;
            EXPECT_EQ(back->get(k)->type(), want.type()) << k;
            EXPECT_EQ(*back->get(k), want) << k;
        }
        EXPECT_FALSE(back->has("never_written"));
        EXPECT_EQ(back->get("never_written"), nullptr);

        // A key added after reopening sorts after the stored ones, whatever its name.
        back->set("a_late_key", Value(1));
        order.push_back("a_late_key");
        EXPECT_EQ(back->keys(), order);
        ASSERT_TRUE(back->flush());
        EXPECT_EQ(reopen(name)->keys(), order);
    }
}

TEST_F(Slot_test, SameNameSameSlotAndSlotsAreSeparate) {
    auto a = Storage_slot::open("vantorra_0");
    auto b = Storage_slot::open("vantorra_1");
    EXPECT_EQ(a, Storage_slot::open("vantorra_0"));
    EXPECT_NE(a, b);
    a->set("k", Value(1));
    b->set("k", Value(2));
    ASSERT_TRUE(a->flush());
    ASSERT_TRUE(b->flush());
    EXPECT_EQ(reopen("vantorra_0")->get("k")->as_int(), 1);
    EXPECT_EQ(Storage_slot::open("vantorra_1")->get("k")->as_int(), 2);
    EXPECT_TRUE(Storage_slot::open("vantorra_2")->keys().empty());
}

TEST_F(Slot_test, FlushWritesOnlyChangedKeysAndDeletesRemovedOnes) {
    auto slot = Storage_slot::open("s");
    slot->set("a", Value(1));
    slot->set("b", Value(2));
    slot->set("c", Value(3));
    ASSERT_TRUE(slot->flush());
    // Another writer changes "a" behind the slot's back: a flush that rewrote every key would
    // put 1 back.
    put_raw("s", "a", Value(99));
    slot->set("b", Value(20));
    slot->remove("c");
    ASSERT_TRUE(slot->flush());
    EXPECT_EQ(stored("s", "a"), Value(99));
    EXPECT_EQ(stored("s", "b"), Value(20));
    EXPECT_FALSE(stored("s", "c").has_value());

    ASSERT_TRUE(slot->flush());  // nothing pending: writes nothing
    EXPECT_EQ(stored("s", "a"), Value(99));
    slot = reopen("s");
    EXPECT_EQ(slot->keys(), (std::vector<std::string>{"a", "b"}));

    // A list kept entry by entry, the same entry by entry: another writer changes entry 1, and
    // a flush that rewrote the list would put 1 back.
    ASSERT_TRUE(slot->set_entries("list", {{1, Value(1)}, {2, Value(2)}, {3, Value(3)}}));
    ASSERT_TRUE(slot->flush());
    put_raw_entry("s", "list", 1, Value(99));
    EXPECT_TRUE(slot->set_entry("list", 2, Value(20)));  // replaced
    EXPECT_TRUE(slot->set_entry("list", 5, Value(50)));  // added after the last
    EXPECT_TRUE(slot->set_entry("list", 4, Value(40)));  // added in position order
    EXPECT_TRUE(slot->erase_entry("list", 3));
    EXPECT_FALSE(slot->erase_entry("list", 3));
    EXPECT_FALSE(slot->set_entry("b", 1, Value(1)));  // a key kept whole
    EXPECT_FALSE(slot->erase_entry("b", 1));
    EXPECT_EQ(*slot->get("b"), Value(20));
    EXPECT_EQ(slot->entry_count("list"), 4u);
    EXPECT_EQ(*slot->get("list"), Value(Value_array{1, 20, 40, 50}));
    ASSERT_TRUE(slot->flush());
    EXPECT_EQ(stored_entries("s", "list"), (Entries{{1, 99}, {2, 20}, {4, 40}, {5, 50}}));
    ASSERT_TRUE(slot->flush());  // nothing pending
    put_raw_entry("s", "list", 2, Value(98));
    EXPECT_TRUE(slot->set_entry("list", 6, Value(60)));
    ASSERT_TRUE(slot->flush());
    EXPECT_EQ(stored_entries("s", "list"), (Entries{{1, 99}, {2, 98}, {4, 40}, {5, 50}, {6, 60}}));

    // Removed, or stored whole again, it leaves no entry behind.
    slot->set("list", Value(Value_array{7}));
    slot->remove("a");
    ASSERT_TRUE(slot->flush());
    EXPECT_TRUE(stored_entries("s", "list").empty());
    EXPECT_EQ(*reopen("s")->get("list"), Value(Value_array{7}));
}

// A list kept entry by entry reads back, dumps and counts as the same list stored whole (as
// earlier builds stored every list), whatever its length; a list stored whole is read entry by
// entry under positions 1, 2, ... and kept so from then on, still the same.
TEST_F(Slot_test, AListKeptEntryByEntryReadsAsTheSameListStoredWhole) {
    for (size_t length : {0, 1, 2, 300}) {
        SCOPED_TRACE(length);
        Value_array list;
        Storage_slot::Entries entries;
        for (size_t k = 0; k < length; ++k) {
            Value e = k % 3 == 0 ? Value::object({{"no", int(k)}, {"lv", 1.5 * double(k)},
                                                  {"arr", Value(Value_array{0, int(k)})}})
                                 : k % 3 == 1 ? Value("stone " + std::to_string(k)) : Value();
            list.push_back(e);
            entries.emplace_back(int64_t(10 * k + 7), e);
        }
        {
            auto whole = Storage_slot::open("whole");
            auto rows = Storage_slot::open("rows");
            for (auto* s : {whole.get(), rows.get()}) s->set("before", Value(1));
            whole->set("list", Value(list));
            ASSERT_TRUE(rows->set_entries("list", entries));
            for (auto* s : {whole.get(), rows.get()}) {
                s->set("after", Value(2));
                ASSERT_TRUE(s->flush());
            }
        }
        Storage_slot::close_all();
        auto whole = Storage_slot::open("whole");
        auto rows = Storage_slot::open("rows");
        auto keys_of = [](const Storage_slot& s) {
            const std::string dump = plat::slot_to_json(s);
            return dump.substr(dump.find(",\"keys\""));
        };
        const std::string want = keys_of(*whole);
        EXPECT_EQ(keys_of(*rows), want);
        EXPECT_EQ(*rows->get("list"), Value(list));
        EXPECT_EQ(rows->entry_count("list"), length);
        EXPECT_EQ(whole->entry_count("list"), length);

        Entries from_rows, from_whole;
        for (auto& [pos, e] : entries) from_rows.emplace(pos, e);
        for (size_t k = 0; k < length; ++k) from_whole.emplace(int64_t(k) + 1, list[k]);
        EXPECT_EQ(entries_of(*rows, "list"), from_rows);
        EXPECT_EQ(entries_of(*whole, "list"), from_whole);
        // Read so, the list stored whole is written entry by entry at the next flush.
        EXPECT_TRUE(whole->set_entry("list", int64_t(length) + 1, Value("added")));
        ASSERT_TRUE(whole->flush());
        EXPECT_EQ(stored_entries("whole", "list").size(), length + 1);
        list.push_back(Value("added"));
        whole = reopen("whole");
        EXPECT_EQ(*whole->get("list"), Value(list));
        EXPECT_EQ(whole->keys(), (std::vector<std::string>{"before", "list", "after"}));
        Storage_slot::close_all();
        for (const char* name : {"whole", "rows"}) {
            auto s = Storage_slot::open(name);
            for (const std::string& key : s->keys()) s->remove(key);
            ASSERT_TRUE(s->flush());
        }
        Storage_slot::close_all();
    }
}

TEST_F(Slot_test, FailedFlushRollsBackKeepsSlotAndRetries) {
    auto slot = Storage_slot::open("s");
    slot->set("a", Value(1));
    slot->set("b", Value(2));
    ASSERT_TRUE(slot->set_entries("list", {{1, Value(1)}, {2, Value(2)}}));
    ASSERT_TRUE(slot->flush());

    // The database refuses the last key of the next flush: nothing of it may stay, the changed
    // entries of a list kept entry by entry included.
    exec("CREATE TRIGGER refuse_z BEFORE INSERT ON slot_kv WHEN NEW.key = 'z'"
         " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    slot->set("a", Value(10));
    slot->set("b", Value(20));
    ASSERT_TRUE(slot->set_entry("list", 1, Value(10)));
    ASSERT_TRUE(slot->erase_entry("list", 2));
    ASSERT_TRUE(slot->set_entry("list", 3, Value(30)));
    slot->set("z", Value(30));
    EXPECT_FALSE(slot->flush());
    EXPECT_EQ(stored("s", "a"), Value(1));
    EXPECT_EQ(stored("s", "b"), Value(2));
    EXPECT_EQ(stored_entries("s", "list"), (Entries{{1, 1}, {2, 2}}));
    EXPECT_EQ(*slot->get("a"), Value(10));
    EXPECT_EQ(*slot->get("z"), Value(30));
    EXPECT_EQ(*slot->get("list"), Value(Value_array{10, 30}));

    // And so are the entries of the next flush when the database refuses one of them.
    exec("CREATE TRIGGER refuse_entry BEFORE INSERT ON slot_list WHEN NEW.pos = 4"
         " BEGIN SELECT RAISE(ABORT, 'refused'); END");
    ASSERT_TRUE(slot->set_entry("list", 4, Value(40)));
    EXPECT_FALSE(slot->flush());
    EXPECT_EQ(stored_entries("s", "list"), (Entries{{1, 1}, {2, 2}}));
    exec("DROP TRIGGER refuse_entry");

    // Another connection holds the write lock.
    exec("DROP TRIGGER refuse_z");
    exec("BEGIN IMMEDIATE");
    EXPECT_FALSE(slot->flush());
    exec("COMMIT");

    ASSERT_TRUE(slot->flush());
    EXPECT_EQ(stored_entries("s", "list"), (Entries{{1, 10}, {3, 30}, {4, 40}}));
    auto back = reopen("s");
    EXPECT_EQ(back->keys(), (std::vector<std::string>{"a", "b", "list", "z"}));
    EXPECT_EQ(*back->get("a"), Value(10));
    EXPECT_EQ(*back->get("b"), Value(20));
    EXPECT_EQ(*back->get("z"), Value(30));
    EXPECT_EQ(*back->get("list"), Value(Value_array{10, 30, 40}));
}

TEST_F(Slot_test, UnwritableDataDirFailsUntilItBecomesUsable) {
    // A plain file where the data directory should be: nothing can be created under it.
    const std::string blocked = dir_ + "/blocked";
    std::ofstream(blocked) << "x";
    plat::set_data_dir(blocked + "/data");
    Storage_slot::close_all();
    auto slot = Storage_slot::open("s");
    EXPECT_FALSE(slot->read_whole());
    EXPECT_TRUE(plat::save_unreadable());
    slot->set("a", Value(5));
    EXPECT_FALSE(slot->flush());
    EXPECT_EQ(*slot->get("a"), Value(5));

    // Nothing was stored there meanwhile: the keys are written once they can be.
    fs::remove(blocked);
    slot->set("b", Value(6));
    EXPECT_TRUE(slot->flush());
    auto back = reopen("s");
    EXPECT_EQ(back->keys(), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(*back->get("a"), Value(5));
    EXPECT_TRUE(back->read_whole());
    EXPECT_FALSE(plat::save_unreadable());
}

// The database was out of reach when the slot was opened, and a save was stored there since:
// this run never read it, so its keys must not be written over it.
TEST_F(Slot_test, SaveStoredWhileOutOfReachIsNeverWrittenOver) {
    const std::string blocked = dir_ + "/blocked";
    std::ofstream(blocked) << "x";
    plat::set_data_dir(blocked + "/data");
    Storage_slot::close_all();
    auto slot = Storage_slot::open("s");
    slot->set("enemy_lv", Value(1));

    fs::remove(blocked);
    {
        auto earlier = reopen("s");
        earlier->set("enemy_lv", Value(321));
        ASSERT_TRUE(earlier->flush());
        Storage_slot::close_all();
    }
    testing::internal::CaptureStderr();
    EXPECT_FALSE(slot->flush());
    slot->set("enemy_lv", Value(2));
    EXPECT_FALSE(slot->flush());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(said.find("could not read at its start: it is not written over"), std::string::npos)
        << said;
    EXPECT_EQ(*reopen("s")->get("enemy_lv"), Value(321));
}

TEST_F(Slot_test, UnreadableStoredValueIsAbsentOthersLoad) {
    auto slot = Storage_slot::open("s");
    slot->set("good", Value(1));
    slot->set("bad", Value(2));
    ASSERT_TRUE(slot->set_entries("list", {{1, Value(1)}, {2, Value(2)}, {3, Value(3)}}));
    ASSERT_TRUE(slot->flush());
    exec("UPDATE slot_kv SET value = x'06FFFFFFFF' WHERE key = 'bad'");
    exec("UPDATE slot_list SET value = x'06FFFFFFFF' WHERE pos = 2");
    auto back = reopen("s");
    EXPECT_FALSE(back->has("bad"));
    EXPECT_EQ(*back->get("good"), Value(1));
    back->set("bad", Value(3));  // and it can be written again
    // An unreadable entry is gone as an unreadable key is, and the next flush deletes it.
    EXPECT_EQ(*back->get("list"), Value(Value_array{1, 3}));
    EXPECT_EQ(entries_of(*back, "list"), (Entries{{1, 1}, {3, 3}}));
    EXPECT_EQ(back->entry_count("list"), 2u);
    ASSERT_TRUE(back->flush());
    EXPECT_EQ(*reopen("s")->get("bad"), Value(3));
    EXPECT_EQ(stored_entries("s", "list"), (Entries{{1, 1}, {3, 3}}));
}

TEST_F(Slot_test, UnserialisableValueDoesNotHoldBackOthers) {
    Value deep = Value(plat::Value_array{});
    for (int i = 0; i < plat::amf3::max_depth + 1; ++i) deep = Value(plat::Value_array{deep});
    auto slot = Storage_slot::open("s");
    slot->set("ok", Value(1));
    slot->set("deep", deep);
    EXPECT_FALSE(slot->flush());
    EXPECT_EQ(stored("s", "ok"), Value(1));
    slot->set("deep", Value(2));
    EXPECT_TRUE(slot->flush());
    EXPECT_EQ(stored("s", "deep"), Value(2));
}

TEST_F(Slot_test, EditedOrderNumbersLoseNoKey) {
    auto slot = Storage_slot::open("s");
    for (const char* k : {"a", "b", "c", "d"}) slot->set(k, Value(1));
    ASSERT_TRUE(slot->flush());
    // Order numbers edited in the file: two equal, one at the top of the range.
    exec("UPDATE slot_kv SET seq = 5 WHERE key IN ('a', 'c')");
    exec("UPDATE slot_kv SET seq = 9223372036854775807 WHERE key = 'b'");
    auto back = reopen("s");
    EXPECT_EQ(back->keys(), (std::vector<std::string>{"d", "a", "c", "b"}));
    back->set("e", Value(2));
    back->set("f", Value(3));
    ASSERT_TRUE(back->flush());
    auto again = reopen("s");
    EXPECT_EQ(again->keys(), (std::vector<std::string>{"d", "a", "c", "b", "e", "f"}));
    EXPECT_EQ(*again->get("f"), Value(3));
}

// The game's lists have no upper length: a stored list past the reader's default value count
// (2^20) still reads back.
TEST_F(Slot_test, ListLongerThanTheDefaultReadLimitReadsBack) {
    const size_t n = (size_t(1) << 20) + 1000;
    Value long_list(plat::Value_array(n, Value(true)));
    ASSERT_FALSE(plat::amf3::read(plat::amf3::encode(long_list)));  // the default refuses it
    auto slot = Storage_slot::open("s");
    slot->set("long", long_list);
    ASSERT_TRUE(slot->flush());
    auto back = reopen("s");
    ASSERT_TRUE(back->has("long"));
    EXPECT_EQ(back->get("long")->array().size(), n);
}

// Rows that stop at a damaged page are not the end of the slot: it is not taken for a shorter
// one, and nothing is written over the file.
TEST_F(Slot_test, RowsStoppedByADamagedPageAreNotReadWholeAndNeverWritten) {
    auto slot = Storage_slot::open("s");
    for (int i = 0; i < 40; ++i) slot->set("key_" + std::to_string(i), Value(i));
    ASSERT_TRUE(slot->flush());
    int table_page = 0, page_size = 0;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(other(), "SELECT rootpage, (SELECT page_size FROM pragma_page_size)"
                       " FROM sqlite_schema WHERE name = 'slot_kv'", -1, &s, nullptr);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    table_page = sqlite3_column_int(s, 0);
    page_size = sqlite3_column_int(s, 1);
    sqlite3_finalize(s);
    sqlite3_close(other_);
    other_ = nullptr;
    Storage_slot::close_all();
    slot.reset();
    ASSERT_FALSE(fs::exists(db_path() + "-wal"));
    {
        std::fstream f(db_path(), std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(std::streamoff(table_page - 1) * page_size);
        const std::string noise(size_t(page_size), '\x5a');
        f.write(noise.data(), std::streamsize(noise.size()));
    }
    std::ifstream before_in(db_path(), std::ios::binary);
    const std::string before((std::istreambuf_iterator<char>(before_in)), {});

    testing::internal::CaptureStderr();
    auto back = Storage_slot::open("s");
    back->set("key_0", Value(99));
    EXPECT_FALSE(back->flush());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(back->read_whole());
    EXPECT_TRUE(plat::save_unreadable());
    EXPECT_NE(said.find("could not be read whole"), std::string::npos) << said;
    Storage_slot::close_all();
    back.reset();
    std::ifstream after_in(db_path(), std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after_in)), {}), before);
}

// A commit refused by a full disk says why (not "not an error"), keeps the stored save and keeps
// the changes pending.
TEST_F(Slot_test, CommitOnAFullDiskSaysWhyAndKeepsTheSave) {
    test_support::Small_fs small(dir_ + "/small", 1024);
    if (small.mounted()) plat::set_data_dir(small.dir());
    Storage_slot::close_all();
    auto slot = Storage_slot::open("s");
    slot->set("enemy_lv", Value(321));
    ASSERT_TRUE(slot->flush());

    slot->set("enemy_lv", Value(1));
    slot->set("stones", Value(std::string(400 * 1024, 's')));
    std::string said;
    {
        std::optional<test_support::File_size_limit> limit;
        if (small.mounted())
            small.fill();
        else
            limit.emplace(64 * 1024);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(slot->flush());
        said = testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(said.find("not an error"), std::string::npos) << said;
    EXPECT_NE(said.find(small.mounted() ? "database or disk is full" : "disk I/O error"),
              std::string::npos) << said;
    EXPECT_EQ(*slot->get("enemy_lv"), Value(1));

    Storage_slot::close_all();
    EXPECT_EQ(*Storage_slot::open("s")->get("enemy_lv"), Value(321));
    Storage_slot::close_all();
    if (small.mounted()) small.unfill();
    EXPECT_TRUE(slot->flush());  // pending changes go once there is room
    EXPECT_EQ(*reopen("s")->get("enemy_lv"), Value(1));
    slot.reset();
    Storage_slot::close_all();
}

// The game killed at any moment of its flushes: what is stored always reads back whole, in one
// piece from one flush, and no flush that reported success is lost.
TEST_F(Slot_test, AWriterKilledWhileFlushingLosesNothing) {
    std::mt19937 random(11);
    int64_t reported = 0;  // last flush the writer saw succeed
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        Storage_slot::close_all();
        int progress[2];
        ASSERT_EQ(pipe(progress), 0);
        pid_t writer = fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            ::close(progress[0]);
            auto slot = Storage_slot::open("vantorra_0");
            int64_t n = slot->has("n") ? int64_t(slot->get("n")->as_number()) : 0;
            if (!slot->has("rows")) slot->set_entries("rows", {});
            for (;;) {
                ++n;
                for (int k = 0; k < 8; ++k) slot->set("k" + std::to_string(k), Value(double(n)));
                // A list that changes length, spread over several pages.
                slot->set("stones", Value(plat::Value_array(size_t(300 + n % 200), Value(double(n)))));
                // A list kept entry by entry: one entry added, one changed and, every third
                // flush, one removed.
                slot->set_entry("rows", n, Value(double(n)));
                slot->set_entry("rows", 1, Value(double(n)));
                if (n % 3 == 0) slot->erase_entry("rows", n - 1);
                slot->set("n", Value(double(n)));
                if (slot->flush() && ::write(progress[1], &n, sizeof n) != sizeof n) _exit(1);
            }
        }
        ::close(progress[1]);
        // Killed some time after its first good flush of this round.
        ASSERT_EQ(::read(progress[0], &reported, sizeof reported), ssize_t(sizeof reported));
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % 60));
        ::kill(writer, SIGKILL);
        int status = 0;
        ::waitpid(writer, &status, 0);
        int64_t n = 0;
        while (::read(progress[0], &n, sizeof n) == sizeof n) reported = n;
        ::close(progress[0]);

        auto slot = Storage_slot::open("vantorra_0");
        ASSERT_TRUE(slot->read_whole());
        ASSERT_TRUE(slot->has("n"));
        const double stored = slot->get("n")->as_number();
        // The flush in flight when the writer died may have landed too.
        EXPECT_GE(stored, double(reported));
        EXPECT_LE(stored, double(reported + 1));
        for (int k = 0; k < 8; ++k)
            EXPECT_EQ(slot->get("k" + std::to_string(k))->as_number(), stored) << k;
        const auto& stones = slot->get("stones")->array();
        EXPECT_EQ(stones.size(), size_t(300 + int64_t(stored) % 200));
        EXPECT_TRUE(std::all_of(stones.begin(), stones.end(),
                                [&](const Value& v) { return v.as_number() == stored; }));
        Entries rows;
        for (int64_t k = 1; k <= int64_t(stored); ++k)
            if (k == 1 || k % 3 != 2 || k == int64_t(stored)) rows.emplace(k, Value(k == 1 ? stored : double(k)));
        EXPECT_EQ(entries_of(*slot, "rows"), rows);
        reported = int64_t(stored);
    }
    EXPECT_GT(reported, 0);
    char* err = nullptr;
    std::string check;
    sqlite3_exec(other(), "PRAGMA integrity_check",
                 [](void* out, int, char** v, char**) {
                     *static_cast<std::string*>(out) += v[0] ? v[0] : "";
                     return 0;
                 }, &check, &err);
    sqlite3_free(err);
    EXPECT_EQ(check, "ok");
}
