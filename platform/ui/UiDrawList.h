// What one frame of UI draws: coloured, textured triangles in batches.
#pragma once

#include "platform/ui/UiRect.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <vector>

namespace palomir {

class Texture;

struct UiVertex {
    glm::vec2 position; // canvas units
    glm::vec2 uv;
    glm::vec4 colour; // straight alpha
};

/// A run of triangles with one texture and one clip rectangle.
struct UiDrawCommand {
    Texture* texture = nullptr;
    std::optional<Box> clip; // canvas units
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

/// Triangles of one canvas in drawing order, merged into as few commands as the textures and
/// clip rectangles allow. Graphics add to it; the renderer draws it.
class UiDrawList {
public:
    void Clear();
    /// Later additions are clipped to `clip` (canvas units), or not at all.
    void SetClip(std::optional<Box> clip) { currentClip = clip; }
    const std::optional<Box>& Clip() const { return currentClip; }

    /// A rectangle with texture coordinates `uv` (min, max in 0..1).
    void AddQuad(Texture& texture, const Box& box, const Box& uv, glm::vec4 colour);
    /// Any four corners, counter-clockwise from the bottom left.
    void AddQuad(Texture& texture, const std::array<UiVertex, 4>& corners);

    const std::vector<UiVertex>& Vertices() const { return vertices; }
    const std::vector<uint32_t>& Indices() const { return indices; }
    const std::vector<UiDrawCommand>& Commands() const { return commands; }

private:
    UiDrawCommand& CommandFor(Texture& texture);

    std::vector<UiVertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    std::optional<Box> currentClip;
};

} // namespace palomir
