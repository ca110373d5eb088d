/*
 * Turns a raw folder listing into what a dialog shows, by filtering and reordering what
 * Files::List returns, and splits and joins paths as plain text without touching the disk.
 */
#include "platform/files/FolderListing.h"

#include "platform/Files.h"

#include <algorithm>
#include <cctype>

namespace palomir {

namespace {

// Compares the lower-cased bytes first, then the length, then the exact bytes: "ab" comes before
// "ABC", and "Song" before "song". The last step orders names that differ only in case, so the
// sort gives the same result each time.
bool LessIgnoringCase(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        // tolower is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) {
            return ca < cb;
        }
    }
    return a.size() < b.size() || (a.size() == b.size() && a < b);
}

} // namespace

bool FolderListing::HasExtension(std::string_view name, std::string_view extension)
{
    if (extension.empty()) {
        return true;
    }
    // The extension comes without its dot. For "mp3", "a.mp3" passes with its dot at index 1,
    // while ".mp3" has nothing before the dot and fails. The length test runs first, so the index
    // cannot wrap below zero.
    if (name.size() <= extension.size() + 1 || name[name.size() - extension.size() - 1] != '.') {
        return false;
    }
    const std::string_view tail = name.substr(name.size() - extension.size());
    return std::equal(tail.begin(), tail.end(), extension.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    });
}

std::vector<FileInfo> FolderListing::List(const std::string& folder, std::string_view extension)
{
    std::vector<FileInfo> entries = Files::List(folder);
    std::erase_if(entries, [&](const FileInfo& e) {
        // The extension is tested on files only, so folders stay visible for browsing whatever
        // their names.
        return e.name.starts_with('.') || (!e.isFolder && !HasExtension(e.name, extension));
    });
    std::sort(entries.begin(), entries.end(), [](const FileInfo& a, const FileInfo& b) {
        if (a.isFolder != b.isFolder) {
            return a.isFolder;
        }
        return LessIgnoringCase(a.name, b.name);
    });
    return entries;
}

std::string FolderListing::Parent(const std::string& path)
{
    std::string trimmed = path;
    // Trailing slashes go first, so "/a/b/" gives "/a" like "/a/b" does. The size test keeps the
    // root itself.
    while (trimmed.size() > 1 && trimmed.back() == '/') {
        trimmed.pop_back();
    }
    const size_t slash = trimmed.rfind('/');
    if (slash == std::string::npos || slash == 0) {
        return "/";
    }
    return trimmed.substr(0, slash);
}

std::string FolderListing::Join(const std::string& folder, std::string_view name)
{
    if (folder.empty()) {
        return std::string(name);
    }
    return folder.back() == '/' ? folder + std::string(name) : folder + "/" + std::string(name);
}

} // namespace palomir
