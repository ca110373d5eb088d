// The component that draws the scene from its object's point of view.
#pragma once

#include "platform/Scene.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>

namespace palomir {

class Texture;

enum class ClearMode : uint8_t { Color, DepthOnly, Nothing };

/// A ray in world space; `direction` has length 1.
struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};
};

/// A perspective camera looking along its object's forward (+z). Every enabled camera draws
/// once a frame, lowest `order` first, into its `target` or the window. The scene is drawn
/// relative to the camera: positions far from the origin are as sharp as near it. Screen
/// positions are pixels from the bottom left of what the camera draws into.
class Camera : public Component {
public:
    /// Vertical, in degrees.
    float fieldOfView = 60.0f;
    float nearPlane = 0.1f;
    float farPlane = 500.0f;
    ClearMode clear = ClearMode::Color;
    /// Linear RGBA; a target keeps the alpha.
    glm::vec4 clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    /// The layers drawn: bit n for layer n.
    uint32_t cullingMask = ~0u;
    int order = 0;
    /// Draws the frame's fog (when the settings have it on). Preview stages turn it off: their
    /// models stand far from the camera and have no horizon.
    bool fog = true;
    /// A render target from `Texture::CreateRenderTarget`; empty draws into the window.
    std::shared_ptr<Texture> target;

    /// The camera tagged "MainCamera", else the first enabled camera that draws into the window.
    static Camera* Main();

    /// The size drawn into: the target's, else the window's drawable size.
    glm::ivec2 PixelSize() const;
    float Aspect() const;
    glm::mat4 Projection() const;
    /// World to camera axes, without the camera's position (drawing subtracts it first).
    glm::mat4 ViewRotation() const;

    /// Pixels from the bottom left; z is the distance in front of the camera (negative behind).
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const;
    /// The ray from the camera through a screen position.
    Ray ScreenPointToRay(glm::vec2 screen) const;

    /// Draws now, into the target or the window: for reading a target back in mid-frame.
    /// Does nothing with drawing off.
    void Render();

    ~Camera() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    size_t registryIndex = SIZE_MAX;
};

} // namespace palomir
