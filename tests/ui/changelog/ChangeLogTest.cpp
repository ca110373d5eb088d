/*
 * Feeds change-log JSON to the loader's parser, then checks the tabs that come out and which of
 * them opens first; unusable input must give an empty list.
 */
#include "ui/changelog/ChangeLogLoader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/Json.h"

namespace palomir {
namespace {

TEST(ChangeLog, TheBuiltInNotesAreOneTabOfThreeVersions)
{
    const auto logs = ChangeLogLoader::Parse(JsonText::Dump(ChangeLogLoader::DefaultLog()));
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_EQ(logs[0].tabName, "Changelog");
    EXPECT_EQ(logs[0].tabDisplayName, "Changelog");
    ASSERT_EQ(logs[0].content.size(), 1u);
    size_t headings = 0;
    // Counting the colour tag counts the version headings. Moving one past each hit keeps find
    // from returning the same one again.
    for (size_t at = 0; (at = logs[0].content[0].find("<color=#0052C3>", at)) != std::string::npos;
         ++at) {
        ++headings;
    }
    EXPECT_EQ(headings, 3u);
}

TEST(ChangeLog, OpensTheForcedTabOrTheFirstAndNothingWithoutTabs)
{
    const auto two = ChangeLogLoader::Parse(
        R"([{"tabName":"a","tabDisplayName":"A","content":["x","http://p/1.png"]},)"
        R"({"tabName":"b","tabDisplayName":"B","content":[]}])");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].content.size(), 2u);
    struct Case {
        const char* forced;
        int tab;
    };
    // "b" is at index 1; an unknown name falls back to 0, just as no name does.
    for (const Case c : {Case{"", 0}, Case{"b", 1}, Case{"nope", 0}}) {
        EXPECT_EQ(ChangeLogLoader::OpeningTab(two, c.forced), c.tab) << c.forced;
    }
    // Covers broken text as well as valid JSON of the wrong shape. Asking for "b" must then give
    // -1, not the fallback 0.
    for (const char* bad : {"", "{}", "[1,2]", "not json", "[]"}) {
        const auto logs = ChangeLogLoader::Parse(bad);
        EXPECT_TRUE(logs.empty()) << bad;
        EXPECT_EQ(ChangeLogLoader::OpeningTab(logs, "b"), -1) << "an empty popup";
    }
}

} // namespace
} // namespace palomir
