// A named box of voxel cells: kept, shared as a file, previewed and built.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "blueprints/model/BlueprintTarget.h"

namespace palomir {

/// A blueprint file that cannot be read: a length past the end, a negative length, or a cell
/// count that does not match the sizes.
class BlueprintFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The one blueprint model. Cells are ordered z + sizeZ·(y + sizeY·x). A blueprint holds either
/// a grid of cell words (`neoBlockMap`, what files carry) or an older grid of byte ids with a
/// separate facing list; the word grid wins when present. Not changed once made: its identity
/// is computed once.
class BluePrint {
public:
    /// Tag flags; a blueprint may carry several.
    enum Category : int32_t {
        None = 0,
        Small = 1,
        Medium = 2,
        Large = 4,
        Stone = 8,
        Wood = 16,
        Water = 32,
        Famous = 64,
        Basic = 128,
        Entertainment = 256,
        Education = 512,
        Housing = 1024,
        Market = 2048,
        Stadium = 4096,
        Goverment = 8192,
        Arena = 16384,
        Tower = 32768,
        City = 65536,
        Farm = 131072,
        Cyber = 262144,
        Animal = 524288,
        Church = 1048576,
        Pub = 2097152,
        Egypt = 4194304,
        Greek = 8388608,
        Islamic = 16777216,
        Gothic = 33554432,
    };
    /// A facing entry of the byte grid.
    struct DirectionalEntry {
        int32_t index = 0;
        uint8_t value = 0;
    };

    glm::ivec3 pivot{0};
    glm::ivec3 size{0};
    std::string blueprintName;
    glm::ivec3 snapAngle{0};
    int32_t category = None;
    std::string author;
    std::string description;
    /// Ascending by cell index.
    std::vector<DirectionalEntry> directionalMap;
    int32_t blockCount = 0;
    std::vector<uint8_t> blockMap1D;
    std::vector<uint16_t> neoBlockMap;

    /// A blueprint of cell words with its pivot and count set.
    static BluePrint FromCells(std::string name, glm::ivec3 size, std::vector<uint16_t> cells);
    /// Reads a file of either layout. Nothing for fewer than 4 bytes; a damaged file throws
    /// `BlueprintFormatError`.
    static std::optional<BluePrint> FromBytes(std::span<const uint8_t> bytes);
    /// Reads the current layout (the marker is not tested).
    static BluePrint NeoFromBytes(std::span<const uint8_t> bytes);
    /// The current layout. Needs the word grid; sizes are stored as their low 8 bits.
    std::vector<uint8_t> ToBytes() const;

    /// The word grid is the content.
    bool HasWordGrid() const { return !neoBlockMap.empty(); }
    int CellCount() const { return size.x * size.y * size.z; }
    int IndexOf(int x, int y, int z) const { return z + size.z * (y + size.y * x); }
    /// The cell at an index as a word: id and facing, from whichever grid is the content.
    uint16_t CellAt(int index) const;

    /// The digest's input: the word grid wrapped as a lone MS-NRBF array of UInt16, or the
    /// raw byte grid.
    std::vector<uint8_t> DigestInput() const;
    /// The name's UTF-8 bytes followed by the MD5 digest of `DigestInput`. Computed once.
    const std::vector<uint8_t>& Hash() const;
    /// `Hash` as URL-safe Base64 without padding: file names and records key blueprints by it.
    const std::string& UniqueId() const;
    /// How often the player has completed this blueprint (preference "bc_" + `UniqueId`).
    int BuiltCount() const;
    void SetBuiltCount(int count) const;

    /// Stamps the blueprint with its pivot on `position`, turned by `rotation` quarter turns
    /// about the vertical axis through the pivot. Empty cells write nothing; cells outside the
    /// target are dropped; each written word gets the facing (rotation + own facing) mod 4.
    void FillInto(const BlueprintTarget& target, glm::ivec3 position, int rotation) const;

private:
    void Finish();
    mutable std::vector<uint8_t> hash;
    mutable std::string uniqueId;
};

} // namespace palomir
