#include "storage/world/NeoWorldData.h"

#include "foundation/files/DataManager.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "storage/format/ByteCursor.h"
#include "storage/format/RegionKey.h"

#include <algorithm>
#include <cstring>

#include <memory>
#include <utility>

namespace palomir {

namespace {

// A region's block data starts with its time and the length of the rest.
constexpr size_t REGION_HEAD = 12;

} // namespace

NeoWorldData::NeoWorldData(int id, int seed, std::string biomeName, int cellsPerChunk,
                           std::string cacheFolder)
    : WorldDataHandler(id, seed, std::move(biomeName)), cacheFolder(std::move(cacheFolder)),
      serverOutdatedChanges(NeoSnapshot::LoadLocal(OutdatedPath(), cellsPerChunk)),
      notPushedYetChanges(NeoSnapshot::LoadLocal(PendingPath(), cellsPerChunk))
{
    // TODO: push edits left from an earlier run first, then read the region manifest
    // ("/worlds/region/" + id) through the server client once it lands; until then the world
    // shows the generated terrain with both snapshots over it.
}

std::string NeoWorldData::DefaultCacheFolder()
{
    return DataManager::PersistentDataPath() + "/NeoCache/";
}

std::string NeoWorldData::PendingPath() const
{
    return cacheFolder + std::to_string(id) + ".ss";
}

std::string NeoWorldData::OutdatedPath() const
{
    return cacheFolder + std::to_string(id) + "_outdate.ss";
}

void NeoWorldData::Push(std::function<void(bool)> onDone)
{
    // TODO: send the pending snapshot's commit bytes as a merge upload through the server
    // client once it lands; until then nothing reaches the server and the edits stay pending.
    if (onDone) {
        onDone(false);
    }
}

std::function<void()> NeoWorldData::PrepareCommit()
{
    auto copy = std::make_shared<const NeoSnapshot>(notPushedYetChanges);
    return [copy, folder = cacheFolder, path = PendingPath()] {
        try {
            Files::CreateFolder(folder);
            copy->SaveLocal(path);
        } catch (const FileError& error) {
            Log::Error("The world's edits could not be written: {}", error.what());
        }
    };
}

void NeoWorldData::FillChangedData(ChunkCoord coord, std::span<CellWord> voxelMap,
                                   std::function<void()> onDone)
{
    const int64_t region = coord.RegionCoord();
    const auto cached = cachedRegion.find(region);
    if (cached != cachedRegion.end()) {
        Fill(coord, voxelMap, cached->second ? &*cached->second : nullptr);
        if (onDone) {
            onDone();
        }
        return;
    }
    auto& waiting = requestingRegion[region];
    waiting.push_back(Waiting{coord, voxelMap, std::move(onDone)});
    if (waiting.size() > 1) {
        return; // the region's download is under way
    }
    // TODO: download the region's block data from the manifest's URL through the server
    // client once it lands, and hand it to OnRegionData. Until then no region has server data.
    OnRegionData(region, std::nullopt);
}

void NeoWorldData::OnRegionData(int64_t regionKey, std::optional<std::vector<uint8_t>> bytes)
{
    if (bytes) {
        ByteCursor head(*bytes);
        const auto time = head.Read<int64_t>();
        const auto length = head.Read<int32_t>();
        if (head.Ok()) {
            serverOutdatedChanges.RemoveOutdatedBlockChanges(regionKey, time);
        }
        if (!head.Ok() || static_cast<size_t>(length) + REGION_HEAD != bytes->size()) {
            Log::Error("Invalid region data size");
        }
    }
    auto& cached = cachedRegion[regionKey] = std::move(bytes);
    auto waiting = std::move(requestingRegion[regionKey]);
    requestingRegion.erase(regionKey);
    for (auto& chunk : waiting) {
        Fill(chunk.coord, chunk.voxelMap, cached ? &*cached : nullptr);
        if (chunk.onDone) {
            chunk.onDone();
        }
    }
}

void NeoWorldData::Fill(ChunkCoord coord, std::span<CellWord> voxelMap,
                        const std::vector<uint8_t>* region)
{
    const int64_t key = coord.LongIndex();
    if (region) {
        // Step over the entries of the slots before the chunk's; one running past the end
        // counts as empty.
        const int slot = RegionKey::SlotOfChunk(key);
        size_t at = REGION_HEAD;
        size_t size = 0;
        for (int s = 0; s <= slot; ++s) {
            if (at + 2 > region->size()) {
                size = 0;
                break;
            }
            uint16_t entry = 0;
            std::memcpy(&entry, region->data() + at, sizeof(entry));
            at += 2;
            size = at + entry <= region->size() ? entry : 0;
            if (s < slot) {
                at += size;
            }
        }
        const size_t count = std::min(voxelMap.size(), size / 2);
        for (size_t i = 0; i < count; ++i) {
            uint16_t word = 0;
            std::memcpy(&word, region->data() + at + 2 * i, sizeof(word));
            if (word != 0) {
                voxelMap[i] = word;
            }
        }
    }
    serverOutdatedChanges.FillTo(voxelMap, key);
    notPushedYetChanges.FillTo(voxelMap, key);
}

void NeoWorldData::OnBlockDataChanged(ChunkCoord coord, int index, CellWord word)
{
    notPushedYetChanges.OnBlockChanged(coord.LongIndex(), index, word);
}

void NeoWorldData::OnBlockDataChanged(ChunkCoord coord, std::span<const int> indexes,
                                      std::span<const CellWord> words)
{
    notPushedYetChanges.OnBlockChanged(coord.LongIndex(), indexes, words);
}

void NeoWorldData::OnMetaDataChanged(ChunkCoord coord, uint16_t index,
                                     std::span<const uint8_t> data)
{
    notPushedYetChanges.OnMetaDataChanged(coord.LongIndex(), index, data);
    // TODO: update the chunk's shared metadata list once region metadata downloads land.
}

bool NeoWorldData::IsHaveDataInManifest(ChunkCoord coord) const
{
    // TODO: answer from the region manifest once it is read through the server client.
    (void)coord;
    return false;
}

} // namespace palomir
