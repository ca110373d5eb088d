/*
 * Checks the snapshot of a player's unsaved cell and metadata changes, from single edits through
 * merging and expiry to its two byte forms. The commit form is a compact list of chunks and
 * regions, while the device file is a compressed .NET object graph, compared here byte by byte
 * with one written out by hand. Changes are kept by chunk key, metadata is grouped under region
 * keys, and both carry a time stamp that decides what a newer server state may remove. The later
 * tests damage files, make saves fail at chosen operations and import cells from the legacy
 * format.
 */
#include "storage/snapshot/NeoSnapshot.h"
#include "foundation/codecs/ByteEncoder.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "storage/format/CommitFormat.h"
#include "storage/format/RegionKey.h"
#include "tests/support/Bytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace palomir {

namespace {

// 128 layers of 256 cells make 32768 words a chunk, so the last index is 32767.
constexpr int CELLS = 128 * 256;

// Packs x into the high and z into the low 32 bits. The tests use it for chunk keys and region
// keys alike, so the same Key(0, 0) can mean either one depending on the call.
int64_t Key(int x, int z)
{
    return RegionKey::Pack(x, z);
}

} // namespace

// In a chunk's words 0 means that nothing changed, so setting a cell to air needs a value of its
// own, 0x8000. Without it FillTo could not tell removed blocks from untouched ones and would leave
// the old block standing.
TEST(NeoSnapshot, AirIsStoredAsChangedZeroAndOnlyChangedWordsAreLaidOver)
{
    NeoSnapshot snapshot(CELLS);
    snapshot.OnBlockChanged(Key(3, 4), 5, 0);
    const std::vector<int> indexes{7, 9};
    const std::vector<CellWord> words{12, 0};
    snapshot.OnBlockChanged(Key(3, 4), indexes, words);

    std::vector<CellWord> map(CELLS, 1);
    snapshot.FillTo(map, Key(3, 4));
    EXPECT_EQ(map[5], 0x8000);
    EXPECT_EQ(map[7], 12);
    EXPECT_EQ(map[9], 0x8000);
    EXPECT_EQ(map[6], 1);

    std::vector<CellWord> other(CELLS, 1);
    // The same numbers with x and z swapped: a key that mixed them up would lay the changes over
    // the wrong chunk.
    snapshot.FillTo(other, Key(4, 3));
    EXPECT_EQ(other, std::vector<CellWord>(CELLS, 1));
}

// Two sections follow each other, 00 for blocks and 01 for metadata, each with a byte length and
// an entry count. An empty section is therefore 4 bytes long, just the count 0.
TEST(NeoSnapshot, CommitBytesCarryEachChunkUpToItsLastChange)
{
    EXPECT_EQ(NeoSnapshot(CELLS).GenCommitBytes(),
              test::Hex("00 04000000 00000000 01 04000000 00000000"));

    NeoSnapshot snapshot(CELLS);
    // The length becomes 0x10 = 16: count 4, chunk key 8, word count 2 and one word 2. Only one of
    // the 32768 words is written because the last change is at index 0.
    snapshot.OnBlockChanged(Key(1, 2), 0, 0x0203);
    // chunk key: z = 2 low, x = 1 high; n = 1; one word.
    EXPECT_EQ(snapshot.GenCommitBytes(), test::Hex("00 10000000 01000000 0200000001000000 0100 0302"
                                                   "01 04000000 00000000"));
}

// Regions are eight chunks wide and round down, so chunks 8 and 9 fall into region 1, 7 into
// region 0 and -1 into region -1.
TEST(NeoSnapshot, OutdatedChangesGoOnlyWhenTheServerIsNewer)
{
    NeoSnapshot snapshot(CELLS);
    snapshot.OnBlockChanged(Key(9, 3), 1, 5);  // region (1, 0)
    snapshot.OnBlockChanged(Key(8, 3), 1, 5);  // region (1, 0)
    snapshot.OnBlockChanged(Key(7, 3), 1, 5);  // region (0, 0)
    snapshot.OnBlockChanged(Key(-1, 0), 1, 5); // region (-1, 0)
    // Stamps all four chunks with 1000, the time the removals below are measured against.
    snapshot.MarkTimeToCurrent(1000);

    // Equal times keep the changes; one tick later, at 1001, the region's chunks go.
    snapshot.RemoveOutdatedBlockChanges(Key(1, 0), 1000);
    EXPECT_NE(snapshot.GetChunk(Key(9, 3)), nullptr);
    snapshot.RemoveOutdatedBlockChanges(Key(1, 0), 1001);
    EXPECT_EQ(snapshot.GetChunk(Key(9, 3)), nullptr);
    EXPECT_EQ(snapshot.GetChunk(Key(8, 3)), nullptr);
    EXPECT_NE(snapshot.GetChunk(Key(7, 3)), nullptr);
    snapshot.RemoveOutdatedBlockChanges(Key(-1, 0), 2000);
    EXPECT_EQ(snapshot.GetChunk(Key(-1, 0)), nullptr);
}

// A chunk in both snapshots keeps the receiver's stamp of 100, while one that only the pushed
// snapshot has brings its own 200. The lower stamp matters for expiry: a server time of 150 still
// removes a chunk stamped 100 but would spare one stamped 200.
TEST(NeoSnapshot, MergeKeepsTheOlderStampAndTakesTheNewerWords)
{
    NeoSnapshot outdated(CELLS);
    outdated.OnBlockChanged(Key(0, 0), 1, 5);
    outdated.OnBlockChanged(Key(0, 0), 2, 6);
    outdated.OnMetaDataChanged(Key(0, 0), 1, test::BytesOf("old"));
    outdated.MarkTimeToCurrent(100);

    NeoSnapshot pushed(CELLS);
    pushed.OnBlockChanged(Key(0, 0), 2, 7);
    pushed.OnBlockChanged(Key(1, 0), 3, 8);
    pushed.OnMetaDataChanged(Key(0, 0), 1, test::BytesOf("new"));
    pushed.OnMetaDataChanged(Key(0, 0), 2, test::BytesOf("two"));
    pushed.MarkTimeToCurrent(200);

    outdated.MergeFrom(pushed);
    const auto* chunk = outdated.GetChunk(Key(0, 0));
    ASSERT_NE(chunk, nullptr);
    EXPECT_EQ(chunk->time, 100);
    // Cell 1 was changed in the receiver alone and stays 5; cell 2 was changed in both and takes
    // the pushed 7.
    EXPECT_EQ(chunk->words[1], 5);
    EXPECT_EQ(chunk->words[2], 7);
    ASSERT_NE(outdated.GetChunk(Key(1, 0)), nullptr);
    EXPECT_EQ(outdated.GetChunk(Key(1, 0))->time, 200);

    const auto* region = outdated.GetOrNull(Key(0, 0));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->time, 100);
    const auto* cells = region->GetChunkMetaData(Key(0, 0));
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->size(), 2u);
    // Metadata merges by cell index as well: cell 1 is replaced and cell 2 is added behind it.
    EXPECT_EQ((*cells)[0].data, test::BytesOf("new"));
    EXPECT_EQ((*cells)[1].data, test::BytesOf("two"));
}

// Chunks (0, 0) and (1, 0) lie in one region, so all four records carry region key (0, 0) and
// chunk (1, 0) is spread over three of them. Whoever reads a commit must therefore accept a
// repeated region key.
TEST(NeoSnapshot, MetadataTooLargeForOneRecordIsSplitUnderTheSameRegionKey)
{
    NeoSnapshot snapshot(CELLS);
    const std::vector<uint8_t> big(NeoSnapshot::MAX_META_BYTES, 0x5a);
    // Each largest value fills a record of its own; the small one needs a fourth.
    snapshot.OnMetaDataChanged(Key(0, 0), 1, big);
    snapshot.OnMetaDataChanged(Key(1, 0), 2, big);
    snapshot.OnMetaDataChanged(Key(1, 0), 3, big);
    snapshot.OnMetaDataChanged(Key(1, 0), 4, test::BytesOf("sign"));
    // One byte over the limit is refused with false and stores nothing, which is why cell 5 is
    // absent from the expected list.
    EXPECT_FALSE(snapshot.OnMetaDataChanged(Key(1, 0), 5,
                                            std::vector<uint8_t>(NeoSnapshot::MAX_META_BYTES + 1)));

    const auto commit = CommitFormat::Read(snapshot.GenCommitBytes(), CELLS);
    ASSERT_TRUE(commit.has_value());
    ASSERT_EQ(commit->regions.size(), 4u);
    std::vector<std::pair<int64_t, uint16_t>> cells;
    for (const auto& region : commit->regions) {
        EXPECT_EQ(region.regionKey, Key(0, 0));
        for (const auto& chunk : region.chunks) {
            for (const auto& cell : chunk.cells) {
                cells.emplace_back(chunk.chunkKey, cell.index);
                // Cell 4 holds the four letters of "sign"; the other cells hold the largest value.
                EXPECT_EQ(cell.data.size(), cell.index == 4 ? 4u : big.size());
            }
        }
    }
    const std::vector<std::pair<int64_t, uint16_t>> expected{
        {Key(0, 0), 1}, {Key(1, 0), 2}, {Key(1, 0), 3}, {Key(1, 0), 4}};
    EXPECT_EQ(cells, expected);
}

namespace {

// These names are joined from one another while the program starts, in the order written here.
// Each must stay below the ones it uses, or it would be built from a string that does not exist
// yet.
const std::string MSCORLIB = ", mscorlib, Version=4.0.0.0, Culture=neutral, "
                             "PublicKeyToken=b77a5c561934e089";
const std::string INT64 = "System.Int64" + MSCORLIB;
// The word array comes first and the Int64 second, so in this pair Key holds the chunk's words and
// Value holds their stamp.
const std::string CELLS_PAIR =
    "Palomir.ValueKeyPair`2[[System.UInt16[]" + MSCORLIB + "],[" + INT64 + "]]";
// Types inside the brackets name their assembly, system types through MSCORLIB and the program's
// own through ", Palomir". The outermost name goes without one.
const std::string BLOCK_DICTIONARY =
    "System.Collections.Generic.Dictionary`2[[" + INT64 + "],[" + CELLS_PAIR + ", Palomir]]";
const std::string BLOCK_PAIR =
    "System.Collections.Generic.KeyValuePair`2[[" + INT64 + "],[" + CELLS_PAIR + ", Palomir]]";
// Built like the cell pair: the metadata is the Key and the stamp the Value.
const std::string REGION_PAIR =
    "Palomir.ValueKeyPair`2[[Palomir.RegionMetaData, Palomir],[" + INT64 + "]]";
const std::string META_DICTIONARY =
    "System.Collections.Generic.Dictionary`2[[" + INT64 + "],[" + REGION_PAIR + ", Palomir]]";
const std::string META_PAIR =
    "System.Collections.Generic.KeyValuePair`2[[" + INT64 + "],[" + REGION_PAIR + ", Palomir]]";
const std::string COMPARER =
    "System.Collections.Generic.GenericEqualityComparer`1[[" + INT64 + "]]";
const std::string CELL_LIST = "System.Collections.Generic.List`1[[Palomir.BlockMetaData, Palomir]]";
// Here the Int64 comes first, so Key is the chunk key and Value its list of cells, the reverse of
// the pairs that carry a stamp.
const std::string CHUNK_PAIR =
    "Palomir.ValueKeyPair`2[[" + INT64 + "],[" + CELL_LIST + MSCORLIB + "]]";
const std::string CHUNK_LIST = "System.Collections.Generic.List`1[[" + CHUNK_PAIR + ", Palomir]]";

/// A text as the graph stores it: its length in 7-bit groups, then its bytes.
std::vector<uint8_t> T(const std::string& text)
{
    std::vector<uint8_t> out;
    // Each byte takes seven bits, lowest first, and its top bit says that another follows: length
    // 200 becomes C8 01. The loop runs at least once, so an empty text still writes its length
    // byte 0. The long generic names here exceed 127 bytes and need the second byte.
    auto length = static_cast<uint32_t>(text.size());
    do {
        out.push_back(static_cast<uint8_t>((length & 0x7f) | (length > 0x7f ? 0x80 : 0)));
        length >>= 7;
    } while (length != 0);
    out.insert(out.end(), text.begin(), text.end());
    return out;
}

std::vector<uint8_t> H(std::string_view hex)
{
    return test::Hex(hex);
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> out;
    for (const auto& part : parts) {
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

/// Member names and kinds of the system's dictionary and list records.
std::vector<uint8_t> DictionaryMembers(const std::string& pairs)
{
    // One kind byte a member comes first (00 a plain value, 03 a system type), then the details in
    // member order: 08 for an Int32, the comparer's name, 08 again and the name of the pair array.
    // The 08 that ends the first group already belongs to Version.
    return Join({H("04000000"), T("Version"), T("Comparer"), T("HashSize"), T("KeyValuePairs"),
                 H("00 03 00 03 08"), T(COMPARER), H("08"), T(pairs + "[]")});
}

std::vector<uint8_t> ListMembers(const std::string& items)
{
    // Kind 04 is a type from a library, so the item array's name is followed by library number 2,
    // which the graph's opening gives to "Palomir". The two 08 make _size and _version Int32
    // values.
    return Join({H("03000000"), T("_items"), T("_size"), T("_version"), H("04 00 00"),
                 T(items + "[]"), H("02000000 08 08")});
}

} // namespace

// The smallest snapshot that uses each kind of record: one word and one metadata value in the same
// chunk. The bytes are checked in both directions, written from the snapshot and read back into
// one.
TEST(NeoSnapshot, TheDeviceFileIsTheSnapshotsObjectGraphWorkedOutByHand)
{
    // Chunks of two cells keep the bytes short; chunk (1, 2) lies in region (0, 0).
    NeoSnapshot snapshot(2);
    snapshot.OnBlockChanged(Key(1, 2), 0, 5);
    snapshot.OnMetaDataChanged(Key(1, 2), 1, test::BytesOf("hi"));
    // Numbers are handed out when an object is first mentioned, and 2 goes to the library. A 09
    // followed by a number refers to an object written further on, in the order of the mentions.
    // Pairs 8 and 10 are values, so they stand inside their arrays and not in that queue. Any
    // added or dropped reference shifts all later numbers, so a change near the top means
    // renumbering the rest.
    const auto expected = Join({
        H("00 01000000 ffffffff 01000000 00000000"),
        H("0c 02000000"),
        T("Palomir"),
        // 1: the snapshot, its two dictionaries by reference.
        H("05 01000000"),
        T("Palomir.NeoSnapshot"),
        H("02000000"),
        T("blockChanged"),
        T("blockMetaChanged"),
        H("03 03"),
        T(BLOCK_DICTIONARY),
        T(META_DICTIONARY),
        H("02000000 09 03000000 09 04000000"),
        // 3 and 4: one pair each, three buckets, one shared comparer.
        H("04 03000000"),
        T(BLOCK_DICTIONARY),
        DictionaryMembers(BLOCK_PAIR),
        H("01000000 09 05000000 03000000 09 06000000"),
        H("04 04000000"),
        T(META_DICTIONARY),
        DictionaryMembers(META_PAIR),
        H("01000000 09 05000000 03000000 09 07000000"),
        H("04 05000000"),
        T(COMPARER),
        H("00000000"),
        // 6: the chunk pairs; chunk key x = 1 high, z = 2 low; its cells as object 9.
        H("07 06000000 00 01000000 01000000 03"),
        T(BLOCK_PAIR),
        H("04 08000000"),
        T(BLOCK_PAIR),
        H("02000000"),
        T("key"),
        T("value"),
        H("00 04 09"),
        T(CELLS_PAIR),
        H("02000000"),
        H("0200000001000000 09 09000000"),
        // 7: the region pairs; region key 0; its metadata as object 11.
        H("07 07000000 00 01000000 01000000 03"),
        T(META_PAIR),
        H("04 0a000000"),
        T(META_PAIR),
        H("02000000"),
        T("key"),
        T("value"),
        H("00 04 09"),
        T(REGION_PAIR),
        H("02000000"),
        H("0000000000000000 09 0b000000"),
        // 9: the chunk's words and their never-pushed stamp.
        H("05 09000000"),
        T(CELLS_PAIR),
        H("02000000"),
        T("Key"),
        T("Value"),
        H("07 00 0e 09"),
        H("02000000 09 0c000000 0000000000000000"),
        // 11: the region's metadata and its stamp.
        H("05 0b000000"),
        T(REGION_PAIR),
        H("02000000"),
        T("Key"),
        T("Value"),
        H("04 00"),
        T("Palomir.RegionMetaData"),
        H("02000000 09 02000000"),
        H("09 0d000000 0000000000000000"),
        H("0f 0c000000 02000000 0e 0500 0000"),
        H("05 0d000000"),
        T("Palomir.RegionMetaData"),
        H("01000000"),
        T("chunkMeta"),
        H("03"),
        T(CHUNK_LIST),
        H("02000000 09 0e000000"),
        H("04 0e000000"),
        T(CHUNK_LIST),
        ListMembers(CHUNK_PAIR),
        H("09 0f000000 01000000 00000000"),
        H("07 0f000000 00 01000000 01000000 04"),
        T(CHUNK_PAIR),
        H("02000000 09 10000000"),
        H("05 10000000"),
        T(CHUNK_PAIR),
        H("02000000"),
        T("Key"),
        T("Value"),
        H("00 03 09"),
        T(CELL_LIST),
        H("02000000"),
        H("0200000001000000 09 11000000"),
        H("04 11000000"),
        T(CELL_LIST),
        ListMembers("Palomir.BlockMetaData"),
        H("09 12000000 01000000 00000000"),
        H("07 12000000 00 01000000 01000000 04"),
        T("Palomir.BlockMetaData"),
        H("02000000 09 13000000"),
        // 19: cell 1's metadata, "hi".
        H("05 13000000"),
        T("Palomir.BlockMetaData"),
        H("02000000"),
        T("index"),
        T("data"),
        H("00 07 0e 02 02000000 0100 09 14000000"),
        H("0f 14000000 02000000 02 6869"),
        H("0b"),
    });
    const auto bytes = ByteEncoder::ToBytes(snapshot.ToGraph());
    // The plain graph is compared before the compressed file, so a wrong byte shows up where it
    // can be located.
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(snapshot.ToFileBytes(), ByteEncoder::Compress(expected));

    const auto read = NeoSnapshot::FromFileBytes(ByteEncoder::Compress(expected), 2);
    ASSERT_TRUE(read.has_value());
    ASSERT_NE(read->GetChunk(Key(1, 2)), nullptr);
    // The metadata on cell 1 does not count as a block change, so its word stays 0. Unlike a
    // commit, the file stores that trailing zero too.
    EXPECT_EQ(read->GetChunk(Key(1, 2))->words, (std::vector<CellWord>{5, 0}));
    ASSERT_NE(read->GetOrNull(Key(0, 0)), nullptr);
    const auto* cells = read->GetOrNull(Key(0, 0))->GetChunkMetaData(Key(1, 2));
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->size(), 1u);
    EXPECT_EQ((*cells)[0].index, 1);
    EXPECT_EQ((*cells)[0].data, test::BytesOf("hi"));
}

// The version and bucket count are 0 and the pair array is the null record 0a, where a filled
// dictionary has a reference. Searching for this run of bytes avoids spelling out the whole graph
// again.
TEST(NeoSnapshot, AnEmptySnapshotsDictionariesHoldNoPairArray)
{
    const auto bytes = ByteEncoder::ToBytes(NeoSnapshot(CELLS).ToGraph());
    const auto tail = Join({H("04 03000000"), T(BLOCK_DICTIONARY), DictionaryMembers(BLOCK_PAIR),
                            H("00000000 09 05000000 00000000 0a")});
    EXPECT_NE(std::search(bytes.begin(), bytes.end(), tail.begin(), tail.end()), bytes.end());
    const auto read = NeoSnapshot::FromFileBytes(ByteEncoder::Compress(bytes), CELLS);
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->IsEmpty());
}

TEST(NeoSnapshot, TheDeviceFileReadsBackAndADamagedOneReadsAsEmpty)
{
    TempFolder folder;
    const std::string path = (folder / "7.ss").string();
    NeoSnapshot snapshot(CELLS);
    // Covers a negative chunk coordinate together with the last cell of a chunk, index 32767.
    snapshot.OnBlockChanged(Key(-2, 5), CELLS - 1, 9);
    // An empty value is still an entry: the chunk reads back with two, and "text" is the second.
    snapshot.OnMetaDataChanged(Key(-2, 5), 3, {});
    snapshot.OnMetaDataChanged(Key(-2, 5), 4, test::BytesOf("text"));
    snapshot.MarkTimeToCurrent(77);
    snapshot.SaveLocal(path);

    const auto read = NeoSnapshot::LoadLocal(path, CELLS);
    ASSERT_NE(read.GetChunk(Key(-2, 5)), nullptr);
    EXPECT_EQ(read.GetChunk(Key(-2, 5))->words, snapshot.GetChunk(Key(-2, 5))->words);
    EXPECT_EQ(read.GetChunk(Key(-2, 5))->time, 77);
    const auto* region = read.GetOrNull(RegionKey::RegionOfChunk(Key(-2, 5)));
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->time, 77);
    ASSERT_EQ(region->GetChunkMetaData(Key(-2, 5))->size(), 2u);
    EXPECT_EQ(region->GetChunkMetaData(Key(-2, 5))->at(1).data, test::BytesOf("text"));

    // A file from a taller world holds words past this world's chunks.
    EXPECT_TRUE(NeoSnapshot::LoadLocal(path, 90 * 256).IsEmpty());
    EXPECT_TRUE(NeoSnapshot::LoadLocal((folder / "missing.ss").string(), CELLS).IsEmpty());

    auto bytes = *Files::Read(path);
    const auto graph = *ByteEncoder::Decompress(bytes);
    // Both this copy and the decompressed graph have to be taken before the first byte is flipped
    // below, so that each damaged form has just its own fault.
    const std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    // Compressed again before it is written, so unpacking succeeds and the damage is met only
    // while the graph is read.
    const std::vector<uint8_t> cutGraph(graph.begin(), graph.end() - 40);
    bytes[0] ^= 0xff;
    for (const auto& damaged : {cut, bytes, ByteEncoder::Compress(cutGraph)}) {
        Files::Write(path, damaged);
        // Resetting for each form ties the one expected warning to the load that follows.
        Log::ResetCounts();
        EXPECT_TRUE(NeoSnapshot::LoadLocal(path, CELLS).IsEmpty());
        EXPECT_EQ(Log::WarningCount(), 1);
    }
}

// First counts the file operations of one good save, then repeats the save once for each of them
// with that operation failing. After every round the file must load as one of the two snapshots,
// never as a mixture or as empty.
TEST(NeoSnapshot, ASaveFailingAtAnyOperationLeavesTheOldFileOrTheNewOneWhole)
{
    TempFolder folder;
    const std::string path = (folder / "1.ss").string();
    NeoSnapshot before(CELLS);
    before.OnBlockChanged(Key(0, 0), 1, 1);
    // A copy with one more chunk: (0, 1) tells the new file from the old one, while (0, 0) is in
    // both and so proves that the file could be read.
    NeoSnapshot after = before;
    after.OnBlockChanged(Key(0, 1), 2, 2);

    Files::ResetOperationCount();
    after.SaveLocal(path);
    const int operations = Files::OperationCount();
    ASSERT_GT(operations, 0);
    for (int failAt = 1; failAt <= operations; ++failAt) {
        // Puts the old content back before the failure is armed, so each round starts from the
        // same file.
        before.SaveLocal(path);
        Files::FailAtOperation(failAt);
        bool failed = false;
        try {
            after.SaveLocal(path);
        } catch (const FileError&) {
            failed = true;
        }
        // Switched off before loading, so that the check itself cannot run into the failure.
        Files::FailAtOperation(0);
        const auto read = NeoSnapshot::LoadLocal(path, CELLS);
        const bool isOld = read.GetChunk(Key(0, 1)) == nullptr;
        // A save may throw after the new file is already in place, but one that returns normally
        // must have stored it.
        EXPECT_FALSE(isOld && !failed)
            << "a save that kept the old file said it succeeded, at " << failAt;
        EXPECT_NE(read.GetChunk(Key(0, 0)), nullptr) << "failing operation " << failAt;
        if (!isOld) {
            EXPECT_EQ(read.GetChunk(Key(0, 1))->words[2], 2) << "failing operation " << failAt;
        }
    }
}

// Legacy chunks have 23040 cells, so indexes 23040 and 23041 are dropped although this snapshot's
// chunks have room for them, and so is -5. The second list for chunk (1, 2) is ignored, and the
// empty list for (3, 3) creates no chunk.
TEST(NeoSnapshotImport, TakesEachChunksFirstListUpToTheLastWholeFileCellAndSkipsBadIndexes)
{
    NeoSnapshot snapshot(CELLS);
    snapshot.OnBlockChanged(Key(9, 9), 1, 1); // cell edits before the import go
    snapshot.OnMetaDataChanged(Key(9, 9), 1, test::BytesOf("kept"));
    const std::vector<SporadicBlock> first{{1, -5, 7},    {2, 3, 0x21},  {0, 4, 0},
                                           {3, 23039, 9}, {1, 23040, 9}, {1, 23041, 9}};
    const std::vector<SporadicBlock> again{{0, 3, 5}};
    const std::vector<NeoSnapshot::ImportedChunk> chunks{
        {ChunkCoord(1, 2), first}, {ChunkCoord(3, 3), {}}, {ChunkCoord(1, 2), again}};
    snapshot.ImportFrom(chunks);

    EXPECT_EQ(snapshot.GetChunk(Key(9, 9)), nullptr);
    // Cell edits from before the import are gone, but metadata stays: chunk (9, 9) lies in region
    // (1, 1).
    EXPECT_NE(snapshot.GetOrNull(Key(1, 1)), nullptr);
    EXPECT_EQ(snapshot.GetChunk(Key(3, 3)), nullptr);
    const auto* chunk = snapshot.GetChunk(Key(1, 2));
    ASSERT_NE(chunk, nullptr);
    // Gathers all non-zero words, so a word written to a wrong index fails the comparison as
    // surely as a lacking one.
    std::map<int, CellWord> words;
    for (int i = 0; i < CELLS; ++i) {
        if (chunk->words[static_cast<size_t>(i)] != 0) {
            words[i] = chunk->words[static_cast<size_t>(i)];
        }
    }
    // The facing goes into the top two bits: 2 with id 0x21 gives 0x8021, and 3 with id 9 gives
    // 0xc009. Cell 4 has id 0 and facing 0, which would read as unchanged, so it is stored as
    // 0x8000.
    const std::map<int, CellWord> expected{{3, 0x8021}, {4, 0x8000}, {23039, 0xc009}};
    EXPECT_EQ(words, expected);
}

} // namespace palomir
