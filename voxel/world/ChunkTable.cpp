/*
 * Stores chunks in insertion order beside a parallel list of their hashes, and finds them through
 * a map from hash to position. Remove leaves a null entry so that the other positions stay valid,
 * and Compact later closes the gaps and rewrites the map.
 */
#include "voxel/world/ChunkTable.h"

#include "voxel/world/Chunk.h"

namespace palomir {

Chunk* ChunkTable::Find(int hash) const
{
    auto it = index.find(hash);
    return it == index.end() ? nullptr : entries[it->second].get();
}

void ChunkTable::Put(int hash, std::shared_ptr<Chunk> chunk)
{
    if (auto it = index.find(hash); it != index.end()) {
        entries[it->second] = std::move(chunk);
        return;
    }
    index[hash] = entries.size();
    entries.push_back(std::move(chunk));
    hashes.push_back(hash);
}

std::shared_ptr<Chunk> ChunkTable::Remove(int hash)
{
    auto it = index.find(hash);
    if (it == index.end()) {
        return nullptr;
    }
    std::shared_ptr<Chunk> chunk = std::move(entries[it->second]);
    entries[it->second] = nullptr;
    index.erase(it);
    return chunk;
}

void ChunkTable::Clear()
{
    entries.clear();
    hashes.clear();
    index.clear();
}

std::vector<std::shared_ptr<Chunk>> ChunkTable::Snapshot() const
{
    std::vector<std::shared_ptr<Chunk>> out;
    out.reserve(index.size());
    for (const auto& chunk : entries) {
        if (chunk) {
            out.push_back(chunk);
        }
    }
    return out;
}

void ChunkTable::Compact()
{
    if (entries.size() == index.size()) {
        return;
    }
    size_t to = 0;
    for (size_t from = 0; from < entries.size(); ++from) {
        if (!entries[from]) {
            continue;
        }
        // Entries A, null, C become A, C, and C's position in the map goes from 2 to 1. Ahead of
        // the first gap an entry is moved onto itself, which a shared_ptr survives.
        entries[to] = std::move(entries[from]);
        hashes[to] = hashes[from];
        index[hashes[to]] = to;
        ++to;
    }
    entries.resize(to);
    hashes.resize(to);
}

} // namespace palomir
