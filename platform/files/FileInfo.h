// What the file system says of a file.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace palomir {

using FileTime = std::chrono::system_clock::time_point;

/// What the file system says of one file or folder.
struct FileInfo {
    std::string name; // the last part of the path
    std::string path; // as given, joined with the name when listed
    bool isFolder = false;
    uint64_t size = 0;
    /// When this file was made: a whole write replaces the file, so this is the time of the last
    /// `Write`. The modification time where the file system keeps no birth time.
    FileTime created;
    FileTime modified;
};

} // namespace palomir
