// The layout of the file dialog.
#pragma once

#include "platform/Ref.h"

#include <vector>

namespace palomir {

class FileDialog;
class SceneObject;
struct FileInfo;

/// Builds the dialog's screen and its rows; the dialog holds the behaviour.
struct FileDialogView {
    /// The popup on a canvas of its own, over every screen, and its pieces in `dialog`.
    static void Build(FileDialog& dialog);
    /// One row a folder or file, replacing the rows shown.
    static void Rows(FileDialog& dialog, const std::vector<FileInfo>& entries);
};

} // namespace palomir
