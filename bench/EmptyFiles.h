#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

// A fresh folder under the system's temporary folder, removed with its content
// when the benchmark is done with it.
class ScratchFolder {
  public:
    explicit ScratchFolder(const std::string& name) {
        std::random_device random;
        path_ = std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    // count empty files named stem0.ext, stem1.ext, ...: a large folder in
    // seconds, where a stream per file would take minutes.
    void addEmptyFiles(const std::string& stem, int count, const std::string& ext) const {
        const std::string prefix = (path_ / stem).string();
        for (int i = 0; i < count; ++i) {
            const std::string name = prefix + std::to_string(i) + ext;
            ::close(::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        }
    }

  private:
    std::filesystem::path path_;
};
