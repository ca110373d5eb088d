/*
 * Checks what configuration reads give when nothing has been fetched, and how scene components act
 * on those values. No test here loads a remote source, so answers come from the built-in defaults,
 * apart from the server addresses, which follow Settings. The component tests set the key inside
 * the creation callback, so that it is in place when the component first reads it.
 */
#include "online/config/RemoteConfigLoader.h"
#include "online/config/RemoteConfigSwitches.h"
#include "platform/Scene.h"
#include "platform/Ui.h"

#include "foundation/settings/Settings.h"
#include "platform/Json.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace palomir {
namespace {

class RemoteConfig : public EngineFixture {
protected:
    // Settings and the loader are static and outlive the test, so both are emptied here; otherwise
    // the addresses set by one test would show up in the next.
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
    // An empty default is still a value; a key that is not there gives nullopt, as checkpoint_3
    // does below.
    EXPECT_EQ(RemoteConfigLoader::GetString("force_open_change_log_tab"), "");
    Json changeLog;
    // The default is JSON held as text, so it is parsed before its one tab can be checked.
    ASSERT_TRUE(JsonText::Parse(*RemoteConfigLoader::GetString("change_log_v2"), changeLog));
    ASSERT_EQ(changeLog.size(), 1u);
    EXPECT_EQ(changeLog[0]["tabName"], "Changelog");
    EXPECT_EQ(changeLog[0]["tabDisplayName"], "Changelog");
}

TEST_F(RemoteConfig, ReadsOfTheWrongKindOrAMissingKeyFallBack)
{
    EXPECT_FALSE(RemoteConfigLoader::GetBool("DailyGIftABConfig")); // a whole number
    EXPECT_EQ(RemoteConfigLoader::GetLong("weather_enable"), 0);    // a flag
    EXPECT_EQ(RemoteConfigLoader::GetString("checkpoint_3"), std::nullopt);
    // Text is the lenient kind: a whole number is given as its digits, whereas a flag read as a
    // number gives 0 and a number read as a flag gives false.
    EXPECT_EQ(RemoteConfigLoader::GetString("event_world_id"), "15283083");
}

TEST_F(RemoteConfig, TheServerAddressesFollowTheServerOfTheRun)
{
    // Nothing is contacted here; only the text of the addresses matters.
    Settings::SetString("api_base_url", "http://127.0.0.1:9/api/v");
    Settings::SetString("maintain_state_url", "http://127.0.0.1:9/jsons/server_mantain.json");
    Json domains;
    ASSERT_TRUE(JsonText::Parse(*RemoteConfigLoader::GetString("domain_list"), domains));
    // The list holds two entries, and both take the one base address of the run.
    EXPECT_EQ(domains, Json::parse(R"(["http://127.0.0.1:9/api/v","http://127.0.0.1:9/api/v"])"));
    EXPECT_EQ(RemoteConfigLoader::GetString("maintain_state_url"),
              "http://127.0.0.1:9/jsons/server_mantain.json");
}

TEST_F(RemoteConfig, AFalseFlagHidesItsObjectEachTimeItIsEnabled)
{
    const Ref<SceneObject> banner = SceneObject::Create("banner", {}, [](SceneObject& o) {
        o.AddComponent<RemoteConfigEnable>().key = "gameplay_banner_off"; // false by default
    });
    EXPECT_FALSE(banner->ActiveSelf());
    // The flag is applied at each enabling, not just at creation, so switching the object on by
    // hand does not keep it on.
    banner->SetActive(true);
    EXPECT_FALSE(banner->ActiveSelf());
    const Ref<SceneObject> weather = SceneObject::Create("weather", {}, [](SceneObject& o) {
        o.AddComponent<RemoteConfigEnable>().key = "weather_enable";
    });
    EXPECT_TRUE(weather->ActiveSelf());
}

TEST_F(RemoteConfig, ABTestsPickByTheWholeNumberTheirKeyReads)
{
    // "BannerProvider" reads 0 by default.
    const Ref<SceneObject> zero = SceneObject::Create("zero");
    const Ref<SceneObject> one = SceneObject::Create("one");
    const Ref<SceneObject> canvas = Canvas::CreateScreen("canvas");
    const Ref<SceneObject> picture = SceneObject::Create("picture", canvas);
    UiImage& image = picture->AddComponent<UiImage>();
    // A known starting sprite, so that a swap to the empty sprites listed below would show.
    image.SetSprite(Sprite::Whole(Sprite::White()));
    SceneObject::Create("test", {}, [&](SceneObject& o) {
        auto& activator = o.AddComponent<ABTestGameobjectActivator>();
        activator.configKey = "BannerProvider";
        // Each object is paired with the number it stands for. The key reads 0, so `zero` stays
        // active and `one` is switched off.
        activator.gameObjectList = {{zero, 0}, {one, 1}};
        auto& swapper = o.AddComponent<ABTestSpriteSwapper>();
        swapper.configKey = "BannerProvider";
        swapper.image = Ref<UiImage>(image);
        // With 0 read and only 1 and 2 listed, the swapper finds no match and must leave the image
        // as it is.
        swapper.spriteList = {{1, Sprite{}}, {2, Sprite{}}}; // no pair for 0
    });
    StepFrames(1);
    EXPECT_TRUE(zero->ActiveSelf());
    EXPECT_FALSE(one->ActiveSelf());
    EXPECT_EQ(image.GetSprite().texture, Sprite::White()); // unchanged
}

} // namespace
} // namespace palomir
