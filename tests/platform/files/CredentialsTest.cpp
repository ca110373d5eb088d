/*
 * Checks the credential store through its file: secrets survive closing and reopening, are
 * unreadable on disk, and are dropped when the file is damaged. The store, the error counts and
 * the injected file failures are state shared by the whole process, so the fixture resets the
 * counts and opens a fresh path before each test, then clears failures and closes the store
 * afterwards.
 */
#include "platform/Credentials.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/TempFolder.h"

namespace palomir {
namespace {

class CredentialsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Log::ResetCounts();
        Credentials::Open(path);
    }
    void TearDown() override
    {
        // Cleared here as well, so a test that stops early cannot pass its failure on to the next.
        Files::FailAtOperation(0);
        Credentials::Close();
    }

    TempFolder folder{"credentials"};
    // Declared after folder because its initial value is built from it.
    std::string path = folder.String() + "/credentials";
};

TEST_F(CredentialsTest, SecretsComeBackAfterARestart)
{
    EXPECT_FALSE(Credentials::Get("token"));
    EXPECT_TRUE(Credentials::Set("token", "s3cr3t-token"));
    // The length is given since the value starts with a zero byte: 1 + 1 + 6 = 8. The literal is
    // split because the b of "binary" would otherwise be read as part of the hex escape.
    EXPECT_TRUE(Credentials::Set("key", std::string("\0\x01"
                                                    "binary",
                                                    8)));
    // Removing a name that is not there counts as success.
    EXPECT_TRUE(Credentials::Remove("nothing"));
    Credentials::Close();
    EXPECT_FALSE(Credentials::Get("token"));

    Credentials::Open(path);
    EXPECT_EQ(Credentials::Get("token"), "s3cr3t-token");
    EXPECT_EQ(Credentials::Get("key"), std::string("\0\x01"
                                                   "binary",
                                                   8));
    EXPECT_TRUE(Credentials::Remove("token"));
    // Opening again without closing reads the file anew, which shows that Remove had already
    // reached the disk.
    Credentials::Open(path);
    EXPECT_FALSE(Credentials::Get("token"));
    EXPECT_EQ(Log::ErrorCount(), 0);
}

TEST_F(CredentialsTest, TheFileIsTheOwnersAloneAndHoldsNoSecretInTheClear)
{
    ASSERT_TRUE(Credentials::Set("token", "s3cr3t-token"));
    struct stat status{};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // Masks out the file type and leaves the permission bits: read and write for the owner,
    // nothing for others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    const auto text = Files::ReadText(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find("s3cr3t"), std::string::npos);
    // The names of the entries must be hidden too, not just their values.
    EXPECT_EQ(text->find("token"), std::string::npos);
}

TEST_F(CredentialsTest, AFileThatDoesNotReadBackGivesAnEmptyStore)
{
    ASSERT_TRUE(Credentials::Set("token", "s3cr3t-token"));
    auto bytes = *Files::Read(path);
    // Flips one bit of the twentieth byte from the end and keeps the length, so the damage has to
    // be found from the content.
    bytes[bytes.size() - 20] ^= 0x40;
    Files::Write(path, bytes);
    Credentials::Open(path);
    EXPECT_FALSE(Credentials::Get("token"));
    EXPECT_EQ(Log::ErrorCount(), 1);
    // The store still works, and replaces the damaged file.
    EXPECT_TRUE(Credentials::Set("token", "fresh"));
    Credentials::Open(path);
    EXPECT_EQ(Credentials::Get("token"), "fresh");
}

TEST_F(CredentialsTest, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    ASSERT_TRUE(Credentials::Set("token", "first"));
    Files::FailAtOperation(1);
    EXPECT_FALSE(Credentials::Set("token", "second"));
    // The new value holds in memory although the write failed, so a false result means "not stored
    // on disk" and not "not set".
    EXPECT_EQ(Credentials::Get("token"), "second");
    Files::FailAtOperation(0);
    // Reopening drops the value in memory and brings back what the file still holds.
    Credentials::Open(path);
    EXPECT_EQ(Credentials::Get("token"), "first");
}

} // namespace
} // namespace palomir
