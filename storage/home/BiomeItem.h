// One biome tile of the world creation form.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

#include <string>

namespace palomir {

/// A biome to create a world with, shown as its picture and name. Tapping it raises `onClick`.
class BiomeItem : public Component {
public:
    std::string displayName;
    /// The biome rule the world is generated with, by name.
    std::string biomeName;
    Ref<SceneObject> selectingBorder;
    Event<BiomeItem&> onClick;

    /// A prebuilt city comes with this tile.
    // TODO: carry the city's preset data, change-cache file, thumbnail and seed once the preset
    // city lands.
    bool HasCity() const { return false; }

    void OnClick() { onClick.Raise(*this); }
    void SetSelectState(bool state);
};

} // namespace palomir
