// Portraits of the mannequin in other players' costumes, for rows of players.
#pragma once

#include "metagame/costume/CostumeController.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace palomir {

class Texture;

/// Draws the mannequin dressed in a compact costume set into a 256 × 256 portrait on the
/// preview stage, and keeps the 40 most recently used portraits by the look's hash, so that a
/// list of rows draws each look once. Requests made one frame after another are drawn together
/// in one batch, a frame after the last. A portrait is shared: a row keeps the one it shows
/// even after the cache lets it go. Main thread only.
class CostumeAvatarBuilder {
public:
    using Picture = std::shared_ptr<Texture>;

    static constexpr size_t MAX_CACHE = 40;
    /// What a trim leaves: the most recently used portraits.
    static constexpr size_t KEPT_AFTER_TRIM = 35;
    /// The slots that shape a portrait: Face, Head, Shirt, Eyes and Back.
    static constexpr uint32_t BUILD_MASK = 199;
    static constexpr int PORTRAIT_SIZE = 256;

    /// Sorts the set by slot, then hashes the slots that shape a portrait; the order of the
    /// pairs and the slots Pants, Shoes and Hand change nothing.
    static uint64_t GetCostumeSetHash(CompactCostumeSet& costumeSet);
    /// The cached portrait, now the most recently used; none when there is none.
    static Picture FindCacheAndMoveToBottom(uint64_t costumeSetHash);
    static void AddCache(uint64_t costumeSetHash, Picture sprite);
    static void ClearCache();
    static size_t CacheSize();

    /// One portrait, drawn now unless it is cached.
    static Picture BuildIcon(CompactCostumeSet costumeSet);
    /// Portraits in the order of the sets, drawn in one batch; a look drawn once serves again.
    static std::vector<Picture> BuildIcon(std::vector<CompactCostumeSet> costumeSets);
    /// Calls back at once with a cached portrait, or with the next batch.
    static void BuildIconButWaitForBatch(CompactCostumeSet costumeSet,
                                         std::function<void(Picture)> onDone);
};

} // namespace palomir
