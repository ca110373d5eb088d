// Choosing a file to open or a place to save one, drawn in the game's own look.
#pragma once

#include "platform/Scene.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace palomir {

class Popup;
class ScrollView;
class TextField;
class UiText;
struct FileInfo;

enum class FileDialogMode { Open, Save };

struct FileDialogOptions {
    FileDialogMode mode = FileDialogMode::Open;
    std::string title;
    /// Where browsing starts; the player's home folder when empty or unreadable.
    std::string folder;
    /// Without the dot. Only files with it are listed, and a saved name gets it.
    std::string extension;
    /// Save: the name offered.
    std::string fileName;
};

/// A popup that browses folders and answers a path, or nothing when the player cancels.
/// Opening: a tap on a file chooses it. Saving: the player names the file, and a name that is
/// taken asks for a second press before it is replaced. It removes itself once answered.
class FileDialog : public Component {
public:
    using Answer = std::function<void(std::optional<std::string>)>;

    using Bytes = std::function<void(std::vector<uint8_t>)>;

    /// Shows a dialog over every screen.
    static Ref<FileDialog> Show(FileDialogOptions options, Answer answer);
    /// Shows a dialog that opens a file and reads it whole: `bytes` gets what was read. A file
    /// that cannot be read gets a toast instead, and a cancel nothing.
    static Ref<FileDialog> ShowAndRead(FileDialogOptions options, Bytes bytes);

    const std::string& Folder() const { return folder; }
    /// Lists another folder; a folder that cannot be read shows the list's failed state.
    void OpenFolder(const std::string& path);
    void Up();
    /// A file row's tap.
    void Pick(const std::string& name);
    /// The save button.
    void Save();
    void Cancel();

private:
    friend struct FileDialogView;

    void ShowEntries();
    void Finish(std::optional<std::string> path);
    std::string FolderTitle() const;

    FileDialogOptions options;
    Answer answer;
    std::string folder;
    std::string pendingReplace;
    bool answered = false;
    Ref<Popup> popup;
    Ref<UiText> folderLabel;
    Ref<ScrollView> list;
    Ref<SceneObject> rows;
    Ref<TextField> nameField;
    Ref<UiText> notice;
};

} // namespace palomir
