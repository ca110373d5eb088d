/*
 * Drives the file stores against a temporary data folder and checks what is left on disk, what is
 * read back and what is logged. Typed graphs go through DataManager and ByteEncoder, raw bytes
 * through AssetCollection, and integer pairs through CollectionPrefs. Failures are injected by
 * numbering file operations, which shows whether an interrupted save can damage the previous copy.
 * The data folder, the log counters and the armed failure are process-wide state, so the fixture
 * sets them around each test.
 */
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/files/AssetCollection.h"
#include "foundation/files/CollectionPrefs.h"
#include "foundation/files/DataManager.h"
#include "foundation/settings/DataFolder.h"
#include "platform/Files.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include "tests/support/Bytes.h"
#include "tests/support/TempFolder.h"

namespace palomir {
namespace {

using test::BytesOf;
using Texts = std::vector<std::string>;
using ByteArrays = std::vector<std::vector<uint8_t>>;

class FileStores : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The stores resolve their relative paths under this folder, and At builds the same
        // absolute paths for the checks. The log counters are cleared because the tests assert
        // exact counts.
        DataFolder::SetPath(folder.String());
        Log::ResetCounts();
    }
    // Disarms a failure that a test left armed when it ended early; otherwise it would strike a
    // file operation of a later test.
    void TearDown() override { Files::FailAtOperation(0); }

    std::string At(const std::string& path) const { return folder.String() + "/" + path; }

    TempFolder folder{"stores"};
};

TEST_F(FileStores, AGraphFileLiesAtTheJoinedPathAndReadsBack)
{
    // Includes an empty string and text whose UTF-8 form has more bytes than characters, two cases
    // where a wrong length would show.
    const Texts worlds = {"Harbour", "", "Grüße"};
    DataManager::Save("u.worlds", "/Cache/", worlds);
    EXPECT_TRUE(Files::Exists(At("Cache/u.worlds")));
    EXPECT_EQ(DataManager::Load<Texts>("u.worlds", "/Cache/", {}), worlds);
    DataManager::Save("u.own", "", Texts{"bp-1"});
    EXPECT_TRUE(Files::Exists(At("u.own")));
    DataManager::Delete("u.own", "");
    // The file is already gone, so this checks that deleting an absent file does not throw.
    DataManager::Delete("u.own", "");
    EXPECT_FALSE(Files::Exists(At("u.own")));
}

TEST_F(FileStores, SavingOverALongerFileLeavesExactlyTheNewGraph)
{
    // The first graph holds 40 * 50 = 2000 payload bytes and the second only two. Comparing the
    // raw file bytes exposes a leftover tail that a loader might read past without complaint.
    DataManager::Save("sig.meta", "Collection/BluePrint/",
                      ByteArrays(40, std::vector<uint8_t>(50, 7)));
    const ByteArrays one = {{1, 2}};
    DataManager::Save("sig.meta", "Collection/BluePrint/", one);
    EXPECT_EQ(Files::Read(At("Collection/BluePrint/sig.meta")), ByteEncoder::ToBytes(one));
    EXPECT_EQ(DataManager::Load<ByteArrays>("sig.meta", "Collection/BluePrint/", {}), one);
}

TEST_F(FileStores, ABadFileGivesTheDefaultAfterOneWarning)
{
    const Texts fallback = {"default"};
    Files::CreateFolder(At("Cache"));
    Files::WriteText(At("Cache/noise"), "\x01\x02 not a graph at all");
    // A sound graph, but of byte arrays. Together with the absent file and the noise it gives
    // three different reasons for a load to fall back, each expected to log one warning.
    DataManager::Save("bytes", "/Cache/", ByteArrays{{1}});
    for (const char* name : {"missing", "noise", "bytes"}) {
        Log::ResetCounts();
        EXPECT_EQ(DataManager::Load<Texts>(name, "/Cache/", fallback), fallback) << name;
        EXPECT_EQ(Log::WarningCount(), 1) << name;
    }
}

TEST_F(FileStores, ASaveFailingAtAnyOperationKeepsTheOldFileOrTheNew)
{
    const Texts before = {"old"};
    const Texts after = {"new", "newer"};
    DataManager::Save("u.worlds", "/Cache/", before);
    Files::ResetOperationCount();
    // Counts the operations of a save that replaces an existing file, as that is the case repeated
    // below with each operation failing in turn.
    DataManager::Save("u.worlds", "/Cache/", after);
    const int operations = Files::OperationCount();
    for (int n = 1; n <= operations; ++n) {
        // Restores the old content before the failure is armed; in the other order this save would
        // be the one to fail.
        DataManager::Save("u.worlds", "/Cache/", before);
        Files::FailAtOperation(n);
        EXPECT_THROW(DataManager::Save("u.worlds", "/Cache/", after), FileError) << n;
        Files::FailAtOperation(0);
        const auto now = DataManager::Load<Texts>("u.worlds", "/Cache/", {});
        // The load default is an empty list, which matches neither value, so a lost or damaged
        // file fails here too.
        EXPECT_TRUE(now == before || now == after) << n;
    }
}

TEST_F(FileStores, ByteFilesFailQuietlyAndKeepTheOldCopy)
{
    const auto old = BytesOf("old world");
    AssetCollection::SaveBinary("World/", "w7", old);
    EXPECT_EQ(AssetCollection::LoadBinary("World/", "w7"), old);
    // Breaks the save at its second file operation. Unlike DataManager, this store reports the
    // failure as a logged error instead of an exception.
    Files::FailAtOperation(2);
    AssetCollection::SaveBinary("World/", "w7", BytesOf("new world, cut short"));
    Files::FailAtOperation(0);
    EXPECT_EQ(Log::ErrorCount(), 1);
    EXPECT_EQ(AssetCollection::LoadBinary(At("World/w7")), old);

    Log::ResetCounts();
    // Loading by folder and name creates the folder and logs a warning when the file is absent,
    // while the full-path form below logs an error.
    EXPECT_FALSE(AssetCollection::LoadBinary("/NeoCache/", "none.ss"));
    EXPECT_TRUE(Files::IsFolder(At("NeoCache")));
    EXPECT_EQ(Log::WarningCount(), 1);
    EXPECT_FALSE(AssetCollection::LoadBinary(At("nowhere")));
    EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(FileStores, ModifiedTimesAreWholeUnixSeconds)
{
    EXPECT_EQ(AssetCollection::GetFileModifiedUnixTime("/World/", "w1"), 0);
    AssetCollection::SaveBinary("/World/", "w1", BytesOf("x"));
    // 90,900 ms is 90.9 s, which is cut to 90 and not rounded to 91. An absent file reports 0.
    Files::SetModified(At("World/w1"), FileTime(std::chrono::milliseconds(90'900)));
    EXPECT_EQ(AssetCollection::GetFileModifiedUnixTime("/World/", "w1"), 90);
    EXPECT_EQ(AssetCollection::GetFileModifiedUnixTime("/World/w1"), 90);
    AssetCollection::DeleteFile("/World/w1");
    AssetCollection::DeleteFile("/World/", "w1");
    EXPECT_EQ(AssetCollection::GetFileModifiedUnixTime("/World/w1"), 0);
}

TEST_F(FileStores, ClearingAFolderSparesItsSubFolders)
{
    AssetCollection::ClearFilesInPath("/NeoCache/", [](const FileInfo&) { return false; });
    EXPECT_TRUE(Files::IsFolder(At("NeoCache")));
    for (const char* name : {"1.ss", "2.ss", "keep.ct"}) {
        AssetCollection::SaveBinary("/NeoCache/", name, BytesOf(name));
    }
    AssetCollection::SaveBinary("/NeoCache/inner/", "3.ss", BytesOf("3"));
    // The predicate also accepts "inner", yet the folder stays, and so does 3.ss inside it:
    // clearing covers the files directly in the path and does not descend.
    AssetCollection::ClearFilesInPath("/NeoCache/", [](const FileInfo& file) {
        return file.name.ends_with(".ss") || file.name == "inner";
    });
    std::vector<std::string> left;
    for (const FileInfo& entry : Files::List(At("NeoCache"))) {
        left.push_back(entry.name);
    }
    EXPECT_EQ(left, (std::vector<std::string>{"inner", "keep.ct"}));
    EXPECT_TRUE(Files::Exists(At("NeoCache/inner/3.ss")));
}

TEST_F(FileStores, TempFilesAreWrittenAndCleared)
{
    const std::string path = AssetCollection::WriteToTemp("shot.png", BytesOf("png"));
    EXPECT_EQ(path, folder.String() + "/Temps/shot.png");
    EXPECT_EQ(Files::ReadText(path), "png");
    AssetCollection::ClearTemp();
    EXPECT_FALSE(Files::Exists(path));
}

TEST_F(FileStores, GraphBytesOfAnotherTypeGiveTheDefault)
{
    EXPECT_TRUE(ByteEncoder::FromBytes<Texts>({}).empty());
    EXPECT_EQ(Log::WarningCount(), 1);
    // The encoded bytes tell their type apart: read as texts they give the empty default, read as
    // byte arrays they give the original.
    const auto bytes = ByteEncoder::ToBytes(ByteArrays{{9}});
    EXPECT_TRUE(ByteEncoder::FromBytes<Texts>(bytes).empty());
    EXPECT_EQ(ByteEncoder::FromBytes<ByteArrays>(bytes), ByteArrays{{9}});
}

TEST_F(FileStores, CollectionPrefsReadPairsOnceAndMakeMissingFiles)
{
    EXPECT_TRUE(CollectionPrefs::GetCollection("new").empty());
    // Asking for an unknown collection leaves an empty file behind.
    EXPECT_EQ(Files::Read(At("Prefs/new")), std::vector<uint8_t>{});
    // Two whole pairs and half of a third.
    Files::Write(At("Prefs/old"), test::Hex("01000000 feffffff 03000000 04000000 0500"));
    // Each pair is two little-endian 32-bit integers, so feffffff reads as -2. The two bytes left
    // over do not make a pair and are dropped.
    const std::vector<std::pair<int, int>> expected = {{1, -2}, {3, 4}};
    EXPECT_EQ(CollectionPrefs::GetCollection("old"), expected);
    // With the file removed, the second answer can only come from memory.
    Files::Delete(At("Prefs/old"));
    EXPECT_EQ(CollectionPrefs::GetCollection("old"), expected);
}

} // namespace
} // namespace palomir
