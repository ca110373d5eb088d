/*
 * These tests check a key-value store that works in memory, loads a JSON file on Open and writes
 * changes back on Save, on Close, or by itself after a while. The store is static and shared by
 * the whole process, so the fixture closes it around each test and gives each test its own folder.
 * Failures are injected by telling the file layer which coming operation should fail, so the place
 * of that call relative to Open or Save decides what breaks.
 */
#include "platform/Prefs.h"

#include "platform/Files.h"
#include "platform/Log.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <fstream>
#include <limits>
#include <thread>

#include "tests/support/TempFolder.h"

namespace palomir {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Prefs::Close(); }
    void TearDown() override
    {
        // Disarm the failure before Close, because Close may still write and would otherwise run
        // into it.
        Files::FailAtOperation(0);
        Prefs::Close();
    }

    /// The store's file as JSON, once `ready` holds of it; null if it never does in `seconds`.
    template<class Ready>
    nlohmann::json WaitForFile(Ready ready, double seconds = 3.0)
    {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < deadline) {
            // Read past the file layer, whose operations the test may be failing.
            std::ifstream file(path);
            if (file) {
                // With exceptions turned off, a file caught half written parses to a discarded
                // value, and the loop tries again instead of throwing.
                const auto json = nlohmann::json::parse(file, nullptr, false);
                if (!json.is_discarded() && ready(json)) {
                    return json;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return nullptr;
    }

    // The folder must be declared before the path, whose initializer reads it.
    TempFolder folder{"prefs"};
    std::string path = folder.String() + "/prefs.json";
};

TEST_F(PrefsTest, AKeyHoldsOneKindOfValue)
{
    Prefs::SetInt("coins", 1250);
    Prefs::SetFloat("volume", 0.75f);
    Prefs::SetString("name", "Ada");
    EXPECT_EQ(Prefs::GetInt("coins"), 1250);
    EXPECT_EQ(Prefs::GetFloat("volume"), 0.75f);
    EXPECT_EQ(Prefs::GetString("name"), "Ada");
    // Reading a key as another kind gives the fallback; there is no conversion from float to int
    // or int to string.
    EXPECT_EQ(Prefs::GetInt("volume", -1), -1);
    EXPECT_EQ(Prefs::GetString("coins", "none"), "none");
    EXPECT_EQ(Prefs::GetFloat("missing", 2.5f), 2.5f);

    // Setting a key as another kind replaces the old value, so the int 1250 is gone and the
    // fallback 7 comes back.
    Prefs::SetString("coins", "many");
    EXPECT_EQ(Prefs::GetInt("coins", 7), 7);
    Prefs::DeleteKey("name");
    EXPECT_FALSE(Prefs::HasKey("name"));
    EXPECT_TRUE(Prefs::HasKey("volume"));
    Prefs::DeleteAll();
    EXPECT_FALSE(Prefs::HasKey("volume"));
}

TEST_F(PrefsTest, ValuesComeBackExactlyAfterARestart)
{
    Prefs::Open(path);
    Prefs::SetInt("min", std::numeric_limits<int>::min());
    Prefs::SetInt("max", std::numeric_limits<int>::max());
    Prefs::SetFloat("tenth", 0.1f);
    // This lies below the smallest normal float, about 1.18e-38, so it checks that subnormal
    // values survive the text form too.
    Prefs::SetFloat("tiny", 1.0e-38f);
    Prefs::SetString("text", "Grüße \"quoted\"\n");
    Prefs::Close();
    // Close empties the store, which shows that the values read below come from the file and not
    // from memory.
    EXPECT_FALSE(Prefs::HasKey("min"));

    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetInt("min"), std::numeric_limits<int>::min());
    EXPECT_EQ(Prefs::GetInt("max"), std::numeric_limits<int>::max());
    EXPECT_EQ(Prefs::GetFloat("tenth"), 0.1f);
    EXPECT_EQ(Prefs::GetFloat("tiny"), 1.0e-38f);
    EXPECT_EQ(Prefs::GetString("text"), "Grüße \"quoted\"\n");
}

TEST_F(PrefsTest, FloatsJsonCannotHoldAndBadEntriesCostOnlyThemselves)
{
    Prefs::Open(path);
    Prefs::SetFloat("up", std::numeric_limits<float>::infinity());
    Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    Prefs::SetInt("coins", 500);
    Prefs::Close();
    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetFloat("up"), std::numeric_limits<float>::infinity());
    // The fallback 1.0 tells a stored NaN apart from a missing key.
    EXPECT_TRUE(std::isnan(Prefs::GetFloat("nan", 1.0f)));
    Prefs::Close();

    // One good entry among bad ones: 9999999999 does not fit an int, "x" is no number, null is no
    // float and 3 is no string. Each bad entry is dropped alone, and null is not taken for a NaN.
    Files::WriteText(path, R"({"ints": {"coins": 500, "big": 9999999999, "odd": "x"},
                              "floats": {"f": null}, "strings": {"s": 3}})");
    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetInt("coins"), 500);
    EXPECT_FALSE(Prefs::HasKey("big"));
    EXPECT_FALSE(Prefs::HasKey("odd"));
    EXPECT_FALSE(Prefs::HasKey("f"));
    EXPECT_FALSE(Prefs::HasKey("s"));
}

TEST_F(PrefsTest, AChangeReachesTheDiskWithoutASave)
{
    Prefs::Open(path);
    Prefs::SetInt("coins", 40);
    const auto json =
        WaitForFile([](const nlohmann::json& j) { return j["ints"].contains("coins"); });
    ASSERT_FALSE(json.is_null());
    EXPECT_EQ(json["ints"]["coins"], 40);
}

TEST_F(PrefsTest, AFailedWriteIsTriedAgain)
{
    Log::ResetCounts();
    Prefs::Open(path);
    // Armed after Open, so that loading does not use up the failure and the background write meets
    // it.
    Files::FailAtOperation(1);
    Prefs::SetInt("coins", 99);
    const auto json =
        WaitForFile([](const nlohmann::json& j) { return j["ints"].value("coins", 0) == 99; });
    EXPECT_FALSE(json.is_null());
    // Exactly one error: the failed attempt is logged and the retry succeeds quietly.
    EXPECT_EQ(Log::ErrorCount(), 1);
}

TEST_F(PrefsTest, SaveWritesAtOnceAndSaysWhenItCannot)
{
    Prefs::Open(path);
    Prefs::SetString("name", "Bo");
    Files::FailAtOperation(1);
    EXPECT_FALSE(Prefs::Save());
    // The failure hits one operation only. The failed Save must leave the change pending, or this
    // one would have nothing to write.
    EXPECT_TRUE(Prefs::Save());
    const auto text = Files::ReadText(path);
    ASSERT_TRUE(text);
    EXPECT_EQ(nlohmann::json::parse(*text)["strings"]["name"], "Bo");
}

TEST_F(PrefsTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty)
{
    Files::WriteText(path, "{\"ints\": {\"coins\": ");
    Prefs::Open(path);
    EXPECT_FALSE(Prefs::HasKey("coins"));
    EXPECT_EQ(Files::ReadText(path + ".damaged"), "{\"ints\": {\"coins\": ");
}

TEST_F(PrefsTest, AFileThatCannotBeReadIsNeverWrittenOver)
{
    Files::WriteText(path, R"({"ints": {"coins": 900}, "floats": {}, "strings": {}})");
    Log::ResetCounts();
    Files::FailAtOperation(1);
    Prefs::Open(path);
    // Disarmed before Save, so that the refusal below comes from the store remembering its failed
    // load and not from the injected failure.
    Files::FailAtOperation(0);
    EXPECT_EQ(Log::ErrorCount(), 1);
    Prefs::SetInt("coins", 0);
    EXPECT_FALSE(Prefs::Save());
    Prefs::Close();
    // Reading 900 again shows that neither Save nor Close wrote the 0 over a file the store had
    // never managed to read.
    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetInt("coins"), 900);
}

// Open merges instead of replacing: coins keeps the 6 set in memory over the file's 5, while gems,
// unknown in memory, is taken from the file.
TEST_F(PrefsTest, ValuesSetBeforeOpeningWinOverTheFile)
{
    Files::WriteText(path, R"({"ints": {"coins": 5, "gems": 2}, "floats": {}, "strings": {}})");
    Prefs::SetInt("coins", 6);
    Prefs::Open(path);
    EXPECT_EQ(Prefs::GetInt("coins"), 6);
    EXPECT_EQ(Prefs::GetInt("gems"), 2);
}

} // namespace
} // namespace palomir
