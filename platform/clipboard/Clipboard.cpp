/*
 * Uses the system clipboard through SDL while a window is open, and otherwise a text kept inside
 * the process.
 */
#include "platform/Clipboard.h"

#include "platform/Window.h"

#include <SDL2/SDL.h>

namespace palomir {

namespace {

std::string& OwnText()
{
    static std::string text;
    return text;
}

} // namespace

std::string Clipboard::Text()
{
    if (!Window::IsOpen()) {
        return OwnText();
    }
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    // SDL allocated this buffer, so SDL has to free it.
    SDL_free(text);
    return result;
}

void Clipboard::SetText(std::string_view text)
{
    OwnText() = std::string(text);
    if (Window::IsOpen()) {
        SDL_SetClipboardText(OwnText().c_str());
    }
}

} // namespace palomir
