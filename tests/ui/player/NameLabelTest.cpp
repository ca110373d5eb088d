/*
 * Draws thousands of made-up names from a seeded Random and checks their form, their length and
 * how often each kind turns up, then moves a labelled character away from the camera to find where
 * its tag disappears. The name tests need no engine; the distance test uses the fixture for its
 * scene and calls UpdateDisplay itself after each move.
 */
#include "ui/player/NameLabel.h"

#include "platform/Random.h"
#include "platform/Render.h"
#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <set>

namespace palomir {
namespace {

TEST(NameLabelNames, KeyNamesAreTwelveCharactersWithoutBannedOnesAndGeneratedOnesAtMostFourteen)
{
    // A fixed seed draws the same names on each run, so the shares below cannot fail by chance.
    Random random(1234);
    int keyNames = 0;
    std::set<std::string> seen;
    for (int i = 0; i < 5000; ++i) {
        const std::string name = NameLabel::FakeName(random);
        seen.insert(name);
        if (name.rfind("Player_", 0) == 0) {
            ++keyNames;
            EXPECT_EQ(name.size(), 12u) << name;
            // The prefix is 7 characters long, so the search starts at the 5 that follow it.
            EXPECT_EQ(name.find_first_of("+/= ", 7), std::string::npos) << name;
        } else {
            EXPECT_LE(name.size(), 14u) << name;
            EXPECT_FALSE(name.empty());
        }
    }
    // Nine in ten are key names.
    EXPECT_NEAR(keyNames / 5000.0, 0.9, 0.03);
    EXPECT_GT(seen.size(), 4000u) << "names should rarely repeat";
}

TEST(NameLabelNames, GeneratedNamesAreNumberedOrBuiltFromParts)
{
    Random random(99);
    int numbered = 0;
    for (int i = 0; i < 5000; ++i) {
        const std::string name = NameLabel::GenerateFakePlayerName(random);
        ASSERT_LE(name.size(), 14u) << name;
        if (name.rfind("Player#", 0) == 0) {
            ++numbered;
            // The lower bound is included and the upper is not. The largest number, 1934566, has 7
            // digits and with the 7 of the prefix makes exactly the 14 characters allowed.
            const int number = std::stoi(name.substr(7));
            EXPECT_GE(number, 42345);
            EXPECT_LT(number, 1934567);
        }
    }
    // Between 12% and 18% passes, which is about 600 to 900 of the 5000 names.
    EXPECT_NEAR(numbered / 5000.0, 0.15, 0.03);
}

class NameTag : public EngineFixture {};

TEST_F(NameTag, HidesBeyondItsDistanceAndShowsAtExactlyIt)
{
    SceneObject::Create("MainCamera", {}, [](SceneObject& o) {
        o.SetTag("MainCamera");
        o.AddComponent<Camera>();
    });
    Ref<SceneObject> tag = SceneObject::Create("Tag");
    // The tag is an object of its own, so hiding it leaves the character and its label active.
    Ref<SceneObject> character = SceneObject::Create(
        "Character", {}, [&](SceneObject& o) { o.AddComponent<NameLabel>().container = tag; });
    NameLabel& label = *character->GetComponent<NameLabel>();
    StepFrames(1);
    EXPECT_FALSE(label.CharacterName().empty());
    // 4050 = 45² + 45²: the tag stays shown at exactly the limit.
    character->GetTransform().SetPosition({45, 0, 45});
    label.UpdateDisplay();
    EXPECT_TRUE(tag->ActiveSelf());
    // 45² + 46² = 4141, just over the limit of 4050.
    character->GetTransform().SetPosition({45, 0, 46});
    label.UpdateDisplay();
    EXPECT_FALSE(tag->ActiveSelf());
    character->GetTransform().SetPosition({1, 0, 1});
    label.UpdateDisplay();
    EXPECT_TRUE(tag->ActiveSelf());
}

} // namespace
} // namespace palomir
