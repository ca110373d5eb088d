/*
 * Draws the developers' tools as a popup on a screen of its own. Install hands Show to
 * DeveloperTools as the opener; each Show reads the entries afresh and builds a new screen.
 */
#include "ui/developer/DeveloperMenuView.h"

#include "foundation/settings/DeveloperTools.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Popup.h"

namespace palomir {
namespace {

/// Over the HUD's popups.
constexpr int MENU_SORT_ORDER = 40;

} // namespace

void DeveloperMenuView::Install()
{
    DeveloperTools::SetMenuOpener(&DeveloperMenuView::Show);
}

void DeveloperMenuView::Show()
{
    Ref<SceneObject> screen = Canvas::CreateScreen("DeveloperMenu", MENU_SORT_ORDER);
    Ref<Popup> popup;
    popup = Dialog(screen, "Developer tools", [&](Column& body) {
        const auto& entries = DeveloperTools::MenuEntries();
        if (entries.empty()) {
            body.Label("No tools in this scene.", {.soft = true});
        }
        for (const auto& entry : entries) {
            // The action is copied into the button, and the menu's screen is destroyed before the
            // tool opens.
            body.Button(Secondary(entry.name, [screen, open = entry.action] {
                if (SceneObject* s = screen.Get()) {
                    s->Destroy();
                }
                open();
            }));
        }
    });
    // Hiding the popup destroys its whole screen, so no empty canvas stays behind.
    popup->OnHidden().Subscribe(*popup, [screen] {
        if (SceneObject* s = screen.Get()) {
            s->Destroy();
        }
    });
}

} // namespace palomir
