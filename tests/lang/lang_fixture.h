#pragma once
// Shared helpers of the language tests: an in-memory save slot, a scratch package directory and
// a frame pump that delivers asynchronous loads.
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/runtime.h"
#include "platform/storage.h"

namespace lang_test {

class Memory_slot : public plat::Storage_slot {
public:
    const std::string& name() const override { return name_; }
    bool has(const std::string& key) const override { return values_.count(key) > 0; }
    const plat::Value* get(const std::string& key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    void set(const std::string& key, plat::Value v) override { values_[key] = std::move(v); }
    void remove(const std::string& key) override { values_.erase(key); }
    std::vector<std::string> keys() const override {
        std::vector<std::string> k;
        for (const auto& [key, v] : values_) k.push_back(key);
        return k;
    }
    bool flush() override { return true; }

private:
    std::string name_ = "vantorra_0";
    std::map<std::string, plat::Value> values_;
};

// Runs frames until done() holds or the frame budget is spent; gives the frames used.
template <class Done>
int run_frames(Done done, int budget = 10) {
    for (int f = 1; f <= budget; ++f) {
        plat::Files::pump();
        plat::Frame_clock::tick();
        if (done()) return f;
    }
    return -1;
}

// A package directory of its own for one test, removed afterwards.
class Scratch_package {
public:
    Scratch_package() : old_(plat::Files::package_dir()) {
        root_ = std::filesystem::temp_directory_path() /
                ("glorb_lang_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "lang");
        plat::Files::set_package_dir(root_.string());
    }
    ~Scratch_package() {
        plat::Files::set_package_dir(old_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void write(const std::string& relative, const std::string& text) {
        std::ofstream(root_ / relative, std::ios::binary) << text;
    }

private:
    std::string old_;
    std::filesystem::path root_;
};

// A minimal string file holding the given id/text pairs.
inline std::string xliff_of(const std::vector<std::pair<std::string, std::string>>& units) {
    std::string s = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                    "<xliff version=\"1.0\" xml:lang=\"zh-tw\"><file datatype=\"plaintext\" "
                    "source-language=\"ZH_TW\" original=\"t\"><header/><body>";
    for (const auto& [id, text] : units)
        s += "<trans-unit resname=\"" + id + "\"><source>" + text + "</source></trans-unit>";
    return s + "</body></file></xliff>";
}

}  // namespace lang_test
