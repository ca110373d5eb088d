// A fresh folder for one test, removed afterwards.
#pragma once

#include <filesystem>
#include <string>

namespace palomir {

/// Makes a new, empty folder with a unique name under the system's temporary folder, so tests
/// that run side by side (in one run or in several) never share one. Removed on destruction.
class TempFolder {
public:
    explicit TempFolder(const std::string& label = "test");
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::string String() const { return path.string(); }
    std::filesystem::path operator/(const std::string& name) const { return path / name; }

private:
    std::filesystem::path path;
};

} // namespace palomir
