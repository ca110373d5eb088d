/*
 * Follows keywords from the author's JSON text to binary records and on to the world's lookup
 * table. GenData packs the text, ReadRecords unpacks it, and KeyBind stores a value under its key,
 * where one reserved key carries the world's meta data. The lookup half is static but tied to the
 * current world object, so the fixture opens a world first, and the bindings go when that world
 * does.
 */
#include "blocklogic/data/KeywordDefHolder.h"
#include "blocklogic/data/KeywordDefinition.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/Bytes.h"
#include "tests/voxel/world/OpenWorldFixture.h"

namespace palomir {
namespace {

using test::Hex;

std::vector<uint8_t> Utf8(std::string_view text)
{
    return {text.begin(), text.end()};
}

class Keywords : public OpenWorld {
protected:
    void SetUp() override
    {
        OpenWorld::SetUp();
        StepFrames(1); // the world takes its place
    }
    KeywordDefinition binding;
};

// The head is the key and the text length, each two bytes with the low one first. "Start" with its
// two quotes is 7 bytes, hence 01 00 07 00.
TEST_F(Keywords, AnAuthorsArrayBecomesRecordsWithEachValueAsCompactJson)
{
    const auto bytes = binding.GenData(R"([{"key": 1, "value": "Start"}])");
    ASSERT_TRUE(bytes.has_value());
    std::vector<uint8_t> expected = Hex("01 00 07 00");
    const auto quoted = Utf8("\"Start\"");
    expected.insert(expected.end(), quoted.begin(), quoted.end());
    EXPECT_EQ(*bytes, expected) << "a string value keeps its quotes";

    const auto meta = binding.GenData(
        R"([{"key": 65534, "value": {"giftBoxCount": 12, "milestoneDef": {"2": {"name": "Hill"}}}}])");
    ASSERT_TRUE(meta.has_value());
    const auto records = KeywordDefinition::ReadRecords(*meta);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].first, 65534);
    EXPECT_EQ(records[0].second, R"({"giftBoxCount":12,"milestoneDef":{"2":{"name":"Hill"}}})")
        << "objects are written without spaces, in the author's key order";
}

// The first text has 9 characters with its quotes but takes 13 bytes, as ü and ß need two each and
// the snowman three. A length of 9 would make the reader look for the next head four bytes too
// early.
TEST_F(Keywords, NonAsciiTextIsCountedInBytesSoTheNextRecordStaysAligned)
{
    const auto bytes =
        binding.GenData(R"([{"key": 3, "value": "Grüße ☃"}, {"key": 4, "value": 7}])");
    ASSERT_TRUE(bytes.has_value());
    const auto records = KeywordDefinition::ReadRecords(*bytes);
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].second, "\"Grüße ☃\"");
    EXPECT_EQ(records[1], (KeywordDefinition::Record{4, "7"}));
}

TEST_F(Keywords, ReadingStopsAtTheFirstRecordThatDoesNotFit)
{
    // A whole record, then one that claims 9 bytes of text but has 2.
    const auto records =
        KeywordDefinition::ReadRecords(Hex("05 00 02 00 68 69  06 00 09 00 61 62"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0], (KeywordDefinition::Record{5, "hi"}));
    // Three bytes are one short of the four-byte head, so there is not even a length to read.
    EXPECT_TRUE(KeywordDefinition::ReadRecords(Hex("05 00 02")).empty()) << "a cut head";
}

TEST_F(Keywords, InputThatIsNoArrayOfKeyedValuesGivesNothing)
{
    for (const char* input :
         {"not json", R"({"key": 1, "value": 2})", R"([{"value": 2}])",
          R"([{"key": "one", "value": 2}])", R"([{"key": 70000, "value": 2}])"}) {
        // Each refused input is expected to log one error, and this is announced before the call.
        // The key 70000 is refused because a record has only 16 bits for it, up to 65535.
        ExpectErrors(1);
        EXPECT_FALSE(binding.GenData(input).has_value()) << input;
    }
}

TEST_F(Keywords, TheWorldHasNoMetaDataUntilAKeywordBindsIt)
{
    // -1 means that no meta data has been bound, unlike 0, which stands for meta data without a
    // count.
    EXPECT_EQ(KeywordDefHolder::GetGiftBoxCount(), -1);
    EXPECT_FALSE(KeywordDefHolder::IsMetaDataReady());
    EXPECT_EQ(KeywordDefHolder::GetKeyword(1), nullptr);

    KeywordDefHolder::KeyBind(1, "\"first\"");
    KeywordDefHolder::KeyBind(1, "\"second\"");
    ASSERT_NE(KeywordDefHolder::GetKeyword(1), nullptr);
    EXPECT_EQ(*KeywordDefHolder::GetKeyword(1), "\"second\"") << "the last binding wins";
    // An ordinary key does not count as meta data; only a binding under META_DATA_KEY makes it
    // ready.
    EXPECT_FALSE(KeywordDefHolder::IsMetaDataReady());

    KeywordDefHolder::KeyBind(KeywordDefHolder::META_DATA_KEY,
                              R"({"giftBoxCount": 12, "milestoneDef": {"2": {"step": 80}}})");
    EXPECT_TRUE(KeywordDefHolder::IsMetaDataReady());
    EXPECT_EQ(KeywordDefHolder::GetGiftBoxCount(), 12);
    const Json* step = KeywordDefHolder::GetMetaData({"milestoneDef", "2", "step"});
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->get<int>(), 80);
    // A path that breaks off at a missing key gives null and not an error, so callers have to test
    // the pointer.
    EXPECT_EQ(KeywordDefHolder::GetMetaData({"milestoneDef", "3", "step"}), nullptr);
}

TEST_F(Keywords, AnotherPlayersMetaTextThatIsNoObjectIsIgnored)
{
    KeywordDefHolder::KeyBind(KeywordDefHolder::META_DATA_KEY, R"({"giftBoxCount": 3})");
    // Text that does not parse as an object leaves the earlier meta data in force, so the count
    // stays 3.
    for (const char* text : {"[1, 2]", "\"text\"", "{broken", ""}) {
        KeywordDefHolder::KeyBind(KeywordDefHolder::META_DATA_KEY, text);
        EXPECT_EQ(KeywordDefHolder::GetGiftBoxCount(), 3) << text;
    }
    // A valid object replaces the former one entirely. Nothing is merged, so the old count of 3 is
    // lost and reads as 0.
    KeywordDefHolder::KeyBind(KeywordDefHolder::META_DATA_KEY, R"({"milestoneDef": {}})");
    EXPECT_EQ(KeywordDefHolder::GetGiftBoxCount(), 0) << "no count in the meta data";
}

TEST_F(Keywords, EachWorldStartsWithoutKeywords)
{
    KeywordDefHolder::KeyBind(1, "x");
    ASSERT_TRUE(KeywordDefHolder::Instance());
    worldObject->Destroy();
    // The world object is given a frame to go away before the holder is checked.
    StepFrames(1);
    worldObject = SceneObject::Create("Next"); // for the fixture to tear down
    EXPECT_FALSE(KeywordDefHolder::Instance());
    EXPECT_EQ(KeywordDefHolder::GetKeyword(1), nullptr);
}

} // namespace
} // namespace palomir
