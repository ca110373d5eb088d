/*
 * Switches a list between its rows and a notice holding a picture and a message, so that one of
 * the two is active at a time.
 */
#include "ui/theme/ListStatus.h"

#include "platform/Ui.h"
#include "ui/theme/Emoji.h"

namespace palomir {

void ListStatus::Setup(Ref<SceneObject> rows, Ref<SceneObject> box, UiText& iconText,
                       UiText& messageText)
{
    content = rows;
    notice = box;
    icon = Ref<UiText>(iconText);
    message = Ref<UiText>(messageText);
    Show(ListState::Rows);
}

void ListStatus::Show(ListState next, const std::string& text)
{
    // Recorded before the elements are touched, so State() is right even when some of them are
    // gone; each is checked and skipped on its own.
    state = next;
    if (SceneObject* rows = content.Get()) {
        rows->SetActive(next == ListState::Rows);
    }
    if (SceneObject* box = notice.Get()) {
        box->SetActive(next != ListState::Rows);
    }
    if (UiText* i = icon.Get()) {
        i->SetText(next == ListState::Loading  ? Emoji::HOURGLASS
                   : next == ListState::Failed ? Emoji::CLOUD
                                               : Emoji::SEEDLING);
    }
    if (UiText* m = message.Get()) {
        m->SetText(text);
    }
}

} // namespace palomir
