// The one skin the game's box creatures, bombs and vehicles are drawn with.
#pragma once

#include "platform/render/BoxModel.h"

#include <glm/vec4.hpp>

#include <memory>

namespace palomir {

class Material;

/// A small picture whose parts box colours tint: a plain square, a face with two eyes, a face
/// with closed eyes (sleepy birds and fish), and a wheel with its hub. The material is made once
/// and shared.
class CreatureSkin {
public:
    static constexpr int CELL = 8;
    static constexpr glm::ivec2 SIZE{4 * CELL, CELL};

    static const FaceTexels PLAIN;
    static const FaceTexels EYES;
    static const FaceTexels WIDE_EYES;
    static const FaceTexels WHEEL;

    static std::shared_ptr<Material> SkinMaterial();
    /// A plain box of a colour, in model units.
    static ModelBox Box(glm::vec3 origin, glm::vec3 size, glm::vec4 colour);
    /// The same box with a face on its front (+z).
    static ModelBox FaceBox(glm::vec3 origin, glm::vec3 size, glm::vec4 colour,
                            const FaceTexels& face = EYES);
    /// An empty model of this skin's size.
    static BoxModelData Model(float unit = 1.0f / 16.0f);
};

} // namespace palomir
