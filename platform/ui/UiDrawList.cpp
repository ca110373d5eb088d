/*
 * Appends quads to shared vertex and index arrays and records which range of indices each run of
 * one texture and clip draws.
 */
#include "platform/ui/UiDrawList.h"

namespace palomir {

void UiDrawList::Clear()
{
    vertices.clear();
    indices.clear();
    commands.clear();
    currentClip.reset();
}

UiDrawCommand& UiDrawList::CommandFor(Texture& texture)
{
    // Only the last command is compared, which keeps the drawing order: textures A, B, A make
    // three commands.
    if (commands.empty() || commands.back().texture != &texture ||
        commands.back().clip != currentClip) {
        commands.push_back(
            UiDrawCommand{&texture, currentClip, static_cast<uint32_t>(indices.size()), 0});
    }
    return commands.back();
}

void UiDrawList::AddQuad(Texture& texture, const Box& box, const Box& uv, glm::vec4 colour)
{
    AddQuad(texture, {UiVertex{box.min, uv.min, colour},
                      UiVertex{{box.max.x, box.min.y}, {uv.max.x, uv.min.y}, colour},
                      UiVertex{box.max, uv.max, colour},
                      UiVertex{{box.min.x, box.max.y}, {uv.min.x, uv.max.y}, colour}});
}

void UiDrawList::AddQuad(Texture& texture, const std::array<UiVertex, 4>& corners)
{
    if (currentClip && currentClip->IsEmpty()) {
        return;
    }
    // Must come before the indices are added, because a new command starts at their current count.
    UiDrawCommand& command = CommandFor(texture);
    const auto base = static_cast<uint32_t>(vertices.size());
    vertices.insert(vertices.end(), corners.begin(), corners.end());
    // Two triangles sharing corners 0 and 2; a second quad, with base 4, gets 4, 5, 6, 4, 6, 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
        indices.push_back(base + i);
    }
    command.indexCount += 6;
}

} // namespace palomir
