/*
 * Checks that package reads stay inside the package folder, that asynchronous reads are delivered
 * by pumping, and that the data folder exists once set and asked for. The fixture builds a small
 * package in the temporary folder, with a readable file beside it, and points the shared package
 * setting there for the length of a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/files.h"
#include "platform/storage.h"

namespace {

class Files_test : public testing::Test {
protected:
    void SetUp() override {
        old_ = plat::Files::package_dir();
        root_ = std::filesystem::path(testing::TempDir()) / "shell_package";
        std::filesystem::create_directories(root_ / "lang");
        std::ofstream(root_ / "lang" / "a.xml") << "<xliff/>";
        // Sits beside pkg, so "../secret.txt" names a real file: a read that escaped would return
        // "outside" and fail the test, not pass because nothing was there.
        std::ofstream(root_ / "secret.txt") << "outside";
        plat::Files::set_package_dir((root_ / "pkg").string());
        std::filesystem::create_directories(root_ / "pkg" / "lang");
        std::ofstream(root_ / "pkg" / "lang" / "a.xml") << "<xliff/>";
    }
    void TearDown() override { plat::Files::set_package_dir(old_); }
    std::string old_;
    std::filesystem::path root_;
};

TEST_F(Files_test, PathOfRejectsEscapes) {
    const struct {
        const char* rel;
        bool ok;
    } cases[] = {
        {"lang/a.xml", true},
        {"lang/..x/a.xml", true},  // a name that only starts with dots is fine
        {"..", false},
        {"../secret.txt", false},
        {"lang/../../secret.txt", false},
        {"lang\\..\\..\\secret.txt", false},
        {"/etc/passwd", false},
        {"\\etc", false},
        {"", false},
    };
    for (const auto& c : cases) {
        std::string p = plat::Files::path_of(c.rel);
        EXPECT_EQ(!p.empty(), c.ok) << c.rel;
        // A path from path_of does not mean the file exists: "lang/..x/a.xml" gets one but was
        // never created, so only "lang/a.xml" has contents to read.
        EXPECT_EQ(plat::Files::read(c.rel).has_value(), c.ok && std::string(c.rel) == "lang/a.xml")
            << c.rel;
    }
    EXPECT_EQ(plat::Files::read("lang/a.xml").value_or(""), "<xliff/>");
    EXPECT_FALSE(plat::Files::read("lang/missing.xml"));
    EXPECT_FALSE(plat::Files::read("lang"));  // a directory is not a file
}

TEST_F(Files_test, AsyncReadArrivesOnALaterPump) {
    std::vector<std::string> got;
    plat::Files::read_async("lang/a.xml", [&](std::optional<std::string> s) {
        got.push_back(s.value_or("<none>"));
        // A read started by a completion arrives on the next pump, not this one.
        plat::Files::read_async("../secret.txt", [&](std::optional<std::string> t) {
            got.push_back(t.value_or("<none>"));
        });
    });
    EXPECT_TRUE(got.empty());  // never delivered inside the call
    plat::Files::pump();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0], "<xliff/>");
    plat::Files::pump();
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[1], "<none>");
    // With nothing left queued, a further pump must not deliver either completion again.
    plat::Files::pump();
    EXPECT_EQ(got.size(), 2u);
}

TEST(Data_dir, CreatedOnDemand) {
    auto dir = std::filesystem::path(testing::TempDir()) / "shell_data" / "nested";
    // Removes shell_data along with nested, so both levels have to be created even after an
    // earlier run.
    std::filesystem::remove_all(dir.parent_path());
    plat::set_data_dir(dir.string());
    EXPECT_EQ(plat::data_dir(), dir.string());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

}  // namespace
