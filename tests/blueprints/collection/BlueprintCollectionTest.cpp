/*
 * Checks that the imported blueprints in memory and the files behind them agree, through imports,
 * restarts, damage and failed writes. The collection and the data folder path are static state, so
 * the fixture points them at a temporary folder and clears them around each test. A test imports
 * bytes made by File, usually calls Restart to drop the memory and read the disk again, and
 * compares the list as short strings from Names. Write failures are injected through Files and
 * have to be switched off again afterwards.
 */
#include "blueprints/collection/BlueprintCollection.h"

#include "blueprints/model/BluePrint.h"
#include "foundation/settings/DataFolder.h"
#include "platform/Files.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace palomir {
namespace {

class Collection : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataFolder::SetPath(folder.String());
        BlueprintCollection::Clear();
    }
    void TearDown() override
    {
        // Switches the injected write failure off first, so a test that stopped halfway does not
        // leave it armed for the next one. This runs before the fixture's members are destroyed,
        // so the static state is let go while the temporary folder still exists.
        Files::FailAtOperation(0);
        BlueprintCollection::Clear();
        DataFolder::SetPath("");
    }

    // Makes the bytes of a blueprint one cell wide and two high, with the block below and an empty
    // cell above. The description takes no part in the blueprint's identity, so two calls that
    // differ only there stand for the same blueprint.
    static std::vector<uint8_t> File(const std::string& name, uint16_t block,
                                     const std::string& description = "")
    {
        BluePrint b = BluePrint::FromCells(name, {1, 2, 1}, {block, 0});
        b.description = description;
        return b.ToBytes();
    }
    /// A new run: the list is read again from the disk.
    static void Restart()
    {
        BlueprintCollection::Clear();
        BlueprintCollection::LoadAllBluePrint();
    }
    // Joins name and description in list order, so one comparison covers order, count and content.
    // "Hut:" is a Hut with no description.
    static std::vector<std::string> Names()
    {
        std::vector<std::string> names;
        for (const auto& b : BlueprintCollection::CommunityBlueprints()) {
            names.push_back(b->blueprintName + ":" + b->description);
        }
        return names;
    }
    std::filesystem::path BlueprintFolder() const { return folder / "Collection" / "BluePrint"; }

    TempFolder folder{"collection"};
};

using List = std::vector<std::string>;

TEST_F(Collection, ImportsAreKeptInImportOrderAcrossARestart)
{
    BlueprintCollection::ImportBlueprint(File("Hut", 4));
    BlueprintCollection::ImportBlueprint(File("Tower", 9));
    Restart();
    EXPECT_EQ(Names(), (List{"Hut:", "Tower:"}));
    const auto tower = BlueprintCollection::CommunityBlueprints()[1];
    EXPECT_EQ(BlueprintCollection::GetBlueprint(tower->UniqueId()), tower);
    EXPECT_EQ(BlueprintCollection::GetBlueprint("nothing"), nullptr);
}

TEST_F(Collection, AReimportMovesTheBlueprintToTheEndWithTheNewBytes)
{
    BlueprintCollection::ImportBlueprint(File("Hut", 4, "old"));
    BlueprintCollection::ImportBlueprint(File("Tower", 9));
    // Same name and cells: the same blueprint, with another description.
    BlueprintCollection::ImportBlueprint(File("Hut", 4, "new"));
    EXPECT_EQ(Names(), (List{"Tower:", "Hut:new"}));
    // The old signature has to go when the new one is added; a leftover would make this 3.
    EXPECT_EQ(BlueprintCollection::BlueprintSignatures().size(), 2u);
    Restart();
    EXPECT_EQ(Names(), (List{"Tower:", "Hut:new"}));
}

TEST_F(Collection, AFileDeletedByHandIsLeftOutAndTheOthersLoad)
{
    BlueprintCollection::ImportBlueprint(File("Hut", 4));
    const std::string tower = BlueprintCollection::ImportBlueprint(File("Tower", 9))->UniqueId();
    BlueprintCollection::ImportBlueprint(File("Bridge", 5));
    // Each blueprint's file is named after its unique id, which is how the test finds the one to
    // remove.
    std::filesystem::remove(BlueprintFolder() / (tower + ".txt"));
    Restart();
    EXPECT_EQ(Names(), (List{"Hut:", "Bridge:"}));
    // The signature of the missing file stays in the list, so this count can be higher than the
    // number of loaded blueprints, here 3 against 2.
    EXPECT_EQ(BlueprintCollection::BlueprintSignatures().size(), 3u);
}

TEST_F(Collection, ADamagedFileIsSkippedWithAWarning)
{
    const std::string hut = BlueprintCollection::ImportBlueprint(File("Hut", 4))->UniqueId();
    BlueprintCollection::ImportBlueprint(File("Tower", 9));
    // Unlike the deleted file, this one exists and can be opened, but its content is not a
    // blueprint. The load has to go on to the Tower after it.
    Files::Write((BlueprintFolder() / (hut + ".txt")).string(),
                 std::vector<uint8_t>{0, 1, 2, 3, 100, 0, 0, 0});
    Restart();
    EXPECT_EQ(Names(), (List{"Tower:"}));
}

TEST_F(Collection, AnEmptyDataFolderGivesAnEmptyCollection)
{
    // Nothing has been written to the folder yet, so the load has to cope with a collection that
    // has no files at all.
    Restart();
    EXPECT_TRUE(BlueprintCollection::CommunityBlueprints().empty());
}

TEST_F(Collection, AFailedImportChangesNothing)
{
    BlueprintCollection::ImportBlueprint(File("Hut", 4));
    EXPECT_THROW(BlueprintCollection::ImportBlueprint(std::vector<uint8_t>{0, 1, 2}),
                 BlueprintFormatError);
    EXPECT_THROW(BlueprintCollection::ImportBlueprint(std::vector<uint8_t>{0, 1, 2, 3, 9, 9}),
                 BlueprintFormatError);
    // Each operation of the write fails in turn: the import reports it and the list in memory
    // stays as it was. Once an import reports success, the next run shows it.
    for (int n = 1;; ++n) {
        // The failure moves one operation later with each pass, and the loop ends at the first
        // import that does not throw. An import that swallowed a failure would also end it, and
        // the check after Restart would then find the Tower missing.
        Files::FailAtOperation(n);
        try {
            BlueprintCollection::ImportBlueprint(File("Tower", 9));
        } catch (const FileError&) {
            Files::FailAtOperation(0);
            EXPECT_EQ(Names(), (List{"Hut:"})) << "operation " << n;
            continue;
        }
        Files::FailAtOperation(0);
        break;
    }
    Restart();
    // The Tower appears once, so the failed attempts left nothing behind that a later load would
    // pick up.
    EXPECT_EQ(Names(), (List{"Hut:", "Tower:"}));
}

TEST_F(Collection, TheLongestNameStillMakesAWritableFile)
{
    // The limit is inclusive: a name of exactly MAX_NAME_BYTES is stored and loads again, and one
    // byte more is refused with a FileError.
    const std::string name(BlueprintCollection::MAX_NAME_BYTES, 'n');
    BlueprintCollection::ImportBlueprint(File(name, 4));
    Restart();
    ASSERT_EQ(BlueprintCollection::CommunityBlueprints().size(), 1u);
    EXPECT_THROW(BlueprintCollection::ImportBlueprint(File(name + "n", 4)), FileError);
}

} // namespace
} // namespace palomir
