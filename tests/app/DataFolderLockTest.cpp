/*
 * Checks who may use a data folder and what identity it keeps. The fixture gives each test a path
 * where nothing exists yet, so a test creates the folder itself or leaves that to Acquire.
 * Refusals are judged by the false result together with the error text. The last test needs no
 * folder, since it only compares computed paths.
 */
#include "app/DataFolderLock.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace palomir {
namespace {

class DataFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = temp.Path() / "data";
        std::filesystem::remove_all(folder);
    }
    void TearDown() override
    {
        // One test takes away the write permission, without which the folder's contents could not
        // be deleted, so it is given back first. The error_code overloads keep a missing folder
        // from throwing during clean-up.
        std::error_code ec;
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(folder, ec);
    }
    TempFolder temp{"data"};
    std::filesystem::path folder;
};

// Two lock objects in one process exclude each other just as two processes would. The folder does
// not exist before the first Acquire, which therefore has to create it.
TEST_F(DataFolders, OneHolderAtATime)
{
    DataFolderLock first;
    DataFolderLock second;
    std::string error;
    ASSERT_TRUE(first.Acquire(folder.string(), &error)) << error;
    EXPECT_FALSE(second.Acquire(folder.string(), &error));
    EXPECT_NE(error.find("already using"), std::string::npos) << error;
    first.Release();
    EXPECT_TRUE(second.Acquire(folder.string(), &error)) << error;
}

TEST_F(DataFolders, AFolderThatCannotBeWrittenIsRefused)
{
    // Permissions do not bind the superuser, but no one can make files in the process folder.
    std::string refused = "/proc/self";
    if (::geteuid() != 0) {
        std::filesystem::create_directories(folder);
        std::filesystem::permissions(folder, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
        refused = folder.string();
    }
    DataFolderLock lock;
    std::string error;
    EXPECT_FALSE(lock.Acquire(refused, &error));
    EXPECT_NE(error.find("not writable"), std::string::npos) << error;
}

TEST_F(DataFolders, AFileInTheWayIsRefused)
{
    // The temporary stream closes at the end of this statement, so the file is on disk before
    // Acquire looks at the path.
    std::ofstream(folder.string()) << "not a folder";
    DataFolderLock lock;
    std::string error;
    EXPECT_FALSE(lock.Acquire(folder.string(), &error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove(folder);
    std::filesystem::create_directories(folder);
}

TEST_F(DataFolders, TheDeviceIdIsMadeOnceAndKept)
{
    std::filesystem::create_directories(folder);
    std::string first;
    std::string second;
    std::string error;
    ASSERT_TRUE(DataFolderLock::LoadOrCreateDeviceId(folder.string(), &first, &error)) << error;
    ASSERT_TRUE(DataFolderLock::LoadOrCreateDeviceId(folder.string(), &second, &error)) << error;
    EXPECT_EQ(first.size(), 32u);
    EXPECT_EQ(first, second);
    EXPECT_FALSE(std::filesystem::exists(folder / "device_id.tmp"));

    // The id belongs to the folder and not to the process: a second folder gets a different one
    // within the same run.
    const auto other = folder / "other";
    std::filesystem::create_directories(other);
    std::string third;
    ASSERT_TRUE(DataFolderLock::LoadOrCreateDeviceId(other.string(), &third, &error));
    EXPECT_NE(third, first);
}

TEST_F(DataFolders, ADamagedDeviceIdIsNeverReplaced)
{
    std::filesystem::create_directories(folder);
    // Text that is no valid id must lead to an error and stay as it is, since a fresh id written
    // over it would silently change the folder's identity.
    std::ofstream(folder / "device_id") << "half an id";
    std::string id;
    std::string error;
    EXPECT_FALSE(DataFolderLock::LoadOrCreateDeviceId(folder.string(), &id, &error));
    EXPECT_FALSE(error.empty());
    std::ifstream in(folder / "device_id");
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "half an id");
}

TEST(DefaultDataFolder, EachServerGetsItsOwnFolder)
{
    ::setenv("XDG_DATA_HOME", "/home/p/.data", 1);
    EXPECT_EQ(DataFolderLock::DefaultFolder(""), "/home/p/.data/palomir");
    // Scheme and path are dropped and the colon before the port becomes an underscore, so host and
    // port make up a single folder name.
    EXPECT_EQ(DataFolderLock::DefaultFolder("https://play.example:8443/api"),
              "/home/p/.data/palomir/servers/play.example_8443");
    EXPECT_NE(DataFolderLock::DefaultFolder("http://a"), DataFolderLock::DefaultFolder("http://b"));
    ::unsetenv("XDG_DATA_HOME");
}

} // namespace
} // namespace palomir
