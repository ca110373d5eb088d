// Requests from strangers: any query string and body on any route of the API is answered, and
// never with an internal error. The server runs on loopback, as the game reaches it.
#include "foundation/codecs/ByteEncoder.h"
#include "platform/Log.h"
#include "server/GameServer.h"
#include "tests/fuzz/FuzzInput.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

using namespace palomir;

// The server is started with this key and Login encrypts with it, so the two have to stay the
// same.
constexpr const char* DEVICE_KEY = "0123456789abcdef0123456789abcdef";
// The server's clock stands still at this value, and Login sends it divided by 1000, so the two
// agree however long the run lasts.
constexpr int64_t CLOCK_MILLIS = 1'750'000'000'000;
constexpr int INTERNAL_ERROR = 500;

struct Route {
    const char* method;
    /// "{}" stands for a number the input chooses.
    const char* path;
};

// The order matters: an input picks its route by index, and the seeds in FuzzSeeds.cpp name routes
// by number, 24 being GET /worlds. A new route at the end leaves those seeds as they are, while
// one in the middle shifts every later index.
constexpr Route ROUTES[] = {
    {"POST", "/users/device"},
    {"GET", "/users/info"},
    {"POST", "/users/update"},
    {"POST", "/users/data"},
    {"GET", "/users"},
    {"POST", "/points"},
    {"GET", "/blueprint_users"},
    {"POST", "/blueprint_users"},
    {"POST", "/reports"},
    {"GET", "/comments"},
    {"POST", "/comments"},
    {"POST", "/comments/report"},
    {"POST", "/leaderboards"},
    {"GET", "/leaderboards"},
    {"POST", "/user-invites"},
    {"GET", "/user-invites/check"},
    {"GET", "/user-invites/count"},
    {"GET", "/user-metas/get-by-feature-id/{}"},
    {"POST", "/user-metas"},
    {"GET", "/mails"},
    {"POST", "/mails/update-status-by-mail-ids"},
    {"GET", "/worlds/region/{}"},
    {"POST", "/worlds/merge/region/{}"},
    {"POST", "/worlds/merge/{}"},
    {"GET", "/worlds"},
    {"POST", "/worlds"},
    {"GET", "/worlds/{}"},
    {"DELETE", "/worlds/{}"},
    {"POST", "/worlds/update/{}"},
    {"POST", "/worlds/reset/{}"},
    {"POST", "/worlds/check-permission-key"},
    {"PUT", "/worlds/like/{}"},
    {"PUT", "/worlds/unlike/{}"},
    {"PUT", "/worlds/visit/{}"},
};

// Picked by a byte modulo 3, so a fourth kind needs that divisor changed too. The seeds also count
// on this order: 2 is Multipart.
enum class BodyKind { Json, UrlEncoded, Multipart };

/// A running server with two signed-in players, one of whom owns a world.
struct Fixture {
    GameServer server;
    std::unique_ptr<httplib::Client> client;
    std::vector<std::string> tokens;

    // The steps depend on each other: the server needs its folder, the client needs the port of a
    // started server, the logins need the client, and the world needs the first login's token.
    Fixture()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "palomir-fuzz-server-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so the pattern holds the real
        // folder path from here on.
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        GameServerOptions options;
        options.dataDir = pattern;
        options.deviceKey = DEVICE_KEY;
        options.unixMillis = [] { return CLOCK_MILLIS; };
        if (!server.Start(options)) {
            std::abort();
        }
        client = std::make_unique<httplib::Client>("127.0.0.1", server.Port());
        // Seconds to wait for an answer. A request that outlasts them comes back as an empty
        // result, which the target treats as a failure.
        client->set_read_timeout(30, 0);
        for (const char* device : {"fuzz-owner", "fuzz-visitor"}) {
            tokens.push_back(Login(device));
        }
        // The third token is empty and stands for a caller who isn't signed in. Index 0 is the
        // owner and 1 the visitor, so a token byte of 5 gives 5 % 3 = 2, the caller without a
        // token.
        tokens.emplace_back();
        httplib::MultipartFormDataItems world = {{"name", "Harbour", "", ""},
                                                 {"biome_name", "Land", "", ""},
                                                 {"seed", "42", "", ""},
                                                 {"serialize_version", "12", "", ""}};
        // Sent with the first token, so that requests with the second can meet a world of another
        // player.
        client->Post("/api/v1/worlds", Headers(tokens[0]), world);
    }

    ~Fixture()
    {
        // The client goes first, so its connection is closed by the time the server stops.
        client.reset();
        server.Stop();
    }

    static httplib::Headers Headers(const std::string& token)
    {
        httplib::Headers headers = {{"Accept", "application/json"}};
        // An empty token leaves the header out altogether instead of sending it empty. Login
        // relies on this, having no token yet.
        if (!token.empty()) {
            headers.emplace("AuthorizationApi", token);
        }
        return headers;
    }

    std::string Login(const std::string& device)
    {
        const nlohmann::ordered_json payload = {
            {"device_id", device}, {"device_type", 0}, {"time", CLOCK_MILLIS / 1000}};
        // The login details travel as encrypted JSON inside a plain JSON body, under "secret".
        const nlohmann::json body = {{"secret", ByteEncoder::Encrypt(payload.dump(), DEVICE_KEY)}};
        const auto result =
            client->Post("/api/v1/users/device", Headers(""), body.dump(), "application/json");
        // Without its logins the fixture is of no use, so the run ends here and not in some later
        // request.
        if (!result || result->status != 200) {
            std::abort();
        }
        return nlohmann::json::parse(result->body)["data"].value("access_token", std::string());
    }
};

/// "a=1&b=2" as pairs; a pair without "=" is a name with an empty value.
std::vector<std::pair<std::string, std::string>> Pairs(std::string_view text)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    while (!text.empty()) {
        // The last pair has no "&" after it: find gives npos, and min turns that into the rest of
        // the text.
        const size_t end = std::min(text.find('&'), text.size());
        const std::string_view pair = text.substr(0, end);
        // Only the first "=" splits, so "a=b=c" is the name "a" with the value "b=c".
        const size_t equals = pair.find('=');
        if (equals == std::string_view::npos) {
            pairs.emplace_back(std::string(pair), "");
        } else {
            pairs.emplace_back(std::string(pair.substr(0, equals)),
                               std::string(pair.substr(equals + 1)));
        }
        // Steps over the "&" but not past the end. With "a=1&b", four characters go and "b" is
        // left; then min(1 + 1, 1) = 1 empties the text and ends the loop.
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    return pairs;
}

std::string PathFor(const Route& route, int64_t number)
{
    std::string path = std::string("/api/v") + "1" + route.path;
    // A route without "{}" ignores the number. With it, "/worlds/update/{}" and 1 give
    // "/api/v1/worlds/update/1".
    if (const size_t at = path.find("{}"); at != std::string::npos) {
        path.replace(at, 2, std::to_string(number));
    }
    return path;
}

httplib::Result Send(Fixture& fixture, const Route& route, const std::string& path,
                     const httplib::Headers& headers, BodyKind kind, std::string_view body)
{
    const std::string method = route.method;
    auto& client = *fixture.client;
    // GET and DELETE send no body, so the body kind and the text after the newline have no effect
    // on them.
    if (method == "GET") {
        return client.Get(path, headers);
    }
    if (method == "DELETE") {
        return client.Delete(path, headers);
    }
    if (kind == BodyKind::Multipart) {
        httplib::MultipartFormDataItems items;
        // Only this kind takes the body apart: "name=Harbour&is_share=1" becomes two form parts.
        // The other two send the text untouched under their content type, whether or not it fits.
        for (auto& [name, value] : Pairs(body)) {
            items.push_back({name, value, "", ""});
        }
        return method == "PUT" ? client.Put(path, headers, items)
                               : client.Post(path, headers, items);
    }
    const std::string content(body);
    const char* type =
        kind == BodyKind::Json ? "application/json" : "application/x-www-form-urlencoded";
    // GET and DELETE have returned by now, so what isn't PUT is POST. Another method in ROUTES
    // would need a branch of its own.
    return method == "PUT" ? client.Put(path, headers, content, type)
                           : client.Post(path, headers, content, type);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Log::SetLevel(LogLevel::Off);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Starts on the first input and serves all later ones, so a request can meet what earlier
    // inputs stored or deleted. A failure may therefore not repeat from its last input alone.
    static Fixture fixture;
    FuzzInput input(data, size);
    const Route& route = ROUTES[input.Byte() % std::size(ROUTES)];
    const auto kind = static_cast<BodyKind>(input.Byte() % 3);
    const std::string& token = fixture.tokens[input.Byte() % fixture.tokens.size()];
    // Mostly the ids of what the fixture made, sometimes any number at all.
    constexpr uint8_t ANY_NUMBER = 224;
    constexpr int SMALL_IDS = 8;
    const uint8_t numberKind = input.Byte();
    // Bytes 0 to 223 give ids 0 to 7, so 9 becomes 1. The 32 values from 224 up, one in eight,
    // take four more bytes as the number, which can be negative.
    const int64_t number = numberKind < ANY_NUMBER ? numberKind % SMALL_IDS : input.Int();
    const std::string_view rest = input.RestText();
    // The first newline parts the query from the body. Without one the whole text is the query,
    // and the min on the body's start keeps substr in range, leaving the body empty.
    const size_t split = std::min(rest.find('\n'), rest.size());
    const std::string_view query = rest.substr(0, split);
    const std::string_view body = rest.substr(std::min(split + 1, rest.size()));

    // A multimap, so a name given twice in the query is sent twice.
    httplib::Params params;
    for (auto& [name, value] : Pairs(query)) {
        params.emplace(name, value);
    }
    const std::string path = httplib::append_query_params(PathFor(route, number), params);
    const auto result = Send(fixture, route, path, Fixture::Headers(token), kind, body);
    // Refusals such as 400 or 404 are proper answers. Only silence and an internal error end the
    // run.
    if (!result || result->status == INTERNAL_ERROR) {
        std::fprintf(stderr, "%s %s: %s\n", route.method, path.c_str(),
                     result ? result->body.c_str() : "no answer");
        std::abort();
    }
    return 0;
}
