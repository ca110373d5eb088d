// A world's storage for tests that read only the world's rule.
#pragma once

#include "storage/world/WorldDataHandler.h"

#include <functional>
#include <span>

namespace palomir {

/// Keeps no chunk: every push succeeds at once, every chunk reads as unchanged, and nothing is in
/// the manifest. The rule lives in the base handler as usual.
class RuleOnlyStorage : public WorldDataHandler {
public:
    explicit RuleOnlyStorage(int id = 0, int seed = 1) : WorldDataHandler(id, seed, "Land") {}
    void Push(std::function<void(bool)> onDone) override { onDone(true); }
    void FillChangedData(ChunkCoord, std::span<CellWord>, std::function<void()> onDone) override
    {
        onDone();
    }
    void OnBlockDataChanged(ChunkCoord, int, CellWord) override {}
    void OnBlockDataChanged(ChunkCoord, std::span<const int>, std::span<const CellWord>) override {}
    void OnMetaDataChanged(ChunkCoord, uint16_t, std::span<const uint8_t>) override {}
    bool IsHaveDataInManifest(ChunkCoord) const override { return false; }
};

} // namespace palomir
