// The face of a figure, a picture that costume faces replace.
#pragma once

#include "platform/Scene.h"

namespace palomir {

class CostumeFaceData;
class MeshRenderer;

/// Shows a face part's picture on the figure's face plate.
class TextureFaceController : public Component {
public:
    void SetFace(const CostumeFaceData& faceData);

    Ref<MeshRenderer> faceMesh;
};

} // namespace palomir
