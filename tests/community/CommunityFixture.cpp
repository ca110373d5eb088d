/*
 * Puts worlds on the test server and makes worlds current for the community tests. ShareWorld
 * takes the full route of two requests, first creating a world and then sharing it under the id
 * the server gave. EnterWorld needs no server at all: it fills a model by hand and hands it to
 * WorldState.
 */
#include "tests/community/CommunityFixture.h"

#include "online/net/DataCenter.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Http.h"
#include "platform/Json.h"
#include "storage/legacy/WorldSnapshot.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "tests/support/RuleOnlyStorage.h"

#include <nlohmann/json.hpp>

namespace palomir {
namespace {
constexpr double SECONDS_BETWEEN_WORLDS = 1.5;
} // namespace

int CommunityFixture::ShareWorld(const std::string& name, int setting)
{
    int id = 0;
    auto create = std::make_shared<RequestFormData>();
    create->uri = "/worlds";
    create->method = "post";
    create->formData = std::vector<HttpFormPart>{
        {"name", name}, {"biome_name", "Snow"}, {"serialize_version", "3"}};
    create->callback = [this, &id](const RequestFormData::Reply& reply) {
        // Parsed without exceptions: a body that is not JSON gives a discarded value, which
        // contains no "data", so id stays 0 and the wait below reports the failure.
        const Json body = Json::parse(reply.body, nullptr, false);
        if (reply.status == 200 && body.contains("data")) {
            id = body["data"]["id"].get<int>();
            playerId = body["data"]["user"]["id"].get<int>();
        }
    };
    DataCenter::CommonMultipartFormRequest(*root, create, 1);
    // Runs the game until the reply has arrived. The id must be known here, because the address of
    // the second request is built from it.
    EXPECT_TRUE(Pump([&id] { return id != 0; }));
    bool shared = false;
    auto share = std::make_shared<RequestFormData>();
    share->uri = "/worlds/update/" + std::to_string(id);
    share->method = "post";
    share->formData =
        std::vector<HttpFormPart>{{"is_share", "1"}, {"world_setting", std::to_string(setting)}};
    share->callback = [&shared](const RequestFormData::Reply& reply) {
        shared = reply.status == 200;
    };
    DataCenter::CommonMultipartFormRequest(*root, share, 1);
    EXPECT_TRUE(Pump([&shared] { return shared; }));
    AdvanceSeconds(SECONDS_BETWEEN_WORLDS);
    return id;
}

std::shared_ptr<WorldModel> CommunityFixture::EnterWorld(int id, bool mine,
                                                         WorldPermissionSetting setting)
{
    auto world = std::make_shared<WorldModel>();
    world->Id = id;
    // One more than the player's id is enough to make the world someone else's. The id comes from
    // PlayerGlobalInfo, so no world has to be shared first.
    world->OwnerId = mine ? PlayerGlobalInfo::PlayerId() : PlayerGlobalInfo::PlayerId() + 1;
    world->WorldSetting = setting;
    world->WorldData = std::make_shared<RuleOnlyStorage>(id);
    world->SessionSnapshot = std::make_shared<WorldSnapshot>();
    // Made current last, when the owner, access, storage and snapshot are all filled in.
    WorldState::SetCurrent(world);
    return world;
}

} // namespace palomir
