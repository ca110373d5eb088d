/*
 * Checks reading, replacing, listing and dating files, above all that a save which fails midway
 * never leaves half a file. Failures are injected by number: FailAtOperation(n) makes the n-th
 * file operation from then on fail, and 0 turns this off. One test counts the operations of a good
 * save and then repeats the save with each of them failing in turn. Reads and deletions are
 * counted as well, so tests switch the injection off before they inspect the result.
 */
#include "platform/Files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/Bytes.h"
#include "tests/support/TempFolder.h"

namespace palomir {
namespace {

using test::BytesOf;

// The step of 31 is odd, so all 256 byte values appear before the pattern repeats; seed 7 gives 7,
// 38, 69 and so on. Different seeds make contents that differ from the first byte.
std::vector<uint8_t> Filled(size_t size, uint8_t seed)
{
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i) {
        bytes[i] = static_cast<uint8_t>(seed + i * 31);
    }
    return bytes;
}

// Lets a test compare the whole folder, so that a leftover temporary file shows up as an extra
// name.
std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const FileInfo& info : Files::List(folder)) {
        names.push_back(info.name);
    }
    return names;
}

class FilesTest : public ::testing::Test {
protected:
    // The armed failure is shared state and would otherwise reach the next test.
    void TearDown() override { Files::FailAtOperation(0); }
    std::string At(const std::string& name) const { return folder.String() + "/" + name; }

    TempFolder folder{"files"};
};

TEST_F(FilesTest, WriteThenReadGivesExactlyTheBytes)
{
    const std::string path = At("world.bin");
    // A missing file is an empty result, not an error.
    EXPECT_FALSE(Files::Read(path));
    Files::Write(path, Filled(5000, 1));
    // Far shorter than the 5000 bytes before it, so a tail left from the old content would show.
    Files::Write(path, BytesOf("short"));
    EXPECT_EQ(Files::Read(path), BytesOf("short"));
    Files::WriteText(path, "");
    // An empty file gives a result that is present but empty, unlike a missing one.
    EXPECT_EQ(Files::ReadText(path), "");
    EXPECT_EQ(NamesIn(folder.String()), std::vector<std::string>{"world.bin"});
}

TEST_F(FilesTest, FailuresOtherThanAMissingFileAreErrors)
{
    // The path exists but is a folder, so this throws where a missing file would give an empty
    // result.
    EXPECT_THROW(Files::Read(folder.String()), FileError);
    EXPECT_THROW(Files::Write(At("no/such/folder.bin"), BytesOf("x")), FileError);
    Files::WriteText(At("plain"), "x");
    // The parent is a plain file, so no folder can be made below it.
    EXPECT_THROW(Files::CreateFolder(At("plain/inner")), FileError);
    EXPECT_THROW(Files::List(At("missing")), FileError);
}

// A save that fails at any one of its operations leaves the old file or the new one, whole,
// and no temporary file behind. The new file spans several writes, so a write can fail midway.
TEST_F(FilesTest, ASaveFailingAtAnyOperationLeavesTheOldOrTheNewFileWhole)
{
    const std::string path = At("u.worlds");
    const auto oldBytes = Filled(3000, 7);
    const auto newBytes = Filled(2'500'000, 9);
    Files::Write(path, oldBytes);
    // Starts the count at zero, so that it covers just the one good save that follows.
    Files::ResetOperationCount();
    Files::Write(path, newBytes);
    const int operations = Files::OperationCount();
    // Makes sure the loop below has real work; with a count of zero it would pass without testing
    // anything.
    ASSERT_GE(operations, 6);

    for (int n = 1; n <= operations; ++n) {
        // Puts the old file back before arming, since an earlier round may have left the new one.
        Files::Write(path, oldBytes);
        Files::FailAtOperation(n);
        EXPECT_THROW(Files::Write(path, newBytes), FileError) << n;
        Files::FailAtOperation(0);
        const auto now = Files::Read(path);
        ASSERT_TRUE(now) << n;
        // Both outcomes are allowed because a late operation can fail after the new file is
        // already in place. The exception alone does not tell which content is there.
        EXPECT_TRUE(*now == oldBytes || *now == newBytes) << "operation " << n;
        EXPECT_EQ(NamesIn(folder.String()), std::vector<std::string>{"u.worlds"}) << n;
    }
}

TEST_F(FilesTest, AFailedFirstSaveLeavesNoFileOrAWholeOne)
{
    const std::string path = At("fresh");
    // Relies on even this tiny save taking at least six counted operations; with fewer, the last
    // rounds would not throw.
    for (int n = 1; n <= 6; ++n) {
        // Comes before arming, because the deletion would otherwise use up the failure itself.
        Files::Delete(path);
        Files::FailAtOperation(n);
        EXPECT_THROW(Files::Write(path, BytesOf("new")), FileError);
        Files::FailAtOperation(0);
        const auto now = Files::Read(path);
        EXPECT_TRUE(!now || *now == BytesOf("new")) << n;
    }
}

TEST_F(FilesTest, ReadsAndDeletionsFailWhenTold)
{
    const std::string path = At("a");
    Files::WriteText(path, "kept");
    Files::FailAtOperation(1);
    EXPECT_THROW(Files::Read(path), FileError);
    // An armed failure strikes once: this read works without disarming, and the next test of a
    // failure has to arm again.
    EXPECT_EQ(Files::ReadText(path), "kept");
    Files::FailAtOperation(1);
    EXPECT_THROW(Files::Delete(path), FileError);
    // A deletion that failed must leave the file in place.
    EXPECT_TRUE(Files::Exists(path));
}

TEST_F(FilesTest, SecretsAreWrittenForTheOwnerAlone)
{
    Files::WriteText(At("secret"), "s", FileAccess::OwnerOnly);
    Files::WriteText(At("open"), "o");
    struct stat secret{};
    struct stat open{};
    ASSERT_EQ(::stat(At("secret").c_str(), &secret), 0);
    ASSERT_EQ(::stat(At("open").c_str(), &open), 0);
    EXPECT_EQ(secret.st_mode & 0777, 0600u);
    // Without an access argument others may read the file, but only the owner may write it.
    EXPECT_EQ(open.st_mode & 0777, 0644u);
}

TEST_F(FilesTest, FoldersAreMadeListedAndLeftAlone)
{
    // Makes the missing parent as well and accepts a trailing slash. The second call finds the
    // folder there and leaves it alone.
    Files::CreateFolder(At("Collection/BluePrint/"));
    Files::CreateFolder(At("Collection/BluePrint"));
    Files::WriteText(At("Collection/b.txt"), "b");
    Files::WriteText(At("Collection/a.txt"), "a");
    Files::WriteText(At("Collection/BluePrint/inner"), "i");

    const auto entries = Files::List(At("Collection"));
    // Three entries and not four, since the file inside BluePrint is not listed with its parent's
    // entries.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].name, "BluePrint");
    EXPECT_TRUE(entries[0].isFolder);
    // Written after b.txt but listed ahead of it, so the order does not follow creation.
    EXPECT_EQ(entries[1].name, "a.txt");
    EXPECT_EQ(entries[1].path, At("Collection/a.txt"));
    EXPECT_EQ(entries[1].size, 1u);
    EXPECT_FALSE(entries[2].isFolder);

    EXPECT_TRUE(Files::Delete(At("Collection/a.txt")));
    // Deleting a missing file returns false, whereas a folder makes Delete throw.
    EXPECT_FALSE(Files::Delete(At("Collection/a.txt")));
    EXPECT_THROW(Files::Delete(At("Collection/BluePrint")), FileError);
}

TEST_F(FilesTest, TimesAreReadAndSet)
{
    const std::string path = At("dated");
    // The five seconds leave room for file times that are coarser than the system clock.
    const auto before = std::chrono::system_clock::now() - std::chrono::seconds(5);
    Files::WriteText(path, "x");
    const auto info = Files::Info(path);
    ASSERT_TRUE(info);
    EXPECT_GT(info->created, before);
    EXPECT_GT(info->modified, before);

    // Lies 90.9 seconds after the clock's epoch, so the exact comparison fails if the fraction is
    // cut off or rounded to whole seconds.
    const FileTime ninetyAndABit{std::chrono::milliseconds(90'900)};
    Files::SetModified(path, ninetyAndABit);
    EXPECT_EQ(Files::Info(path)->modified, ninetyAndABit);
    EXPECT_FALSE(Files::Info(At("missing")));
}

} // namespace
} // namespace palomir
