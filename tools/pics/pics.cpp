// Build-time picture maker: rasterises each source SVG once at its own size and writes it as a
// packaged pixel file (platform/pixel_file.h), so the game never rasterises at start. Files in
// the output folder that no source names are removed, so the package carries no stray pictures.
// Usage: glorb_pics <output dir> <source.svg>...
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/pixel_file.h"

namespace fs = std::filesystem;

namespace {

// An empty string when done, else what went wrong.
std::string convert(const fs::path& source, const fs::path& target) {
    SDL_Surface* loaded = IMG_Load(source.string().c_str());
    if (!loaded) return IMG_GetError();
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    if (!s) return SDL_GetError();
    std::vector<uint32_t> pixels(size_t(s->w) * size_t(s->h));
    for (int y = 0; y < s->h; ++y)
        std::copy_n(reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                                      y * s->pitch),
                    s->w, pixels.begin() + ptrdiff_t(y) * s->w);
    auto bytes = plat::pixel_file::encode(s->w, s->h, pixels.data());
    SDL_FreeSurface(s);
    if (bytes.empty()) return "size out of range";
    // Written beside and renamed, so an interrupted build leaves no half file.
    fs::path part = target;
    part += ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) return "cannot write " + part.string();
    }
    std::error_code ec;
    fs::rename(part, target, ec);
    return ec ? "cannot write " + target.string() : "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: glorb_pics <output dir> <source.svg>...\n");
        return 2;
    }
    const fs::path out_dir = argv[1];
    std::vector<fs::path> sources(argv + 2, argv + argc);
    std::error_code ec;
    if (fs::is_symlink(out_dir, ec)) {
        // Pruning through a link could delete the sources it points at.
        std::fprintf(stderr, "glorb_pics: %s is a link, not a folder of its own\n", argv[1]);
        return 1;
    }
    fs::create_directories(out_dir, ec);

    std::set<std::string> made;
    for (const auto& s : sources) made.insert(s.stem().string() + ".pix");
    for (const auto& e : fs::directory_iterator(out_dir, ec))
        if (!made.count(e.path().filename().string())) fs::remove_all(e.path(), ec);

    std::vector<std::string> errors(sources.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        for (size_t i; (i = next++) < sources.size();)
            errors[i] = convert(sources[i], out_dir / (sources[i].stem().string() + ".pix"));
    };
    unsigned n = std::clamp(std::thread::hardware_concurrency(), 1u, 16u);
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < n; ++t) pool.emplace_back(work);
    for (auto& t : pool) t.join();

    int rc = 0;
    for (size_t i = 0; i < sources.size(); ++i)
        if (!errors[i].empty()) {
            std::fprintf(stderr, "glorb_pics: %s: %s\n", sources[i].string().c_str(),
                         errors[i].c_str());
            rc = 1;
        }
    return rc;
}
