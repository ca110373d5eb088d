/*
 * Checks the rules that the animal and mount catalogues must keep, first on the shipped lists and
 * then on lists broken on purpose. Each rule that fails adds one sentence, so an empty list means
 * that all is well.
 */
#include "actors/models/CreatureCatalogueCheck.h"

#include <gtest/gtest.h>

#include "actors/mobs/AnimalCatalogue.h"
#include "actors/mounts/MountCatalogue.h"

namespace palomir {
namespace {

TEST(CreatureCatalogueCheck, TheShippedAnimalsAndMountsKeepEveryPromise)
{
    EXPECT_EQ(AnimalCatalogue::Problems(AnimalCatalogue::Animals()), std::vector<std::string>());
    EXPECT_EQ(MountCatalogue::Problems(MountCatalogue::Mounts()), std::vector<std::string>());
}

TEST(CreatureCatalogueCheck, NamesEachBrokenPromiseWithItsCatalogueAndEntry)
{
    using Entry = CreatureCatalogueCheck::Entry;
    // Three is the minimum passed below. The repeated cow still counts toward it, so the second
    // list is not reported as too short.
    const struct {
        const char* what;
        std::vector<Entry> entries;
        std::vector<std::string> problems;
    } cases[] = {
        {"too few, and all fly",
         {{"owl", true, ""}, {"bat", true, ""}},
         {"pets: 2 kinds, fewer than 3", "pets: none walks"}},
        {"none flies, a key twice",
         {{"cow", false, ""}, {"pig", false, ""}, {"cow", false, ""}},
         {"pets: cow is listed twice", "pets: none flies"}},
        {"an entry's own fault",
         {{"cow", false, "has no speed"}, {"owl", true, ""}, {"pig", false, ""}},
         {"pets: cow has no speed"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CreatureCatalogueCheck::Problems("pets", c.entries, 3), c.problems) << c.what;
    }
}

TEST(CreatureCatalogueCheck, AnAnimalThatRunsBeforeItWalksOrSharesAnIdIsNamed)
{
    // A copy, so the changes below do not touch the installed catalogue.
    std::vector<AnimalCatalogue::Animal> animals = AnimalCatalogue::Animals();
    // A threshold equal to the idle speed is already a fault; it has to be greater.
    animals[0].runThreshold = AnimalCatalogue::IDLE_SQR_SPEED;
    // Of two animals sharing an id, the later one is named.
    animals[2].mobId = animals[1].mobId;
    const std::vector<std::string> problems = AnimalCatalogue::Problems(animals);
    ASSERT_EQ(problems.size(), 2u);
    EXPECT_NE(problems[0].find(animals[0].name), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find(animals[2].name + " shares mob id"), std::string::npos)
        << problems[1];
}

} // namespace
} // namespace palomir
