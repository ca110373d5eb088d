/*
 * Runs a game server inside the test process and talks to it through one HTTP client. StartServer
 * and StopServer can be called again within a test, and since the data folder stays the same, a
 * restart finds what was stored. The request helpers all end in ToAnswer, so a failed connection
 * is returned as a status of 0 instead of an exception. Login must come first for calls that need
 * a token.
 */
#include "tests/server/ServerFixture.h"

#include "foundation/codecs/ByteEncoder.h"

#include <httplib.h>

namespace palomir {

namespace {

Answer ToAnswer(const httplib::Result& result)
{
    Answer answer;
    if (!result) {
        return answer;
    }
    answer.status = result->status;
    answer.body = result->body;
    // With exceptions off, a body that is not JSON, such as a region file, gives a discarded
    // value; the raw bytes stay in body.
    answer.json = nlohmann::json::parse(result->body, nullptr, false);
    return answer;
}

httplib::Headers Token(const std::string& token)
{
    httplib::Headers headers = {{"Accept", "application/json"}};
    // An empty token sends no header at all, which is how Login makes its request.
    if (!token.empty()) {
        headers.emplace("AuthorizationApi", token);
    }
    return headers;
}

} // namespace

// Both are defined here because the header only declares httplib::Client, and destroying the
// unique_ptr needs the complete type.
ServerFixture::ServerFixture() = default;
ServerFixture::~ServerFixture() = default;

void ServerFixture::SetUp()
{
    StartServer();
}

void ServerFixture::TearDown()
{
    StopServer();
}

void ServerFixture::StartServer()
{
    GameServerOptions options;
    options.dataDir = folder.String();
    options.deviceKey = DEVICE_KEY;
    // Read on each call, so a test can move the calendar while the server runs. The value is
    // atomic because the server may ask from another thread.
    options.unixMillis = [this] { return clockMillis.load(); };
    options.importDir = importDir;
    ASSERT_TRUE(server.Start(options));
    // The port is known only once the server has started, so each start needs a new client.
    client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
    client->set_read_timeout(30, 0);
}

// Leaves the client null, so no request helper may be used until StartServer has run again.
void ServerFixture::StopServer()
{
    // Idle connections hold the server's workers: close them first.
    client.reset();
    server.Stop();
}

std::string ServerFixture::SecretFor(const std::string& deviceId, const std::string& key)
{
    // The time is in seconds, taken from the test's clock: 1750000000 at the start. ordered_json
    // keeps the members in the order written.
    const nlohmann::ordered_json payload = {
        {"device_id", deviceId}, {"device_type", 0}, {"time", clockMillis / 1000}};
    return ByteEncoder::Encrypt(payload.dump(), key);
}

std::string ServerFixture::Login(const std::string& deviceId)
{
    const auto answer = PostJson("/api/v1/users/device", "", {{"secret", SecretFor(deviceId)}});
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.json["data"].value("access_token", std::string());
}

ServerFixture::Player ServerFixture::NewPlayer(const std::string& deviceId)
{
    Player player;
    player.token = Login(deviceId);
    // The id comes from a second request, which needs the token just received.
    player.id = Get("/api/v2/users/info", player.token).Data().value("id", int64_t{0});
    return player;
}

Answer ServerFixture::Get(const std::string& path, const std::string& token)
{
    return ToAnswer(client->Get(path.c_str(), Token(token)));
}

Answer ServerFixture::PostJson(const std::string& path, const std::string& token,
                               const nlohmann::json& body)
{
    // PostRaw sends any bytes as they are, so tests can use it directly for bodies that are not
    // valid JSON.
    return PostRaw(path, token, body.dump());
}

Answer ServerFixture::PostRaw(const std::string& path, const std::string& token,
                              const std::string& body, const std::string& type)
{
    return ToAnswer(client->Post(path.c_str(), Token(token), body, type.c_str()));
}

Answer ServerFixture::PostForm(const std::string& path, const std::string& token,
                               const std::vector<Part>& parts)
{
    httplib::MultipartFormDataItems items;
    for (const auto& part : parts) {
        // A part without a file name is a plain text field and gets no content type.
        items.push_back({part.name, part.content, part.filename,
                         part.filename.empty() ? "" : "multipart/form-data"});
    }
    return ToAnswer(client->Post(path.c_str(), Token(token), items));
}

Answer ServerFixture::Put(const std::string& path, const std::string& token)
{
    return ToAnswer(client->Put(path.c_str(), Token(token), "", "application/json"));
}

Answer ServerFixture::Delete(const std::string& path, const std::string& token)
{
    return ToAnswer(client->Delete(path.c_str(), Token(token)));
}

Answer ServerFixture::Fetch(const std::string& url)
{
    const auto prefix = server.BaseUrl();
    EXPECT_EQ(url.rfind(prefix, 0), 0u) << url;
    // The client is already bound to the server's host and port, so only the path after the base
    // URL is sent.
    return ToAnswer(client->Get(url.substr(prefix.size()).c_str()));
}

int64_t ServerFixture::CreateWorld(const Player& owner, const std::string& name, int version)
{
    const auto answer = PostForm("/api/v1/worlds", owner.token,
                                 {{"name", name},
                                  {"biome_name", "Land"},
                                  {"seed", "42"},
                                  {"serialize_version", std::to_string(version)}});
    EXPECT_EQ(answer.status, 200) << answer.body;
    return answer.Data().value("id", int64_t{0});
}

} // namespace palomir
