#pragma once
// A full disk for tests: a small tmpfs mounted on a folder where the test may mount (as root),
// filled up by fill(). Where it may not, mounted() is false and the caller limits file sizes
// instead (ulimit -f for a child, file_size_limit in process).
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>

namespace test_support {

class Small_fs {
public:
    Small_fs(const std::string& dir, int kilobytes) : dir_(dir) {
        std::filesystem::create_directories(dir_);
        const std::string opts = "size=" + std::to_string(kilobytes) + "k";
        mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, opts.c_str()) == 0;
    }
    ~Small_fs() {
        if (mounted_) ::umount2(dir_.c_str(), MNT_DETACH);
    }
    Small_fs(const Small_fs&) = delete;
    Small_fs& operator=(const Small_fs&) = delete;

    bool mounted() const { return mounted_; }
    const std::string& dir() const { return dir_; }

    // Takes every free byte; unfill() gives them back.
    void fill() {
        std::ofstream f(dir_ + "/filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (f.write(block.data(), std::streamsize(block.size())) && f.flush()) {
        }
    }
    void unfill() { std::filesystem::remove(dir_ + "/filler"); }

private:
    std::string dir_;
    bool mounted_ = false;
};

// In process: files may not grow past `bytes` while it lives; a write past it fails with EFBIG
// instead of ending the process.
class File_size_limit {
public:
    explicit File_size_limit(rlim_t bytes) {
        old_handler_ = ::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit lim = old_;
        lim.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &lim);
    }
    ~File_size_limit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        ::signal(SIGXFSZ, old_handler_);
    }
    File_size_limit(const File_size_limit&) = delete;
    File_size_limit& operator=(const File_size_limit&) = delete;

private:
    rlimit old_{};
    sighandler_t old_handler_ = SIG_DFL;
};

}  // namespace test_support
