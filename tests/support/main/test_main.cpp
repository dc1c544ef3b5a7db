// Test programs' main: each process gets a temporary folder of its own, so tests that CTest runs
// in parallel never share the fixed folder names they make under testing::TempDir().
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    std::string pattern = testing::TempDir() + "glorb_test_XXXXXX";
    const char* dir = mkdtemp(pattern.data());
    if (dir) setenv("TEST_TMPDIR", dir, 1);
    testing::InitGoogleTest(&argc, argv);
    int code = RUN_ALL_TESTS();
    if (dir) {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    return code;
}
