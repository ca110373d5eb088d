/*
 * Keeps a world's changes, cell words by chunk and cell metadata by region, and turns them into
 * upload bytes or a device file. In a chunk's words 0 means "not changed", so a change to the word
 * 0 is stored as a marker; merging, filling and trimming all rest on that. Commit bytes drop each
 * chunk's unchanged tail and split large regions into several records. The device file goes
 * through an object graph, then bytes, then compression, and loading runs the same steps
 * backwards. Each entry carries a time, which decides whether a newer server state replaces it.
 */
#include "storage/snapshot/NeoSnapshot.h"

#include "foundation/codecs/ByteEncoder.h"
#include "foundation/codecs/NrbfBinding.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "storage/format/RegionKey.h"

#include <algorithm>
#include <cstring>

namespace palomir {

namespace {

// One region record's data is counted in 16 bits.
constexpr size_t MAX_REGION_DATA = 65535;
// A chunk list's key and entry count, and each cell's index and length.
constexpr size_t CHUNK_HEADER = 10;
// Both parts take two bytes, so a cell with 6 bytes of data counts as 10.
constexpr size_t CELL_HEADER = 4;
// Each record's size starts from this, which leaves 65533 bytes for chunk lists.
constexpr size_t REGION_HEADER = 2;
// The last cell of a chunk 90 cells high, the height of whole-file worlds.
constexpr int LAST_LEGACY_CELL = 0x59FF;
// The direction sits in the bits above the block id, so the two are joined by a shift and an or.
constexpr int DIRECTION_SHIFT = Cell::DIRECTION_OFFSET_BIT;

// Counts the words up to and including the last changed one. With changes at cells 0 and 5 the
// result is 6; with none it is 0.
size_t HighestChanged(const std::vector<CellWord>& words)
{
    size_t n = words.size();
    while (n > 0 && words[n - 1] == 0) {
        --n;
    }
    return n;
}

// Splits a region's metadata into records whose data fits the 16-bit length, splitting a
// chunk's list where it alone does not fit.
std::vector<RegionMetaEdit> SplitRegion(int64_t regionKey, const RegionMetaChanges& region)
{
    // There is at least one record, even for a region without chunks.
    std::vector<RegionMetaEdit> records(1);
    records.back().regionKey = regionKey;
    size_t size = REGION_HEADER;
    for (const auto& chunk : region.chunks) {
        ChunkMeta part{chunk.chunkKey, {}};
        size_t partSize = CHUNK_HEADER;
        // Moves the gathered part into the current record, or into a new one when it no longer
        // fits, then starts an empty part for the same chunk. Both sizes must be reset along with
        // what they measure, or later parts would be split in the wrong place.
        auto flush = [&] {
            if (size + partSize > MAX_REGION_DATA) {
                records.push_back(RegionMetaEdit{regionKey, {}});
                size = REGION_HEADER;
            }
            records.back().chunks.push_back(std::move(part));
            size += partSize;
            part = ChunkMeta{chunk.chunkKey, {}};
            partSize = CHUNK_HEADER;
        };
        for (const auto& cell : chunk.cells) {
            const size_t cellSize = CELL_HEADER + cell.data.size();
            // Tests the part against an empty record, since flush can always open one. With three
            // cells of 30000 bytes, two make a part of 60018 bytes; the third would bring the
            // record to 90024, so it goes into a second part and, from there, a second record. A
            // single cell is never split, so its data must be at most 65519 bytes to fit.
            if (!part.cells.empty() && REGION_HEADER + partSize + cellSize > MAX_REGION_DATA) {
                flush();
            }
            part.cells.push_back(cell);
            partSize += cellSize;
        }
        // Runs for a chunk without cells too, so its empty list is still written.
        flush();
    }
    return records;
}

} // namespace

// --- region metadata ---------------------------------------------------------------------------

void RegionMetaChanges::PushOrChange(int64_t chunkKey, uint16_t index,
                                     std::span<const uint8_t> data)
{
    // Chunks and cells are found by a linear search and new ones go to the end, so each key and
    // index added here appears once and the order of first change is kept.
    auto chunk = std::find_if(chunks.begin(), chunks.end(),
                              [&](const ChunkMeta& c) { return c.chunkKey == chunkKey; });
    if (chunk == chunks.end()) {
        chunks.push_back(ChunkMeta{chunkKey, {}});
        chunk = std::prev(chunks.end());
    }
    auto cell = std::find_if(chunk->cells.begin(), chunk->cells.end(),
                             [&](const CellMeta& c) { return c.index == index; });
    if (cell == chunk->cells.end()) {
        chunk->cells.push_back(CellMeta{index, {}});
        cell = std::prev(chunk->cells.end());
    }
    // Replaces the old bytes as a whole. Empty data leaves the cell listed with no bytes, which is
    // how removed metadata is recorded.
    cell->data.assign(data.begin(), data.end());
}

// The pointer leads into this region's own lists, so adding a chunk or cell can make it invalid.
// Null means the chunk has no list, which differs from an empty list.
const std::vector<CellMeta>* RegionMetaChanges::GetChunkMetaData(int64_t chunkKey) const
{
    for (const auto& chunk : chunks) {
        if (chunk.chunkKey == chunkKey) {
            return &chunk.cells;
        }
    }
    return nullptr;
}

void RegionMetaChanges::MergeFrom(const RegionMetaChanges& newer)
{
    for (const auto& chunk : newer.chunks) {
        for (const auto& cell : chunk.cells) {
            PushOrChange(chunk.chunkKey, cell.index, cell.data);
        }
        // The loop above adds nothing for a chunk with no cells, so its empty list is carried over
        // here, unless this region already has a list for it.
        if (chunk.cells.empty() && !GetChunkMetaData(chunk.chunkKey)) {
            chunks.push_back(chunk);
        }
    }
}

// --- snapshot ----------------------------------------------------------------------------------

NeoSnapshot::NeoSnapshot(int cellsPerChunk) : cellsPerChunk(cellsPerChunk)
{}

// Finds or makes a chunk's entry, with a full set of words that all read as unchanged. Callers can
// then index any cell below cellsPerChunk without growing the list.
ChunkChanges& NeoSnapshot::Entry(int64_t chunkKey)
{
    auto& entry = blockChanged[chunkKey];
    if (entry.words.empty()) {
        entry.words.assign(static_cast<size_t>(cellsPerChunk), 0);
    }
    return entry;
}

void NeoSnapshot::OnBlockChanged(int64_t chunkKey, int index, CellWord word)
{
    // Checked before Entry is called, so a bad index does not leave an empty entry behind.
    if (index < 0 || index >= cellsPerChunk) {
        Log::Warning("A changed cell {} lies outside its chunk", index);
        return;
    }
    // A plain 0 would read as "not changed" and the edit would be lost.
    Entry(chunkKey).words[static_cast<size_t>(index)] = word == 0 ? Cell::CHANGED_ZERO : word;
}

// Indexes and words are matched by position, and whatever the longer list has beyond the shorter
// is ignored. A bad index skips its own cell only; a cell given twice keeps the last word.
void NeoSnapshot::OnBlockChanged(int64_t chunkKey, std::span<const int> indexes,
                                 std::span<const CellWord> words)
{
    // Returning here keeps an empty batch from creating an entry for the chunk.
    if (indexes.empty()) {
        return;
    }
    auto& entry = Entry(chunkKey);
    const size_t count = std::min(indexes.size(), words.size());
    for (size_t i = 0; i < count; ++i) {
        const int index = indexes[i];
        if (index < 0 || index >= cellsPerChunk) {
            Log::Warning("A changed cell {} lies outside its chunk", index);
            continue;
        }
        entry.words[static_cast<size_t>(index)] = words[i] == 0 ? Cell::CHANGED_ZERO : words[i];
    }
}

// Returns false, with the snapshot unchanged, when the data is too long or the cell lies outside
// the chunk. The caller has to look at the result to know whether the metadata was kept.
bool NeoSnapshot::OnMetaDataChanged(int64_t chunkKey, uint16_t index, std::span<const uint8_t> data)
{
    if (data.size() > MAX_META_BYTES) {
        Log::Error("Cell metadata of {} bytes is too large to store", data.size());
        return false;
    }
    if (index >= cellsPerChunk) {
        Log::Warning("A changed cell {} lies outside its chunk", index);
        return false;
    }
    // Metadata is grouped by region because it is uploaded and outdated by region, while cell
    // words are kept by chunk.
    blockMetaChanged[RegionKey::RegionOfChunk(chunkKey)].PushOrChange(chunkKey, index, data);
    return true;
}

// Lays the changes over cells the caller has already filled: unchanged cells keep what dst holds.
// The marker for a changed 0 is copied as it is, so the reader of dst must know it.
void NeoSnapshot::FillTo(std::span<CellWord> dst, int64_t chunkKey) const
{
    const auto found = blockChanged.find(chunkKey);
    if (found == blockChanged.end()) {
        return;
    }
    const auto& words = found->second.words;
    const size_t count = std::min(dst.size(), words.size());
    for (size_t i = 0; i < count; ++i) {
        if (words[i] != 0) {
            dst[i] = words[i];
        }
    }
}

// Null means no entry for the chunk. The pointer leads into this snapshot and must not be used
// after the entry is removed.
const ChunkChanges* NeoSnapshot::GetChunk(int64_t chunkKey) const
{
    const auto found = blockChanged.find(chunkKey);
    return found == blockChanged.end() ? nullptr : &found->second;
}

const RegionMetaChanges* NeoSnapshot::GetOrNull(int64_t regionKey) const
{
    const auto found = blockMetaChanged.find(regionKey);
    return found == blockMetaChanged.end() ? nullptr : &found->second;
}

// Drops the region's chunks that are older than the server's state. The comparison is strict: with
// a server time of 1000, an entry of time 999 goes and one of time 1000 stays.
void NeoSnapshot::RemoveOutdatedBlockChanges(int64_t regionKey, int64_t serverUpdateTime)
{
    std::erase_if(blockChanged, [&](const auto& entry) {
        return RegionKey::RegionOfChunk(entry.first) == regionKey &&
               entry.second.time < serverUpdateTime;
    });
}

// A region's metadata has one time for all its chunks, so it is kept or dropped as a whole, by the
// same strict comparison.
void NeoSnapshot::RemoveOutdatedMetaDataChanges(int64_t regionKey, int64_t updateTime)
{
    const auto found = blockMetaChanged.find(regionKey);
    if (found != blockMetaChanged.end() && found->second.time < updateTime) {
        blockMetaChanged.erase(found);
    }
}

// Recording a change does not set a time; this call stamps the entries, old and new alike, with
// one moment.
void NeoSnapshot::MarkTimeToCurrent(int64_t nowMilliseconds)
{
    for (auto& [key, entry] : blockChanged) {
        entry.time = nowMilliseconds;
    }
    for (auto& [key, entry] : blockMetaChanged) {
        entry.time = nowMilliseconds;
    }
}

// Lays the newer snapshot over this one. A changed cell there wins, a cell unchanged there keeps
// its word here, and a chunk or region found only there is copied whole with its time.
void NeoSnapshot::MergeFrom(const NeoSnapshot& newer)
{
    for (const auto& [key, entry] : newer.blockChanged) {
        const auto found = blockChanged.find(key);
        if (found == blockChanged.end()) {
            blockChanged.emplace(key, entry);
            continue;
        }
        auto& words = found->second.words;
        const size_t count = std::min(words.size(), entry.words.size());
        for (size_t i = 0; i < count; ++i) {
            // Testing for 0 is enough, since a cell the newer snapshot set to 0 holds the marker
            // and so still wins.
            if (entry.words[i] != 0) {
                words[i] = entry.words[i];
            }
        }
    }
    for (const auto& [key, entry] : newer.blockMetaChanged) {
        const auto found = blockMetaChanged.find(key);
        if (found == blockMetaChanged.end()) {
            blockMetaChanged.emplace(key, entry);
        } else {
            found->second.MergeFrom(entry);
        }
    }
}

// Replaces the cell words with those of a whole-file world; metadata already held stays as it is.
void NeoSnapshot::ImportFrom(std::span<const ImportedChunk> chunks)
{
    blockChanged.clear();
    for (const ImportedChunk& chunk : chunks) {
        // Skipped before the check for duplicates, so an empty list does not block a later list of
        // the same chunk.
        if (chunk.cells.empty()) {
            continue;
        }
        const int64_t key = chunk.coord.LongIndex();
        if (blockChanged.contains(key)) {
            continue; // the first list of a chunk counts
        }
        ChunkChanges entry;
        entry.words.assign(static_cast<size_t>(cellsPerChunk), 0);
        for (const SporadicBlock& cell : chunk.cells) {
            // The limit is 23039, the last of 90 layers of 256 cells. Stopping early relies on the
            // list being sorted by index.
            if (cell.index > LAST_LEGACY_CELL) {
                break; // the list is sorted: the rest lies above a whole-file chunk too
            }
            if (cell.index < 0 || cell.index >= cellsPerChunk) {
                continue; // a damaged file's cell outside any chunk
            }
            // A block id of 0 becomes the marker whatever its direction, so the cell still counts
            // as changed.
            entry.words[static_cast<size_t>(cell.index)] =
                cell.blockID == 0
                    ? Cell::CHANGED_ZERO
                    : static_cast<CellWord>((cell.direction << DIRECTION_SHIFT) | cell.blockID);
        }
        blockChanged.emplace(key, std::move(entry));
    }
}

// Chunk words and region metadata go into one commit. One region may give several records with the
// same key, each holding part of its chunks.
std::vector<uint8_t> NeoSnapshot::GenCommitBytes() const
{
    Commit commit;
    commit.chunks.reserve(blockChanged.size());
    for (const auto& [key, entry] : blockChanged) {
        // Only the tail is cut. Unchanged words between changed ones stay as 0, because a word's
        // place in the list is its cell index.
        const auto n = HighestChanged(entry.words);
        commit.chunks.push_back(
            ChunkEdit{key, std::vector<uint16_t>(entry.words.begin(),
                                                 entry.words.begin() + static_cast<ptrdiff_t>(n))});
    }
    for (const auto& [key, entry] : blockMetaChanged) {
        for (auto& record : SplitRegion(key, entry)) {
            commit.regions.push_back(std::move(record));
        }
    }
    return CommitFormat::Write(commit);
}

// --- device file -------------------------------------------------------------------------------
//
// The device file is the snapshot as an object graph. Its class and member names are stored in
// players' files: never rename them.

namespace {

/// The classes of a snapshot's graph, the snapshot's first.
struct SnapshotClasses {
    // The root of the graph, holding the two dictionaries; FromGraph accepts no other class as
    // root.
    std::shared_ptr<const NrbfClass> snapshot;
    // A chunk's packed words under Key and its time under Value.
    std::shared_ptr<const NrbfClass> cellsPair;
    // A region's metadata under Key and its time under Value.
    std::shared_ptr<const NrbfClass> regionPair;
    std::shared_ptr<const NrbfClass> regionMeta;
    // A chunk key with the list of that chunk's cells, the usual way round for Key and Value.
    std::shared_ptr<const NrbfClass> chunkPair;
    std::shared_ptr<const NrbfClass> chunkList;
    std::shared_ptr<const NrbfClass> cellList;
    std::shared_ptr<const NrbfClass> cellMeta;
    Nrbf::DictionaryType blockDictionary;
    Nrbf::DictionaryType metaDictionary;
    // The classes handed to the reader, so that objects it reads can be matched to the ones above.
    std::vector<std::shared_ptr<const NrbfClass>> listed;
};

// Built once and then shared, which matters because FromGraph compares classes by pointer and not
// by name.
const SnapshotClasses& Classes()
{
    static const SnapshotClasses classes = [] {
        using P = NrbfPrimitive;
        const std::string int64Name = Nrbf::SystemTypeName("System.Int64");
        SnapshotClasses c;
        // The classes are built from the innermost outwards, since each needs the type and name of
        // the one it contains: cell, cell list, chunk pair, chunk list, region, region pair,
        // dictionary, snapshot.
        c.cellMeta = std::make_shared<NrbfClass>(
            NrbfClass{"Palomir.BlockMetaData",
                      NRBF_GAME_LIBRARY,
                      {{"index", NrbfType::Of(P::UInt16)}, {"data", NrbfType::ArrayOf(P::Byte)}},
                      false});
        c.cellList = Nrbf::ListClass(c.cellMeta->AsType(), NrbfGameTypeName(c.cellMeta->name));
        c.chunkPair = NrbfValueKeyPairClass(NrbfType::Of(P::Int64), int64Name, c.cellList->AsType(),
                                            Nrbf::SystemTypeName(c.cellList->name));
        c.chunkList = Nrbf::ListClass(c.chunkPair->AsType(), NrbfGameTypeName(c.chunkPair->name));
        c.regionMeta = std::make_shared<NrbfClass>(NrbfClass{"Palomir.RegionMetaData",
                                                             NRBF_GAME_LIBRARY,
                                                             {{"chunkMeta", c.chunkList->AsType()}},
                                                             false});
        c.cellsPair = NrbfValueKeyPairClass(NrbfType::ArrayOf(P::UInt16),
                                            Nrbf::SystemTypeName("System.UInt16[]"),
                                            NrbfType::Of(P::Int64), int64Name);
        c.regionPair =
            NrbfValueKeyPairClass(c.regionMeta->AsType(), NrbfGameTypeName(c.regionMeta->name),
                                  NrbfType::Of(P::Int64), int64Name);
        c.blockDictionary =
            Nrbf::MakeDictionaryType(NrbfType::Of(P::Int64), int64Name, c.cellsPair->AsType(),
                                     NrbfGameTypeName(c.cellsPair->name));
        c.metaDictionary =
            Nrbf::MakeDictionaryType(NrbfType::Of(P::Int64), int64Name, c.regionPair->AsType(),
                                     NrbfGameTypeName(c.regionPair->name));
        c.snapshot = std::make_shared<NrbfClass>(
            NrbfClass{"Palomir.NeoSnapshot",
                      NRBF_GAME_LIBRARY,
                      {{"blockChanged", c.blockDictionary.dictionary->AsType()},
                       {"blockMetaChanged", c.metaDictionary.dictionary->AsType()}},
                      false});
        // The comparer is listed once, from the block dictionary, because both dictionaries refer
        // to that one object.
        c.listed = {c.snapshot,
                    c.blockDictionary.dictionary,
                    c.blockDictionary.comparer,
                    c.blockDictionary.pair,
                    c.metaDictionary.dictionary,
                    c.metaDictionary.pair,
                    c.cellsPair,
                    c.regionPair,
                    c.regionMeta,
                    c.chunkList,
                    c.chunkPair,
                    c.cellList,
                    c.cellMeta};
        return c;
    }();
    return classes;
}

// Gives the object a value holds, and throws for null or for a value of another kind, so callers
// can use the result without a check.
NrbfObjectPtr Object(const NrbfValue& value)
{
    const auto* object = std::get_if<NrbfObjectPtr>(&value);
    if (object == nullptr || !*object) {
        throw NrbfError("an object of the change cache is missing");
    }
    return *object;
}

int64_t Int64(const NrbfValue& value)
{
    const auto* number = std::get_if<int64_t>(&value);
    if (number == nullptr) {
        throw NrbfError("a key of the change cache is not a 64-bit number");
    }
    return *number;
}

// Values are given in the order the class declares its members, index before data; the graph does
// not name them here.
NrbfValue CellsToGraph(const std::vector<CellMeta>& cells)
{
    const auto& c = Classes();
    auto items = NrbfArray::Make(c.cellMeta->AsType());
    items->elements.reserve(cells.size());
    for (const auto& cell : cells) {
        auto meta = NrbfObject::Make(c.cellMeta);
        meta->values = {cell.index, NrbfArray::Bytes(cell.data)};
        items->elements.emplace_back(std::move(meta));
    }
    return Nrbf::MakeList(c.cellList, items);
}

std::vector<CellMeta> CellsFromGraph(const NrbfValue& list, int cellsPerChunk)
{
    std::vector<CellMeta> cells;
    for (const NrbfValue& item : Nrbf::ListItems(list)) {
        const auto meta = Object(item);
        CellMeta cell;
        cell.index = meta->As<uint16_t>("index");
        // One bad index fails the whole load, unlike OnMetaDataChanged, which refuses only that
        // cell.
        if (cell.index >= cellsPerChunk) {
            throw NrbfError("a cell's metadata lies outside its chunk");
        }
        // Absent data (removed metadata) reads as empty bytes.
        if (const auto* data = std::get_if<NrbfArrayPtr>(&meta->Get("data")); data && *data) {
            cell.data = (*data)->bytes;
        }
        cells.push_back(std::move(cell));
    }
    return cells;
}

// The region's time is not part of this object; ToGraph stores it beside the region in the pair.
NrbfValue RegionToGraph(const RegionMetaChanges& region)
{
    const auto& c = Classes();
    auto items = NrbfArray::Make(c.chunkPair->AsType());
    items->elements.reserve(region.chunks.size());
    for (const auto& chunk : region.chunks) {
        auto pair = NrbfObject::Make(c.chunkPair);
        pair->values = {chunk.chunkKey, CellsToGraph(chunk.cells)};
        items->elements.emplace_back(std::move(pair));
    }
    auto meta = NrbfObject::Make(c.regionMeta);
    meta->values = {Nrbf::MakeList(c.chunkList, items)};
    return meta;
}

// Returns the chunk lists alone; the caller reads the time from the surrounding pair.
std::vector<ChunkMeta> RegionFromGraph(const NrbfValue& region, int cellsPerChunk)
{
    std::vector<ChunkMeta> chunks;
    for (const NrbfValue& item : Nrbf::ListItems(Object(region)->Get("chunkMeta"))) {
        const auto pair = Object(item);
        chunks.push_back(
            ChunkMeta{pair->As<int64_t>("Key"), CellsFromGraph(pair->Get("Value"), cellsPerChunk)});
    }
    return chunks;
}

} // namespace

// FromFileBytes undoes these steps in reverse, so a change to either must be matched in the other.
std::vector<uint8_t> NeoSnapshot::ToFileBytes() const
{
    return ByteEncoder::Compress(ByteEncoder::ToBytes(ToGraph()));
}

NrbfValue NeoSnapshot::ToGraph() const
{
    const auto& c = Classes();
    std::vector<std::pair<NrbfValue, NrbfValue>> chunks;
    chunks.reserve(blockChanged.size());
    for (const auto& [key, entry] : blockChanged) {
        std::vector<uint8_t> packed(entry.words.size() * sizeof(CellWord));
        // An empty vector may give a null pointer, which memcpy must not be given even for a
        // length of 0.
        if (!packed.empty()) {
            std::memcpy(packed.data(), entry.words.data(), packed.size());
        }
        auto pair = NrbfObject::Make(c.cellsPair);
        // The words go in as one block of bytes instead of one value per cell; FromGraph copies
        // such a block straight back.
        pair->values = {NrbfArray::Packed(NrbfPrimitive::UInt16, std::move(packed)), entry.time};
        chunks.emplace_back(key, std::move(pair));
    }
    std::vector<std::pair<NrbfValue, NrbfValue>> regions;
    regions.reserve(blockMetaChanged.size());
    for (const auto& [key, entry] : blockMetaChanged) {
        auto pair = NrbfObject::Make(c.regionPair);
        pair->values = {RegionToGraph(entry), entry.time};
        regions.emplace_back(key, std::move(pair));
    }
    // The system's default comparer is one object, which both dictionaries refer to.
    const auto comparer = NrbfObject::Make(c.blockDictionary.comparer);
    auto snapshot = NrbfObject::Make(c.snapshot);
    snapshot->values = {Nrbf::MakeDictionary(c.blockDictionary, comparer, std::move(chunks)),
                        Nrbf::MakeDictionary(c.metaDictionary, comparer, std::move(regions))};
    return snapshot;
}

const std::vector<std::shared_ptr<const NrbfClass>>& NeoSnapshot::GraphClasses()
{
    return Classes().listed;
}

// Rebuilds a snapshot for chunks of the given size and throws at the first part that does not fit.
// Nothing half-read reaches the caller.
NeoSnapshot NeoSnapshot::FromGraph(const NrbfValue& graph, int cellsPerChunk)
{
    NeoSnapshot snapshot(cellsPerChunk);
    const auto root = Object(graph);
    // Holds only for a graph read with GraphClasses or made by ToGraph, since both use the shared
    // class objects.
    if (root->type != Classes().snapshot) {
        throw NrbfError("the graph is not a change cache");
    }
    for (const auto& [key, value] : Nrbf::DictionaryPairs(root->Get("blockChanged"))) {
        const auto pair = Object(value);
        const auto& words = pair->As<NrbfArrayPtr>("Key");
        if (!words) {
            throw NrbfError("a chunk of the change cache has no cells");
        }
        ChunkChanges entry;
        entry.time = pair->As<int64_t>("Value");
        // A shorter stored list is allowed and the rest stays unchanged: 23040 words read for
        // chunks of 32768 cells leave the last 9728 at 0.
        entry.words.assign(static_cast<size_t>(cellsPerChunk), 0);
        // Words past the chunk's cells come from a world of another height: not this one's.
        if (words->Size() > entry.words.size()) {
            throw NrbfError("a chunk of the change cache holds more cells than its chunk");
        }
        const size_t count = words->Size();
        // Lists may also come as separate values. An element that is not a 16-bit number makes
        // std::get throw, which FromFileBytes turns into "no snapshot".
        if (words->IsPacked()) {
            std::memcpy(entry.words.data(), words->bytes.data(), count * sizeof(CellWord));
        } else {
            for (size_t i = 0; i < count; ++i) {
                entry.words[i] = std::get<uint16_t>(words->At(i));
            }
        }
        snapshot.blockChanged[Int64(key)] = std::move(entry);
    }
    for (const auto& [key, value] : Nrbf::DictionaryPairs(root->Get("blockMetaChanged"))) {
        const auto pair = Object(value);
        RegionMetaChanges region;
        region.chunks = RegionFromGraph(pair->Get("Key"), cellsPerChunk);
        region.time = pair->As<int64_t>("Value");
        snapshot.blockMetaChanged[Int64(key)] = std::move(region);
    }
    return snapshot;
}

// Gives nothing for bytes that cannot be decompressed, parsed or fitted to the chunk size.
// Exceptions derived from std::exception end here, so the caller has one failure case to handle.
std::optional<NeoSnapshot> NeoSnapshot::FromFileBytes(std::span<const uint8_t> bytes,
                                                      int cellsPerChunk)
{
    try {
        const auto plain = ByteEncoder::Decompress(bytes);
        if (!plain) {
            return std::nullopt;
        }
        return FromGraph(Nrbf::Read(*plain, GraphClasses()), cellsPerChunk);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Gives a usable snapshot in each of its failure cases: an unreadable or damaged file is logged
// and read as empty, and a missing one is read as empty without a warning.
NeoSnapshot NeoSnapshot::LoadLocal(const std::string& path, int cellsPerChunk)
{
    std::optional<std::vector<uint8_t>> bytes;
    try {
        bytes = Files::Read(path);
    } catch (const FileError& error) {
        Log::Warning("The change cache cannot be read: {}", error.what());
        return NeoSnapshot(cellsPerChunk);
    }
    if (!bytes) {
        return NeoSnapshot(cellsPerChunk);
    }
    auto snapshot = FromFileBytes(*bytes, cellsPerChunk);
    if (!snapshot) {
        Log::Warning("The change cache {} is damaged and is read as empty", path);
        return NeoSnapshot(cellsPerChunk);
    }
    // The snapshot lies inside the optional, so without the explicit move the return would copy
    // it.
    return std::move(*snapshot);
}

// Errors from writing are not caught here, unlike read errors in LoadLocal, so they reach the
// caller.
void NeoSnapshot::SaveLocal(const std::string& path) const
{
    Files::Write(path, ToFileBytes());
}

} // namespace palomir
