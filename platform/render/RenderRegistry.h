// The cameras and mesh renderers that are enabled now.
#pragma once

#include <vector>

namespace palomir {

class Camera;
class MeshRenderer;

/// Components join while enabled and leave when disabled or destroyed. Main thread only.
class RenderRegistry {
public:
    static void Add(MeshRenderer& renderer);
    static void Remove(MeshRenderer& renderer);
    static const std::vector<MeshRenderer*>& Renderers();

    static void Add(Camera& camera);
    static void Remove(Camera& camera);
    /// In the order they were enabled.
    static const std::vector<Camera*>& Cameras();
};

} // namespace palomir
