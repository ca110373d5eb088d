// The player's own folders, and the album the game saves its pictures to.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace palomir {

struct Image;

/// The "Palomir worlds" album inside the player's pictures folder: the pictures folder the
/// desktop names (XDG_PICTURES_DIR in the user-dirs file), else "Pictures" in the home
/// folder. Any thread.
class PictureFolder {
public:
    static constexpr const char* ALBUM = "Palomir worlds";
    /// Longest file name a picture gets, before its number and extension.
    static constexpr size_t MAX_NAME = 80;

    /// The player's home folder; the temporary folder when the system names none.
    static std::string Home();
    /// The player's pictures folder.
    static std::string Pictures();
    /// The album: the pictures folder + "/Palomir worlds".
    static std::string Album();

    /// Saves `picture` as a PNG in the album (made when missing), named after `name` with
    /// anything a file name cannot hold replaced, and a number added when the name is taken.
    /// Returns the path, or nothing with one sentence in `error`.
    static std::optional<std::string> Save(const Image& picture, std::string_view name,
                                           std::string* error = nullptr);
    /// The file name `Save` starts from, without its extension: letters, digits, spaces and
    /// a few marks kept, the rest turned to "_", trimmed, and "Palomir" when nothing is left.
    static std::string SafeName(std::string_view name);
};

} // namespace palomir
