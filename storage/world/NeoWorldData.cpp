#include "storage/world/NeoWorldData.h"

#include "foundation/files/DataManager.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <memory>
#include <utility>

namespace palomir {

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
    // TODO: lay the server's region block data under the snapshots once region downloads
    // through the server client land.
    const int64_t key = coord.LongIndex();
    serverOutdatedChanges.FillTo(voxelMap, key);
    notPushedYetChanges.FillTo(voxelMap, key);
    if (onDone) {
        onDone();
    }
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
