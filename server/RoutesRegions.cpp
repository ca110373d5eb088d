// A world's stored data: the region manifest, region merges, and whole-file merges.
#include "server/Routes.h"

#include "platform/Crypto.h"
#include "server/ApiCall.h"
#include "server/RegionMerge.h"
#include "server/SealedBlob.h"
#include "server/ServerContext.h"
#include "server/WorldAccess.h"
#include "storage/format/CommitFormat.h"
#include "storage/format/RegionBlockFile.h"
#include "storage/format/RegionKey.h"
#include "storage/format/RegionMetaFile.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <map>

namespace palomir {

namespace {

using Json = nlohmann::ordered_json;

// Multiplied by a world's chunk height to get the most cells a chunk may have: a height of 128
// allows 32768.
constexpr int CELLS_PER_LAYER = 256;
// A commit names each chunk at most once a push, and a chunk is at most 64 KiB of words, so
// this bounds what a push may inflate to far above any real one.
constexpr size_t MAX_COMMIT_BYTES = size_t{256} << 20;
constexpr size_t MAX_CREATURE_BYTES = 16 << 20;
constexpr size_t MAX_WORLD_RULE = 256;
constexpr size_t MAX_WORLD_FILE = 64 << 20;
constexpr size_t MAX_WORLD_INFLATED = size_t{512} << 20;

// Tells a client where to fetch each part of a world. Parts that were never stored are left out
// instead of being sent as null.
void Manifest(ApiCall& call)
{
    const auto caller = call.User();
    const auto worldId = call.PathId();
    auto& db = call.Context().Store().Db();
    // Held for the whole method, so the access check, the region list and the world row all
    // describe the same moment.
    auto lock = db.Lock();
    WorldAccess::Visible(db, worldId, caller);

    Json regions = Json::array();
    auto query = db.Prepare("SELECT region_key, block_token, block_time, meta_token, meta_time "
                            "FROM regions WHERE world_id = ? ORDER BY region_key");
    query->Bind(1, worldId);
    while (query->Step()) {
        Json region = {{"id", query->Int(0)}};
        if (!query->IsNull(1)) {
            region["region"] = {{"url", call.FileUrl(query->Text(1))}, {"time", query->Int(2)}};
        }
        if (!query->IsNull(3)) {
            region["metadata"] = {{"url", call.FileUrl(query->Text(3))}, {"time", query->Int(4)}};
        }
        regions.push_back(std::move(region));
    }
    Json manifest = {{"regions", std::move(regions)}};
    auto world = db.Prepare("SELECT world_rule, creature_token FROM worlds WHERE id = ?");
    world->Bind(1, worldId);
    // The result is not checked: the row is expected because Visible passed for this world under
    // the same lock.
    world->Step();
    if (!world->IsNull(0)) {
        manifest["world_rule"] = world->Text(0);
    }
    if (!world->IsNull(1)) {
        manifest["creature"] = {{"url", call.FileUrl(world->Text(1))}};
    }
    call.Reply(manifest);
}

// Turns an uploaded file into a commit in two steps, each with its own 400: first the sealed
// wrapper is opened, then the lengths inside are checked against the bytes and maxCells.
Commit ReadCommit(const std::string& file, int maxCells)
{
    const std::vector<uint8_t> sealed(file.begin(), file.end());
    const auto bytes = SealedBlob::Open(sealed, MAX_COMMIT_BYTES);
    if (!bytes) {
        throw ApiError(400, "the commit's trailer or stream is damaged");
    }
    auto commit = CommitFormat::Read(*bytes, maxCells);
    if (!commit) {
        throw ApiError(400, "the commit's lengths do not match its bytes");
    }
    // The move is needed because *commit is not a plain local variable; returning it without the
    // move would copy the whole commit.
    return std::move(*commit);
}

// Checks access twice: once before the costly parsing, to turn callers away early, and again
// inside the transaction that writes. File, rule and creature are all optional.
void MergeCommit(ApiCall& call)
{
    const auto caller = call.User();
    const auto worldId = call.PathId();
    auto& context = call.Context();
    auto& store = context.Store();
    const auto key = call.Field("permission_key");
    const auto file = call.Field("file");
    auto rule = call.Field("world_rule");
    auto creature = call.Field("creature");
    if (rule && rule->size() > MAX_WORLD_RULE) {
        throw ApiError(400, "the world rule is too long");
    }
    if (creature && creature->size() > MAX_CREATURE_BYTES) {
        throw ApiError(400, "the creature file is too large");
    }

    // The inner scope drops the lock once the world is read, so other requests are not held up
    // while the commit is parsed.
    std::optional<WorldAccess> world;
    {
        auto lock = store.Db().Lock();
        world = WorldAccess::Load(store.Db(), worldId);
    }
    if (!world) {
        throw ApiError(404, "no such world");
    }
    if (!world->CanMerge(caller, key)) {
        throw ApiError(403, "this world does not take changes from you");
    }
    // The world's rules and creatures are its owner's to set.
    if (!world->IsOwner(caller)) {
        // For anyone but the owner these two fields are dropped without an error, and the rest of
        // the push still goes through.
        rule.reset();
        creature.reset();
    }
    // Parsing and checking happen before the transaction; a bad commit changes nothing.
    std::optional<Commit> commit;
    std::map<int64_t, RegionMerge::RegionEdits> regions;
    if (file) {
        commit = ReadCommit(*file, world->ChunkHeight() * CELLS_PER_LAYER);
        regions = RegionMerge::ByRegion(*commit);
    }

    // Taken once, so all regions merged by this push get the same time.
    const auto nowMillis = context.NowMillis();
    store.Db().Transaction([&] {
        // The world may have gone, or its owner changed its access, since it was read.
        const auto current = WorldAccess::Load(store.Db(), worldId);
        if (!current) {
            throw ApiError(404, "no such world");
        }
        // The commit was checked against the chunk height read earlier. If the height has changed
        // since, that cell limit no longer holds and the commit must not be merged.
        if (!current->CanMerge(caller, key) || current->ChunkHeight() != world->ChunkHeight()) {
            throw ApiError(403, "this world does not take changes from you");
        }
        // Without a file the map is empty and nothing is merged, yet updated_at below is still set
        // and the reply reports 0 regions.
        for (const auto& [regionKey, edits] : regions) {
            RegionMerge::MergeRegion(store, worldId, regionKey, edits, nowMillis);
        }
        if (rule) {
            store.Db()
                .Prepare("UPDATE worlds SET world_rule = ? WHERE id = ?")
                ->Bind(1, *rule)
                .Bind(2, worldId)
                .Run();
        }
        if (creature) {
            auto row = store.Db().Prepare("SELECT creature_token FROM worlds WHERE id = ?");
            row->Bind(1, worldId);
            row->Step();
            // An existing token is used again, so the creature file keeps its token through
            // updates; only the first upload gets a new one.
            const auto token = row->IsNull(0) ? store.NewFileToken() : row->Text(0);
            store.PutFile(token, std::vector<uint8_t>(creature->begin(), creature->end()));
            store.Db()
                .Prepare("UPDATE worlds SET creature_token = ? WHERE id = ?")
                ->Bind(1, token)
                .Bind(2, worldId)
                .Run();
        }
        store.Db()
            .Prepare("UPDATE worlds SET updated_at = ? WHERE id = ?")
            ->Bind(1, context.NowSeconds())
            .Bind(2, worldId)
            .Run();
    });
    call.Reply(Json{{"id", worldId}, {"regions", regions.size()}});
}

// Replaces the world's whole file, where MergeCommit changes single regions. Access is checked
// only inside the transaction, on the same state the update is applied to, so no second check is
// needed.
void MergeWholeFile(ApiCall& call)
{
    const auto caller = call.User();
    const auto worldId = call.PathId();
    auto& context = call.Context();
    auto& store = context.Store();
    const auto merged = call.Field("merged_world");
    if (!merged || merged->size() > MAX_WORLD_FILE) {
        throw ApiError(400, "\"merged_world\" is missing or too large");
    }
    // Stored verbatim, but only when it would load again.
    const std::vector<uint8_t> bytes(merged->begin(), merged->end());
    // The opened content is thrown away; only success matters here. The limit applies to the
    // inflated size, apart from the limit on the upload itself above.
    if (!SealedBlob::Open(bytes, MAX_WORLD_INFLATED)) {
        throw ApiError(400, "the world file is damaged");
    }
    std::string md5;
    for (auto byte : Crypto::Md5(bytes)) {
        // The width of two keeps leading zeros: the byte 10 becomes "0a", not "a", so the 16 bytes
        // always give 32 characters.
        md5 += fmt::format("{:02x}", byte);
    }
    const auto key = call.Field("permission_key");
    store.Db().Transaction([&] {
        const auto world = WorldAccess::Load(store.Db(), worldId);
        if (!world) {
            throw ApiError(404, "no such world");
        }
        if (!world->CanMerge(caller, key)) {
            throw ApiError(403, "this world does not take changes from you");
        }
        auto old = store.Db().Prepare("SELECT path_token FROM worlds WHERE id = ?");
        old->Bind(1, worldId);
        if (old->Step() && !old->IsNull(0)) {
            store.DeleteFile(old->Text(0));
        }
        // Each upload gets a new token, unlike the creature file, which keeps its own.
        const auto token = store.NewFileToken();
        store.PutFile(token, bytes);
        // Read once, so path_time and updated_at are equal after an upload.
        const auto now = context.NowSeconds();
        store.Db()
            .Prepare("UPDATE worlds SET path_token = ?, path_md5 = ?, path_time = ?, "
                     "updated_at = ? WHERE id = ?")
            ->Bind(1, token)
            .Bind(2, md5)
            .Bind(3, now)
            .Bind(4, now)
            .Bind(5, worldId)
            .Run();
    });
    call.Reply(Json{{"id", worldId}, {"path_md5", md5}});
}

} // namespace

void Routes::Regions(httplib::Server& server, ServerContext& context)
{
    Api(server, context, "GET", R"(/worlds/region/(\d+))", Manifest);
    // This path cannot be mistaken for the whole-file route below, whose capture takes digits only
    // and so never matches "region/5".
    Api(server, context, "POST", R"(/worlds/merge/region/(\d+))", MergeCommit);
    Api(server, context, "POST", R"(/worlds/merge/(\d+))", MergeWholeFile);
}

} // namespace palomir
