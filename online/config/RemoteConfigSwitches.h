// Scene components that let remote configuration switch objects and pictures.
#pragma once

#include "platform/Scene.h"
#include "platform/ui/Sprite.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class UiImage;

/// Hides its object each time it is enabled while the flag `key` reads false; it never shows
/// it again by itself.
class RemoteConfigEnable : public Component {
public:
    std::string key;

protected:
    void OnEnable() override;
};

/// At its start shows the listed objects whose value equals the whole number `configKey` reads,
/// and hides the others.
class ABTestGameobjectActivator : public Component {
public:
    std::string configKey;
    std::vector<std::pair<Ref<SceneObject>, int64_t>> gameObjectList;

protected:
    void OnStart() override;
};

/// At its start gives `image` the picture of the first pair whose value equals the whole
/// number `configKey` reads; with no match the image keeps its picture.
class ABTestSpriteSwapper : public Component {
public:
    std::string configKey;
    Ref<UiImage> image;
    std::vector<std::pair<int64_t, Sprite>> spriteList;

protected:
    void OnStart() override;
};

} // namespace palomir
