/*
 * Reads the text once, so the clipboard and the `onCopy` listeners get the same string; without a
 * text neither happens.
 */
#include "ui/widgets/ClipboardCopy.h"

#include "platform/Clipboard.h"
#include "platform/Ui.h"

namespace palomir {

void ClipboardCopy::CopyToClipboard()
{
    const UiText* source = text.Get();
    if (!source) {
        return;
    }
    const std::string content = source->Text();
    Clipboard::SetText(content);
    onCopy.Raise(content);
}

} // namespace palomir
