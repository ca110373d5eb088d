/*
 * Covers the settings store: loading a flat JSON file, typed reads with a default, and values set
 * in code that win over the file. The store is static, so the fixture clears it around a test and
 * works in its own temporary folder. The last test compares the known names with the table in the
 * documentation.
 */
#include "foundation/settings/Settings.h"

#include "foundation/settings/SettingNames.h"
#include "platform/Log.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <vector>

namespace palomir {
namespace {

class SettingsFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir = temp.Path();
        std::filesystem::create_directories(dir);
        Settings::Clear();
    }
    void TearDown() override
    {
        Settings::Clear();
        std::filesystem::remove_all(dir);
    }
    // The temporary stream closes before the return, so Load sees the full text. A second call
    // overwrites the first file.
    std::string Write(const std::string& text)
    {
        const auto path = (dir / "settings.json").string();
        std::ofstream(path) << text;
        return path;
    }
    TempFolder temp{"settings"};
    std::filesystem::path dir;
};

TEST_F(SettingsFile, AMissingFileLeavesEveryDefault)
{
    std::string error;
    // Having no file is a normal start and counts as success, unlike a file that cannot be read.
    EXPECT_TRUE(Settings::Load((dir / "absent.json").string(), &error));
    EXPECT_EQ(Settings::GetInt("view_distance", 9), 9);
    EXPECT_EQ(Settings::GetString("server_url", "x"), "x");
}

TEST_F(SettingsFile, ValuesOfTheFileAnswerAndLaunchOptionsWin)
{
    std::string error;
    ASSERT_TRUE(Settings::Load(Write(R"({"a": true, "n": 3, "f": 0.5, "s": "text"})"), &error))
        << error;
    EXPECT_TRUE(Settings::GetBool("a", false));
    EXPECT_EQ(Settings::GetInt("n", 0), 3);
    EXPECT_DOUBLE_EQ(Settings::GetNumber("f", 0), 0.5);
    // A whole number can be read as a floating one; the reverse is refused, as 1.5 shows in the
    // next test.
    EXPECT_DOUBLE_EQ(Settings::GetNumber("n", 0), 3.0);
    EXPECT_EQ(Settings::GetString("s", ""), "text");
    Settings::SetString("s", "option");
    EXPECT_EQ(Settings::GetString("s", ""), "option");
}

TEST_F(SettingsFile, AValueOfTheWrongKindAnswersTheDefault)
{
    std::string error;
    ASSERT_TRUE(Settings::Load(Write(R"({"n": "three", "f": 1.5})"), &error));
    EXPECT_EQ(Settings::GetInt("n", 7), 7);
    EXPECT_EQ(Settings::GetInt("f", 7), 7);
    EXPECT_FALSE(Settings::GetBool("f", false));
}

// The four texts fail in different ways: broken syntax, a list at the top, a nested object and a
// null value. The value loaded before must still answer, so a failed load may not clear or half
// fill the store.
TEST_F(SettingsFile, ABadFileIsOneSentenceAndChangesNothing)
{
    std::string error;
    ASSERT_TRUE(Settings::Load(Write(R"({"kept": 1})"), &error));
    for (const char* text : {"{not json", "[1, 2]", R"({"nested": {"a": 1}})", R"({"n": null})"}) {
        error.clear();
        EXPECT_FALSE(Settings::Load(Write(text), &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(error.back(), '.');
        EXPECT_EQ(error.find('\n'), std::string::npos);
        EXPECT_EQ(Settings::GetInt("kept", 0), 1);
    }
}

TEST_F(SettingsFile, AFolderInPlaceOfTheFileIsNamedAsUnreadable)
{
    std::string error;
    const auto path = dir / "settings.json";
    // A folder with the file's name exists but cannot be read as a file, so it must not pass for a
    // missing one.
    std::filesystem::create_directories(path);
    EXPECT_FALSE(Settings::Load(path.string(), &error));
    EXPECT_EQ(error, "The settings file " + path.string() + " cannot be read.");
}

// The file loads without an error, but its developer entry has no effect; only the call in code
// turns the mode on.
TEST_F(SettingsFile, TheFileCannotTurnOnDeveloperMode)
{
    std::string error;
    ASSERT_TRUE(Settings::Load(Write(R"({"developer": true})"), &error));
    EXPECT_FALSE(Settings::Developer());
    Settings::SetDeveloper(true);
    EXPECT_TRUE(Settings::Developer());
}

TEST_F(SettingsFile, AMisspeltNameIsWarnedOfOnceByName)
{
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel level, std::string_view message) {
        if (level == LogLevel::Warning) {
            warnings.emplace_back(message);
        }
    });
    std::string error;
    const bool loaded = Settings::Load(
        Write(R"({"server_url": "http://127.0.0.1:1", "ads_fil_banner": true})"), &error);
    // The sink refers to a local vector, so it is removed before an assertion can leave the test.
    Log::SetSink(nullptr);
    ASSERT_TRUE(loaded) << error;
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("\"ads_fil_banner\""), std::string::npos) << warnings[0];
    EXPECT_EQ(Settings::GetString("server_url", ""), "http://127.0.0.1:1");
}

// Compares two sets, so a name missing on either side fails the test, while order and repeats do
// not matter.
TEST(SettingNames, AreTheOnesTheDocumentationLists)
{
    std::ifstream in(std::string(PALOMIR_ASSET_DIR) + "/../docs/settings.md");
    ASSERT_TRUE(in);
    std::stringstream text;
    text << in.rdbuf();
    const std::string doc = text.str();
    const auto table = doc.find("## Settings by name");
    ASSERT_NE(table, std::string::npos);
    // Rows of the table start with the names in back quotes, several to a row at times.
    std::set<std::string> documented;
    std::istringstream lines(doc.substr(table));
    const std::regex name("`([a-z0-9_]+)`");
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("| `", 0) != 0) {
            continue;
        }
        // Keeps only the first cell, so names quoted in a description are not taken for settings.
        // In "| `a` | b |" the second bar is at 6, and 5 characters from index 1 give " `a` ".
        const std::string first = line.substr(1, line.find('|', 1) - 1);
        for (std::sregex_iterator it(first.begin(), first.end(), name), end; it != end; ++it) {
            documented.insert((*it)[1]);
        }
    }
    const std::set<std::string> known(SettingNames::All().begin(), SettingNames::All().end());
    EXPECT_EQ(documented, known);
}

} // namespace
} // namespace palomir
