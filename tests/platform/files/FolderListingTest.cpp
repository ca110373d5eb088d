/*
 * Checks folder listing against real files in a temporary folder: which entries are kept, their
 * order, and the failure for a folder that does not exist. A second test needs no disk, since it
 * feeds fixed path strings to the parent and join helpers.
 */
#include "platform/Files.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace palomir {
namespace {

TEST(FolderListing, FoldersComeFirstThenFilesByNameWithHiddenAndOtherKindsLeftOut)
{
    TempFolder folder("listing");
    // "A.VOX" shows that case is ignored in the extension, while "vox" has no extension and
    // "c.vox.bak" ends in another one.
    for (const char* name : {"b.vox", "A.VOX", "notes.txt", ".hidden.vox", "vox", "c.vox.bak"}) {
        Files::WriteText((folder / name).string(), "x");
    }
    Files::CreateFolder((folder / "models").string());
    Files::CreateFolder((folder / "Art").string());
    Files::CreateFolder((folder / ".cache").string());

    std::vector<std::string> names;
    for (const FileInfo& entry : FolderListing::List(folder.String(), "vox")) {
        names.push_back(entry.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Art", "models", "A.VOX", "b.vox"}));
    // Five visible files and two visible folders make 7; the two dotted names stay out here too.
    EXPECT_EQ(FolderListing::List(folder.String()).size(), 7u) << "no extension lists every file";
    EXPECT_THROW(FolderListing::List((folder / "missing").string()), FileError);
}

TEST(FolderListing, ParentsAndJoinsOfPaths)
{
    EXPECT_EQ(FolderListing::Parent("/home/ada/models"), "/home/ada");
    EXPECT_EQ(FolderListing::Parent("/home/ada/models/"), "/home/ada");
    EXPECT_EQ(FolderListing::Parent("/home"), "/");
    EXPECT_EQ(FolderListing::Parent("/"), "/");
    EXPECT_EQ(FolderListing::Join("/", "etc"), "/etc");
    EXPECT_EQ(FolderListing::Join("/home/ada", "a.vox"), "/home/ada/a.vox");
}

} // namespace
} // namespace palomir
