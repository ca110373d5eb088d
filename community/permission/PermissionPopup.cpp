/*
 * Works out the player's role from the open world's setting and the key, and fits the popup's
 * text, picture and buttons to it. The role is not stored but worked out anew at each use. A typed
 * key goes from ShowInput through RequestPassword to PermissionViewBtn::CheckKey, and an accepted
 * one is handed to the role button before the view is redrawn. OnPhysicsStep catches a key
 * accepted by another way.
 */
#include "community/permission/PermissionPopup.h"

#include "community/permission/PermissionViewBtn.h"
#include "platform/Ui.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/InputPopup.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"

namespace palomir {
namespace {

enum class Role { Visitor, KeyNeeded, CoBuilder };

// Without a world the setting counts as ViewOnly, so the answer is Visitor. A ModifyByKey world
// gives KeyNeeded until the key is valid; after that, and for other settings, it is CoBuilder.
Role CurrentRole()
{
    const auto& world = WorldState::WorldModelData();
    const WorldPermissionSetting setting =
        world ? world->WorldSetting : WorldPermissionSetting::ViewOnly;
    if (setting == WorldPermissionSetting::ViewOnly) {
        return Role::Visitor;
    }
    if (setting == WorldPermissionSetting::ModifyByKey && !PermissionViewBtn::IsKeyValid()) {
        return Role::KeyNeeded;
    }
    return Role::CoBuilder;
}

} // namespace

std::string PermissionPopup::RoleText()
{
    switch (CurrentRole()) {
    case Role::Visitor:
        return "You are accessing this world as a <color=#00269F>Visitor</color>. This world not "
               "allow any modification affected to original world.";
    case Role::KeyNeeded:
        return "You are accessing this world as a <color=#00269F>Visitor</color>. Permission key "
               "is required to access as a <color=#00269F>Co-builder</color>.";
    case Role::CoBuilder:
        break;
    }
    return "You are accessing this world as a <color=#00269F>Co-builder</color>. Your "
           "modification will be saved to original world.";
}

void PermissionPopup::Open()
{
    if (Popup* p = popup.Get()) {
        p->Show();
    }
    // OnEnable redraws too, but does not run when the popup was already showing, so Open redraws
    // by itself.
    ResetView();
}

void PermissionPopup::Close()
{
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

void PermissionPopup::ResetView()
{
    const Role role = CurrentRole();
    if (UiText* text = permissionText.Get()) {
        text->SetText(RoleText());
    }
    if (UiText* picture = permissionImg.Get()) {
        picture->SetText(role == Role::Visitor     ? Icons::VIEW
                         : role == Role::KeyNeeded ? Icons::KEY
                                                   : Icons::BUILD);
    }
    if (SceneObject* ok = okBtn.Get()) {
        ok->SetActive(role != Role::KeyNeeded);
    }
    if (SceneObject* group = codeBtnGr.Get()) {
        group->SetActive(role == Role::KeyNeeded);
    }
}

void PermissionPopup::ShowInput()
{
    InputPopup* input = InputPopup::Instance().Get();
    if (!input) {
        return;
    }
    const Ref<PermissionPopup> self(this);
    input->Show("Enter permission key", "Enter permission key", "Permission key",
                [self](const std::string& key) {
                    if (PermissionPopup* popup = self.Get()) {
                        popup->RequestPassword(key);
                    }
                });
}

void PermissionPopup::RequestPassword(const std::string& key)
{
    const Ref<PermissionPopup> self(this);
    // A failed check ends here without a message and leaves the input open. A refused key leaves
    // it open with an error, so that the player can try again.
    PermissionViewBtn::CheckKey(*this, key, [self, key](KeyCheck result) {
        PermissionPopup* popup = self.Get();
        if (result == KeyCheck::Failed || !popup) {
            return;
        }
        InputPopup* input = InputPopup::Instance().Get();
        if (result == KeyCheck::Refused) {
            if (input) {
                input->SetError("Invalid permission key!");
            }
            return;
        }
        // Must come before ResetView, which asks PermissionViewBtn whether the key is valid.
        if (PermissionViewBtn* button = popup->permissionViewBtn.Get()) {
            button->SetKeyValid(key);
        }
        popup->ResetView();
        StackedNoticeController::Push("Access granted!", PermissionViewBtn::TOAST_SECONDS);
        if (input) {
            input->Hide();
        }
    });
}

void PermissionPopup::OnEnable()
{
    ResetView();
}

void PermissionPopup::OnPhysicsStep()
{
    const SceneObject* group = codeBtnGr.Get();
    const auto& world = WorldState::WorldModelData();
    // The visible key row marks a view that is out of date. ResetView hides it once the key is
    // valid, so the redraw happens once and not at each step.
    if (world && world->WorldSetting == WorldPermissionSetting::ModifyByKey &&
        PermissionViewBtn::IsKeyValid() && group && group->ActiveSelf()) {
        ResetView();
    }
}

} // namespace palomir
