#include "foundation/settings/Settings.h"

#include <gtest/gtest.h>

#include "tests/support/TempFolder.h"

#include <filesystem>
#include <fstream>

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
    std::filesystem::create_directories(path);
    EXPECT_FALSE(Settings::Load(path.string(), &error));
    EXPECT_EQ(error, "The settings file " + path.string() + " cannot be read.");
}

TEST_F(SettingsFile, TheFileCannotTurnOnDeveloperMode)
{
    std::string error;
    ASSERT_TRUE(Settings::Load(Write(R"({"developer": true})"), &error));
    EXPECT_FALSE(Settings::Developer());
    Settings::SetDeveloper(true);
    EXPECT_TRUE(Settings::Developer());
}

} // namespace
} // namespace palomir
