/*
 * Builds hidden dialogs, each on a screen canvas of its own, and finds the parts of a finished
 * dialog again by searching its scene objects. The searches go by the child names "Band", "Close"
 * and "Buttons", so a dialog must keep those names. A part that is not there comes back as an
 * empty reference, which callers test before use.
 */
#include "ui/popups/SharedDialog.h"

#include "platform/Scene.h"
#include "platform/Ui.h"
#include "ui/loading/OverlayOrder.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Popup.h"

namespace palomir {

namespace {

SceneObject* Footer(const Popup& popup, int index)
{
    SceneObject* row = popup.Owner().FindChild("Buttons");
    // Counts the row's children from zero: with two buttons, 1 gives the second, while -1 and 2
    // give null.
    if (!row || index < 0 || index >= row->ChildCount()) {
        return nullptr;
    }
    return &row->Child(index);
}

} // namespace

Ref<Popup> SharedDialog(const std::string& name, const std::function<void(Column&)>& body)
{
    const Ref<SceneObject> canvas = Canvas::CreateScreen(name, OverlayOrder::POPUPS);
    // Kept at once: the dialog's own component wakes only when it is first shown, which may be
    // scenes later.
    canvas->KeepAcrossScenes();
    Ref<Popup> popup = Dialog(canvas, name, body);
    // Switches off the dialog object but not the canvas root above it, where DialogRoot lets a
    // component stay active.
    popup->Owner().SetActive(false);
    return popup;
}

SceneObject& DialogRoot(const Popup& popup)
{
    // Climbs to the topmost ancestor; an object without a parent is its own root.
    SceneObject* root = &popup.Owner();
    while (root->Parent()) {
        root = root->Parent();
    }
    return *root;
}

Ref<UiText> DialogTitle(const Popup& popup)
{
    SceneObject* band = popup.Owner().FindChild("Band");
    UiText* text = band ? band->GetComponentInChildren<UiText>(true) : nullptr;
    return text ? Ref<UiText>(*text) : Ref<UiText>();
}

Ref<Button> DialogClose(const Popup& popup)
{
    SceneObject* close = popup.Owner().FindChild("Close");
    Button* button = close ? close->GetComponent<Button>() : nullptr;
    return button ? Ref<Button>(*button) : Ref<Button>();
}

Ref<Button> FooterButton(const Popup& popup, int index)
{
    SceneObject* o = Footer(popup, index);
    Button* button = o ? o->GetComponentInChildren<Button>(true) : nullptr;
    return button ? Ref<Button>(*button) : Ref<Button>();
}

Ref<UiText> FooterLabel(const Popup& popup, int index)
{
    SceneObject* o = Footer(popup, index);
    UiText* text = o ? o->GetComponentInChildren<UiText>(true) : nullptr;
    return text ? Ref<UiText>(*text) : Ref<UiText>();
}

} // namespace palomir
