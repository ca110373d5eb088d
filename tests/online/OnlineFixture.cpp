/*
 * Gives the online tests a running game server, settings that point at it, a fixed device id and
 * static state put back to its start. The server has to start before the settings are written,
 * since they take their addresses from it. Tests then send requests through DataCenter on behalf
 * of root and wait with Pump, which steps frames until a condition holds or its rounds run out.
 */
#include "tests/online/OnlineFixture.h"

#include "foundation/settings/DataFolder.h"
#include "foundation/settings/Settings.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "online/player/CurrencyData.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

#include <nlohmann/json.hpp>

namespace palomir {

namespace {
// Together these limit the waiting in one Pump to 400 * 0.025 = 10 seconds, plus the time of the
// frames.
constexpr int MAX_PUMPS = 400;
constexpr double PUMP_WAIT_SECONDS = 0.025;
} // namespace

void OnlineFixture::SetUp()
{
    EngineFixture::SetUp();
    GameServerOptions options;
    options.dataDir = folder.String() + "/server";
    // The same key goes to the server here and to the client's settings below, so that the device
    // login matches.
    options.deviceKey = DEVICE_KEY;
    // The server reads the engine's clock, so advancing it in a test moves both sides together.
    options.unixMillis = [] { return Clock::UnixMillis(); };
    ASSERT_TRUE(server.Start(options));
    Settings::SetString("device_login_key", DEVICE_KEY);
    Settings::SetString("api_base_url", server.ApiBase());
    Settings::SetString("maintain_state_url", server.BaseUrl() + "/jsons/server_mantain.json");
    DataFolder::SetDeviceId("0123456789abcdef0123456789abcdef");
    DataCenter::ResetForTests();
    ServerStateChecker::ResetMaintainState();
    RemoteConfigLoader::Reset();
    Prefs::DeleteAll();
    CurrencyData::ResetForTests();
    PlayerGlobalInfo::ResetForTests();
    rootObject = SceneObject::Create("root");
    root = &rootObject->AddComponent<RootOwner>();
    DataCenter::SetPersistentOwner(*root);
}

void OnlineFixture::TearDown()
{
    DataCenter::ResetForTests();
    ServerStateChecker::ResetMaintainState();
    RemoteConfigLoader::Reset();
    Prefs::DeleteAll();
    CurrencyData::ResetForTests();
    PlayerGlobalInfo::ResetForTests();
    Settings::Clear();
    // These switches outlast a test; one left on would stop the requests of the next.
    Http::SetStalled(false);
    Http::SetOffline(false);
    EngineFixture::TearDown();
    server.Stop();
}

void OnlineFixture::UseApiBase(const std::string& apiBase)
{
    // Token and queue belong to the previous server, so they are dropped with it. The owner is set
    // again after the reset, in the same order as in SetUp.
    Settings::SetString("api_base_url", apiBase);
    DataCenter::ResetForTests();
    DataCenter::SetPersistentOwner(*root);
}

bool OnlineFixture::Pump(const std::function<bool()>& done)
{
    for (int i = 0; i < MAX_PUMPS; ++i) {
        // Checked before waiting, so a condition that already holds costs no frame.
        if (done()) {
            return true;
        }
        Http::WaitForInFlight(PUMP_WAIT_SECONDS);
        StepFrames(1);
    }
    // The last frame may have fulfilled the condition, so it is checked once more.
    return done();
}

int OnlineFixture::CreateServerWorld(const std::string& name, const std::string& seed, int version)
{
    // Zero stands for no world yet. If no usable answer comes, Pump runs out, the expectation
    // fails and 0 is returned.
    int id = 0;
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/worlds";
    form->method = "post";
    form->formData =
        std::vector<HttpFormPart>{{"name", name, {}, {}},
                                  {"biome_name", "Land", {}, {}},
                                  {"seed", seed, {}, {}},
                                  {"serialize_version", std::to_string(version), {}, {}}};
    form->callback = [&](const RequestFormData::Reply& reply) {
        Json body;
        ASSERT_TRUE(JsonText::Parse(reply.body, body)) << reply.body;
        id = body["data"]["id"].get<int>();
    };
    DataCenter::CommonMultipartFormRequest(*root, form, 1);
    EXPECT_TRUE(Pump([&] { return id != 0; }));
    return id;
}

} // namespace palomir
