/*
 * Builds and flies a pooled line of text in the world. `Template` makes the object with its sheet
 * and text, `SetContent` fills the text, and `Init` starts a flight that ends by returning the
 * bubble to its pool. The content stays as it was until `SetContent` is called again, so a reused
 * bubble needs both calls.
 */
#include "ui/widgets/FXBubbleItem.h"

#include "actors/camera/CameraSystem.h"
#include "platform/Render.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {

namespace {

/// The sheet in canvas units, and the size of a unit in the world.
constexpr glm::vec2 SHEET{160.0f, 40.0f};
// At this scale the 160 by 40 sheet measures 1.6 by 0.4 in the world.
constexpr float UNIT = 0.01f;
constexpr float TEXT_SIZE = 24.0f;

} // namespace

void FXBubbleItem::Init(glm::vec3 position, glm::vec3 destination, Ease ease, float duration)
{
    SceneObject& self = Owner();
    // A reused bubble may still have a move running, which would pull it off the new path.
    Tween::StopAll(self);
    Transform& transform = self.GetTransform();
    transform.SetPosition(position);
    const CameraSystem* cameras = CameraSystem::Instance();
    if (const Camera* camera = cameras ? cameras->CurrentCam() : nullptr) {
        // A world sheet is read looking along its forward, so that points away from the camera.
        transform.LookAt(2.0f * position - camera->GetTransform().Position());
    }
    // The closure holds a Ref, so a bubble destroyed before the move completes is left alone.
    Tween::Move(self, destination, duration)
        .SetEase(ease)
        .OnComplete([bubble = Ref<FXBubbleItem>(this)] {
            if (FXBubbleItem* b = bubble.Get()) {
                b->Owner().SetActive(false);
                b->ReturnToPool();
            }
        });
}

void FXBubbleItem::SetContent(const std::string& icon, const std::string& text)
{
    if (UiText* label = contentText.Get()) {
        // Joined with nothing between, so any gap must be part of `text`, as in " +40".
        label->SetText(icon + text);
    }
}

SceneObject::Template FXBubbleItem::Template()
{
    return [](SceneObject& o) {
        auto& bubble = o.AddComponent<FXBubbleItem>();
        Ref<SceneObject> sheet = SceneObject::Create("Sheet", Ref(o), [](SceneObject& s) {
            s.AddComponent<Canvas>().SetWorldSpace(SHEET, UNIT);
            s.AddComponent<UiRect>();
        });
        Ref<SceneObject> text = ThemeParts::WorldText(sheet, "", TEXT_SIZE);
        auto& label = *text->GetComponent<UiText>();
        label.SetOutline(Theme::WorldOutline(), Theme::WORLD_TEXT_OUTLINE);
        label.SetAlignment({0.5f, 0.5f});
        auto& rect = *text->GetComponent<UiRect>();
        // Anchors at opposite corners with zero offsets stretch the text over the whole sheet, so
        // the centred alignment centres it there.
        rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        rect.SetOffsets({0.0f, 0.0f}, {0.0f, 0.0f});
        // `SetContent` writes through this Ref and does nothing while it is empty.
        bubble.contentText = Ref<UiText>(label);
    };
}

} // namespace palomir
