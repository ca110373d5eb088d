/*
 * Checks where pictures are saved, under which names, and what a failing disk leaves behind. The
 * fixture points HOME and XDG_CONFIG_HOME into a temporary folder, so lookups of the pictures
 * folder and the saves that follow stay inside it. The name rules need no folder and are tested
 * without the fixture.
 */
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace palomir {
namespace {

/// A home folder of its own, with the desktop's user-dirs file when `userDirs` is given.
class PictureFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The final 1 replaces a value already set. setenv copies the string, so the temporary
        // path need not live on.
        setenv("HOME", home.String().c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        Files::CreateFolder((home / "config").string());
    }
    // Replaces the whole file, so that each case sees only its own text.
    void UserDirs(const std::string& text)
    {
        Files::WriteText((home / "config" / "user-dirs.dirs").string(), text);
    }

    TempFolder home{"pictures"};
};

TEST_F(PictureFolderTest, TheAlbumLiesInThePicturesFolderTheDesktopNames)
{
    const std::string h = home.String();
    struct Case {
        const char* userDirs;
        std::string pictures;
    };
    // The case without a file has to come first, since later cases write one and none removes it.
    // The others show $HOME being filled in, comments and outer spaces being skipped, and an
    // absolute path being taken as it is; a relative path or the home folder itself falls back to
    // Pictures.
    const Case cases[] = {
        {nullptr, h + "/Pictures"},
        {"# written by the desktop\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
         "  XDG_PICTURES_DIR=\"$HOME/Bilder\"  \n",
         h + "/Bilder"},
        {"XDG_PICTURES_DIR=\"/srv/photos\"\n", "/srv/photos"},
        {"XDG_PICTURES_DIR=\"$HOME/\"\n", h + "/Pictures"}, // the home folder itself: none
        {"XDG_PICTURES_DIR=relative\n", h + "/Pictures"},
    };
    for (const Case& c : cases) {
        if (c.userDirs) {
            UserDirs(c.userDirs);
        }
        EXPECT_EQ(PictureFolder::Pictures(), c.pictures) << (c.userDirs ? c.userDirs : "none");
        EXPECT_EQ(PictureFolder::Album(), c.pictures + "/Palomir worlds");
    }
}

TEST_F(PictureFolderTest, SavedPicturesAreNumberedRatherThanReplaced)
{
    Image picture(3, 2);
    // Sets a value in the far corner, so the decoded picture has to match at its last position
    // too.
    picture.At(2, 1)[0] = 200;
    std::string error;
    const auto first = PictureFolder::Save(picture, "My castle", &error);
    ASSERT_TRUE(first) << error;
    EXPECT_EQ(*first, home.String() + "/Pictures/Palomir worlds/My castle.png");
    // The name is taken now, so the second file gets " (2)" before its extension and the first one
    // stays.
    const auto second = PictureFolder::Save(picture, "My castle");
    ASSERT_TRUE(second);
    EXPECT_EQ(*second, home.String() + "/Pictures/Palomir worlds/My castle (2).png");
    const auto back = Image::Decode(*Files::Read(*second));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->pixels, picture.pixels);
}

TEST_F(PictureFolderTest, AFailingDiskIsReportedAndLeavesNoPicture)
{
    Image picture(2, 2);
    // Made before the failure is armed, so that the listing below has a folder to read;
    // Files::List throws on a missing one.
    Files::CreateFolder(PictureFolder::Album());
    Files::FailAtOperation(3);
    std::string error;
    EXPECT_FALSE(PictureFolder::Save(picture, "Harbour", &error));
    // Disarmed before the checks, so they see the real state of the folder.
    Files::FailAtOperation(0);
    EXPECT_NE(error.find("could not be saved"), std::string::npos) << error;
    EXPECT_TRUE(Files::List(PictureFolder::Album()).empty());
    // An image without pixels is refused even though the disk works again.
    EXPECT_FALSE(PictureFolder::Save(Image(), "Nothing", &error));
}

TEST(PictureFolderNames, NamesKeepWordsAndLoseWhatAPathCouldUse)
{
    // Separators and wildcards become underscores, and unsafe characters at the ends are dropped,
    // so "../../etc/passwd" gives "etc_passwd". A name with nothing left falls back to a default,
    // an overlong one is cut at MAX_NAME, and letters beyond ASCII are kept.
    const std::pair<std::string, std::string> cases[] = {
        {"Harbour at dusk", "Harbour at dusk"},
        {"../../etc/passwd", "etc_passwd"},
        {"a/b\\c:d*e?", "a_b_c_d_e"},
        {"  spaced  ", "spaced"},
        {"", "Palomir"},
        {"///", "Palomir"},
        {"Tür (2)", "Tür (2)"},
        {std::string(100, 'x'), std::string(PictureFolder::MAX_NAME, 'x')},
    };
    for (const auto& [name, safe] : cases) {
        EXPECT_EQ(PictureFolder::SafeName(name), safe) << name;
    }
}

} // namespace
} // namespace palomir
