// One world of the gallery's grid.
#pragma once

#include "platform/Routine.h"
#include "platform/Scene.h"

#include <array>
#include <memory>

namespace palomir {

class ComunityWorldController;
class UiImage;
class UiText;
class WorldModel;

/// Shows a world's picture, name, likes and access type; a click selects it in the gallery.
/// The picture is asked for a moment after the cell is made, so that paging quickly through
/// the grid does not start a download for every page passed.
class ComunityWorldItem : public Component {
public:
    static constexpr float THUMBNAIL_DELAY_SECONDS = 0.2f;
    static constexpr int ACCESS_KINDS = 3;

    void Init(std::shared_ptr<WorldModel> model, ComunityWorldController& controller);
    void OnClick();
    const std::shared_ptr<WorldModel>& Model() const { return model; }

    // Set by the layout.
    Ref<UiText> nameText;
    Ref<UiText> likeText;
    Ref<UiImage> thumbnail;
    Ref<SceneObject> ownerButtons;
    /// The access-type badge and its icon for each `WorldPermissionSetting`.
    Ref<UiText> accessBadge;
    std::array<const char*, ACCESS_KINDS> accessIcons{};
    Ref<SceneObject> outdatedTag;
    Ref<SceneObject> betaTag;

protected:
    void OnDestroy() override;

private:
    std::shared_ptr<WorldModel> model;
    Ref<ComunityWorldController> controller;
    RoutineHandle thumbnailTimer;
};

} // namespace palomir
