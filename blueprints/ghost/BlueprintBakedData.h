// The working state of a guided build: what is left, what is offered, what is built.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class BluePrint;
struct BlueprintProgressInfo;

/// A placed blueprint's build, baked from its progress bytes (one a cell, in blueprint cell
/// order: 0 not offered, 1 built, 2 offered). Offered cells are the ghost blocks the player
/// can build now; building one offers its face neighbours, so a build grows from the ground.
class BlueprintBakedData {
public:
    static constexpr uint8_t NOT_OFFERED = 0;
    static constexpr uint8_t BUILT = 1;
    static constexpr uint8_t OFFERED = 2;

    /// Resolves the blueprint by id through the catalogue (then the local collection) and
    /// bakes. `showAll` offers every unbuilt cell (while the ghost is still being placed).
    /// No progress bytes is a fresh placement; bytes that do not cover every cell, like an
    /// unknown id, make an invalid build that offers nothing.
    BlueprintBakedData(const std::string& blueprintId, bool showAll,
                       std::vector<uint8_t> progressData = {});
    BlueprintBakedData(std::shared_ptr<const BluePrint> blueprint, bool showAll,
                       std::vector<uint8_t> progressData = {});

    /// Whether the id named a blueprint and the bytes fit it; without one nothing is offered.
    bool IsValid() const { return blueprint != nullptr; }
    const BluePrint* Blueprint() const { return blueprint.get(); }
    std::shared_ptr<const BluePrint> SharedBlueprint() const { return blueprint; }
    glm::ivec3 Size() const { return size; }

    /// Builds an offered cell: marks it built, offers its unbuilt face neighbours (and, when
    /// nothing connected is left, every remaining cell). Returns the cell's block id and its
    /// stored facing; the caller adds the placement's turn.
    std::pair<uint16_t, uint8_t> PlaceBlock(glm::ivec3 blockPos);
    /// Every cell built at once (an instant build).
    void MarkAllBuilt();

    /// The cell still to build (its word: id and facing); 0 once built or empty.
    uint16_t BlockAt(glm::ivec3 p) const { return blockMap[static_cast<size_t>(To1DIndex(p))]; }
    /// The offered cells, in the order they were offered.
    const std::vector<glm::ivec3>& BuildingBlock() const { return buildingBlock; }
    /// The progress bytes, kept current with every built cell.
    const std::vector<uint8_t>& ProgressData() const { return progressData; }
    int Progress() const { return progress; }
    int BlockCount() const;
    bool IsDone() const { return progress >= BlockCount(); }
    int To1DIndex(glm::ivec3 p) const { return p.z + size.z * (p.y + size.y * p.x); }
    bool Inside(glm::ivec3 p) const;

private:
    void Bake(bool showAll);
    void Offer(glm::ivec3 p);
    void OfferRemaining();

    std::shared_ptr<const BluePrint> blueprint;
    glm::ivec3 size{0};
    std::vector<uint16_t> blockMap;
    std::vector<glm::ivec3> buildingBlock;
    std::vector<uint8_t> listed;
    std::vector<uint8_t> progressData;
    int progress = 0;
};

/// The compact byte form of a placed blueprint's record: x, y, z, the turn, the id's length,
/// the id and the progress bytes, little-endian.
class BlueprintRecordBytes {
public:
    static std::vector<uint8_t> ToByte(const BlueprintProgressInfo& info);
    /// Throws `std::invalid_argument` for bytes too short for the lengths they give.
    static BlueprintProgressInfo FromBytes(const std::vector<uint8_t>& bytes);
};

} // namespace palomir
