// One biome tile of the world creation form.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"

#include <memory>
#include <string>

namespace palomir {

struct PresetCity;

/// A biome to create a world with, shown as its picture and name. Tapping it raises `onClick`.
class BiomeItem : public Component {
public:
    std::string displayName;
    /// The biome rule the world is generated with, by name.
    std::string biomeName;
    Ref<SceneObject> selectingBorder;
    Event<BiomeItem&> onClick;

    /// The prebuilt city that may come with this tile; null for none.
    std::shared_ptr<const PresetCity> cityData;
    // TODO: show a picture of the city on the tile while it is included, once cities bake one.
    bool HasCity() const { return cityData != nullptr; }

    void OnClick() { onClick.Raise(*this); }
    void SetSelectState(bool state);
};

} // namespace palomir
