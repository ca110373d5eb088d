#include "online/config/RemoteConfigLoader.h"

#include "foundation/settings/Settings.h"
#include "platform/Json.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

class RemoteConfig : public EngineFixture {
protected:
    void TearDown() override
    {
        Settings::Clear();
        RemoteConfigLoader::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(RemoteConfig, BeforeAFetchReadsGiveTheBuiltInDefaults)
{
    EXPECT_FALSE(RemoteConfigLoader::IsInitialized());
    EXPECT_EQ(RemoteConfigLoader::GetLong("event_world_id"), 15283083);
    EXPECT_EQ(RemoteConfigLoader::GetLong("maintain_popup_notice_delay"), 300);
    EXPECT_TRUE(RemoteConfigLoader::GetBool("weather_enable"));
    EXPECT_FALSE(RemoteConfigLoader::Is3rdWorldCountry());
    EXPECT_EQ(RemoteConfigLoader::GetString("checkpoint_1"), "4841,15,4608");
    EXPECT_EQ(RemoteConfigLoader::GetString("force_open_change_log_tab"), "");
    Json changeLog;
    ASSERT_TRUE(JsonText::Parse(*RemoteConfigLoader::GetString("change_log_v2"), changeLog));
    ASSERT_EQ(changeLog.size(), 1u);
    EXPECT_EQ(changeLog[0]["name"], "Changelog");
}

TEST_F(RemoteConfig, ReadsOfTheWrongKindOrAMissingKeyFallBack)
{
    EXPECT_FALSE(RemoteConfigLoader::GetBool("DailyGIftABConfig")); // a whole number
    EXPECT_EQ(RemoteConfigLoader::GetLong("weather_enable"), 0);    // a flag
    EXPECT_EQ(RemoteConfigLoader::GetString("checkpoint_3"), std::nullopt);
    EXPECT_EQ(RemoteConfigLoader::GetString("event_world_id"), "15283083");
}

TEST_F(RemoteConfig, TheServerAddressesFollowTheServerOfTheRun)
{
    Settings::SetString("api_base_url", "http://127.0.0.1:9/api/v");
    Settings::SetString("maintain_state_url", "http://127.0.0.1:9/jsons/server_mantain.json");
    Json domains;
    ASSERT_TRUE(JsonText::Parse(*RemoteConfigLoader::GetString("domain_list"), domains));
    EXPECT_EQ(domains, Json::parse(R"(["http://127.0.0.1:9/api/v","http://127.0.0.1:9/api/v"])"));
    EXPECT_EQ(RemoteConfigLoader::GetString("maintain_state_url"),
              "http://127.0.0.1:9/jsons/server_mantain.json");
}

} // namespace
} // namespace palomir
