// The authored settings of one behaviour of one block type.
#pragma once

#include "platform/Json.h"
#include "voxel/palette/SignalType.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace palomir {

class BlockPallete;

/// Reads a behaviour's settings field by field while the palette is bound. A value of the
/// wrong kind, a block id the palette lacks, or a field that no read asked for (a misspelt
/// setting) throws `ContentError` naming the block and the field. Missing fields take the
/// fallback given.
class BehaviourSettings {
public:
    /// `values` is the behaviour's settings object, or nullptr when the block gives none;
    /// `section` is "function", "initFunction" or "visual".
    BehaviourSettings(const BlockPallete& palette, std::string blockName, std::string section,
                      const Json* values);

    const BlockPallete& Palette() const { return palette; }
    const std::string& BlockName() const { return blockName; }

    bool Bool(std::string_view key, bool fallback);
    int Int(std::string_view key, int fallback, int min, int max);
    float Float(std::string_view key, float fallback);
    glm::vec3 Vec3(std::string_view key, glm::vec3 fallback);
    std::string Text(std::string_view key, std::string fallback);
    /// One of `names` (its index), or the fallback index.
    int Choice(std::string_view key, std::span<const std::string_view> names, int fallback);
    /// A kind or set of kinds by name: "ManualInteract", "NegativeSignal", "PositiveSignal",
    /// "AllBasicSignals", or a list of them.
    SignalType Signal(std::string_view key, SignalType fallback);
    /// An id the palette holds; required.
    uint16_t BlockId(std::string_view key);
    /// A list of [x, y, z] cell offsets, at least `minCount` of them.
    std::vector<glm::ivec3> Offsets(std::string_view key, size_t minCount);
    /// A list of [x, y, z, block id] entries.
    std::vector<std::pair<glm::ivec3, uint16_t>> OffsetBlocks(std::string_view key);

    /// Throws for any field that no read asked for.
    void CheckAllRead() const;
    [[noreturn]] void Fail(std::string_view key, std::string_view problem) const;

private:
    const Json* Find(std::string_view key);
    glm::ivec3 Cell(std::string_view key, const Json& value) const;
    uint16_t CheckedId(std::string_view key, const Json& value) const;

    const BlockPallete& palette;
    std::string blockName;
    std::string section;
    const Json* values;
    std::set<std::string, std::less<>> read;
};

} // namespace palomir
