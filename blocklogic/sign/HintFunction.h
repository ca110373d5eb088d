// The hint marker: where an event world's hint arrow points from here.
#pragma once

#include "voxel/cell/ChunkCoord.h"
#include "voxel/palette/BlockFunction.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace palomir {

/// The cell holds three bytes toward a destination d: the length of d (low 8 bits), then
/// (180 + elevation) / 2 and ((heading + 180) mod 360) / 2, in degrees, truncated. An author
/// holding the authoring key types the destination as "x;y;z". A tap never places a block.
class HintFunction : public BlockFunction {
public:
    using HintBytes = std::array<uint8_t, 3>;

    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;
    void OnInteract(ChunkCoord coord, glm::ivec3 blockPos);

    static HintBytes ToBytes(glm::ivec3 destination);
    /// "x;y;z" as a cell; none for anything else.
    static std::optional<glm::ivec3> ParseTarget(const std::string& text);
};

} // namespace palomir
