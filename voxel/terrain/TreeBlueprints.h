// The trees that biomes grow, as small blueprints.
#pragma once

#include <cstdint>
#include <memory>

namespace palomir {

class BluePrint;

/// Tree shapes. Inner trees are at most 5 cells wide (they stand 4..11 from the chunk's sides,
/// so they are never cut); narrow trees are 3 wide, for points near a side. Trees are stamped
/// as generated terrain, so their shapes are part of the world format: add new ones, never
/// change these.
class TreeBlueprints {
public:
    /// A round crown on a trunk four cells high.
    static std::shared_ptr<const BluePrint> Broadleaf(uint16_t log, uint16_t leaves);
    /// A slim trunk with a small crown, 3 wide.
    static std::shared_ptr<const BluePrint> Slim(uint16_t log, uint16_t leaves);
    /// A wide, flat crown of blossom.
    static std::shared_ptr<const BluePrint> Blossom(uint16_t log, uint16_t blossom);
    /// A cone of needles, 5 wide; with `snow` not 0, snow lies on its tiers.
    static std::shared_ptr<const BluePrint> Conifer(uint16_t log, uint16_t needles, uint16_t snow);
    /// A narrow cone, 3 wide.
    static std::shared_ptr<const BluePrint> NarrowConifer(uint16_t log, uint16_t needles,
                                                          uint16_t snow);
    /// A low round bush of leaves, 3 wide.
    static std::shared_ptr<const BluePrint> Bush(uint16_t leaves);
};

} // namespace palomir
