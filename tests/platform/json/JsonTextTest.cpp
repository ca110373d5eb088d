/*
 * Checks the JSON text layer in memory and then through files: key order survives, and bad input
 * gives false with a reason instead of an exception.
 */
#include "platform/Json.h"

#include "platform/Files.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "tests/support/TempFolder.h"

namespace palomir {
namespace {

TEST(JsonText, KeepsKeysInTheOrderTheyCame)
{
    Json value;
    ASSERT_TRUE(
        JsonText::Parse(R"({"zeta": 1, "alpha": {"b": 2, "a": 3}, "mid": [true, null]})", value));
    value["new"] = "last";
    EXPECT_EQ(JsonText::Dump(value),
              R"({"zeta":1,"alpha":{"b":2,"a":3},"mid":[true,null],"new":"last"})");
}

TEST(JsonText, ParseFailsWithAReasonAndLeavesTheValue)
{
    // The same value goes through all the failing parses, so a partial result written by any of
    // them would show at the end.
    Json value = {{"kept", true}};
    std::string error;
    for (const char* bad : {"", "{\"a\": }", "[1, 2", "{} trailing", "{'a': 1}"}) {
        error.clear();
        EXPECT_FALSE(JsonText::Parse(bad, value, &error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
    EXPECT_EQ(value, Json({{"kept", true}}));
}

TEST(JsonText, DumpReplacesBrokenUtf8InsteadOfFailing)
{
    // The literal is split because a hex escape takes every hex digit after it, and "b" is one.
    // The lone byte 0xFF is not UTF-8 and comes out as U+FFFD.
    const Json value = std::string("a\xff"
                                   "b");
    EXPECT_EQ(JsonText::Dump(value), "\"a\xEF\xBF\xBD"
                                     "b\"");
}

TEST(JsonText, FilesRoundTripThroughTheFileLayer)
{
    TempFolder folder("json");
    const std::string path = folder.String() + "/save.json";
    Json value;
    std::string error;
    EXPECT_FALSE(JsonText::ReadFile(path, value, &error));
    EXPECT_NE(error.find("save.json"), std::string::npos);

    const Json saved = {{"b", 1.5}, {"a", {1, 2, 3}}, {"name", "Grüße"}};
    JsonText::WriteFile(path, saved);
    ASSERT_TRUE(JsonText::ReadFile(path, value));
    EXPECT_EQ(value, saved);
    // "b" was put in before "a", so finding it first shows that the file kept the order and did
    // not sort.
    EXPECT_EQ(value.begin().key(), "b");

    Files::WriteText(path, "{\"cut\": ");
    EXPECT_FALSE(JsonText::ReadFile(path, value, &error));
}

} // namespace
} // namespace palomir
