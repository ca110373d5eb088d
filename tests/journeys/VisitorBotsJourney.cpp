// Bots visit a shared world that many players have seen.
#include "foundation/codecs/ByteEncoder.h"
#include "online/net/DataCenter.h"
#include "server/GameServer.h"
#include "tests/support/GameDriver.h"
#include "tests/support/TempFolder.h"

#include <glm/glm.hpp>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace palomir {
namespace {

constexpr int VISITS = 100;
/// The newest serialize version that the gallery both lists and opens.
constexpr const char* GALLERY_VERSION = "8";
constexpr double SHOWN_TIMEOUT_SECONDS = 20.0;
constexpr double POLL_SECONDS = 0.25;
/// Each bot of the first pass comes within 40 s of real time.
constexpr double FIRST_PASS_SECONDS = 42.0;
/// Near enough for the name over a bot's head to be read in a picture.
constexpr float NEAR_SQR = 144.0f;
constexpr float EYE_HEIGHT = 1.6f;

/// Another player's device, talking to the server as the game would.
class Device {
public:
    Device(const GameServer& server, const std::string& deviceId) : client(server.BaseUrl())
    {
        const auto now = std::chrono::duration_cast<std::chrono::seconds>(
                             std::chrono::system_clock::now().time_since_epoch())
                             .count();
        const nlohmann::ordered_json payload = {
            {"device_id", deviceId}, {"device_type", 0}, {"time", now}};
        const nlohmann::json body = {
            {"secret", ByteEncoder::Encrypt(payload.dump(), DataCenter::DeviceLoginKey())}};
        const auto answer = client.Post("/api/v1/users/device", body.dump(), "application/json");
        if (answer && answer->status == 200) {
            token = nlohmann::json::parse(answer->body)["data"].value("access_token", "");
        }
    }

    bool LoggedIn() const { return !token.empty(); }

    /// A shared, view-only world of this player.
    int64_t ShareWorld(const std::string& name)
    {
        httplib::MultipartFormDataItems fields{{"name", name, "", ""},
                                               {"biome_name", "Land", "", ""},
                                               {"seed", "42", "", ""},
                                               {"serialize_version", GALLERY_VERSION, "", ""}};
        const auto made = client.Post("/api/v1/worlds", Headers(), fields);
        if (!made || made->status != 200) {
            return 0;
        }
        const int64_t id = nlohmann::json::parse(made->body)["data"].value("id", int64_t{0});
        httplib::MultipartFormDataItems share{{"is_share", "1", "", ""},
                                              {"world_setting", "0", "", ""}};
        const auto shared =
            client.Post("/api/v1/worlds/update/" + std::to_string(id), Headers(), share);
        return shared && shared->status == 200 ? id : 0;
    }

    bool Visit(int64_t worldId)
    {
        const auto answer =
            client.Put("/api/v1/worlds/visit/" + std::to_string(worldId), Headers(), "", "");
        return answer && answer->status == 200;
    }

private:
    httplib::Headers Headers() const
    {
        return {{"AuthorizationApi", token}, {"Accept", "application/json"}};
    }

    httplib::Client client;
    std::string token;
};

struct SeenBot {
    std::string kind;
    int outfitPieces = 0;
    std::string name;
    int x = -1;
    int y = -1;
    glm::vec3 feet{0.0f};
};

std::vector<SeenBot> Bots(GameDriver& game)
{
    std::istringstream in(game.Send("bots").value_or(""));
    std::vector<SeenBot> seen;
    SeenBot bot;
    while (in >> bot.kind >> bot.outfitPieces >> bot.name >> bot.x >> bot.y >> bot.feet.x >>
           bot.feet.y >> bot.feet.z) {
        seen.push_back(bot);
    }
    return seen;
}

/// Turns the view along `way`.
void LookAlong(GameDriver& game, glm::vec3 way)
{
    const float length = glm::length(way);
    if (length < 1e-3f) {
        return;
    }
    // Positive yaw turns z toward x; positive pitch looks down.
    game.LookTo(glm::degrees(std::atan2(way.x, way.z)), -glm::degrees(std::asin(way.y / length)));
}

TEST(VisitorBotsJourney, NamedDressedBotsComeToASharedViewOnlyWorldWithAHundredVisits)
{
    TempFolder serverData("journey-server");
    GameServer server;
    GameServerOptions options;
    options.dataDir = serverData.String();
    options.deviceKey = DataCenter::DeviceLoginKey();
    ASSERT_TRUE(server.Start(options));

    Device owner(server, "harbour-owner");
    ASSERT_TRUE(owner.LoggedIn());
    const int64_t world = owner.ShareWorld("Harbour");
    ASSERT_NE(world, 0);
    Device fan(server, "harbour-fan");
    ASSERT_TRUE(fan.LoggedIn());
    for (int i = 0; i < VISITS; ++i) {
        ASSERT_TRUE(fan.Visit(world));
    }

    GameDriver game(PALOMIR_GAME_BINARY, {"--server", server.BaseUrl()});
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ReachHome()) << game.Output();
    ASSERT_TRUE(game.WaitShown("Explore", SHOWN_TIMEOUT_SECONDS));
    game.Click("Explore");
    ASSERT_TRUE(game.WaitShown("Harbour", SHOWN_TIMEOUT_SECONDS)) << game.Output();
    game.Click("Harbour");
    ASSERT_TRUE(game.WaitShown("Visit", SHOWN_TIMEOUT_SECONDS));
    game.Click("Visit");
    ASSERT_TRUE(game.WaitForScene("Main")) << game.Output();

    game.Advance(FIRST_PASS_SECONDS);
    const std::vector<SeenBot> bots = Bots(game);
    // A hundred visits bring two bots a pass; a visiting bot may have left already.
    ASSERT_FALSE(bots.empty()) << game.Send("bots").value_or("(no answer)");
    EXPECT_LE(bots.size(), 2u);
    for (const SeenBot& bot : bots) {
        EXPECT_TRUE(bot.kind == "DumbBot" || bot.kind == "ChillingBot") << bot.kind;
        EXPECT_GE(bot.outfitPieces, 4) << bot.kind << " wears at least head, face, shirt, pants";
        EXPECT_NE(bot.name, "-") << bot.kind;
    }
    // Visitors hover and fly about above the ground, as flying players do: the player looks up
    // at the nearest one with the right button, as a player turns to see who came, until one
    // is in the middle of the view, near enough for its name to be read. The player's own
    // view, since from behind the player's head would stand in the way.
    game.Press("V");
    const auto inView = [&] {
        const glm::vec3 me = game.Feet();
        for (const SeenBot& bot : Bots(game)) {
            const glm::vec3 d = bot.feet - me;
            if (bot.x > 320 && bot.x < 960 && bot.y > 180 && bot.y < 540 &&
                glm::dot(d, d) < NEAR_SQR) {
                return true;
            }
        }
        return false;
    };
    for (double waited = 0.0; waited < SHOWN_TIMEOUT_SECONDS && !inView(); waited += POLL_SECONDS) {
        const glm::vec3 eyes = game.Feet() + glm::vec3(0.0f, EYE_HEIGHT, 0.0f);
        const std::vector<SeenBot> now = Bots(game);
        const auto nearest =
            std::min_element(now.begin(), now.end(), [&](const SeenBot& a, const SeenBot& b) {
                return glm::dot(a.feet - eyes, a.feet - eyes) <
                       glm::dot(b.feet - eyes, b.feet - eyes);
            });
        if (nearest != now.end()) {
            LookAlong(game, nearest->feet + glm::vec3(0.0f, 1.0f, 0.0f) - eyes);
        }
        game.Advance(POLL_SECONDS);
    }
    EXPECT_TRUE(inView()) << "a visitor comes near and is seen\n" << game.Send("bots").value_or("");
    game.Screenshot("visitor-bots");
    game.Quit();
    server.Stop();
}

} // namespace
} // namespace palomir
