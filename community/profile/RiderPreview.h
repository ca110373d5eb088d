// A player's figure riding their mount on the preview stage.
#pragma once

#include "platform/Scene.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class ShopMountInfo;
class UiImage;
enum class CostumeType : uint32_t;

/// Shows a player as others see them in a world: the figure in its costume, sitting on the
/// mount's seat, with the mount placed, turned and scaled by its preview placement so that
/// both fill the picture. Dragging turns them together. Main thread only.
class RiderPreview {
public:
    using CostumeSet = std::vector<std::pair<CostumeType, std::string>>;

    static constexpr glm::vec3 FIGURE_ROTATION{0.0f, 180.0f, 0.0f};
    static constexpr float FIGURE_SCALE = 0.85f;

    /// Puts the figure, dressed in `set`, on the stage and seats it on the mount with product
    /// id `mountId`; it stands alone when there is no such mount or no model for it. The
    /// preview image shows the stage. Returns the figure, or nothing without a stage.
    static Ref<SceneObject> Show(const SceneObject::Template& mannequin, const CostumeSet& set,
                                 int mountId, const Ref<UiImage>& preview);
    /// Seats a figure on a mount already placed on the stage: its feet on the seat, facing
    /// where the mount faces. Does nothing for an object that is not a mount.
    static void Seat(SceneObject& figure, SceneObject& mount);
    /// The catalogue's mount with that product id, or nullptr.
    static const ShopMountInfo* MountOf(int mountId);
};

} // namespace palomir
