/*
 * Keeps one world's block cells, per-cell metadata and world rule in step between memory, the
 * device and the server. Local edits gather in a pending snapshot; a push moves them into flight,
 * and once accepted they join the outdated snapshot, which covers the time until the server's
 * region files contain them. Reads go the other way: the manifest names the region files, each is
 * downloaded on demand, and the outdated and then the pending snapshot are laid over it, so the
 * newest edit wins. Open sends leftover edits before it loads the manifest, because the manifest's
 * addresses and times should already reflect them. Pushes of one world id run one after another,
 * and requests in progress keep the handler alive through shared_from_this, so it must be owned by
 * a shared_ptr.
 */
#include "storage/world/NeoWorldData.h"

#include "community/permission/PermissionViewBtn.h"
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/commons/Commons.h"
#include "foundation/files/DataManager.h"
#include "foundation/math/CommonMath.h"
#include "foundation/settings/DataFolder.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/APICenter.h"
#include "online/net/DataCenter.h"
#include "online/net/JsonHandler.h"
#include "platform/Device.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Time.h"
#include "platform/render/Texture.h"
#include "storage/creatures/CreatureDataCentral.h"
#include "storage/format/ByteCursor.h"
#include "storage/format/RegionKey.h"
#include "storage/legacy/WorldData.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "storage/worlds/WorldsModel.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <utility>

namespace palomir {

namespace {

// A region file starts with its time and the length of the rest.
constexpr size_t REGION_HEAD = 12;
constexpr int STATUS_OK = 200;
constexpr int API_VERSION = 1;
// The wait is measured in unscaled time, so a paused or slowed game does not stretch it.
constexpr float WARMUP_RETRY_SECONDS = 2.0f;
// A merge whose answer never comes (the request was dropped unsent) counts as failed after this
// long, so that later pushes of the world are not held up for ever.
constexpr float PUSH_GIVE_UP_SECONDS = 120.0f;
// One layer is 16 by 16 cells, so adding 256 to a cell index moves it up by one height.
constexpr int CELLS_PER_LAYER = 256;
constexpr int CHUNK_WIDTH = 16;
// Only these heights above the stored position are cleared when a world opens.
constexpr int CLEAR_LOWEST = 2;
constexpr int CLEAR_HIGHEST = 69;

// The world id is appended to this prefix. ForcePushFromSnapshot writes the key and
// ClearAroundStoredPosition reads it, so both depend on the same spelling.
const std::string SPAWN_POSITION_KEY = "spawnPosition";
const std::string WORLD_FIXED_KEY = "world_fixed_";
// The owner's rule while no push carrying it has been taken, so that a kill does not lose it.
const std::string UNSENT_RULE_KEY = "unsentWorldRule";
// Where the player of a world made from a preset appears.
constexpr glm::vec3 PRESET_SPAWN_POINT{4880.0f, 20.0f, 4841.0f};
// Devices with this much memory keep the preset's edits at once, before the server has built
// the world's regions.
constexpr int64_t PRESET_CACHE_MEMORY_MB = 5001;
constexpr int THUMBNAIL_JPEG_QUALITY = 85;
constexpr const char* MIGRATING_TEXT = "Migrating data";
constexpr const char* MIGRATION_LOCK = "migration";
constexpr float MIGRATION_NOTICE_SECONDS = 2.0f;
constexpr const char* FAKE_LOCK = "fake";

std::string ManifestPath(int id)
{
    return "/worlds/region/" + std::to_string(id);
}

/// The text at a key path, or empty.
std::string TextAt(const Json& root, std::initializer_list<std::string_view> keys)
{
    const Json* node = JsonHandler::SafelyAccess(&root, keys);
    return node && node->is_string() ? node->get<std::string>() : std::string();
}

// The integer at a key path, or 0 when it is missing or is not an integer. For a time, 0 loses to
// a positive one in ManifestData::Merge.
int64_t NumberAt(const Json& root, std::initializer_list<std::string_view> keys)
{
    const Json* node = JsonHandler::SafelyAccess(&root, keys);
    return node && node->is_number_integer() ? node->get<int64_t>() : 0;
}

// Text that does not parse, or whose root is an array or a plain value, becomes an empty object.
// Callers can then look up key paths without a separate error branch; they simply find nothing.
Json ParseObject(const std::string& body)
{
    Json json;
    if (!JsonText::Parse(body, json) || !json.is_object()) {
        return Json::object();
    }
    return json;
}

/// A downloaded server file, unpacked when it carries a valid digest, else as it came.
std::optional<std::vector<uint8_t>> Unpack(const std::string* bytes)
{
    // A null pointer stays distinct from an empty file: nullopt means there is nothing to read,
    // while an empty string gives an empty vector.
    if (bytes == nullptr) {
        return std::nullopt;
    }
    const std::span<const uint8_t> raw(reinterpret_cast<const uint8_t*>(bytes->data()),
                                       bytes->size());
    try {
        // An empty result falls through to the raw copy at the end, the same outcome as the
        // exception below.
        if (auto plain = ByteEncoder::Decompress(raw)) {
            return plain;
        }
    } catch (const std::exception& e) {
        // Not compressed after all: the bytes are taken as they came.
        Log::Debug("A region blob is not compressed ({}); it is read as it is", e.what());
    }
    return std::vector<uint8_t>(raw.begin(), raw.end());
}

using RegionBytes = std::optional<std::vector<uint8_t>>;

/// Downloads a region file for the hub's owner and hands on its unpacked bytes. False, with
/// nothing asked, when there is no such file or no owner to carry the request.
bool FetchRegionFile(const std::string& url, std::function<void(RegionBytes)> onBytes)
{
    Component* owner = DataCenter::PersistentOwner();
    // After a false return onBytes is never called, so the caller has to finish its waiting
    // listeners itself, as RequestRegionData and RequestMetaData do.
    if (url.empty() || owner == nullptr) {
        return false;
    }
    APICenter::RequestBinary(*owner, url, [onBytes = std::move(onBytes)](const std::string* bytes) {
        onBytes(Unpack(bytes));
    });
    return true;
}

/// The head of a region file: the time its data stands at, when it could be read, and whether
/// the length it states is that of the file.
struct RegionHead {
    std::optional<int64_t> time;
    bool whole = false;
};

RegionHead ReadRegionHead(ByteCursor& in, size_t fileSize)
{
    RegionHead head;
    // The two reads must stay in this order: 8 bytes of time, then 4 bytes of length, which
    // together make REGION_HEAD.
    const auto time = in.Read<int64_t>();
    const auto length = in.Read<int32_t>();
    if (in.Ok()) {
        head.time = time;
    }
    // The stated length leaves out the head: a file of 112 bytes must state 100. The sign is
    // checked first because a negative length cast to size_t would turn into a huge number.
    head.whole = in.Ok() && length >= 0 && static_cast<size_t>(length) + REGION_HEAD == fileSize;
    return head;
}

/// One merge upload per world id at a time: the pushes that arrive meanwhile wait in order.
class PushLine {
public:
    /// Runs `push` now when the world has none in flight, else once the earlier ones are done.
    /// `push` receives the function it must call when it has finished.
    static void Forget() { Lines().clear(); }

    static void Enter(int worldId, std::function<void(std::function<void()>)> push)
    {
        // The running push stays at the front of its line until it finishes, so a size of 1 after
        // the insertion means nothing was in flight. With a size of 2 or more, the finishing push
        // starts the next one.
        auto& line = Lines()[worldId];
        line.push_back(std::move(push));
        if (line.size() == 1) {
            RunFront(worldId);
        }
    }

private:
    static std::unordered_map<int, std::deque<std::function<void(std::function<void()>)>>>& Lines()
    {
        static std::unordered_map<int, std::deque<std::function<void(std::function<void()>)>>>
            lines;
        return lines;
    }
    static void RunFront(int worldId)
    {
        // The function is copied out because its finish call pops the front element. A push that
        // finishes at once would otherwise be destroyed while it is still running.
        auto push = Lines()[worldId].front();
        push([worldId] {
            auto& line = Lines()[worldId];
            line.pop_front();
            // An emptied line is removed from the map, so the map holds just the worlds with a
            // push running or waiting.
            if (line.empty()) {
                Lines().erase(worldId);
                return;
            }
            // This starts the next push inside the finish call of the previous one, so pushes that
            // end without a request nest on the stack.
            RunFront(worldId);
        });
    }
};

} // namespace

// --- manifest ------------------------------------------------------------------------------------

NeoWorldData::ManifestData NeoWorldData::ManifestData::FromEntry(const Json& entry)
{
    ManifestData data;
    data.blockDataUrl = TextAt(entry, {"region", "url"});
    data.metaDataUrl = TextAt(entry, {"metadata", "url"});
    data.blockTimestamp = NumberAt(entry, {"region", "time"});
    data.metaDataTimestamp = NumberAt(entry, {"metadata", "time"});
    return data;
}

// Blocks and metadata are compared separately, so the result can take its block file from one
// entry and its metadata file from the other. With block times 5 and 8 the address of 8 is kept;
// with equal times the present one stays.
void NeoWorldData::ManifestData::Merge(const ManifestData& other)
{
    if (blockTimestamp < other.blockTimestamp) {
        blockDataUrl = other.blockDataUrl;
        blockTimestamp = other.blockTimestamp;
    }
    if (metaDataTimestamp < other.metaDataTimestamp) {
        metaDataUrl = other.metaDataUrl;
        metaDataTimestamp = other.metaDataTimestamp;
    }
}

// Both snapshots are loaded from the paths that PendingPath and OutdatedPath build out of id and
// cacheFolder, so these two must be initialised before the snapshots. The folder is joined to the
// file name without a separator and therefore has to end in a slash.
NeoWorldData::NeoWorldData(int id, int seed, std::string biomeName, int cellsPerChunk,
                           std::string cacheFolder)
    : WorldDataHandler(id, seed, std::move(biomeName)), cacheFolder(std::move(cacheFolder)),
      serverOutdatedChanges(NeoSnapshot::LoadLocal(OutdatedPath(), cellsPerChunk)),
      notPushedYetChanges(NeoSnapshot::LoadLocal(PendingPath(), cellsPerChunk))
{
    if (!DataFolder::Path().empty()) {
        LoadBlueprintProgressInfos();
    }
}

std::string NeoWorldData::DefaultCacheFolder()
{
    return DataManager::PersistentDataPath() + "/NeoCache/";
}

std::string NeoWorldData::PendingPath() const
{
    return cacheFolder + std::to_string(id) + ".ss";
}

std::string NeoWorldData::OutdatedPath() const
{
    return cacheFolder + std::to_string(id) + "_outdate.ss";
}

void NeoWorldData::Open(std::function<void()> ondone)
{
    // Under maintenance the leftover edits simply stay pending; LoadManifest then calls ondone
    // without asking the server.
    if (notPushedYetChanges.IsEmpty() || ServerStateChecker::IsServerMaintaining()) {
        LoadManifest(std::move(ondone));
        return;
    }
    // Edits left from an earlier run reach the server before the world's files are read.
    auto self = shared_from_this();
    // The push's result is ignored on purpose of order alone: accepted or not, the manifest is
    // loaded next. Refused edits are back in the pending snapshot by then and still show over the
    // server's cells.
    Push([self, ondone = std::move(ondone)](bool) mutable {
        self->LoadManifest(std::move(ondone));
    });
}

// Empties the two cells above the stored spawn position, so that a player appearing there is not
// inside blocks. The change goes into the outdated layer, not the pending one, so it is not
// uploaded as an edit, and a pending edit of the same cell still wins in Fill.
void NeoWorldData::ClearAroundStoredPosition()
{
    const std::string key = SPAWN_POSITION_KEY + std::to_string(id);
    if (!Prefs::HasKey(key)) {
        return;
    }
    glm::vec3 stored;
    try {
        stored = CommonMath::ToVector3(Prefs::GetString(key));
    } catch (const std::exception&) {
        return;
    }
    // Converting a float outside the range of int is undefined behaviour, as is converting NaN.
    // The limit of 1e9 for x and z lies well within a 32-bit int.
    if (!std::isfinite(stored.x) || !std::isfinite(stored.y) || !std::isfinite(stored.z) ||
        std::abs(stored.x) > 1e9f || std::abs(stored.z) > 1e9f) {
        return;
    }
    const int x = static_cast<int>(std::floor(stored.x));
    const int y = static_cast<int>(std::floor(stored.y));
    const int z = static_cast<int>(std::floor(stored.z));
    // Floor, unlike integer division, rounds negative positions down to the right chunk: z = -5
    // gives -5 / 16 = -0.3125 and so chunk -1, whereas integer division would give 0.
    const ChunkCoord chunk(static_cast<int>(std::floor(static_cast<float>(x) / CHUNK_WIDTH)),
                           static_cast<int>(std::floor(static_cast<float>(z) / CHUNK_WIDTH)));
    // Subtracting the chunk's origin gives a local coordinate from 0 to 15, also for negative
    // positions: z = -5 in chunk -1 becomes -5 + 16 = 11.
    const int localX = x - chunk.x * CHUNK_WIDTH;
    const int localZ = z - chunk.z * CHUNK_WIDTH;
    for (const int height : {y + 1, y + 2}) {
        if (height >= CLEAR_LOWEST && height <= CLEAR_HIGHEST) {
            // A cell index counts z first, then x, then height. For a stored position of (20, 10,
            // -5) the chunk is (1, -1), the local x is 4 and z is 11, so the cell at height 11 has
            // the index 11 + 16 * 4 + 256 * 11 = 2891.
            serverOutdatedChanges.OnBlockChanged(
                chunk.LongIndex(), localZ + CHUNK_WIDTH * localX + CELLS_PER_LAYER * height,
                Cell::CHANGED_ZERO);
        }
    }
}

// Calls ondone on success, on a refused request, and at once when no request can be made. The
// caller can therefore go on without a manifest; manifestRead and ruleRead tell whether the
// server's data was read.
void NeoWorldData::LoadManifest(std::function<void()> ondone)
{
    ClearAroundStoredPosition();
    Component* owner = DataCenter::PersistentOwner();
    if (ServerStateChecker::IsServerMaintaining() || owner == nullptr) {
        if (ondone) {
            ondone();
        }
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = ManifestPath(id);
    // The captured pointer keeps the handler alive until the reply arrives, even if the world has
    // been left meanwhile.
    auto self = shared_from_this();
    form->callback = [self, ondone = std::move(ondone)](const RequestFormData::Reply& reply) {
        Log::Debug("FetchManifest for{}", self->id);
        Log::Debug("Data fecth:{}", reply.body);
        if (reply.status != STATUS_OK) {
            // The stored rule was not read: sending ours would replace it with a default.
            Log::Warning("The manifest of world {} was refused ({} {}); its rule stays unread",
                         self->id, reply.status, reply.error);
        } else if (!ServerStateChecker::IsServerMaintaining()) {
            self->ReadManifest(reply.body);
        }
        if (ondone) {
            ondone();
        }
    };
    DataCenter::CommonRequest(*owner, form, API_VERSION);
}

void NeoWorldData::ReadManifest(const std::string& body)
{
    const Json json = ParseObject(body);
    SetWorldRule(TextAt(json, {"data", "world_rule"}));
    const std::string unsentKey = UNSENT_RULE_KEY + std::to_string(id);
    // Applied after SetWorldRule, which would otherwise overwrite it. Marking it dirty makes the
    // next push carry it again, and OnPushed removes the stored copy once such a push is accepted.
    if (isMine && Prefs::HasKey(unsentKey)) {
        // The owner's change that never reached the server wins over the stored rule.
        if (auto unsent = WorldRule::FromBase64(Prefs::GetString(unsentKey))) {
            worldRule = *unsent;
            worldRule.MarkDirty();
        }
    }
    creatureDataUrl = TextAt(json, {"data", "creature", "url"});
    // Set before the regions are looked at, so a world whose manifest has no region list still
    // counts as read.
    manifestRead = true;
    const Json* regions = JsonHandler::SafelyAccess(&json, {"data", "regions"});
    if (regions == nullptr || !regions->is_array()) {
        return;
    }
    for (const Json& entry : *regions) {
        if (!entry.is_object()) {
            continue;
        }
        const int64_t key = NumberAt(entry, {"id"});
        const ManifestData data = ManifestData::FromEntry(entry);
        // An id met again, in this reply or in an earlier one, is merged rather than replaced, so
        // an older entry cannot push out a newer address.
        const auto [found, added] = remoteDataManifest.try_emplace(key, data);
        if (!added) {
            found->second.Merge(data);
        }
    }
}

// An empty or unreadable text gives the default rule. ruleRead becomes true either way, and
// RunPush needs it before it sends the owner's rule, so call this just when the server has really
// answered.
void NeoWorldData::SetWorldRule(const std::string& base64WorldRule)
{
    std::optional<WorldRule> rule;
    if (!base64WorldRule.empty()) {
        rule = WorldRule::FromBase64(base64WorldRule);
    }
    worldRule = rule.value_or(WorldRule());
    worldRule.ToByte();
    ruleRead = true;
}

// Asks for the manifest until its data has content or the tries run out, then calls ondone in both
// cases. The first request is not counted: a maxTry of 3 gives up to four requests with a pause of
// two seconds between them.
void NeoWorldData::WarmupManifestTillGetSomething(int id, int maxTry, std::function<void()> ondone)
{
    LoadingPanel::Lock(FAKE_LOCK);
    LoadingPanel::Unlock(FAKE_LOCK);
    Component* owner = DataCenter::PersistentOwner();
    if (ServerStateChecker::IsServerMaintaining() || owner == nullptr) {
        if (ondone) {
            ondone();
        }
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = ManifestPath(id);
    form->callback = [id, maxTry, ondone = std::move(ondone)](const RequestFormData::Reply& reply) {
        Log::Debug("FetchManifest for{}", id);
        Log::Debug("Data fecth:{}", reply.body);
        // The status is not looked at. A refused reply without a filled data field counts as no
        // content yet and leads to another try.
        const Json json = ParseObject(reply.body);
        const Json* data = JsonHandler::SafelyAccess(&json, {"data"});
        const bool hasContent =
            data != nullptr && (data->is_object() || data->is_array()) && !data->empty();
        if (hasContent || maxTry <= 0) {
            if (ondone) {
                ondone();
            }
            return;
        }
        Component* root = DataCenter::PersistentOwner();
        if (root == nullptr) {
            return;
        }
        Commons::SetTimeoutUnscaledTime(
            *root, [id, maxTry, ondone] { WarmupManifestTillGetSomething(id, maxTry - 1, ondone); },
            WARMUP_RETRY_SECONDS);
    };
    DataCenter::CommonRequest(*owner, form, API_VERSION);
}

// --- commit and push ---------------------------------------------------------------------------

std::function<bool()> NeoWorldData::PrepareCommit()
{
    // While a push is in flight its edits are pending too, until the server takes them.
    std::shared_ptr<const NeoSnapshot> copy;
    // The pending file must hold both sets of edits, or a kill during the upload would lose those
    // in flight. The in-flight ones form the base and the newer ones are merged over them, so for
    // a cell edited twice the later value is written.
    if (inFlight) {
        auto merged = std::make_shared<NeoSnapshot>(*inFlight);
        merged->MergeFrom(notPushedYetChanges);
        copy = std::move(merged);
    } else {
        copy = std::make_shared<const NeoSnapshot>(notPushedYetChanges);
    }
    // The placed blueprints go with the edits, into the data folder's world files.
    std::optional<std::vector<BlueprintProgressInfo>> blueprints;
    std::string blueprintFolder;
    // Without a data folder the optional stays empty, and the job leaves the blueprint file alone
    // instead of writing an empty list.
    if (!DataFolder::Path().empty()) {
        blueprints = blueprintProgressInfos;
        blueprintFolder = DataFolder::Path() + "/" + SAVE_LOCATION;
    }
    return [copy, folder = cacheFolder, path = PendingPath(), blueprints = std::move(blueprints),
            blueprintFolder, blueprintFile = BlueprintProgressFileName()] {
        try {
            // The job works on its own copies and touches no member, so the world can go on being
            // edited while it runs. That is also why RunPush and OnPushed call
            // WorldState::CompleteCommit before they write the same files.
            Files::CreateFolder(folder);
            copy->SaveLocal(path);
            if (blueprints) {
                Files::CreateFolder(blueprintFolder);
                Files::Write(blueprintFolder + blueprintFile, ByteEncoder::ToBytes(*blueprints));
            }
            return true;
        } catch (const FileError& error) {
            Log::Error("The world's edits could not be written: {}", error.what());
            return false;
        }
    };
}

// Queues a push behind the earlier ones of this world id. onDone gets true when the server
// accepted the data or there was nothing to send, and false when the edits remain pending.
void NeoWorldData::Push(std::function<void(bool)> onDone)
{
    auto self = shared_from_this();
    PushLine::Enter(id, [self, onDone = std::move(onDone)](std::function<void()> leave) mutable {
        self->RunPush([onDone = std::move(onDone), leave = std::move(leave)](bool accepted) {
            // The line is released before the caller is told. The next waiting push may thus
            // already be running when onDone is called.
            leave();
            if (onDone) {
                onDone(accepted);
            }
        });
    });
}

// Collects what is unsent into one form and settles it through OnPushed. It must be entered
// through PushLine: there is a single inFlight slot, and a second push at the same time would
// overwrite the first one's edits.
void NeoWorldData::RunPush(std::function<void(bool)> onDone)
{
    // The commit job writes these files too: let it finish first.
    WorldState::CompleteCommit();
    if (!DataFolder::Path().empty()) {
        SaveBlueprintProgressInfos();
    }
    Component* owner = DataCenter::PersistentOwner();
    if (ServerStateChecker::IsServerMaintaining() || owner == nullptr) {
        // Nothing has been moved into flight yet, so the edits need no restoring here.
        onDone(false);
        return;
    }
    std::vector<uint8_t> commitBytes;
    if (!notPushedYetChanges.IsEmpty()) {
        commitBytes = notPushedYetChanges.GenCommitBytes();
        // From here new edits go into a fresh snapshot, which keeps them apart from those being
        // uploaded. On failure OnPushed merges the two again; on success just the uploaded ones
        // leave the pending state.
        inFlight = std::move(notPushedYetChanges);
        notPushedYetChanges = NeoSnapshot(inFlight->CellsPerChunk());
    }
    std::vector<HttpFormPart> parts;
    Sent sent;
    // Taken before the bytes are read, so the mark given to ClearUnsent later cannot be newer than
    // the mobs that were sent.
    const int creatureMark = CreatureDataCentral::UnsentMark(id);
    if (auto creature = CreatureBytes()) {
        parts.push_back(HttpFormPart{"creature", std::string(creature->begin(), creature->end()),
                                     "creature", "application/octet-stream"});
        sent.creatureMark = creatureMark;
    }
    if (!commitBytes.empty()) {
        // The cell edits are compressed here, while the creature bytes above are sent as they are.
        const auto sealed = ByteEncoder::Compress(commitBytes);
        parts.push_back(HttpFormPart{"file", std::string(sealed.begin(), sealed.end()), "file",
                                     "application/octet-stream"});
    }
    if (const auto key = PermissionViewBtn::ValidKey()) {
        parts.push_back(HttpFormPart{"permission_key", *key, {}, {}});
    }
    // All three conditions count: an unread rule would replace the server's with a default, a
    // visitor's rule is not the owner's, and an unchanged rule need not travel.
    sent.rule = ruleRead && isMine && worldRule.IsDirty();
    if (sent.rule) {
        parts.push_back(HttpFormPart{"world_rule", worldRule.ToBase64(), {}, {}});
    }
    // Mobs added or removed since the last accepted push go even without cell edits.
    if (commitBytes.empty() && !sent.rule && sent.creatureMark == 0) {
        // A permission key alone, or creature bytes whose mark is 0, do not justify an upload.
        // True tells the caller that nothing is left to send.
        onDone(true);
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/worlds/merge/region/" + std::to_string(id);
    form->method = "post";
    form->formData = std::move(parts);
    auto self = shared_from_this();
    // Shared by the reply and the timer below. Whichever comes first sets it and calls OnPushed;
    // the other then does nothing, so the push is settled and its line released once.
    auto settled = std::make_shared<bool>(false);
    form->callback = [self, sent, onDone, settled](const RequestFormData::Reply& reply) {
        if (!*settled) {
            *settled = true;
            self->OnPushed(reply.status == STATUS_OK, sent, onDone);
        }
    };
    // A reply that comes after this time is ignored. Its edits have returned to the pending
    // snapshot and go out again with a later push, even if the server took them the first time.
    Commons::SetTimeoutUnscaledTime(
        *owner,
        [self, sent, onDone = std::move(onDone), settled] {
            if (!*settled) {
                *settled = true;
                Log::Warning("The merge of world {} was never answered", self->id);
                self->OnPushed(false, sent, onDone);
            }
        },
        PUSH_GIVE_UP_SECONDS);
    DataCenter::CommonMultipartFormRequest(*owner, form, API_VERSION);
}

std::optional<std::vector<uint8_t>> NeoWorldData::CreatureBytes() const
{
    if (!isMine) {
        return std::nullopt; // the server takes mobs from the owner only
    }
    CreatureDataCentral* store = CreatureDataCentral::Instance();
    // The live store may belong to another world, so its id is compared before its bytes are
    // taken.
    if (store != nullptr && store->WorldId() == id) {
        return store->BytesForPush();
    }
    // No world scene: mobs changed in an earlier visit go from their device cache.
    if (CreatureDataCentral::UnsentMark(id) == 0) {
        return std::nullopt;
    }
    try {
        auto bytes = Files::Read(CreatureDataCentral::CachePath(cacheFolder, id));
        // The cached bytes are sent only if they can be read as a creature file; a damaged cache
        // is treated like a missing one.
        if (bytes && CreatureFile::Read(*bytes)) {
            return bytes;
        }
    } catch (const FileError& error) {
        Log::Warning("The creature cache cannot be read: {}", error.what());
    }
    return std::nullopt;
}

// Settles a push: failure puts everything back as unsent, success moves the edits from in flight
// to the outdated layer. inFlight is emptied before onDone is called on both ways, because onDone
// releases the line and the next push may fill it at once.
void NeoWorldData::OnPushed(bool accepted, Sent sent, const std::function<void(bool)>& onDone)
{
    WorldState::CompleteCommit();
    if (!accepted) {
        // Everything stays pending; edits made meanwhile are newer and win.
        if (inFlight) {
            // The snapshot given to MergeFrom wins. If a cell was sent as stone and then changed
            // to wood during the upload, merging in this direction keeps the wood.
            inFlight->MergeFrom(notPushedYetChanges);
            notPushedYetChanges = std::move(*inFlight);
            inFlight.reset();
        }
        if (sent.rule) {
            // Stored on the device so that ReadManifest can restore it after a restart. The dirty
            // mark is set for the next push of this run.
            Prefs::SetString(UNSENT_RULE_KEY + std::to_string(id), worldRule.ToBase64());
            worldRule.MarkDirty();
        }
        onDone(false);
        return;
    }
    CreatureDataCentral::ClearUnsent(id, sent.creatureMark);
    // If the rule is dirty at this point, it holds a change still to be sent, so the stored copy
    // stays.
    if (sent.rule && !worldRule.IsDirty()) {
        Prefs::DeleteKey(UNSENT_RULE_KEY + std::to_string(id));
    }
    if (inFlight) {
        // The edits are stamped with the time of acceptance. OnRegionData and OnRegionMetaData
        // pass the time of a downloaded file to this layer, so that changes the file has caught up
        // with can be dropped.
        inFlight->MarkTimeToCurrent(Clock::UnixMillis());
        serverOutdatedChanges.MergeFrom(*inFlight);
        inFlight.reset();
        // The accepted edits reach the outdated file before they leave the pending one, so that
        // the device shows them at every moment, also before the server's regions do.
        try {
            Files::CreateFolder(cacheFolder);
            serverOutdatedChanges.SaveLocal(OutdatedPath());
            // If saving the outdated file throws, this step is skipped and the pending file still
            // holds the accepted edits. A later run then sends them again rather than losing them.
            if (notPushedYetChanges.IsEmpty()) {
                Files::Delete(PendingPath());
            } else {
                notPushedYetChanges.SaveLocal(PendingPath());
            }
        } catch (const FileError& error) {
            Log::Error("The world's accepted edits could not be written: {}", error.what());
        }
    }
    // Reported as accepted even when the files could not be written, since the server has the
    // edits.
    onDone(true);
}

void NeoWorldData::ForgetPushesForTests()
{
    PushLine::Forget();
}

// --- preset creation -----------------------------------------------------------------------------

void NeoWorldData::ForcePushFromSnapshot(int worldId, std::vector<uint8_t> snapshotData,
                                         std::vector<uint8_t> compressedSnapshotData,
                                         std::shared_ptr<Texture> thumbnail,
                                         std::function<void()> onDone, std::string cacheFolder)
{
    // The folder is settled before keepPending copies it; the preset would otherwise be written to
    // a path a handler does not look at.
    if (cacheFolder.empty()) {
        cacheFolder = DefaultCacheFolder();
    }
    // The preset reaches the world one way or the other: accepted by the server, or kept as the
    // world's pending edits, which its handler loads and pushes.
    auto keepPending = [worldId, cacheFolder, compressed = compressedSnapshotData] {
        try {
            Files::CreateFolder(cacheFolder);
            // The name must match PendingPath, and the one used for the outdated copy further down
            // must match OutdatedPath. No handler exists here to ask, yet the one created later
            // loads its snapshots from these paths.
            Files::Write(cacheFolder + std::to_string(worldId) + ".ss", compressed);
        } catch (const FileError& error) {
            Log::Error("The preset of world {} could not be kept: {}", worldId, error.what());
        }
    };
    Component* owner = DataCenter::PersistentOwner();
    if (owner == nullptr || ServerStateChecker::IsServerMaintaining()) {
        keepPending();
        if (onDone) {
            onDone();
        }
    } else {
        auto form = std::make_shared<RequestFormData>();
        form->uri = "/worlds/merge/region/" + std::to_string(worldId);
        form->method = "post";
        // The server gets the plain snapshot; the compressed form is for the files on the device.
        form->formData = std::vector<HttpFormPart>{
            {"file", std::string(snapshotData.begin(), snapshotData.end()), "file",
             "application/octet-stream"}};
        form->callback = [keepPending,
                          onDone = std::move(onDone)](const RequestFormData::Reply& reply) {
            Log::Info("PresetPushed!");
            if (reply.status != STATUS_OK) {
                keepPending();
            }
            if (onDone) {
                onDone();
            }
        };
        DataCenter::CommonMultipartFormRequest(*owner, form, API_VERSION);
    }
    // ClearAroundStoredPosition reads this when the world opens. For the preset point (4880, 20,
    // 4841) it clears the cells at heights 21 and 22 in chunk (305, 302), at local x 0 and z 9.
    Prefs::SetString(SPAWN_POSITION_KEY + std::to_string(worldId),
                     CommonMath::ToStringBase64(PRESET_SPAWN_POINT));
    if (Device::SystemMemoryMegabytes() >= PRESET_CACHE_MEMORY_MB) {
        try {
            Files::CreateFolder(cacheFolder);
            // Written as the outdated layer, so Fill shows the preset's cells without sending them
            // again. A failure is merely logged, because the preset itself is already on its way
            // or kept as pending.
            Files::Write(cacheFolder + std::to_string(worldId) + "_outdate.ss",
                         compressedSnapshotData);
        } catch (const FileError& error) {
            Log::Error("The preset of world {} could not be cached: {}", worldId, error.what());
        }
    }
    PushThumbnail(worldId, std::move(thumbnail));
}

namespace {

/// The records of the world learn where its new picture lies, from the server's reply: a card
/// shown after the world is left (and its own copy of the picture let go) shows it too.
void AdoptThumbnailUrl(int worldId, const std::string& replyBody)
{
    Json reply;
    if (!JsonText::Parse(replyBody, reply)) {
        return;
    }
    const Json* data = JsonHandler::SafelyAccess(&reply, {"data"});
    if (!data || !data->is_object()) {
        return;
    }
    // The reply's data is read through a temporary WorldModel, so the address is found the same
    // way as for other records. An empty address changes nothing, which keeps a picture that is
    // already known.
    const WorldModel fresh(*data);
    if (fresh.ThumbnailMediumUrl.empty()) {
        return;
    }
    if (const auto& record = WorldState::WorldModelData(); record && record->Id == worldId) {
        record->ThumbnailMediumUrl = fresh.ThumbnailMediumUrl;
    }
    // The open world's record and the list may hold separate objects for the same id, so both are
    // updated.
    for (const auto& listed : WorldsModel::WorldModels()) {
        if (listed && listed->Id == worldId) {
            listed->ThumbnailMediumUrl = fresh.ThumbnailMediumUrl;
        }
    }
}

} // namespace

void NeoWorldData::PushThumbnail(int worldId, std::shared_ptr<Texture> texture)
{
    // A missing texture gives an empty image. The spawn point is uploaded even then; just the
    // picture part is left out.
    Image picture = texture ? texture->ReadPixels() : Image();
    // The record keeps a texture of its own: the caller's picture is disposed of by its owner.
    const auto& record = WorldState::WorldModelData();
    // Done before the server is considered, so the local record shows the new picture even when no
    // upload can be made.
    if (record && record->Id == worldId && !picture.Empty()) {
        record->cacheThumbnail = Texture::Create(picture);
    }
    Component* owner = DataCenter::PersistentOwner();
    if (owner == nullptr || ServerStateChecker::IsServerMaintaining()) {
        return;
    }
    std::vector<HttpFormPart> parts;
    if (!picture.Empty()) {
        const auto jpeg = picture.EncodeJpeg(THUMBNAIL_JPEG_QUALITY);
        parts.push_back({"thumbnail", std::string(jpeg.begin(), jpeg.end()),
                         "thumbnail_" + std::to_string(worldId) + ".jpg", "multipart/form-data"});
    } else {
        Log::Warning("The thumbnail of world {} has no pixels to upload", worldId);
    }
    parts.push_back({"spawn_point", CommonMath::ToStringBase64(PRESET_SPAWN_POINT), {}, {}});
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/worlds/update/" + std::to_string(worldId);
    form->method = "post";
    form->formData = std::move(parts);
    form->callback = [worldId](const RequestFormData::Reply& reply) {
        if (reply.status == STATUS_OK) {
            Log::Info("Thumbnail uploaded");
            AdoptThumbnailUrl(worldId, reply.body);
        } else {
            Log::Error("The thumbnail upload failed: {} {}", reply.status, reply.error);
        }
    };
    DataCenter::CommonMultipartFormRequest(*owner, form, API_VERSION);
}

// --- migration -----------------------------------------------------------------------------------

std::shared_ptr<NeoWorldData> NeoWorldData::Migrate(const WorldData& oldData, int cellsPerChunk,
                                                    std::string cacheFolder,
                                                    std::function<void()> onDone)
{
    // The constructor already loads pending edits left on the device for this id; the merge
    // further down depends on that.
    auto handler = std::make_shared<NeoWorldData>(oldData.id, oldData.seed, oldData.biomeName,
                                                  cellsPerChunk, std::move(cacheFolder));
    handler->blueprintProgressInfos = oldData.blueprintProgressInfos;
    if (!handler->blueprintProgressInfos.empty()) {
        handler->SaveBlueprintProgressInfos();
    }
    Prefs::SetInt(WORLD_FIXED_KEY + std::to_string(handler->id), 1);
    // The panel stays until the push is settled. The callback unlocks it first on success and on
    // failure, and the time limit in RunPush makes sure that a lost reply ends it too.
    SoftLoading::Push(MIGRATING_TEXT, LockOwner(MIGRATION_LOCK));
    std::vector<NeoSnapshot::ImportedChunk> chunks;
    for (const auto& region : oldData.Regions()) {
        for (const auto& [coord, chunk] : region.chunkData) {
            chunks.push_back({coord, chunk.sporadicBlocks});
        }
    }
    // Edits still pending from an earlier migration of this world (whose version upgrade never
    // reached the server, so it migrates again) are newer than the old world's cells: they win.
    NeoSnapshot imported(cellsPerChunk);
    // The order of the two calls decides who wins: the old cells are imported first, then the
    // pending edits are merged over them. Swapped, an old cell would replace a newer edit.
    imported.ImportFrom(chunks);
    imported.MergeFrom(handler->notPushedYetChanges);
    handler->notPushedYetChanges = std::move(imported);
    // The imported cells reach the device before the push, which may fail or never end.
    try {
        Files::CreateFolder(handler->cacheFolder);
        handler->notPushedYetChanges.SaveLocal(handler->PendingPath());
    } catch (const FileError& error) {
        Log::Error("The migrated cells of world {} could not be written: {}", handler->id,
                   error.what());
    }
    handler->worldRule = oldData.worldRule;
    // Stored before the push, so a kill during the upload does not lose the rule; OnPushed deletes
    // it after acceptance.
    Prefs::SetString(UNSENT_RULE_KEY + std::to_string(handler->id), handler->worldRule.ToBase64());
    handler->worldRule.MarkDirty();
    // This rule comes from the old world and not from a manifest. Without the flag RunPush would
    // hold it back as unread.
    handler->ruleRead = true;
    handler->isNew = true;
    // The callback can run before Migrate returns, for instance under maintenance, where the push
    // fails at once. onDone must not rely on the caller having received the handler yet.
    handler->Push([onDone = std::move(onDone)](bool accepted) {
        SoftLoading::Unlock(LockOwner(MIGRATION_LOCK));
        if (accepted) {
            StackedNoticeController::Push("Migration success!", MIGRATION_NOTICE_SECONDS);
        } else {
            StackedNoticeController::Push("Migration failed!", MIGRATION_NOTICE_SECONDS);
            Log::Error("World Migration failed");
        }
        if (onDone) {
            onDone();
        }
    });
    return handler;
}

// --- block data --------------------------------------------------------------------------------

void NeoWorldData::FillChangedData(ChunkCoord coord, std::span<CellWord> voxelMap,
                                   std::function<void()> onDone)
{
    // Chunks share their region's file. A cached entry without bytes means that the region was
    // tried and gave no file, so the chunk gets the snapshots alone and nothing is requested
    // again.
    const int64_t region = coord.RegionCoord();
    const auto cached = cachedRegion.find(region);
    if (cached != cachedRegion.end()) {
        const auto& regionCells = cached->second;
        Fill(coord, voxelMap, regionCells ? &*regionCells : nullptr);
        if (onDone) {
            onDone();
        }
        return;
    }
    auto& waiting = requestingRegion[region];
    // The span is kept, not its cells: the caller's buffer has to stay valid until onDone is
    // called.
    waiting.push_back(Waiting{coord, voxelMap, std::move(onDone)});
    // The first chunk to wait starts the request and later ones join it. The chunk must be in the
    // list before this call, because a region without a file is answered at once, which also
    // removes the list from the map.
    if (waiting.size() == 1) {
        RequestRegionData(region);
    }
}

void NeoWorldData::RequestRegionData(int64_t regionKey)
{
    const auto entry = remoteDataManifest.find(regionKey);
    auto self = shared_from_this();
    if (entry == remoteDataManifest.end() ||
        !FetchRegionFile(entry->second.blockDataUrl, [self, regionKey](RegionBytes bytes) {
            self->OnRegionData(regionKey, std::move(bytes));
        })) {
        // Going through the normal answer with no bytes caches the absence and fills the waiting
        // chunks from the snapshots.
        OnRegionData(regionKey, std::nullopt);
    }
}

void NeoWorldData::OnRegionData(int64_t regionKey, std::optional<std::vector<uint8_t>> bytes)
{
    if (bytes) {
        ByteCursor in(*bytes);
        const RegionHead head = ReadRegionHead(in, bytes->size());
        // The time is used even if the stated length is wrong; it needs just a readable head.
        if (head.time) {
            serverOutdatedChanges.RemoveOutdatedBlockChanges(regionKey, *head.time);
        }
        // A file of the wrong length is still cached and used, since Fill checks each entry
        // against the end. Metadata of the wrong length is skipped instead.
        if (!head.whole) {
            Log::Error("Invalid region data size");
        }
    }
    auto& cached = cachedRegion[regionKey] = std::move(bytes);
    // The list leaves the map before the callbacks run. A callback asking for another chunk of
    // this region finds the cached bytes and cannot change the list being walked.
    auto waiting = std::move(requestingRegion[regionKey]);
    requestingRegion.erase(regionKey);
    for (auto& chunk : waiting) {
        Fill(chunk.coord, chunk.voxelMap, cached ? &*cached : nullptr);
        if (chunk.onDone) {
            chunk.onDone();
        }
    }
}

// Lays three layers into the caller's cells: the region file, the accepted edits and the pending
// edits. Each later layer is newer, so this order must stay.
void NeoWorldData::Fill(ChunkCoord coord, std::span<CellWord> voxelMap,
                        const std::vector<uint8_t>* region)
{
    const int64_t key = coord.LongIndex();
    if (region) {
        // Step over the entries of the slots before the chunk's; one running past the end
        // counts as empty.
        const int slot = RegionKey::SlotOfChunk(key);
        size_t at = REGION_HEAD;
        size_t size = 0;
        // Each slot is a 2-byte length in bytes followed by its cells, so a slot is found by
        // walking over those before it. With lengths 4 and 6 for slots 0 and 1, the walk goes from
        // 12 to 18 to 26, and the cells of slot 2 start at 28.
        for (int s = 0; s <= slot; ++s) {
            if (at + 2 > region->size()) {
                size = 0;
                break;
            }
            uint16_t entry = 0;
            // Copied with memcpy because an entry can start at an odd address, where reading a
            // uint16_t directly would be undefined.
            std::memcpy(&entry, region->data() + at, sizeof(entry));
            at += 2;
            size = at + entry <= region->size() ? entry : 0;
            if (s < slot) {
                at += size;
            }
        }
        // Two bytes make one cell. The smaller of the two counts keeps a long entry from writing
        // past the caller's cells, and a stray last byte is ignored.
        const size_t count = std::min(voxelMap.size(), size / 2);
        for (size_t i = 0; i < count; ++i) {
            uint16_t word = 0;
            std::memcpy(&word, region->data() + at + 2 * i, sizeof(word));
            // A zero in the file means that the cell was not changed, so what the caller put into
            // voxelMap stays.
            if (word != 0) {
                voxelMap[i] = word;
            }
        }
    }
    serverOutdatedChanges.FillTo(voxelMap, key);
    notPushedYetChanges.FillTo(voxelMap, key);
}

// --- metadata ----------------------------------------------------------------------------------

void NeoWorldData::GetMetaData(ChunkCoord coord, MetaListCallback onDone)
{
    // The entry of requestingMetaData has three states: absent when the region was not asked for
    // or has no file, a list of listeners while the request runs, and an empty optional once it
    // has been answered.
    const int64_t chunkKey = coord.LongIndex();
    if (const auto found = cacheMetaData.find(chunkKey); found != cacheMetaData.end()) {
        onDone(found->second);
        return;
    }
    const int64_t region = coord.RegionCoord();
    const auto requesting = requestingMetaData.find(region);
    // The listeners waiting for the region's request, or none when nothing has asked yet.
    auto* waiting = requesting != requestingMetaData.end() ? &requesting->second : nullptr;
    if (waiting && !*waiting) {
        // The region has been fetched and had no list for this chunk.
        onDone(GetOrCreateMeta(chunkKey, false));
        return;
    }
    auto self = shared_from_this();
    auto listener = [self, chunkKey, onDone = std::move(onDone)] {
        // A region without server metadata is not marked as fetched: lay the snapshots over
        // the chunk's list when it is first made.
        const bool fetched = self->requestingMetaData.contains(RegionKey::RegionOfChunk(chunkKey));
        // After a real answer LaySnapshotMeta has already covered the whole region, so laying the
        // snapshots again is needed just when the region had no file to fetch.
        onDone(self->GetOrCreateMeta(chunkKey, !fetched));
    };
    if (waiting) {
        if (auto& listeners = *waiting) {
            listeners->push_back(std::move(listener));
        }
        return;
    }
    // The listener is registered before the request, because a region without a file is answered
    // within RequestMetaData.
    requestingMetaData[region].emplace().push_back(std::move(listener));
    RequestMetaData(region);
}

void NeoWorldData::RequestMetaData(int64_t regionKey)
{
    const auto entry = remoteDataManifest.find(regionKey);
    auto self = shared_from_this();
    if (entry != remoteDataManifest.end() &&
        FetchRegionFile(entry->second.metaDataUrl, [self, regionKey](RegionBytes bytes) {
            self->OnRegionMetaData(regionKey, std::move(bytes));
        })) {
        return;
    }
    auto waiting = std::move(requestingMetaData[regionKey]);
    // The region is erased rather than marked as fetched, so a later call asks again and can find
    // a file that the manifest has gained since.
    requestingMetaData.erase(regionKey);
    for (auto& listener : waiting.value_or(std::vector<std::function<void()>>())) {
        listener();
    }
}

void NeoWorldData::OnRegionMetaData(int64_t regionKey, std::optional<std::vector<uint8_t>> bytes)
{
    auto waiting = std::move(requestingMetaData[regionKey]);
    // Marked as answered before the listeners run, since they test for this entry. This also holds
    // for a failed download: the region is not asked for again.
    requestingMetaData[regionKey] = std::nullopt;
    if (bytes) {
        ByteCursor in(*bytes);
        const RegionHead head = ReadRegionHead(in, bytes->size());
        if (head.time) {
            serverOutdatedChanges.RemoveOutdatedMetaDataChanges(regionKey, *head.time);
        }
        if (!head.whole) {
            Log::Error("Invalid region meta data size");
        } else {
            // A record is an 8-byte chunk key and a 2-byte count, then for each cell a 2-byte
            // index, a 2-byte length and its data. One cell with 3 bytes of data makes a record of
            // 10 + 4 + 3 = 17 bytes.
            while (in.Remaining() > 0) {
                const auto chunkKey = in.Read<int64_t>();
                const auto count = in.Read<uint16_t>();
                auto list = std::make_shared<std::vector<CellMeta>>();
                for (int i = 0; i < count && in.Ok(); ++i) {
                    CellMeta cell;
                    cell.index = in.Read<uint16_t>();
                    const auto data = in.Take(in.Read<uint16_t>());
                    cell.data.assign(data.begin(), data.end());
                    list->push_back(std::move(cell));
                }
                if (!in.Ok()) {
                    break; // a record reaching past the end ends the reading
                }
                // Stored after the whole record has been read, so a cut-off record leaves no half
                // list, while the complete ones before it are kept.
                cacheMetaData[chunkKey] = std::move(list);
            }
        }
    }
    // Has to come after the server's lists are in the cache and before the listeners get them;
    // otherwise they would be handed lists without the local changes.
    LaySnapshotMeta(regionKey);
    for (auto& listener : waiting.value_or(std::vector<std::function<void()>>())) {
        listener();
    }
}

namespace {

// Replaces the data of a cell whose index is already listed and appends the others, so laying the
// same cells twice adds no duplicates.
void LayCells(std::vector<CellMeta>& list, const std::vector<CellMeta>& cells)
{
    for (const auto& cell : cells) {
        auto found = std::find_if(list.begin(), list.end(),
                                  [&](const CellMeta& c) { return c.index == cell.index; });
        if (found != list.end()) {
            found->data = cell.data;
        } else {
            list.push_back(cell);
        }
    }
}

} // namespace

void NeoWorldData::LaySnapshotMeta(int64_t regionKey)
{
    // The pending snapshot comes second, so its data replaces an accepted edit of the same cell.
    for (const NeoSnapshot* snapshot : {&serverOutdatedChanges, &notPushedYetChanges}) {
        if (const auto* region = snapshot->GetOrNull(regionKey)) {
            for (const auto& chunk : region->chunks) {
                LayCells(*GetOrCreateMeta(chunk.chunkKey, false), chunk.cells);
            }
        }
    }
}

NeoWorldData::MetaList NeoWorldData::GetOrCreateMeta(int64_t chunkKey, bool laySnapshots)
{
    // Indexing inserts a null pointer for a new chunk, and the list made below fills it through
    // this reference. Later callers then get the same shared list, which is how OnMetaDataChanged
    // reaches the holders of it.
    auto& list = cacheMetaData[chunkKey];
    if (list) {
        return list;
    }
    list = std::make_shared<std::vector<CellMeta>>();
    if (laySnapshots) {
        const int64_t region = RegionKey::RegionOfChunk(chunkKey);
        for (const NeoSnapshot* snapshot : {&serverOutdatedChanges, &notPushedYetChanges}) {
            if (const auto* meta = snapshot->GetOrNull(region)) {
                if (const auto* cells = meta->GetChunkMetaData(chunkKey)) {
                    LayCells(*list, *cells);
                }
            }
        }
    }
    return list;
}

// --- change notifications ------------------------------------------------------------------------

void NeoWorldData::OnBlockDataChanged(ChunkCoord coord, int index, CellWord word)
{
    // Just the pending snapshot records the edit. The cached region bytes stay as downloaded, and
    // Fill lays the edit over them when the chunk is filled again.
    notPushedYetChanges.OnBlockChanged(coord.LongIndex(), index, word);
}

void NeoWorldData::OnBlockDataChanged(ChunkCoord coord, std::span<const int> indexes,
                                      std::span<const CellWord> words)
{
    notPushedYetChanges.OnBlockChanged(coord.LongIndex(), indexes, words);
}

// The analyzer loses the listener inside std::function and reports it as leaked.
// NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
void NeoWorldData::OnMetaDataChanged(ChunkCoord coord, uint16_t index,
                                     std::span<const uint8_t> data)
{
    const int64_t chunkKey = coord.LongIndex();
    // When the snapshot reports false, the shared list is left alone and no region is requested.
    if (!notPushedYetChanges.OnMetaDataChanged(chunkKey, index, data)) {
        return;
    }
    // The chunk's shared list sees the change as well, once it has been handed out.
    GetMetaData(coord, [index, bytes = std::vector<uint8_t>(data.begin(), data.end())](
                           const std::shared_ptr<std::vector<CellMeta>>& list) {
        // Runs at once for a cached chunk, otherwise perhaps after a download. The bytes were
        // copied into the callback because the caller's span may be gone by then.
        LayCells(*list, {CellMeta{index, bytes}});
    });
}
// NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)

bool NeoWorldData::IsHaveDataInManifest(ChunkCoord coord) const
{
    // Answers for the whole region, not for the single chunk, and is false for any chunk until a
    // manifest with regions has been read.
    return remoteDataManifest.contains(coord.RegionCoord());
}

} // namespace palomir
