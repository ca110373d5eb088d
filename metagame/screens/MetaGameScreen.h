// The frame that the meta-game's screens are built in, and their openers.
#pragma once

#include "platform/Ui.h"
#include "ui/notify/NotifyButton.h"
#include "ui/popups/GlobalUI.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Popup.h"

#include <functional>
#include <string>
#include <type_traits>

namespace palomir {

/// A meta-game screen is a themed dialog with its behaviour component, known to the popup
/// registry by the component's `POPUP_NAME` and opened through the component's `Instance`.
/// The component has the fields `popup` and the method `Open`. Main thread only.
class MetaGameScreen {
public:
    /// The screen under `root`: hidden, `width` wide, titled `title`, its `Controller` added
    /// before `body` lays the body out (so buttons may bind to it), registered with the popup
    /// registry when there is one.
    template<class Controller>
    static Controller& Build(Ref<SceneObject> root, const std::string& title, float width,
                             const std::function<void(Column&, Controller&)>& body)
    {
        Ref<SceneObject> bodyObject;
        const Ref<Popup> popup =
            Dialog(root, title, [&](Column& column) { bodyObject = column.Object(); });
        SceneObject& object = popup->Owner();
        object.SetActive(false);
        auto& controller = object.AddComponent<Controller>();
        controller.popup = popup;
        Column column(bodyObject);
        body(column, controller);
        object.FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({width, 0});
        if (const Ref<GlobalUI> registry = GlobalUI::Instance()) {
            registry->Register(Controller::POPUP_NAME, Ref<SceneObject>(object));
        }
        return controller;
    }

    /// Makes `button` open the screen, after `beforeOpen` when given; with a `Dot` (a
    /// `NotifyButton`) the button carries its red dot.
    template<class Controller, class Dot = void>
    static void AttachOpener(Ref<SceneObject> button, std::function<void()> beforeOpen = {})
    {
        Object* owner = button.Get();
        if constexpr (!std::is_void_v<Dot>) {
            auto& notify = button->AddComponent<Dot>();
            notify.notifyIcon = NotifyButton::BuildDot(button);
            owner = &notify;
        }
        const auto open = [beforeOpen = std::move(beforeOpen)] {
            if (beforeOpen) {
                beforeOpen();
            }
            if (const Ref<Controller> screen = Controller::Instance()) {
                screen->Open();
            }
        };
        button->GetComponent<Button>()->OnClick().Subscribe(*owner, open);
    }
};

} // namespace palomir
