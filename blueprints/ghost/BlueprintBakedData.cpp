/*
 * Turns a blueprint and its progress bytes into the live state of a build, and packs
 * placed-blueprint records to and from bytes. Bake fills a grid of cells still to build and a list
 * of cells on offer; PlaceBlock then moves one cell at a time from offered to built and offers its
 * neighbours. The grid, the offer list, the listed flags and the progress bytes describe the same
 * cells and must change together. The record functions mirror each other field by field, so a
 * change to one layout needs the same change in the other.
 */
#include "blueprints/ghost/BlueprintBakedData.h"

#include "blueprints/catalogue/BuiltinBlueprintDefine.h"
#include "blueprints/model/BluePrint.h"
#include "storage/world/BlueprintProgressInfo.h"
#include "voxel/data/VoxelData.h"

#include <algorithm>
#include <stdexcept>

namespace palomir {

namespace {

// The low 11 bits of a cell word hold the block id and the top two bits the facing.
constexpr uint16_t BLOCK_ID_MASK = 0x7FF;
constexpr int FACING_SHIFT = 14;
constexpr uint16_t FACING_MASK = 3;

} // namespace

BlueprintBakedData::BlueprintBakedData(const std::string& blueprintId, bool showAll,
                                       std::vector<uint8_t> progressData)
    : BlueprintBakedData(BuiltinBlueprintDefine::Resolve(blueprintId), showAll,
                         std::move(progressData))
{}

// The parameters share the members' names and have been moved from by the time the body runs, so
// the body reaches the members through this->.
BlueprintBakedData::BlueprintBakedData(std::shared_ptr<const BluePrint> blueprint, bool showAll,
                                       std::vector<uint8_t> progressData)
    : blueprint(std::move(blueprint)), progressData(std::move(progressData))
{
    // Stored bytes that do not cover every cell cannot say what was built: no build.
    if (this->blueprint && !this->progressData.empty() &&
        this->progressData.size() < static_cast<size_t>(this->blueprint->CellCount())) {
        this->blueprint.reset();
    }
    // Without a blueprint the size stays zero and BlockCount gives 0, so IsDone is already true:
    // check IsValid before trusting it.
    if (this->blueprint) {
        Bake(showAll);
    }
}

int BlueprintBakedData::BlockCount() const
{
    return blueprint ? blueprint->blockCount : 0;
}

bool BlueprintBakedData::Inside(glm::ivec3 p) const
{
    return p.x >= 0 && p.y >= 0 && p.z >= 0 && p.x < size.x && p.y < size.y && p.z < size.z;
}

// Works in two passes: the first restores what the bytes say, the second adds cells that are open
// by position alone. The list therefore starts with the offers made earlier.
void BlueprintBakedData::Bake(bool showAll)
{
    size = blueprint->size;
    const auto cells = static_cast<size_t>(blueprint->CellCount());
    blockMap.assign(cells, 0);
    listed.assign(cells, 0);
    // A fresh placement gets one byte a cell here, because later steps index the bytes without
    // checking for an empty vector.
    if (progressData.empty()) {
        progressData.assign(cells, NOT_OFFERED);
    }
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            for (int z = 0; z < size.z; ++z) {
                const glm::ivec3 p(x, y, z);
                const int i = To1DIndex(p);
                const uint16_t v = blueprint->CellAt(i);
                // Empty cells are skipped before their byte is read, so they never count toward
                // progress.
                if (v == 0) {
                    continue;
                }
                const uint8_t state = progressData[static_cast<size_t>(i)];
                if (state == BUILT) {
                    ++progress;
                    continue;
                }
                blockMap[static_cast<size_t>(i)] = v;
                if (state == OFFERED) {
                    buildingBlock.push_back(p);
                    listed[static_cast<size_t>(i)] = 1;
                }
            }
        }
    }
    // The ground layer, or every layer with showAll, is listed without writing OFFERED to the
    // bytes. The next bake finds the ground layer again by position, so nothing is lost by that.
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < (showAll ? size.y : 1); ++y) {
            for (int z = 0; z < size.z; ++z) {
                const glm::ivec3 p(x, y, z);
                if (BlockAt(p) != 0 && !listed[static_cast<size_t>(To1DIndex(p))]) {
                    buildingBlock.push_back(p);
                    listed[static_cast<size_t>(To1DIndex(p))] = 1;
                }
            }
        }
    }
    // A build whose unbuilt cells all float above built ones would offer nothing and could
    // never go on: offer what is left, as building its last connected cell would have.
    if (buildingBlock.empty() && progress < BlockCount()) {
        OfferRemaining();
    }
}

// Expects an unbuilt cell that is not yet listed. Writing the byte as well lets the offer survive
// a save and a later bake.
void BlueprintBakedData::Offer(glm::ivec3 p)
{
    const auto i = static_cast<size_t>(To1DIndex(p));
    buildingBlock.push_back(p);
    listed[i] = 1;
    progressData[i] = OFFERED;
}

void BlueprintBakedData::OfferRemaining()
{
    for (int x = 0; x < size.x; ++x) {
        for (int y = 0; y < size.y; ++y) {
            for (int z = 0; z < size.z; ++z) {
                const glm::ivec3 p(x, y, z);
                if (BlockAt(p) != 0 && !listed[static_cast<size_t>(To1DIndex(p))]) {
                    Offer(p);
                }
            }
        }
    }
}

std::pair<uint16_t, uint8_t> BlueprintBakedData::PlaceBlock(glm::ivec3 blockPos)
{
    // The index is not range checked, so the cell must lie inside the blueprint.
    const auto i = static_cast<size_t>(To1DIndex(blockPos));
    uint16_t v = blockMap[i];
    blockMap[i] = 0;
    progressData[i] = BUILT;
    ++progress;
    listed[i] = 0;
    // Removing the cell keeps the others in their order, which decides the cell the guide box
    // shows next.
    std::erase(buildingBlock, blockPos);
    for (const glm::ivec3 face : VoxelData::faceChecks) {
        const glm::ivec3 n = blockPos + face;
        // Inside has to come first, because an outside cell can index a different one: with size
        // 2, 2, 2 the cell (0, 0, 2) gives index 2, which belongs to (0, 1, 0).
        if (Inside(n) && BlockAt(n) != 0 && !listed[static_cast<size_t>(To1DIndex(n))]) {
            Offer(n);
        }
    }
    // Either grid's word carries the facing: the byte grid's from its facing list.
    const auto facing = static_cast<uint8_t>((v >> FACING_SHIFT) & FACING_MASK);
    // The mask drops the facing bits, so it comes after the facing is read: 0x8005 gives facing 2
    // and id 5.
    v &= BLOCK_ID_MASK;
    if (buildingBlock.empty() && progress < BlockCount()) {
        OfferRemaining();
    }
    return {v, facing};
}

void BlueprintBakedData::MarkAllBuilt()
{
    // Only cells still holding a word are counted, so those built earlier are not counted twice:
    // with 5 of 12 built, this adds 7.
    for (size_t i = 0; i < blockMap.size(); ++i) {
        if (blockMap[i] != 0) {
            blockMap[i] = 0;
            progressData[i] = BUILT;
            ++progress;
        }
        listed[i] = 0;
    }
    buildingBlock.clear();
}

// The progress bytes have no length of their own and must stay last. An id of 3 characters with 8
// progress bytes gives 17 + 3 + 8 = 28 bytes.
std::vector<uint8_t> BlueprintRecordBytes::ToByte(const BlueprintProgressInfo& info)
{
    std::vector<uint8_t> out;
    const auto put32 = [&](int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) {
            out.push_back(static_cast<uint8_t>(u >> shift));
        }
    };
    put32(info.position.x);
    put32(info.position.y);
    put32(info.position.z);
    out.push_back(info.rotation);
    put32(static_cast<int32_t>(info.blueprintID.size()));
    out.insert(out.end(), info.blueprintID.begin(), info.blueprintID.end());
    out.insert(out.end(), info.progress.begin(), info.progress.end());
    return out;
}

BlueprintProgressInfo BlueprintRecordBytes::FromBytes(const std::vector<uint8_t>& bytes)
{
    // Three coordinates of 4 bytes, 1 byte for the turn and 4 for the id's length.
    constexpr size_t HEADER = 17;
    if (bytes.size() < HEADER) {
        throw std::invalid_argument("a placed blueprint record needs 17 bytes");
    }
    const auto get32 = [&](size_t at) {
        uint32_t u = 0;
        for (int k = 0; k < 4; ++k) {
            u |= static_cast<uint32_t>(bytes[at + static_cast<size_t>(k)]) << (8 * k);
        }
        return static_cast<int32_t>(u);
    };
    BlueprintProgressInfo info;
    info.position = {get32(0), get32(4), get32(8)};
    info.rotation = bytes[12];
    const int32_t length = get32(13);
    // The size check above keeps this subtraction from wrapping below zero.
    if (length < 0 || static_cast<size_t>(length) > bytes.size() - HEADER) {
        throw std::invalid_argument("a placed blueprint record's id runs past its end");
    }
    const auto idEnd = HEADER + static_cast<size_t>(length);
    info.blueprintID.assign(bytes.begin() + HEADER,
                            bytes.begin() + static_cast<std::ptrdiff_t>(idEnd));
    // All that follows the id is progress; a record that ends with its id gives an empty vector.
    info.progress.assign(bytes.begin() + static_cast<std::ptrdiff_t>(idEnd), bytes.end());
    return info;
}

} // namespace palomir
