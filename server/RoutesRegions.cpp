// A world's stored data: the region manifest, region merges, and whole-file merges.
#include "server/Routes.h"

#include "platform/Crypto.h"
#include "server/ApiCall.h"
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

constexpr int CELLS_PER_LAYER = 256;
// A commit names each chunk at most once a push, and a chunk is at most 64 KiB of words, so
// this bounds what a push may inflate to far above any real one.
constexpr size_t MAX_COMMIT_BYTES = size_t{256} << 20;
constexpr size_t MAX_CREATURE_BYTES = 16 << 20;
constexpr size_t MAX_WORLD_RULE = 256;
constexpr size_t MAX_WORLD_FILE = 64 << 20;
constexpr size_t MAX_WORLD_INFLATED = size_t{512} << 20;

void Manifest(ApiCall& call)
{
    const auto caller = call.User();
    const auto worldId = call.PathId();
    auto& db = call.Context().Store().Db();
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
    world->Step();
    if (!world->IsNull(0)) {
        manifest["world_rule"] = world->Text(0);
    }
    if (!world->IsNull(1)) {
        manifest["creature"] = {{"url", call.FileUrl(world->Text(1))}};
    }
    call.Reply(manifest);
}

// What one region receives from a commit.
struct RegionEdits {
    std::vector<const ChunkEdit*> chunks;
    std::vector<const ChunkMeta*> meta;
};

std::map<int64_t, RegionEdits> ByRegion(const Commit& commit)
{
    std::map<int64_t, RegionEdits> regions;
    for (const auto& chunk : commit.chunks) {
        regions[RegionKey::RegionOfChunk(chunk.chunkKey)].chunks.push_back(&chunk);
    }
    // One region key may come in several records; they apply in order.
    for (const auto& region : commit.regions) {
        for (const auto& chunk : region.chunks) {
            if (RegionKey::RegionOfChunk(chunk.chunkKey) != region.regionKey) {
                throw ApiError(400, "metadata of a chunk outside its region");
            }
            regions[region.regionKey].meta.push_back(&chunk);
        }
    }
    return regions;
}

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
    return std::move(*commit);
}

// Reads a stored region file, or starts an empty one when the region has none yet.
template<class File>
File LoadRegionFile(ServerStore& store, const std::optional<std::string>& token)
{
    std::vector<uint8_t> bytes;
    if (token && store.GetFile(*token, bytes)) {
        if (auto file = File::Read(bytes)) {
            return std::move(*file);
        }
        throw std::runtime_error("a stored region file is damaged");
    }
    return File{};
}

void MergeRegion(ServerStore& store, int64_t worldId, int64_t regionKey, const RegionEdits& edits,
                 int64_t nowMillis)
{
    std::optional<std::string> blockToken;
    std::optional<std::string> metaToken;
    auto row = store.Db().Prepare(
        "SELECT block_token, meta_token FROM regions WHERE world_id = ? AND region_key = ?");
    row->Bind(1, worldId).Bind(2, regionKey);
    if (row->Step()) {
        if (!row->IsNull(0)) {
            blockToken = row->Text(0);
        }
        if (!row->IsNull(1)) {
            metaToken = row->Text(1);
        }
    }
    // A region keeps its file names: its URLs always serve the latest data.
    if (!edits.chunks.empty()) {
        auto file = LoadRegionFile<RegionBlockFile>(store, blockToken);
        for (const auto* chunk : edits.chunks) {
            file.Apply(RegionKey::SlotOfChunk(chunk->chunkKey), chunk->words);
        }
        file.time = nowMillis;
        if (!blockToken) {
            blockToken = store.NewFileToken();
        }
        store.PutFile(*blockToken, file.Write());
    }
    if (!edits.meta.empty()) {
        auto file = LoadRegionFile<RegionMetaFile>(store, metaToken);
        for (const auto* chunk : edits.meta) {
            file.Apply(*chunk);
        }
        file.time = nowMillis;
        if (!metaToken) {
            metaToken = store.NewFileToken();
        }
        store.PutFile(*metaToken, file.Write());
    }
    store.Db()
        .Prepare("INSERT INTO regions(world_id, region_key, block_token, block_time, meta_token, "
                 "meta_time) VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(world_id, region_key) "
                 "DO UPDATE SET block_token = ?3, meta_token = ?5, "
                 "block_time = CASE WHEN ?7 THEN ?4 ELSE block_time END, "
                 "meta_time = CASE WHEN ?8 THEN ?6 ELSE meta_time END")
        ->Bind(1, worldId)
        .Bind(2, regionKey)
        .Bind(3, blockToken ? SqlValue(*blockToken) : SqlValue(nullptr))
        .Bind(4, edits.chunks.empty() ? 0 : nowMillis)
        .Bind(5, metaToken ? SqlValue(*metaToken) : SqlValue(nullptr))
        .Bind(6, edits.meta.empty() ? 0 : nowMillis)
        .Bind(7, int64_t{!edits.chunks.empty()})
        .Bind(8, int64_t{!edits.meta.empty()})
        .Run();
}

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
        rule.reset();
        creature.reset();
    }
    // Parsing and checking happen before the transaction; a bad commit changes nothing.
    std::optional<Commit> commit;
    std::map<int64_t, RegionEdits> regions;
    if (file) {
        commit = ReadCommit(*file, world->ChunkHeight() * CELLS_PER_LAYER);
        regions = ByRegion(*commit);
    }

    const auto nowMillis = context.NowMillis();
    store.Db().Transaction([&] {
        // The world may have gone, or its owner changed its access, since it was read.
        const auto current = WorldAccess::Load(store.Db(), worldId);
        if (!current) {
            throw ApiError(404, "no such world");
        }
        if (!current->CanMerge(caller, key) || current->ChunkHeight() != world->ChunkHeight()) {
            throw ApiError(403, "this world does not take changes from you");
        }
        for (const auto& [regionKey, edits] : regions) {
            MergeRegion(store, worldId, regionKey, edits, nowMillis);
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
    if (!SealedBlob::Open(bytes, MAX_WORLD_INFLATED)) {
        throw ApiError(400, "the world file is damaged");
    }
    std::string md5;
    for (auto byte : Crypto::Md5(bytes)) {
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
        const auto token = store.NewFileToken();
        store.PutFile(token, bytes);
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
    Api(server, context, "POST", R"(/worlds/merge/region/(\d+))", MergeCommit);
    Api(server, context, "POST", R"(/worlds/merge/(\d+))", MergeWholeFile);
}

} // namespace palomir
