// What a file dialog shows of one folder.
#pragma once

#include "platform/files/FileInfo.h"

#include <string>
#include <string_view>
#include <vector>

namespace palomir {

/// One folder's entries as a player browses them: sub-folders first, then files, each by name
/// regardless of case; hidden entries (a leading dot) left out; files kept only when they have
/// the wanted extension. Any thread.
class FolderListing {
public:
    /// Throws `FileError` when the folder cannot be read.
    static std::vector<FileInfo> List(const std::string& folder, std::string_view extension = {});
    /// The folder holding `path`; "/" for the root and for itself.
    static std::string Parent(const std::string& path);
    /// `folder` + "/" + `name`, with no doubled separator.
    static std::string Join(const std::string& folder, std::string_view name);
    /// Whether `name` ends in "." + `extension`, ignoring case; any name when it is empty.
    static bool HasExtension(std::string_view name, std::string_view extension);
};

} // namespace palomir
