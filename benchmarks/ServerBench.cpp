// The server's figures: a first start, a large merge into one region, and a gallery page.
#include "foundation/codecs/ByteEncoder.h"
#include "platform/Random.h"
#include "server/GameServer.h"
#include "server/ServerStore.h"
#include "storage/format/CommitFormat.h"
#include "storage/format/RegionKey.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <iterator>

namespace palomir {

namespace {

// Goes to the server through `Options` and encrypts the payload in `Login`; both sides need the
// same key for a login to work.
constexpr const char* DEVICE_KEY = "0123456789abcdef0123456789abcdef";
// 32,768 cells. At one 16-bit word each, a chunk takes 64 KiB before compression.
constexpr int CELLS_PER_CHUNK = 128 * 256;

using Clock = std::chrono::steady_clock;

double MillisSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

GameServerOptions Options(const TempFolder& folder)
{
    GameServerOptions options;
    options.dataDir = folder.String();
    options.deviceKey = DEVICE_KEY;
    return options;
}

// Encrypts the device's details, posts them as "secret" and returns the access token from the
// reply. The server must already be running; the token then goes into the "AuthorizationApi"
// header of later requests.
std::string Login(httplib::Client& http, const std::string& deviceId)
{
    const nlohmann::json payload = {{"device_id", deviceId}, {"device_type", 0}, {"time", 0}};
    const nlohmann::json body = {{"secret", ByteEncoder::Encrypt(payload.dump(), DEVICE_KEY)}};
    const auto result = http.Post("/api/v1/users/device", body.dump(), "application/json");
    return nlohmann::json::parse(result->body)["data"]["access_token"].get<std::string>();
}

// Times `Start` alone. The library's own time would include making the folder and stopping the
// server, so the mean is reported as a counter with the benchmark's name, which the reporter in
// benchmarks/Main.cpp prefers to the measured time. It cuts "server_first_start_ms/iterations:10"
// at the slash to find that name.
void server_first_start_ms(benchmark::State& state)
{
    double total = 0;
    for (auto _ : state) {
        // A new folder each round makes every start a first one. It is declared before the server,
        // so it is destroyed after it.
        TempFolder folder("bench-start");
        GameServer server;
        const auto start = Clock::now();
        if (!server.Start(Options(folder))) {
            state.SkipWithError("the server did not start");
            return;
        }
        total += MillisSince(start);
        server.Stop();
    }
    // The mean of a round: 10 rounds adding up to 500 ms give 50.
    state.counters["server_first_start_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(server_first_start_ms)->Iterations(10)->Unit(benchmark::kMillisecond);

// Sends the same commit to the same world each round, so the first merge meets a new world and the
// later ones a world already merged into. The figure is the mean of both kinds.
void server_merge_100k_edits_ms(benchmark::State& state)
{
    constexpr int EDITS = 100'000;
    TempFolder folder("bench-merge");
    GameServer server;
    server.Start(Options(folder));
    double total = 0;
    {
        // The inner scope ends the client before the server is stopped.
        httplib::Client http("127.0.0.1", server.Port());
        const auto token = Login(http, "bench");
        const httplib::Headers headers = {{"AuthorizationApi", token}};
        httplib::MultipartFormDataItems create = {{"name", "Bench", "", ""},
                                                  {"serialize_version", "12", "", ""}};
        const auto created = http.Post("/api/v1/worlds", headers, create);
        const auto world = nlohmann::json::parse(created->body)["data"]["id"].get<int64_t>();

        // Edits scattered over the 64 chunks of one region.
        Commit commit;
        for (int slot = 0; slot < RegionKey::SLOTS; ++slot) {
            // Lays the slots out in rows of eight: slot 10 is packed from 2 and 1.
            commit.chunks.push_back(
                {RegionKey::Pack(slot % 8, slot / 8), std::vector<uint16_t>(CELLS_PER_CHUNK, 0)});
        }
        // The seed is fixed, so runs can be compared.
        Random random(1);
        for (int i = 0; i < EDITS; ++i) {
            // The upper bounds are sizes used as index limits, so `Range` has to exclude them. Two
            // edits may fall on one cell, which leaves somewhat fewer than 100,000 changed words.
            auto& words = commit.chunks[random.Range(0, RegionKey::SLOTS)].words;
            words[random.Range(0, CELLS_PER_CHUNK)] = static_cast<uint16_t>(random.Range(1, 500));
        }
        // Packed once, ahead of the loop, so the figure leaves out the client's compression.
        const auto sealed = ByteEncoder::Compress(CommitFormat::Write(commit));
        const std::string file(sealed.begin(), sealed.end());
        const auto path = "/api/v1/worlds/merge/region/" + std::to_string(world);
        for (auto _ : state) {
            httplib::MultipartFormDataItems form = {{"file", file, "commit", ""}};
            const auto start = Clock::now();
            const auto result = http.Post(path.c_str(), headers, form);
            total += MillisSince(start);
            // An empty result means that no reply came, so it is tested before the status. The
            // reporter leaves out a run marked with an error.
            if (!result || result->status != 200) {
                state.SkipWithError("the merge failed");
                break;
            }
        }
    }
    server.Stop();
    state.counters["server_merge_100k_edits_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(server_merge_100k_edits_ms)->Iterations(10)->Unit(benchmark::kMillisecond);

// Fills a data folder with players and shared worlds straight through the database.
void PopulateGallery(const TempFolder& folder, int worlds)
{
    constexpr int OWNERS = 1000;
    ServerStore store(folder.String(), [](std::span<uint8_t> out) {
        // Static, so each request for bytes continues the sequence and does not start it again.
        static Random random(3);
        for (auto& byte : out) {
            byte = static_cast<uint8_t>(random.NextUInt());
        }
    });
    auto& db = store.Db();
    // One transaction for all rows, in place of a commit for each insert.
    db.Transaction([&] {
        auto user = db.Prepare("INSERT INTO users(id, device_id, name, created_at) "
                               "VALUES(?, ?, ?, 0)");
        for (int i = 1; i <= OWNERS; ++i) {
            user->Bind(1, int64_t{i}).Bind(2, "owner-" + std::to_string(i));
            user->Bind(3, "Owner " + std::to_string(i)).Run();
            // The prepared statement serves the next row, so it is reset first.
            user->Reset();
        }
        auto world = db.Prepare(
            "INSERT INTO worlds(id, user_id, name, serialize_version, is_share, permission_key, "
            "liked_all, visited_all, trending, created_at, updated_at) "
            "VALUES(?, ?, ?, ?, ?, 'KEY', ?, ?, ?, ?, ?)");
        Random random(5);
        for (int i = 0; i < worlds; ++i) {
            const int64_t likes = random.Range(0, 1000);
            // World ids follow the owners' ids, from 1001 up. Owners repeat after 1000 worlds:
            // world 1000 belongs to owner 1 again, as world 0 does.
            world->Bind(1, int64_t{OWNERS + 1 + i}).Bind(2, int64_t{1 + i % OWNERS});
            world->Bind(3, "World " + std::to_string(i)).Bind(4, int64_t{random.Range(0, 13)});
            // Zero is one of four values, so about three worlds in four are shared.
            world->Bind(5, int64_t{random.Range(0, 4) != 0}).Bind(6, likes);
            // The literal 'KEY' uses no placeholder, so 6 to 8 are likes, visits and trending: 200
            // likes give 600 and 1000.
            world->Bind(7, likes * 3).Bind(8, likes * 5).Bind(9, int64_t{i});
            world->Bind(10, int64_t{1'700'000'000 + random.Range(0, 10'000'000)}).Run();
            world->Reset();
        }
    });
}

void server_gallery_page_ms(benchmark::State& state)
{
    TempFolder folder("bench-gallery");
    // Done before the server starts; the store that fills the folder is closed again when this
    // returns.
    PopulateGallery(folder, 100'000);
    GameServer server;
    server.Start(Options(folder));
    double total = 0;
    {
        httplib::Client http("127.0.0.1", server.Port());
        const httplib::Headers headers = {{"AuthorizationApi", Login(http, "visitor")}};
        // The browsing tabs, the recent and liked tabs, and a search for a rare name.
        const char* tabs[] = {"order_by=updated_at+desc",
                              "order_by=trending+desc",
                              "order_by=liked_all+desc",
                              "order_by=created_at+desc",
                              "where_in=id+1001,25000,50000,99000",
                              "liked=1",
                              "field_search=name&keyword=World%2012345&order_by=updated_at+desc"};
        int page = 0;
        for (auto _ : state) {
            // Five pages and seven tabs have no common factor, so 35 requests in a row cover each
            // pairing once. Request 7 asks for page 3 of the first tab.
            const auto url = std::string("/api/v1/worlds?limit=40&page=") +
                             std::to_string(1 + page % 5) + "&" +
                             tabs[static_cast<size_t>(page) % std::size(tabs)] +
                             "&type=client_updated&where_less=serialize_version+9&with=user+id,"
                             "name-world_user+unique_id,user_id,world_id,data";
            ++page;
            // The clock starts after the address is built, so only the request and its reply
            // count.
            const auto start = Clock::now();
            const auto result = http.Get(url.c_str(), headers);
            total += MillisSince(start);
            if (!result || result->status != 200) {
                state.SkipWithError("the gallery failed");
                break;
            }
        }
    }
    server.Stop();
    // One mean over all the tabs, so a single slow tab shows only in part.
    state.counters["server_gallery_page_ms"] = total / static_cast<double>(state.iterations());
}
BENCHMARK(server_gallery_page_ms)->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace palomir
