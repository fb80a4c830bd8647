/*
 * Gives each test its own empty folder under the system's temporary folder and deletes it with its
 * content when the object goes out of scope; readBytes and testData read a whole file and locate
 * test data.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

// A fresh folder under the system's temporary folder, removed with its content.
class TempFolder {
  public:
    explicit TempFolder(const std::string& name = "corvane-test") {
        std::random_device random;
        // Two random numbers in the name keep parallel runs from sharing a folder.
        path_ = std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ignored;
        // Errors are swallowed so the destructor never throws.
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is forbidden, since each copy would delete the same folder.
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string operator/(const std::string& name) const { return (path_ / name).string(); }

  private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Reads in binary; a file that cannot be opened yields an empty string.
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// A file of the project's test data.
inline std::filesystem::path testData(const std::string& name) {
    return std::filesystem::path(CORVANE_TEST_DATA_DIR) / name;
}
