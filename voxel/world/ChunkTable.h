// The loaded chunks, keyed by their coordinate's hash, in the order they were added.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>
#include <vector>

namespace palomir {

class Chunk;

/// The world's table of loaded chunks. Keyed by `ChunkCoord::Hash`; enumerates in insertion
/// order (nearest-chunk ties and removal announcements depend on that order), and stays valid
/// to enumerate while entries are removed: a removed entry reads as null until the next
/// `Compact`. Main thread only.
class ChunkTable {
public:
    Chunk* Find(int hash) const;
    bool Contains(int hash) const { return index.contains(hash); }
    /// Adds or replaces the entry of `hash`.
    void Put(int hash, std::shared_ptr<Chunk> chunk);
    /// Removes the entry; returns the chunk that was there.
    std::shared_ptr<Chunk> Remove(int hash);
    void Clear();
    size_t Count() const { return index.size(); }

    /// The chunks in insertion order; null where an entry was removed since the last compaction.
    const std::vector<std::shared_ptr<Chunk>>& Entries() const { return entries; }
    /// A copy of the live chunks, in order.
    std::vector<std::shared_ptr<Chunk>> Snapshot() const;
    /// Drops the holes left by removals.
    void Compact();

private:
    std::vector<std::shared_ptr<Chunk>> entries;
    std::vector<int> hashes;
    std::unordered_map<int, size_t> index;
};

} // namespace palomir
