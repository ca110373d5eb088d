// The outline around the targeted block.
#pragma once

#include <glm/vec3.hpp>

#include "platform/Scene.h"

#include <memory>

namespace palomir {

class BlockType;
class Material;

/// Draws a thin dark frame 5 % larger than the targeted block's box, turned with its facing.
/// The origin cell (0, 0, 0) stands for "nothing targeted" and hides the frame. While a block
/// is being broken, cracks spread over it.
class HighLightBlock : public Component {
public:
    /// Pictures of cracks, from a hairline to a shattered face.
    static constexpr int CRACK_STAGES = 6;

    static HighLightBlock* Instance();
    /// The twelve edges of a unit cube around the parent's origin, `edge` thick, drawn with
    /// `material`; the guide box wears one too.
    static Ref<SceneObject> BuildFrame(Ref<SceneObject> parent,
                                       const std::shared_ptr<Material>& material, float edge);

    /// Frames the cell's whole block; (0, 0, 0) hides the frame.
    void HighLight(glm::ivec3 cell);
    /// Frames the block's own box at the cell.
    void HighLight(glm::ivec3 cell, const BlockType* type, int facing);
    glm::ivec3 HighlightingPosition() const { return highlightingPosition; }
    const BlockType* HighlightingBlock() const { return highlightingBlock; }
    /// Shows the cracks of a break that has come this far, 0 to 1; below 0 hides them.
    void SetCrack(float progress);
    /// The crack picture shown, or -1.
    int CrackStage() const { return crackStage; }
    /// The frame's object, for tests.
    SceneObject* Frame() const { return frame.Get(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Fit(glm::vec3 centre, glm::vec3 size, int facing);

    Ref<SceneObject> frame;
    Ref<SceneObject> cracks;
    std::shared_ptr<Material> crackMaterial;
    int crackStage = -1;
    glm::ivec3 highlightingPosition{0};
    const BlockType* highlightingBlock = nullptr;
};

} // namespace palomir
