// A block type's load-time data binding: what its cells' metadata means to the world.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace palomir {

class Chunk;

/// A shared, read-only asset named by a block type beside its behaviour. The chunk's host calls
/// `OnLoaded` each time it collects the chunk's cells of this binding, once the chunk's
/// metadata is available; authors turn text into a cell's bytes with `GenData`. Main thread
/// only.
class BlockInitFunction {
public:
    using Bytes = std::vector<uint8_t>;

    virtual ~BlockInitFunction() = default;

    /// `posList`: the cell indexes (z + 16x + 256y) of the chunk's cells of this binding, in
    /// ascending order.
    virtual void OnLoaded(Chunk& chunk, std::span<const int> posList) const = 0;
    /// An author's text as a cell's bytes; none when the text cannot be read, which removes the
    /// cell's metadata.
    virtual std::optional<Bytes> GenData(const std::string& rawInput) const { return std::nullopt; }
};

} // namespace palomir
