/*
 * Holds key bindings, menu entries and the menu's opener in one static record that other code
 * fills at run time. Poll checks the developer switch, then the menu key, then the bindings in the
 * order they were added. Binding and adding work without the switch.
 */
#include "foundation/settings/DeveloperTools.h"

#include "foundation/settings/Settings.h"
#include "platform/Event.h"
#include "platform/Log.h"

namespace palomir {

namespace {

struct Tools {
    std::vector<DeveloperTools::Entry> keys;
    std::vector<DeveloperTools::Entry> menu;
    std::function<void()> opener;
};

Tools& State()
{
    static Tools tools;
    return tools;
}

} // namespace

void DeveloperTools::SetMenuOpener(std::function<void()> open)
{
    State().opener = std::move(open);
}

void DeveloperTools::OpenMenu()
{
    if (State().opener) {
        CallGuarded(State().opener);
        return;
    }
    for (const auto& entry : State().menu) {
        Log::Info("Developer menu: {}", entry.name);
    }
}

bool DeveloperTools::Enabled()
{
    return Settings::Developer();
}

void DeveloperTools::BindKey(Key key, std::string name, std::function<void()> action)
{
    State().keys.push_back(Entry{std::move(name), key, std::move(action)});
}

void DeveloperTools::AddMenuEntry(std::string name, std::function<void()> open)
{
    State().menu.push_back(Entry{std::move(name), Key::None, std::move(open)});
}

const std::vector<DeveloperTools::Entry>& DeveloperTools::MenuEntries()
{
    return State().menu;
}

// The opener is kept; only the bindings and entries go.
void DeveloperTools::Clear()
{
    State().keys.clear();
    State().menu.clear();
}

void DeveloperTools::Poll()
{
    if (!Enabled()) {
        return;
    }
    if (Input::GetKeyDown(MENU_KEY)) {
        OpenMenu();
    }
    // By index: an action may bind further keys.
    auto& keys = State().keys;
    // The size is read again on each pass, so a binding added by an action is checked in this same
    // frame.
    for (size_t i = 0; i < keys.size(); ++i) {
        if (Input::GetKeyDown(keys[i].key)) {
            // The action is copied first: if it binds another key, the vector may reallocate and
            // would destroy the function while it runs.
            const auto action = keys[i].action;
            CallGuarded(action);
        }
    }
}

} // namespace palomir
