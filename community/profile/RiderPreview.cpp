/*
 * Stages a player's figure for a picture: the figure goes on the shared ModelViewer, is dressed,
 * gets its mount beside it, is seated and starts its idle clip, and the stage's render texture
 * becomes the preview sprite. Each step needs the one before it, since seating reads the placed
 * mount and the idle depends on which mount was found. Without a mount entry or model the figure
 * stays alone; without a stage, template or figure the result is an empty Ref.
 */
#include "community/profile/RiderPreview.h"

#include "actors/animation/CharacterAnimationSet.h"
#include "actors/mounts/MountCatalogue.h"
#include "actors/mounts/MountModel.h"
#include "blueprints/preview/ModelViewer.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/CostumeController.h"
#include "metagame/costume/Mannequin.h"
#include "metagame/mounts/MountDefine.h"
#include "metagame/mounts/ShopMountInfo.h"
#include "platform/Animation.h"
#include "platform/Ui.h"

namespace palomir {
namespace {

/// The figure's idle: the seated one while it rides. The stage turns in real time, so the clip
/// plays on even while the game's time stands still.
void PlayIdle(SceneObject& figure, const CharacterAnimationSet* rider)
{
    const CharacterAnimationSet* own = CharacterAnimationSet::Default().get();
    // The default set goes first and the rider's second; when nothing is ridden, the default fills
    // both places.
    const CharacterAnimationSet* sets[] = {own, rider ? rider : own};
    const std::vector<ClipTransition> clips =
        CharacterAnimationSet::GetAnimation(AnimationType::Idle, sets);
    const Ref<SceneObject> body = Mannequin::Body(figure);
    if (!body || clips.empty()) {
        return;
    }
    // An existing player is reused, so a body that already has one does not get a second.
    ClipPlayer* player = body->GetComponent<ClipPlayer>();
    if (!player) {
        player = &body->AddComponent<ClipPlayer>();
    }
    player->UseRealTime();
    player->Play(clips.front().clip, clips.front().fadeSeconds);
}

} // namespace

const ShopMountInfo* RiderPreview::MountOf(int mountId)
{
    const GlobalData* root = GlobalData::Instance().Get();
    return root && root->mountDefine ? root->mountDefine->FindMountInfo(mountId) : nullptr;
}

Ref<SceneObject> RiderPreview::Show(const SceneObject::Template& mannequin, const CostumeSet& set,
                                    int mountId, const Ref<UiImage>& preview)
{
    const Ref<ModelViewer> viewer = ModelViewer::Instance();
    if (!viewer || !mannequin) {
        return {};
    }
    viewer->isRotating = false;
    Ref<SceneObject> figure = viewer->Show(mannequin, FIGURE_ROTATION, FIGURE_SCALE, false);
    if (!figure) {
        return {};
    }
    if (CostumeController* rig = figure->GetComponent<CostumeController>()) {
        rig->LoadCostumeSet(set);
    }
    const ShopMountInfo* mount = MountOf(mountId);
    // Two ids are involved: `mountId` finds the shop entry, and that entry's own `mountID` finds
    // the model.
    const SceneObject::Template* model = mount ? MountCatalogue::Find(mount->mountID) : nullptr;
    const MountModel* ridden = nullptr;
    // A model is looked up only for an entry that was found, so `mount` is not null in this block.
    if (model) {
        Ref<SceneObject> beside =
            viewer->SetSubObject(*model, glm::vec3(0.0f), mount->worldInfoPreviewScale);
        if (SceneObject* placed = beside.Get()) {
            placed->GetTransform().SetLocalPosition(mount->worldInfoPreviewPosition);
            placed->GetTransform().SetLocalEulerAngles(mount->worldInfoPreviewRotation);
            // Seating copies the seat's position, so it has to follow the placement above; done
            // earlier, the figure would stay where the seat was before the mount moved.
            Seat(*figure, *placed);
            if (MountModel* animal = placed->GetComponent<MountModel>()) {
                animal->CheckAndPlay(AnimationType::Run);
                ridden = animal;
            }
        }
    }
    PlayIdle(*figure, ridden ? ridden->playerAnimOverride.get() : nullptr);
    // Without a render texture the image keeps its former sprite and colour, and the figure is
    // still returned.
    if (UiImage* image = preview.Get(); image && viewer->renderTexture) {
        image->SetSprite(Sprite::Whole(viewer->renderTexture));
        image->SetColour(glm::vec4(1.0f));
    }
    return figure;
}

void RiderPreview::Seat(SceneObject& figure, SceneObject& mount)
{
    const MountModel* animal = mount.GetComponent<MountModel>();
    const SceneObject* seat = animal ? animal->seat.Get() : nullptr;
    if (!seat) {
        return;
    }
    Transform& t = figure.GetTransform();
    // The position comes from the seat but the rotation from the mount's root, so a seat turned
    // within the model does not turn the rider.
    t.SetPosition(seat->GetTransform().Position());
    t.SetRotation(mount.GetTransform().Rotation());
}

} // namespace palomir
