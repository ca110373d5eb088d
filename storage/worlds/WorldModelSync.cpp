// Whole-file worlds: fetching the data, merging the change sets and pushing the merged world.
#include "storage/worlds/WorldModel.h"

#include "community/permission/PermissionViewBtn.h"
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/commons/AppData.h"
#include "foundation/files/AssetCollection.h"
#include "foundation/files/DataManager.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/APICenter.h"
#include "online/net/DataCenter.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "storage/legacy/WorldData.h"
#include "storage/legacy/WorldSnapshot.h"
#include "ui/notice/StackedNoticeController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace palomir {

namespace {

constexpr int API_VERSION = 1;
constexpr int STATUS_OK = 200;
constexpr float BACKUP_NOTICE_SECONDS = 1.0f;
constexpr float NOTICE_SECONDS = 3.0f;
constexpr const char* BACKUP_NOTICE = "World data corrupted. Loading backup data..";
// Joined straight between the data path and a file name, so it needs both its slashes: world 7's
// log lies at the data path plus "/Cache/7_local.ss".
constexpr const char* LOG_FOLDER = "/Cache/";
constexpr const char* BACKUP_FILE = "_cache.bak";
constexpr const char* BACKUP_LOCATION = "/";
// Merged after every downloaded change set.
constexpr int64_t LOCAL_LOG_TIME = std::numeric_limits<int64_t>::max();

// Writes each byte as two lowercase digits, high half first, so byte 0xAF gives "af". Download
// compares the result with the server's checksum as plain text, so a change of letter case here
// would make a sound file look damaged.
std::string Hex(const ByteEncoder::Digest& digest)
{
    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : digest) {
        text.push_back(DIGITS[byte >> 4]);
        text.push_back(DIGITS[byte & 15]);
    }
    return text;
}

// Walks down nested objects one key at a time and gives null as soon as a step is not an object or
// lacks the key. The pointer leads into the caller's json, so it is good only while that json
// lives and stays unchanged.
const Json* Path(const Json& json, std::initializer_list<const char*> keys)
{
    const Json* at = &json;
    for (const char* key : keys) {
        // The const operator[] used below has undefined behaviour for a missing key, so presence
        // has to be tested first.
        if (!at->is_object() || !at->contains(key)) {
            return nullptr;
        }
        at = &(*at)[key];
    }
    return at;
}

// An absent value, a value of another type and an empty string all come back as "", so callers
// test only for emptiness.
std::string Text(const Json& json, std::initializer_list<const char*> keys)
{
    const Json* at = Path(json, keys);
    return at && at->is_string() ? at->get<std::string>() : std::string();
}

/// The reply's "data" → "path" → "time", as an integer; 0 when absent or not a number.
int64_t Time(const Json& json, std::initializer_list<const char*> keys)
{
    const Json* at = Path(json, keys);
    // A number written with a fraction, such as 5.0, is not an integer to the parser and reads as
    // 0 too.
    return at && at->is_number_integer() ? at->get<int64_t>() : 0;
}

/// Downloads and uploads here must finish whatever screen is open.
Component* Root()
{
    return DataCenter::PersistentOwner();
}

// The common way out when the server's copy cannot be had: the player is told, and the caller gets
// the device's copy with the outdated flag down, as there is no server time to weigh it against.
void Fallback(const std::shared_ptr<WorldModel>& record, const WorldModel::DataCallback& callback)
{
    StackedNoticeController::Push(BACKUP_NOTICE, BACKUP_NOTICE_SECONDS);
    callback(record->LocalDataLoad(), false);
}

// Runs the callback once on each path, with either the unpacked download or the device's copy. The
// record is captured as a shared pointer, so it outlives the request even if the list drops it
// meanwhile.
void Download(const std::shared_ptr<WorldModel>& record, const std::string& url,
              const std::string& checksum, bool isDataOutdateWithLocal,
              WorldModel::DataCallback callback, bool logVisit)
{
    Component* root = Root();
    if (root == nullptr) {
        callback(record->LocalDataLoad(), false);
        return;
    }
    APICenter::RequestBinary(
        *root, url,
        [record, checksum, isDataOutdateWithLocal, callback = std::move(callback),
         logVisit](const std::string* bytes) {
            // An empty body counts as a failed request, so it never reaches the checksum or the
            // unpacking.
            if (bytes == nullptr || bytes->empty()) {
                Log::Warning("Failed to pull world data");
                Fallback(record, callback);
                return;
            }
            // A view of the reply's own bytes, without a copy; it is used only inside this
            // handler.
            const std::span<const uint8_t> blob(reinterpret_cast<const uint8_t*>(bytes->data()),
                                                bytes->size());
            // Stays empty both when the digest differs and when unpacking throws, so the two
            // failures share one exit below. The digest is taken over the bytes as downloaded,
            // before unpacking, and an empty checksum skips the comparison.
            std::optional<std::vector<uint8_t>> data;
            // A download that differs from the stored file's digest is as bad as a damaged one.
            if (checksum.empty() || Hex(ByteEncoder::GetMD5(blob)) == checksum) {
                try {
                    data = ByteEncoder::Decompress(blob);
                } catch (const std::exception&) {
                    data.reset();
                }
            }
            if (!data) {
                Log::Warning("World data is corrupted");
                Fallback(record, callback);
                return;
            }
            callback(std::move(data), isDataOutdateWithLocal);
            // Only a world really loaded from the server counts as a visit; the fallback paths
            // return before this point.
            if (logVisit) {
                ++record->VisitedCount;
                record->ReportVisit();
            }
        });
}

// Null when the record has no world data loaded or holds another kind of it. The record keeps
// ownership of the result.
WorldData* WholeFile(const WorldModel& record)
{
    return dynamic_cast<WorldData*>(record.WorldData.get());
}

/// A change set's address and its time.
using SnapshotLink = std::pair<std::string, int64_t>;

/// The change sets the server listed for the world, in its order.
std::vector<SnapshotLink> SnapshotLinks(const WorldModel& record)
{
    std::vector<SnapshotLink> links;
    if (record.snapshots && record.snapshots->is_array()) {
        for (const Json& entry : *record.snapshots) {
            const std::string url = Text(entry, {"modify_snapshot", "url"});
            // An entry without a usable time gets 0 and so is merged ahead of the sets with
            // positive times.
            links.emplace_back(url, Time(entry, {"modify_snapshot", "time"}));
        }
    }
    return links;
}

/// The change sets that arrived whole, each with its listed time; damaged ones are left out.
std::vector<WorldModel::TimedSnapshot>
DecodeSnapshots(const std::vector<APICenter::BatchResult>* results,
                const std::vector<SnapshotLink>& links)
{
    std::vector<WorldModel::TimedSnapshot> pairs;
    // Null results mean that nothing was downloaded, which is an ordinary case: LoadSnapshots
    // passes null when there is no list or no owner for the request.
    if (!results) {
        return pairs;
    }
    for (const auto& [url, bytes] : *results) {
        // One failed download drops only its own set; the others are still merged.
        if (!bytes) {
            continue;
        }
        auto log = WorldSnapshot::FromBytes(
            std::span(reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()));
        if (!log) {
            continue;
        }
        // The batch results carry an address but no time, so the time is looked up by address. If
        // two links share an address, the first one's time is taken; an unknown address gets 0.
        const auto link =
            std::find_if(links.begin(), links.end(), [&](const auto& l) { return l.first == url; });
        pairs.emplace_back(link != links.end() ? link->second : 0,
                           std::make_shared<const WorldSnapshot>(std::move(*log)));
    }
    return pairs;
}

/// Ascending time; sets of the same time keep the order they came in.
void SortByTime(std::vector<WorldModel::TimedSnapshot>& pairs)
{
    // Sorts positions instead of the sets themselves, because std::sort does not keep equal
    // elements in order. With the position as tie-break, times 5, 3, 5 give the order 1, 0, 2, so
    // the two fives stay as they came.
    std::vector<size_t> order(pairs.size());
    for (size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(), [&pairs](size_t a, size_t b) {
        return pairs[a].first != pairs[b].first ? pairs[a].first < pairs[b].first : a < b;
    });
    std::vector<WorldModel::TimedSnapshot> sorted;
    sorted.reserve(order.size());
    for (const size_t i : order) {
        // Each position occurs once in the order, so no set is moved from twice.
        sorted.push_back(std::move(pairs[i]));
    }
    pairs = std::move(sorted);
}

/// Lays the change sets over the whole-file world, with the device log last when it is to be
/// pushed; otherwise a device log the server's copy already holds is deleted.
void MergeSnapshots(WorldModel& record, std::vector<WorldModel::TimedSnapshot> pairs,
                    bool pushLocalSnapshotTo)
{
    auto local = record.GetLocalSnapshot();
    // The device log takes part only if it exists and the caller asked for it; this choice also
    // decides whether the log is kept, deleted or added to the session further down.
    const bool keepLocal = local && pushLocalSnapshotTo;
    if (keepLocal) {
        // The caller has already sorted the pairs, so adding the log at the end is what makes it
        // the last one merged.
        pairs.emplace_back(LOCAL_LOG_TIME, std::make_shared<const WorldSnapshot>(*local));
        StackedNoticeController::Push("Synchronizing world data...", NOTICE_SECONDS);
    } else if (local && (!record.SessionSnapshot || record.SessionSnapshot->IsEmpty())) {
        // Opening, with the server's copy as new as the device's: it holds these edits.
        // A session's own log goes only once a push carrying it has been accepted.
        record.DeleteLocalSnapshot();
    }
    if (palomir::WorldData* world = WholeFile(record)) {
        // These pointers borrow from pairs, which lives until the function ends, so the merge may
        // read them but must not keep them.
        std::vector<const WorldSnapshot*> logs;
        logs.reserve(pairs.size());
        for (const auto& pair : pairs) {
            logs.push_back(pair.second.get());
        }
        world->MergeSnapshot(logs);
    }
    // The device log's edits stay unsent until a push carrying them is accepted.
    if (keepLocal && record.SessionSnapshot) {
        record.SessionSnapshot->MergeFrom(*local);
    }
}

} // namespace

// Gives nothing when the log file is absent or cannot be read; MergeSnapshots treats both as
// having no unsent edits.
std::optional<WorldSnapshot> WorldModel::GetLocalSnapshot() const
{
    const std::string path =
        DataManager::PersistentDataPath() + LOG_FOLDER + std::to_string(Id) + "_local.ss";
    if (!Files::Exists(path)) {
        return std::nullopt;
    }
    const auto bytes = AssetCollection::LoadBinary(LOG_FOLDER, std::to_string(Id) + "_local.ss");
    if (!bytes) {
        return std::nullopt;
    }
    return WorldSnapshot(*bytes);
}

void WorldModel::DeleteLocalSnapshot() const
{
    AssetCollection::DeleteFile(LOG_FOLDER, std::to_string(Id) + "_local.ss");
}

// Asks the server for the world's address, checksum and change sets, then hands over to Download.
// The change sets are only stored on the record here; LoadSnapshots reads them from there, so it
// has to come after this reply.
void WorldModel::NeoRequestData(const std::shared_ptr<WorldModel>& record, DataCallback callback,
                                bool logVisit)
{
    // The server knows nothing of a world made on the device until it has been uploaded.
    if (ServerStateChecker::IsServerMaintaining() || record->Id < 0) {
        callback(record->LocalDataLoad(), false);
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/worlds/" + std::to_string(record->Id) + "?fields=id,path,path_md5";
    form->callback = [record, callback = std::move(callback),
                      logVisit](const RequestFormData::Reply& reply) {
        if (reply.status != STATUS_OK) {
            Log::Warning("Failed to get world data: {}", reply.body);
            Fallback(record, callback);
            return;
        }
        Json body;
        if (reply.body.empty() || !JsonText::Parse(reply.body, body) || !body.is_object()) {
            Log::Warning("Failed to get world data");
            Fallback(record, callback);
            return;
        }
        const std::string url = Text(body, {"data", "path", "url"});
        const std::string checksum = Text(body, {"data", "path_md5"});
        const int64_t time = Time(body, {"data", "path", "time"});
        const Json* snapshots = Path(body, {"data", "snapshots"});
        // Replaces the list left by an earlier request, with null if this reply has none, so old
        // change sets are not merged twice.
        record->snapshots =
            snapshots && snapshots->is_array() ? std::make_shared<const Json>(*snapshots) : nullptr;
        // Must be worked out before the next line overwrites the record's time. One second of
        // difference is tolerated: with a local time of 1000, a server time of 999 is not
        // outdated, while 998 is.
        const bool isDataOutdateWithLocal = time < record->UpdatedTimestamp - 1;
        // From here on the record carries the server's time, which PushSnapshot sends as
        // last_merged_snapshot.
        record->UpdatedTimestamp = time;
        if (url.empty()) {
            Log::Warning("Failed to get world data");
            Fallback(record, callback);
            return;
        }
        Download(record, url, checksum, isDataOutdateWithLocal, callback, logVisit);
    };
    DataCenter::PersistentRequest(std::move(form), API_VERSION);
}

// Downloads the listed change sets, sorts them by time and merges them into the loaded world, then
// runs the callback. The steps sit in one closure so that the path without downloads does the same
// work.
void WorldModel::LoadSnapshots(const std::shared_ptr<WorldModel>& record,
                               std::function<void()> callback, bool pushLocalSnapshotTo,
                               Prehandle prehandle)
{
    std::vector<SnapshotLink> links = SnapshotLinks(*record);
    std::vector<std::string> urls;
    urls.reserve(links.size());
    for (const auto& link : links) {
        urls.push_back(link.first);
    }
    auto merge =
        [record, links = std::move(links), callback = std::move(callback), pushLocalSnapshotTo,
         prehandle = std::move(prehandle)](const std::vector<APICenter::BatchResult>* results) {
            std::vector<TimedSnapshot> pairs = DecodeSnapshots(results, links);
            SortByTime(pairs);
            // Runs on the sorted, downloaded sets before they are merged; the device log is not
            // among them yet.
            if (prehandle) {
                prehandle(pairs);
            }
            MergeSnapshots(*record, std::move(pairs), pushLocalSnapshotTo);
            if (callback) {
                callback();
            }
        };
    Component* root = Root();
    if (root == nullptr || urls.empty()) {
        // With nothing to download the merge still runs, since the device log may have to be laid
        // over the world or deleted, and the callback is still due.
        merge(nullptr);
        return;
    }
    APICenter::BatchRequestBinary(*root, urls, std::move(merge));
}

// Sends the session's edits together with the whole merged world. onPushed gets false when the
// push is refused here or turned down by the server, and true only after the log has been tidied.
void WorldModel::PushSnapshot(const std::shared_ptr<WorldModel>& record,
                              std::function<void(bool)> onPushed, bool optimize)
{
    // Holds onPushed by reference, so it may be used only before onPushed is moved into the form's
    // callback.
    const auto refuse = [&onPushed] {
        if (onPushed) {
            onPushed(false);
        }
    };
    const bool mayPush = record->IsMine() || record->WorldSetting == WorldPermissionSetting::All ||
                         (record->WorldSetting == WorldPermissionSetting::ModifyByKey &&
                          PermissionViewBtn::IsKeyValid());
    // The qualified name is needed because, inside this class, WorldData means the member and
    // hides the type.
    palomir::WorldData* world = WholeFile(*record);
    Component* root = Root();
    // Under maintenance the hub would drop the request unanswered; a world made on the device
    // is uploaded whole by the world list instead.
    if (!mayPush || world == nullptr || root == nullptr || record->Id < 0 ||
        ServerStateChecker::IsServerMaintaining()) {
        refuse();
        return;
    }
    // A copy fixed at this moment. The reply handler subtracts exactly this copy, so edits made
    // while the request is under way are not mistaken for sent ones.
    auto sent = std::make_shared<const WorldSnapshot>(
        record->SessionSnapshot ? *record->SessionSnapshot : WorldSnapshot());
    const auto log = ByteEncoder::Compress(sent->Bake());
    const auto whole = ByteEncoder::Compress(world->GetBakedData(optimize));
    const std::string id = std::to_string(record->Id);
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/worlds/merge/" + id;
    form->method = "post";
    std::vector<HttpFormPart> parts;
    parts.push_back({"modify_count", std::to_string(sent->modified_count), {}, {}});
    parts.push_back({"modify_snapshot", std::string(log.begin(), log.end()), id + ".ss", {}});
    parts.push_back({"merged_world", std::string(whole.begin(), whole.end()), id + ".wld", {}});
    // A valid key from the permission view goes before the one stored on the record; with neither,
    // the field is left out.
    if (const auto key = PermissionViewBtn::ValidKey()) {
        parts.push_back({"permission_key", *key, {}, {}});
    } else if (!record->permissionKey.empty()) {
        parts.push_back({"permission_key", record->permissionKey, {}, {}});
    }
    parts.push_back({"version", std::to_string(AppData::GetVersion()), {}, {}});
    // Keeps the low 32 bits and reads them as a signed number: 1700000000 goes out unchanged,
    // while 2147483648 would go out as -2147483648.
    parts.push_back({"last_merged_snapshot",
                     std::to_string(static_cast<int32_t>(
                         static_cast<uint32_t>(static_cast<uint64_t>(record->UpdatedTimestamp)))),
                     {},
                     {}});
    form->formData = std::move(parts);
    form->callback = [record, sent,
                      onPushed = std::move(onPushed)](const RequestFormData::Reply& reply) {
        // A refused push leaves the session log and the device log as they were, so the edits can
        // go with a later push.
        if (reply.status != STATUS_OK) {
            Log::Error("Failed to push snapshot");
            if (onPushed) {
                onPushed(false);
            }
            StackedNoticeController::Push("You don't have permission to modify this world!",
                                          NOTICE_SECONDS);
            return;
        }
        Log::Info("Pushed snapshot");
        DataManager::Delete(BACKUP_FILE, BACKUP_LOCATION);
        // The sent edits must come out before the emptiness test below, or the log would still
        // look unsent and its file would stay on the device.
        if (record->SessionSnapshot) {
            record->SessionSnapshot->RemoveSent(*sent);
        }
        // Edits made while the push was away stay in the log until the next one.
        if (!record->SessionSnapshot || record->SessionSnapshot->IsEmpty()) {
            record->DeleteLocalSnapshot();
        }
        if (onPushed) {
            onPushed(true);
        }
    };
    DataCenter::CommonMultipartFormRequest(*root, std::move(form), API_VERSION);
}

} // namespace palomir
