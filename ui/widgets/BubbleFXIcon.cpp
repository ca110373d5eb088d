/*
 * Plays one flight of a pooled icon: place, turn, move, then switch off and return to the pool.
 */
#include "ui/widgets/BubbleFXIcon.h"

#include "actors/camera/CameraSystem.h"
#include "platform/Render.h"
#include "platform/Tween.h"

namespace palomir {

void BubbleFXIcon::Init(glm::vec3 position, glm::vec3 destination, Ease ease, float duration)
{
    SceneObject& self = Owner();
    // An earlier move still running would fight the new one over the position.
    Tween::StopAll(self);
    Transform& transform = self.GetTransform();
    transform.SetPosition(position);
    const CameraSystem* cameras = CameraSystem::Instance();
    if (const Camera* camera = cameras ? cameras->CurrentCam() : nullptr) {
        // A world sheet is read looking along its forward, so that points away from the camera.
        const glm::vec3 away = 2.0f * position - camera->GetTransform().Position();
        // With the icon at z 5 and the camera at z 0, the target is z 10, beyond the icon.
        transform.LookAt(away);
    }
    Tween::Move(self, destination, duration)
        .SetEase(ease)
        .OnComplete([icon = Ref<BubbleFXIcon>(this)] {
            if (BubbleFXIcon* bubble = icon.Get()) {
                bubble->Owner().SetActive(false);
                bubble->ReturnToPool();
            }
        });
}

} // namespace palomir
