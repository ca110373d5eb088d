// Copies a text to the clipboard: a world's key, an invite code.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

#include <string>

namespace palomir {

class UiText;

/// `CopyToClipboard` puts `text`'s content on the system clipboard and raises `onCopy` with it.
class ClipboardCopy : public Component {
public:
    void CopyToClipboard();

    Ref<UiText> text;
    Event<const std::string&> onCopy;
};

} // namespace palomir
