// The keyword block's binding: numbered texts in a cell's bytes.
#pragma once

#include "voxel/palette/BlockInitFunction.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

/// A cell holds records back to back: key (uint16), n (uint16), then n bytes of UTF-8 text,
/// little-endian. Binding hands every record to `KeywordDefHolder`.
class KeywordDefinition : public BlockInitFunction {
public:
    using Record = std::pair<uint16_t, std::string>;

    void OnLoaded(Chunk& chunk, std::span<const int> posList) const override;
    /// A JSON array of {"key": number, "value": any JSON}; each value is kept as its compact
    /// JSON text, so a string keeps its quotes. On any error: logged, a toast, none.
    std::optional<Bytes> GenData(const std::string& rawInput) const override;

    /// The records of a cell, stopping at the first one that does not fit.
    static std::vector<Record> ReadRecords(std::span<const uint8_t> bytes);
    static Bytes WriteRecords(std::span<const Record> records);
};

} // namespace palomir
