// One biome tile of the world creation form.
#pragma once

#include "platform/Event.h"
#include "platform/Scene.h"
#include "platform/ui/Sprite.h"

#include <memory>
#include <string>

namespace palomir {

class UiImage;
struct PresetCity;

/// A biome to create a world with, shown as its picture and name. Tapping it raises `onClick`.
/// A tile with a prebuilt city shows the city's picture while it is chosen with the city
/// included.
class BiomeItem : public Component {
public:
    std::string displayName;
    /// The biome rule the world is generated with, by name.
    std::string biomeName;
    Ref<SceneObject> selectingBorder;
    Ref<UiImage> thumbnailImage;
    Event<BiomeItem&> onClick;

    /// The prebuilt city that may come with this tile; null for none.
    std::shared_ptr<const PresetCity> cityData;
    /// The city's picture as the tile shows it; empty for none.
    Sprite cityThumbnails;
    bool HasCity() const { return cityData != nullptr; }

    void OnClick() { onClick.Raise(*this); }
    void SetSelectState(bool state);

protected:
    void OnStart() override;
    void OnPhysicsStep() override;

private:
    /// The tile's own picture, shown whenever the city's is not.
    Sprite originImage;
};

} // namespace palomir
