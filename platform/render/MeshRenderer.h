// The component that draws a mesh at its object.
#pragma once

#include "platform/Scene.h"

#include <memory>
#include <vector>

namespace palomir {

class Mesh;
class Material;

/// Draws `mesh` with its object's transform, sub-mesh i with material i (the last material
/// serves the sub-meshes past the end), for cameras whose culling mask holds the object's
/// layer. Culled when its bounds lie outside a camera's view.
class MeshRenderer : public Component {
public:
    std::shared_ptr<Mesh> mesh;
    std::vector<std::shared_ptr<Material>> materials;

    ~MeshRenderer() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class RenderRegistry;
    size_t registryIndex = SIZE_MAX;
};

} // namespace palomir
