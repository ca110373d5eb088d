/*
 * Finds the player's pictures folder and saves images into an album there under free, cleaned
 * names. The folder comes from the desktop's user-dirs file when that gives a usable path, else
 * from the home folder. Save builds on the rest: it resolves the album, cleans the name, makes the
 * folder, then tries numbered names until one is unused. File errors reach the caller as a
 * sentence, not as an exception.
 */
#include "platform/device/PictureFolder.h"

#include "platform/Files.h"
#include "platform/Image.h"

#include <fmt/format.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace palomir {

namespace {

constexpr const char* FALLBACK_NAME = "Palomir";
constexpr const char* PICTURES_KEY = "XDG_PICTURES_DIR=";
/// Enough tries to find a free name in any album a player keeps.
constexpr int MAX_NUMBERED = 10000;

std::string ConfigFolder()
{
    // A relative value is ignored, as if the variable were not set.
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/') {
        return xdg;
    }
    return PictureFolder::Home() + "/.config";
}

/// The value of XDG_PICTURES_DIR in the user-dirs file: a quoted absolute path, or one that
/// starts with $HOME/. Anything else is ignored, as the desktop itself does.
std::optional<std::string> PicturesFromUserDirs()
{
    std::optional<std::string> text;
    // A file that cannot be read and a file that yields no text both mean that no folder was
    // named.
    try {
        text = Files::ReadText(ConfigFolder() + "/user-dirs.dirs");
    } catch (const FileError&) {
        return std::nullopt;
    }
    if (!text) {
        return std::nullopt;
    }
    size_t start = 0;
    while (start < text->size()) {
        size_t end = text->find('\n', start);
        if (end == std::string::npos) {
            end = text->size();
        }
        std::string_view line(text->data() + start, end - start);
        start = end + 1;
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front()))) {
            line.remove_prefix(1);
        }
        // The key must open the line, so a line commented out with # is passed over. The first
        // line that matches decides: if its value is malformed, the search ends without looking
        // further.
        if (!line.starts_with(PICTURES_KEY)) {
            continue;
        }
        line.remove_prefix(std::string_view(PICTURES_KEY).size());
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back()))) {
            line.remove_suffix(1);
        }
        if (line.size() < 2 || line.front() != '"' || line.back() != '"') {
            return std::nullopt;
        }
        line = line.substr(1, line.size() - 2);
        if (line.starts_with("$HOME/")) {
            // Dropping 5 characters removes "$HOME" but keeps the slash, so "$HOME/Photos" with
            // home /home/ann becomes /home/ann/Photos.
            return PictureFolder::Home() + std::string(line.substr(5));
        }
        if (line.starts_with('/')) {
            return std::string(line);
        }
        return std::nullopt;
    }
    return std::nullopt;
}

bool Fail(std::string* error, std::string sentence)
{
    if (error) {
        *error = std::move(sentence);
    }
    return false;
}

} // namespace

std::string PictureFolder::Home()
{
    if (const char* home = std::getenv("HOME"); home && home[0] == '/') {
        return home;
    }
    return std::filesystem::temp_directory_path().string();
}

std::string PictureFolder::Pictures()
{
    if (auto named = PicturesFromUserDirs()) {
        // A pictures folder named as the home folder itself means "none": use Pictures.
        if (*named != Home() && *named != Home() + "/") {
            return *named;
        }
    }
    return Home() + "/Pictures";
}

std::string PictureFolder::Album()
{
    return Pictures() + "/" + ALBUM;
}

// Works in bytes: replace, trim the front, cut to MAX_NAME, trim the end. Dots and slashes both
// become "_", so "../my.world" turns into "my_world" and cannot lead out of the album.
std::string PictureFolder::SafeName(std::string_view name)
{
    std::string safe;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes of UTF-8 letters are kept whole; control bytes and separators are not.
        const bool kept = std::isalnum(u) || u >= 0x80 || c == ' ' || c == '-' || c == '_' ||
                          c == '(' || c == ')' || c == ',' || c == '\'';
        safe += kept ? c : '_';
    }
    while (!safe.empty() && (safe.front() == ' ' || safe.front() == '_')) {
        safe.erase(safe.begin());
    }
    if (safe.size() > MAX_NAME) {
        // Cut at a character boundary, never inside a UTF-8 sequence.
        size_t cut = MAX_NAME;
        // Bytes of the form 10xxxxxx continue a character. If a two-byte letter starts at index
        // 79, index 80 is such a byte, so the cut moves back to 79 and drops the whole letter.
        while (cut > 0 && (static_cast<unsigned char>(safe[cut]) & 0xC0) == 0x80) {
            --cut;
        }
        safe.resize(cut);
    }
    // Trimmed after the cut, since cutting can leave a space or "_" at the end.
    while (!safe.empty() && (safe.back() == ' ' || safe.back() == '_')) {
        safe.pop_back();
    }
    return safe.empty() ? FALLBACK_NAME : safe;
}

std::optional<std::string> PictureFolder::Save(const Image& picture, std::string_view name,
                                               std::string* error)
{
    if (picture.Empty()) {
        Fail(error, "There is no picture to save.");
        return std::nullopt;
    }
    const std::string album = Album();
    const std::string base = SafeName(name);
    try {
        Files::CreateFolder(album);
        for (int n = 1; n <= MAX_NUMBERED; ++n) {
            // The first try has no number, so a second picture named "Castle" becomes "Castle
            // (2).png".
            std::string path = n == 1 ? fmt::format("{}/{}.png", album, base)
                                      : fmt::format("{}/{} ({}).png", album, base, n);
            if (Files::Exists(path)) {
                continue;
            }
            // The image is encoded only once a free name is found, not at each try.
            Files::Write(path, picture.EncodePng());
            return path;
        }
    } catch (const FileError& e) {
        Fail(error, fmt::format("The picture could not be saved in {}: {}.", album, e.what()));
        return std::nullopt;
    }
    Fail(error, fmt::format("The album {} has no free name for {}.", album, base));
    return std::nullopt;
}

} // namespace palomir
