// The packaged picture form: what is written reads back exactly, and a file of another form,
// size or length is refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/pixel_file.h"
#include "platform/render.h"

using namespace plat;

namespace {

// Pixel i holds i times an odd constant, cut to 32 bits. An odd factor gives different indexes
// different values, so a lost, repeated or swapped pixel cannot pass the comparison.
std::vector<uint32_t> pattern(int w, int h) {
    std::vector<uint32_t> px(size_t(w) * size_t(h));
    for (size_t i = 0; i < px.size(); ++i) px[i] = uint32_t(i * 2654435761u);  // every bit used
    return px;
}

// The pitch counts bytes, so a quarter of it is the row step in 32-bit pixels. The width would not
// do, since a part's rows can lie further apart than the part is wide. Nothing checks x and y:
// they must lie inside the picture.
uint32_t argb_at(const Image& im, int x, int y) {
    SDL_Surface* s = im.impl()->surface;
    return static_cast<const uint32_t*>(s->pixels)[size_t(y) * size_t(s->pitch / 4) + size_t(x)];
}

}  // namespace

TEST(Pixel_file, RoundTripsEveryPixelAtItsSize) {
    for (auto [w, h] : {std::pair{1, 1}, {3, 7}, {720, 2}, {8192, 1}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        auto px = pattern(w, h);
        auto bytes = pixel_file::encode(w, h, px.data());
        auto size = pixel_file::read_size(bytes.data(), bytes.size());
        ASSERT_TRUE(size);
        EXPECT_EQ(size->w, w);
        EXPECT_EQ(size->h, h);
        std::vector<uint32_t> back(px.size(), 0);
        ASSERT_TRUE(pixel_file::decode(bytes.data(), bytes.size(), back.data(), back.size()));
        EXPECT_EQ(back, px);
    }
}

TEST(Pixel_file, RefusesSidesOutOfRangeAndDamagedFiles) {
    auto px = pattern(4, 3);
    EXPECT_TRUE(pixel_file::encode(0, 3, px.data()).empty());
    // The refusal has to come before the pixels are read: px holds 12 values, while this size
    // would need 8193. With 8192 accepted above, the two tests pin the longest side.
    EXPECT_TRUE(pixel_file::encode(8193, 1, px.data()).empty());
    const auto good = pixel_file::encode(4, 3, px.data());

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        size_t room;  // pixels the reader has room for
    };
    // Works on a copy, so each case carries one damage and good stays intact for the others. The
    // index must lie inside the file.
    auto changed = [&](size_t at, uint8_t v) {
        auto b = good;
        b[at] = v;
        return b;
    };
    auto garbage = good;
    // The first 12 bytes, the header, stay valid, so the refusal has to come from the pixel data.
    std::fill(garbage.begin() + 12, garbage.end(), 0xFF);
    auto cut = good;
    cut.resize(good.size() - 3);
    auto longer = good;
    longer.push_back(0);
    // A 4 x 3 picture needs room for exactly 12 pixels; 11 makes an intact file fail. The width 4
    // fits one byte, so clearing the byte at offset 4 is enough to make it 0.
    const Case cases[] = {
        {"other magic", changed(0, 'X'), 12},
        {"zero width", changed(4, 0), 12},
        {"garbage for pixels", garbage, 12},
        {"cut short", cut, 12},
        {"bytes after the stream", longer, 12},
        {"room for another size", good, 11},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 12), 12},
        {"empty", {}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint32_t> out(c.room);
        EXPECT_FALSE(pixel_file::decode(c.bytes.data(), c.bytes.size(), out.data(), out.size()));
    }
}

// A throw-away package with a made picture beside a source of the same symbol.
class Packaged_pixels : public ::testing::Test {
protected:
    void SetUp() override {
        // The package directory is shared by the whole program, so the old one is kept before it
        // is replaced and TearDown can put it back.
        old_dir = Files::package_dir();
        dir = std::filesystem::path(GLORB_BINARY_DIR) / "pixel_file_test_package";
        // Files left by an earlier run could otherwise be found by a load that is meant to fail.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "images");
        Files::set_package_dir(dir.string());
    }
    void TearDown() override { Files::set_package_dir(old_dir); }
    // Binary mode keeps newline bytes from being translated on Windows. The stream is a temporary,
    // so the file is flushed and closed when the statement ends, before a test loads it.
    void write(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream(dir / "images" / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::string old_dir;
    std::filesystem::path dir;
};

TEST_F(Packaged_pixels, MadePictureComesFirstAndBatchesKeepTheirOrder) {
    auto px = pattern(5, 2);
    write("pf_made.pix", pixel_file::encode(5, 2, px.data()));
    std::ofstream(dir / "images" / "pf_made.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='30' height='20'/>";
    auto damaged = pixel_file::encode(5, 2, px.data());
    damaged.pop_back();
    write("pf_damaged.pix", damaged);
    std::ofstream(dir / "images" / "pf_svg.svg")
        << "<svg xmlns='http://www.w3.org/2000/svg' width='9' height='4'/>";

    // Each result keeps the place of its name. A failure leaves a null there instead of moving
    // later ones up: pf_svg is still at index 3 after two nulls.
    auto got =
        Image::load_many({"pf_made", "pf_missing", "pf_damaged", "pf_svg", "pf_made", "../x"});
    ASSERT_EQ(got.size(), 6u);
    ASSERT_NE(got[0], nullptr);
    EXPECT_EQ(got[0]->width(), 5);  // the made picture, not the source beside it
    EXPECT_EQ(got[0]->height(), 2);
    // Column 4 of row 1 in a picture 5 wide is index 1 * 5 + 4 = 9, the last pixel.
    EXPECT_EQ(argb_at(*got[0], 4, 1), px[9]);
    EXPECT_EQ(got[1], nullptr);
    EXPECT_EQ(got[2], nullptr);
    ASSERT_NE(got[3], nullptr);
    EXPECT_EQ(got[3]->width(), 9);
    EXPECT_EQ(got[4], got[0]);  // one image per symbol, within a batch and after it
    EXPECT_EQ(got[5], nullptr);
    EXPECT_EQ(Image::load("pf_made"), got[0]);
}

TEST(Image_parts, PartsShowTheirRectangleOutliveTheSourceAndRefuseTheRest) {
    auto src = Image::create(6, 4, true, 0);
    auto corner = Image::create(2, 2, true, 0x40FF8000);
    src->copy_pixels(*corner, 0, 0, 2, 2, 4, 2);
    struct Case {
        Image::Part part;
        bool made;
    };
    // A part may touch the source's edges but not pass them: 4 + 2 = 6 fits the width, 5 + 2 = 7
    // does not, and 3 + 2 = 5 passes the height of 4.
    const Case cases[] = {
        {{src.get(), 4, 2, 2, 2}, true}, {{src.get(), 0, 0, 6, 4}, true},
        {{src.get(), 5, 2, 2, 2}, false}, {{src.get(), -1, 0, 2, 2}, false},
        {{src.get(), 0, 3, 1, 2}, false}, {{src.get(), 0, 0, 0, 1}, false},
        {{nullptr, 0, 0, 1, 1}, false},
    };
    std::vector<Image::Part> parts;
    for (const Case& c : cases) parts.push_back(c.part);
    auto got = Image::parts(parts);
    ASSERT_EQ(got.size(), parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(got[i] != nullptr, cases[i].made);
        if (!got[i]) continue;
        EXPECT_EQ(got[i]->width(), parts[i].w);
        EXPECT_EQ(got[i]->height(), parts[i].h);
    }
    EXPECT_EQ(argb_at(*src, 5, 3), 0x40FF8000u);  // the source still shows its own pixels
    // Released like a cut sheet: its parts keep the pixels.
    src->release();
    // The entries of cases and parts hold raw pointers to the source, so after this only the
    // images in got may be used.
    src.reset();
    EXPECT_EQ(argb_at(*got[0], 0, 0), 0x40FF8000u);
    EXPECT_EQ(argb_at(*got[0], 1, 1), 0x40FF8000u);
    EXPECT_EQ(argb_at(*got[1], 3, 1), 0u);
    EXPECT_EQ(argb_at(*got[1], 5, 3), 0x40FF8000u);
}

TEST(Image_parts, APartIsDrawnFromItsOwnRectangle) {
    // A part's rows lie a whole source row apart: drawing must follow that, not its own width.
    auto src = Image::create(8, 3, false, 0x0000FF);
    auto green = Image::create(4, 3, false, 0x00FF00);
    src->copy_pixels(*green, 0, 0, 4, 3, 4, 0);
    // The source is blue on the left and green on the right. Stepping by the part's width of 4
    // instead of the source's 8 would make its second row start at source index 4 + 4 = 8, which
    // is blue.
    auto part = Image::parts({{src.get(), 4, 0, 4, 3}})[0];
    ASSERT_NE(part, nullptr);
    src->release();
    // The stage is shared between tests, so it is emptied before drawing and again at the end.
    Stage::root().remove_all_children();
    auto bm = Bitmap::create(part);
    bm->x = 10;
    bm->y = 10;
    Stage::root().add_child(bm);
    SDL_Surface* shot = render_stage_offscreen();
    ASSERT_NE(shot, nullptr);
    auto at = [&](int x, int y) {
        return static_cast<const uint32_t*>(shot->pixels)[size_t(y) * size_t(shot->pitch / 4) +
                                                          size_t(x)] & 0xFFFFFF;
    };
    for (int y = 10; y < 13; ++y)
        for (int x = 10; x < 14; ++x) EXPECT_EQ(at(x, y), 0x00FF00u) << x << "," << y;
    // The part covers x 10 to 13, so 14 is the first column beside it and must stay background.
    EXPECT_EQ(at(14, 10), 0u);
    Stage::root().remove_all_children();
}
