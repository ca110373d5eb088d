/*
 * Runs the naming screen from the check that opens it to the confirmation that closes it.
 * NamingCheck calls Show, which puts a figure in the shared ModelViewer and dresses it in the
 * first preset; toggles and taps then change outfit and animation through manequinInstance.
 * currentCostumeSet carries the chosen preset to Create, which validates the name, sends and
 * stores it, grants the outfit and hides the panel. The figure exists just between Show and Hide,
 * so the methods that use it check for null.
 */
#include "ui/naming/NamingPanel.h"

#include "actors/animation/CharacterAnimationSet.h"
#include "blueprints/preview/ModelViewer.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/CostumeController.h"
#include "metagame/costume/CostumePartData.h"
#include "metagame/products/CostumeProducts.h"
#include "online/net/DataCenter.h"
#include "online/player/PlayerGlobalInfo.h"
#include "online/sync/CostumeData.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/animation/AnimationClip.h"
#include "platform/animation/ClipPlayer.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/naming/NameRules.h"

#include <nlohmann/json.hpp>

namespace palomir {

namespace {

constexpr const char* NAMING_LOCK = "NamingCheck";
constexpr const char* GENERATED_NAME_MARK = "Player_";
constexpr int UPDATE_API_VERSION = 1;
constexpr int STATUS_OK = 200;
constexpr glm::vec3 PREVIEW_ROTATION{0.0f, 150.0f, 0.0f};
constexpr float PREVIEW_SCALE = 1.3f;

Ref<NamingPanel>& TheInstance()
{
    // Empty until the first panel's OnStart fills it, so Instance can return a null reference
    // before then.
    static Ref<NamingPanel> instance;
    return instance;
}

/// Tells the server the chosen name; a failure leaves the server with the old name until the
/// next change. The root owns the request, so closing the panel does not drop it.
void SendName(const std::string& name)
{
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/users/update";
    form->method = "post";
    form->body = nlohmann::json{{"name", name}}.dump();
    // The name is captured by value because the reply arrives after the caller's string may be
    // gone. On success it is set once more; any other status changes nothing here.
    form->callback = [name](const RequestFormData::Reply& reply) {
        if (reply.status == STATUS_OK) {
            PlayerGlobalInfo::SetPlayerName(name);
        }
    };
    DataCenter::PersistentRequest(std::move(form), UPDATE_API_VERSION);
}

/// The chosen outfit's parts become the player's own.
void GrantOutfit(const std::vector<NamingPanel::Preset>& presets, int chosen)
{
    // An index outside the presets, or a missing root, grants nothing. Parts that are null or have
    // no product are skipped one by one, so the rest of the outfit is still granted.
    const Ref<GlobalData> root = GlobalData::Instance();
    if (!root || chosen < 0 || chosen >= static_cast<int>(presets.size())) {
        return;
    }
    for (const CostumePartData* part : presets[static_cast<size_t>(chosen)].parts) {
        if (ProductInfo* product =
                part ? root->GetProduct(CostumeProducts::FEATURE_ID, part->id) : nullptr) {
            product->Purchase();
        }
    }
}

} // namespace

Ref<NamingPanel> NamingPanel::Instance()
{
    return TheInstance();
}

void NamingPanel::OnStart()
{
    // The first panel to start keeps the place; a later one does not replace it.
    if (!TheInstance()) {
        TheInstance() = Ref<NamingPanel>(this);
    }
    // The toggle's position is its preset index, so presetCostumeToggles and presetCostumeSets
    // must stay in the same order. `i` is captured by value, giving each handler its own index.
    for (size_t i = 0; i < presetCostumeToggles.size(); ++i) {
        if (Toggle* toggle = presetCostumeToggles[i].Get()) {
            toggle->OnValueChanged().Subscribe(
                *this, [this, i](bool on) { OnTogglePresetCostume(on, static_cast<int>(i)); });
        }
    }
}

bool NamingPanel::NamingCheck()
{
    // The mark counts anywhere in the name, as in "Player_12". IsChangedName keeps the panel from
    // returning for a player who picked such a name on purpose.
    const bool generated =
        PlayerGlobalInfo::PlayerName().find(GENERATED_NAME_MARK) != std::string::npos;
    if (!generated || PlayerGlobalInfo::IsChangedName()) {
        return false;
    }
    Show();
    return true;
}

void NamingPanel::Show()
{
    if (LoadingPanel::IsLockingBy(NAMING_LOCK)) {
        LoadingPanel::Unlock(NAMING_LOCK);
    }
    Owner().SetActive(true);
    if (const Ref<ModelViewer> viewer = ModelViewer::Instance()) {
        // The figure must be in manequinInstance before SetManequinCostumeSet and Play run below,
        // as both reach it through that field. Without a viewer the panel still opens, with no
        // figure.
        manequinInstance = viewer->Show(manequinTemplate, PREVIEW_ROTATION, PREVIEW_SCALE, false);
        if (UiImage* image = previewModel.Get(); image && viewer->renderTexture) {
            image->SetSprite(Sprite::Whole(viewer->renderTexture));
        }
    }
    SetManequinCostumeSet(0);
    Play(AnimationType::Idle);
    if (TextField* field = nameInput.Get()) {
        field->SetText(PlayerGlobalInfo::PlayerName(), false);
    }
}

// An index out of range leaves the current preset as it was. With no figure or no
// CostumeController the parts are still equipped on the player, so the choice does not depend on
// the preview.
void NamingPanel::SetManequinCostumeSet(int presetIndex)
{
    if (presetIndex < 0 || presetIndex >= static_cast<int>(presetCostumeSets.size())) {
        return;
    }
    currentCostumeSet = presetIndex;
    SceneObject* figure = manequinInstance.Get();
    CostumeController* rig = figure ? figure->GetComponent<CostumeController>() : nullptr;
    for (const CostumePartData* part : presetCostumeSets[static_cast<size_t>(presetIndex)].parts) {
        if (rig) {
            rig->AttachCostume(part);
        }
        // The player wears it at once, before confirming, as the figure does.
        if (part) {
            CostumeData::Equip(*part);
        }
    }
}

void NamingPanel::OnTogglePresetCostume(bool isOn, int index)
{
    // A change of tab can also report the toggle that went off; acting on that one would put the
    // old outfit back on.
    if (isOn) {
        SetManequinCostumeSet(index);
    }
}

void NamingPanel::ChangeAnimation()
{
    // The empty check also guards the modulo below against division by zero. The very low starting
    // value of lastTimeChangeAnimation lets the first tap through.
    if (animationTypes.empty() ||
        Clock::GameTime() - lastTimeChangeAnimation < delayChangeAnimation) {
        return;
    }
    lastTimeChangeAnimation = Clock::GameTime();
    // Wraps round: with four types, index 0 goes to 1 and index 3 goes back to 0. A new panel
    // opens on Idle, the type at index 0 in Build, so its first tap plays Walk.
    currentAnimationIndex = (currentAnimationIndex + 1) % static_cast<int>(animationTypes.size());
    Play(animationTypes[static_cast<size_t>(currentAnimationIndex)]);
}

// The clip plays on the child named "Figure", not on the instance's root. If the child, the set or
// a first clip is missing, whatever played before goes on. ClipPlayer is added on first use and
// found again later.
void NamingPanel::Play(AnimationType type)
{
    SceneObject* stage = manequinInstance.Get();
    SceneObject* figure = stage ? stage->FindChild("Figure") : nullptr;
    if (!figure || !characterAnimationSet) {
        return;
    }
    const auto clips = characterAnimationSet->animations.find(type);
    if (clips == characterAnimationSet->animations.end() || clips->second.empty() ||
        !clips->second.front()) {
        return;
    }
    ClipPlayer* player = figure->GetComponent<ClipPlayer>();
    if (!player) {
        player = &figure->AddComponent<ClipPlayer>();
    }
    player->Play(clips->second.front().clip, clips->second.front().fadeSeconds);
}

void NamingPanel::OnDrag(glm::vec2 delta)
{
    if (const Ref<ModelViewer> viewer = ModelViewer::Instance()) {
        viewer->OnDrag(delta);
    }
}

// Typing clears the old message; the name is not checked again until Create.
void NamingPanel::OnNameInputChanged()
{
    if (UiText* error = nameErrorText.Get()) {
        error->SetText("");
    }
}

void NamingPanel::Create()
{
    // Accept fails for a null field, so nameInput can be dereferenced below.
    if (!NameRules::Accept(nameInput.Get(), nameErrorText.Get())) {
        return;
    }
    const std::string name = nameInput->Text();
    SendName(name);
    // Set at once, without waiting for the reply to SendName, so the rest of the game sees the new
    // name as soon as the panel closes.
    PlayerGlobalInfo::SetPlayerName(name);
    // Read from the first toggle, not from currentCostumeSet. With no toggles the result is
    // Female.
    const bool boy = !presetCostumeToggles.empty() && presetCostumeToggles.front() &&
                     presetCostumeToggles.front()->IsOn();
    PlayerGlobalInfo::SetPlayerGender(boy ? PlayerGlobalInfo::Gender::Male
                                          : PlayerGlobalInfo::Gender::Female);
    // The server may not hear of the name for a while; the device keeps it meanwhile.
    PlayerGlobalInfo::KeepNameOnDevice();
    GrantOutfit(presetCostumeSets, currentCostumeSet);
    Log::Info("The player chose a name");
    Hide();
}

void NamingPanel::Hide()
{
    if (const Ref<ModelViewer> viewer = ModelViewer::Instance()) {
        viewer->Hide();
    }
    manequinInstance.Reset();
    Owner().SetActive(false);
}

} // namespace palomir
