// The start-up as a player meets it: the real binary, headless, from an empty data directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/process.h"

namespace {

namespace fs = std::filesystem;
using test_support::quote;

test_support::Result play(const std::string& name, const std::string& script) {
    fs::path dir = fs::path(testing::TempDir()) / ("startup_" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "play.txt") << script;
    return test_support::run(quote(GLORB_EXE) + " --headless --fast --seed 1 --data-dir " +
                             quote((dir / "data").string()) + " --script " +
                             quote((dir / "play.txt").string()));
}

}  // namespace

TEST(Startup, FirstStartShowsLoadingProgressThenReadsNoSave) {
    auto r = play("first", R"(# language first, then one picture loader a frame
wait-text "Loading image...17%" 20
step 1
expect-text "Loading image...33%"
step 1
expect-text "Loading image...50%"
step 1
expect-text "Loading image...67%"
step 1
expect-text "Loading image...83%"
step 1
expect-text "Loading image...100%"
step 2
expect-no-text "Loading image"
save-dump
)");
    EXPECT_EQ(r.code, 0) << r.output;
    // A first run writes nothing before its first good login.
    EXPECT_NE(r.output.find("\"keys\":{}"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("asset error"), std::string::npos) << r.output;
}
