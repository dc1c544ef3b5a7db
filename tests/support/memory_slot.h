/*
 * Holds the values in a map and beside it a log that set() and flush() extend and clear_log()
 * empties, leaving the values as they are.
 */
#pragma once
// A save slot in memory that counts flushes and remembers the keys written, to see when the game
// saves without touching the disk.
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage.h"

class Memory_slot : public plat::Storage_slot {
public:
    explicit Memory_slot(std::string name = "vantorra_0") : name_(std::move(name)) {}
    const std::string& name() const override { return name_; }
    bool has(const std::string& key) const override { return values.count(key) > 0; }
    // The pointer leads into the map: it survives writes to other keys but not the removal of its
    // own.
    const plat::Value* get(const std::string& key) const override {
        auto it = values.find(key);
        return it == values.end() ? nullptr : &it->second;
    }
    void set(const std::string& key, plat::Value v) override {
        values[key] = std::move(v);
        // Logged even when the value is unchanged, so setting one key twice gives two entries.
        written.push_back(key);
    }
    // Removal is not logged, and wrote() stays true for a key set earlier.
    void remove(const std::string& key) override { values.erase(key); }
    std::vector<std::string> keys() const override {
        std::vector<std::string> out;
        for (const auto& [k, v] : values) out.push_back(k);
        return out;
    }
    bool flush() override {
        ++flushes;
        return true;
    }
    bool wrote(const std::string& key) const {
        for (const auto& k : written)
            if (k == key) return true;
        return false;
    }
    void clear_log() {
        written.clear();
        flushes = 0;
    }

    std::map<std::string, plat::Value> values;
    std::vector<std::string> written;
    int flushes = 0;

private:
    std::string name_;
};
