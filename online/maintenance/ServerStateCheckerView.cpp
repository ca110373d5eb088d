// The look of the maintenance popup and the connection-problem popup.

#include "online/maintenance/ServerStateChecker.h"
#include "platform/Ui.h"
#include "ui/popups/SharedDialog.h"
#include "ui/theme/ButtonSpec.h"
#include "ui/theme/Column.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"

namespace palomir {

namespace {

/// The checker lives on the root object; its popups outlive scene changes with it.
void KeepAcrossScenes(Popup& popup)
{
    SceneObject* root = &popup.Owner();
    while (root->Parent()) {
        root = root->Parent();
    }
    root->KeepAcrossScenes();
}

} // namespace

void ServerStateChecker::BuildPopups()
{
    const Ref<ServerStateChecker> self(this);
    const auto call = [self](void (ServerStateChecker::*method)()) {
        return [self, method] {
            if (ServerStateChecker* checker = self.Get()) {
                (checker->*method)();
            }
        };
    };
    maintainPopup = SharedDialog("Server maintenance", [&](Column& body) {
        maintainMessage = body.Label("", {.centred = true});
        if (UiText* text = maintainMessage.Get()) {
            text->SetRichText(true);
        }
        body.Row([&](Row& row) {
            row.Label("Starts");
            startDate = row.Label("");
        });
        body.Row([&](Row& row) {
            row.Label("Ends");
            endDate = row.Label("");
        });
        countdown = body.Label("00:00:00", {.centred = true, .size = Theme::TEXT_HEADLINE});
        countdownType = body.Label("", {.soft = true, .centred = true});
        body.Buttons({Primary("OK", call(&ServerStateChecker::HideMaintainPopup))});
    });
    if (Button* close = DialogClose(*maintainPopup).Get()) {
        close->OnClick().Subscribe(*this, call(&ServerStateChecker::HideMaintainPopup));
    }
    connectionProblemPopup = SharedDialog("Connection problem", [&](Column& body) {
        fakeReason = body.Label("", {.centred = true});
        body.Buttons({Primary("Retry", call(&ServerStateChecker::Retry))});
    });
    if (Button* close = DialogClose(*connectionProblemPopup).Get()) {
        close->OnClick().Subscribe(*this, call(&ServerStateChecker::Retry));
    }
    KeepAcrossScenes(*maintainPopup);
    KeepAcrossScenes(*connectionProblemPopup);
}

} // namespace palomir
