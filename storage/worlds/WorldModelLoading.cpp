// Opening a world record and bringing its edits back to the server.
#include "storage/worlds/WorldModel.h"

#include "foundation/commons/Commons.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "online/services/ServiceManager.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "storage/legacy/WorldData.h"
#include "storage/legacy/WorldSnapshot.h"
#include "storage/world/NeoWorldData.h"
#include "storage/world/WorldDataHandler.h"
#include "storage/worlds/WorldsModel.h"
#include "ui/hud/UIManager.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/popups/ConfirmPopup.h"
#include "voxel/data/VoxelData.h"
#include "voxel/world/World.h"

#include <limits>
#include <memory>
#include <utility>

namespace palomir {
namespace {

constexpr int WORLD_API_VERSION = 1;
constexpr const char* VISIT_URI = "/worlds/visit/";
constexpr int STATUS_OK = 200;
constexpr float NOTICE_SECONDS = 3.0f;

// Gives null both when the record has no storage and when its handler is region storage, so
// callers need a single check for either case.
WorldData* WholeFile(const WorldModel& record)
{
    return dynamic_cast<WorldData*>(record.WorldData.get());
}

// The common end of a load that cannot go on. Under maintenance the data could only come from the
// device, so the notice speaks of a missing backup rather than of corruption. The loading
// overlay's world lock is released before the caller is told, since no later step of this load
// would do it.
void Fail(const std::function<void(bool)>& callBack)
{
    Log::Error("Failed to load world data");
    StackedNoticeController::Push(ServerStateChecker::IsServerMaintaining()
                                      ? "Not found backup data for this world<br> Please wait "
                                        "until server is back"
                                      : "This world is corrupted, please exit",
                                  NOTICE_SECONDS);
    LoadingPanel::Unlock(LockOwner::Type<World>());
    if (callBack) {
        callBack(false);
    }
}

/// The migrated world is region storage from now on: the record says so here and on the
/// server, whatever became of the migration's upload.
void FinishMigration(const std::shared_ptr<WorldModel>& record,
                     const std::function<void(bool)>& callBack)
{
    // A version above 0 sends later LoadWorld and PullThenPushSnapshot calls down their region
    // branches.
    record->serializeVersion =
        static_cast<int32_t>(RemoteConfigLoader::GetLong("world_serialize_version"));
    if (record->WorldData) {
        record->seed = record->WorldData->seed;
    }
    // Saved before the request goes out, so the device remembers the new format even when the
    // server's answer is a failure or never comes.
    WorldsModel::SaveCache();
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/worlds/update/" + std::to_string(record->Id);
    form->method = "post";
    form->formData = std::vector<HttpFormPart>{
        {"serialize_version", std::to_string(record->serializeVersion), {}, {}},
        {"seed", std::to_string(record->seed), {}, {}},
    };
    // A refused update is only logged: `callBack` gets true for any status, because the world on
    // the device has already been migrated and can be entered.
    form->callback = [callBack](const RequestFormData::Reply& reply) {
        if (reply.status != STATUS_OK) {
            Log::Error("Failed to update world data: {}", reply.body);
        }
        if (callBack) {
            callBack(true);
        }
        if (Component* owner = DataCenter::PersistentOwner()) {
            // The popup waits one frame, so it appears after `callBack` has run. The player may
            // stay, in which case nothing more happens here.
            Commons::WaitNextFrame(*owner, [] {
                if (ConfirmPopup* popup = ConfirmPopup::Instance().Get()) {
                    popup->Show("Notice!",
                                "This world has been requested for an update and is currently "
                                "being processed. Some changes may not be visible yet. Please exit "
                                "to the main screen and wait for about 30 seconds before "
                                "re-entering this world for a full experience.",
                                "Stay", "Exit to main", [](bool exit) {
                                    if (!exit) {
                                        return;
                                    }
                                    if (UIManager* hud = UIManager::Instance().Get()) {
                                        hud->ExitToMainMenu();
                                    }
                                });
                }
            });
        }
    };
    Component* root = DataCenter::PersistentOwner();
    if (root == nullptr) {
        // With no component to carry the request, the reply handler is run by hand with an empty
        // reply, so `callBack` still hears that the world can be entered.
        form->callback(RequestFormData::Reply{});
        return;
    }
    DataCenter::CommonMultipartFormRequest(*root, std::move(form), WORLD_API_VERSION);
}

/// Moves the player's own merged whole-file world to region storage; the record opens once the
/// migration's upload has been answered, whatever the answer.
void Migrate(const std::shared_ptr<WorldModel>& record, const std::function<void(bool)>& callBack)
{
    // This copy of the shared pointer keeps the old handler alive until the function ends.
    // `wholeFile` points into it and would otherwise dangle once the record's handler is replaced
    // below.
    const std::shared_ptr<WorldDataHandler> old = record->WorldData;
    const auto* wholeFile = dynamic_cast<const WorldData*>(old.get());
    if (wholeFile == nullptr) {
        Fail(callBack);
        return;
    }
    const int version = static_cast<int>(RemoteConfigLoader::GetLong("world_serialize_version"));
    // Cells in one chunk: the height that belongs to the target version times the chunk's squared
    // width. The version must be the configured target, since the record still carries its old one
    // at this point.
    const int cellsPerChunk = VoxelData::HeightForVersion(version) * VoxelData::SqrChunkWidth;
    record->WorldData =
        NeoWorldData::Migrate(*wholeFile, cellsPerChunk, NeoWorldData::DefaultCacheFolder(),
                              [record, callBack] { FinishMigration(record, callBack); });
    // The device log's edits are region edits on the device now: the migration wrote them.
    record->DeleteLocalSnapshot();
    // The log is emptied in place instead of being replaced, because the same object was handed to
    // WorldData::Parse and other holders must see it empty too.
    if (record->SessionSnapshot) {
        record->SessionSnapshot->Reset();
    }
}

void OnWholeFileLoaded(const std::shared_ptr<WorldModel>& record,
                       std::optional<std::vector<uint8_t>> data, bool isDataOutdateWithLocal,
                       const std::function<void(bool)>& callBack)
{
    // Missing data and data that cannot be parsed both give a null world, so a single check covers
    // them.
    std::unique_ptr<WorldData> world =
        data ? WorldData::Parse(record->Id, *data, record->SessionSnapshot) : nullptr;
    if (!world) {
        Fail(callBack);
        return;
    }
    const bool maintaining = ServerStateChecker::IsServerMaintaining();
    // Must be set before LoadSnapshots, which merges change sets into the record's handler, and
    // before Migrate, which reads the merged result from it.
    record->WorldData = std::move(world);
    // A world made on the device is never migrated: the server does not know it yet.
    const bool migrate = record->IsMine() && record->Id >= 0 && !maintaining &&
                         RemoteConfigLoader::GetLong("world_serialize_version") != 0;
    // Without migration the device log is merged when the server's copy is older than the record,
    // and also under maintenance, when the data is the device copy. The migrating path below needs
    // no maintenance test, since `migrate` is already false then. A configured version of 0 turns
    // migration off.
    if (!migrate) {
        WorldModel::LoadSnapshots(record, [callBack] { callBack(true); },
                                  maintaining || isDataOutdateWithLocal, {});
        return;
    }
    // The device log of an earlier session is merged before the cells move to regions.
    WorldModel::LoadSnapshots(record, [record, callBack] { Migrate(record, callBack); },
                              isDataOutdateWithLocal, {});
}

/// Pushes the merged world; a failure is tried once more. `callBack` hears only the outcome.
void PushTwice(const std::shared_ptr<WorldModel>& record, const std::function<void(bool)>& callBack,
               const char* doneText)
{
    // `doneText` is captured as a bare pointer and read when the reply arrives, so callers must
    // pass text that lives on, such as a literal. `callBack` is called unchecked, so it must not
    // be empty.
    WorldModel::PushSnapshot(
        record,
        [record, callBack, doneText](bool pushed) {
            if (pushed) {
                Log::Info("{}", doneText);
                callBack(true);
                return;
            }
            StackedNoticeController::Push("Cannot save world data, trying again...",
                                          NOTICE_SECONDS);
            // The second attempt starts inside the first one's answer, so the two uploads do not
            // overlap. Its own answer is final, whichever way it goes.
            WorldModel::PushSnapshot(
                record,
                [callBack](bool again) {
                    if (again) {
                        Log::Info("Push snapshot success");
                    } else {
                        StackedNoticeController::Push(
                            "Cannot save world data, something went wrong, please try again later",
                            NOTICE_SECONDS);
                    }
                    callBack(again);
                },
                true);
        },
        true);
}

void OnPulled(const std::shared_ptr<WorldModel>& record, std::optional<std::vector<uint8_t>> data,
              std::function<void(bool)> callBack, bool alsoResetWorld, int tried)
{
    // Wraps a possibly empty callback, so PushTwice and the retry below can call it without a
    // check.
    auto report = [callBack = std::move(callBack)](bool pushed) {
        if (callBack) {
            callBack(pushed);
        }
    };
    WorldData* world = WholeFile(*record);
    if (world == nullptr) {
        report(false);
        return;
    }
    // Rebake runs only when data arrived; missing data and a failed rebake share the retry path
    // below.
    if (data && world->Rebake(*data, record->IsMine())) {
        // The session's edits are merged after every change set, so they win.
        auto session = record->SessionSnapshot;
        WorldModel::LoadSnapshots(
            record,
            [record, report, alsoResetWorld] {
                // Regeneration follows as soon as the push has been started and does not wait for
                // its answer. The open world is looked up at this moment, since the merge may
                // finish after the player has left.
                PushTwice(record, report, "Pull then push snapshot done");
                if (alsoResetWorld) {
                    if (World* open = World::Instance()) {
                        open->ReGenerateWorld();
                    }
                }
            },
            false,
            [session](std::vector<WorldModel::TimedSnapshot>& pairs) {
                if (!session) {
                    return;
                }
                // The session gets the current time as its stamp, but its place in the merge comes
                // from the pair's key. With change sets at 100 and 250, the largest 64-bit value
                // puts the session third, so its edits overwrite theirs.
                session->timestamp = static_cast<int32_t>(Clock::UnixSeconds());
                pairs.emplace_back(std::numeric_limits<int64_t>::max(), session);
            });
        return;
    }
    Log::Error("Something wrong happened, please exit this world");
    // `tried` limits the pulls to two. The first failure has 0 and pulls again with 1; if that
    // fails too, the handler's present content is pushed without another pull.
    if (tried != 0) {
        PushTwice(record, report, "Push snapshot success");
        return;
    }
    StackedNoticeController::Push("Cannot retrieve world data, trying again", NOTICE_SECONDS);
    WorldModel::PullThenPushSnapshot(record, report, alsoResetWorld, 1);
}

} // namespace

void WorldModel::LoadWorld(const std::shared_ptr<WorldModel>& record,
                           std::function<void(bool)> callBack)
{
    // Each opening starts with an empty change log. It is created before the storage is built
    // because WorldData::Parse is given this same object.
    record->SessionSnapshot = std::make_shared<WorldSnapshot>();
    if (record->serializeVersion > 0) {
        // The handler may be ready inside the factory's call or in a later frame; either way
        // the record holds it before anyone hears that the world can be entered.
        auto built = std::make_shared<bool>(false);
        // Together the two flags cover both timings. If the factory calls back before returning,
        // `built` is still false, so only `readyEarly` is set and `ready` runs after the
        // assignment. If it calls back later, `built` is true and `ready` runs directly. Either
        // way it runs once per callback.
        auto readyEarly = std::make_shared<bool>(false);
        auto ready = [record, callBack = std::move(callBack)] {
            if (callBack) {
                callBack(true);
            }
            record->ReportVisit();
        };
        record->WorldData =
            WorldDataHandler::BuildWorldDataNeo(*record, [built, readyEarly, ready] {
                if (*built) {
                    ready();
                } else {
                    *readyEarly = true;
                }
            });
        *built = true;
        if (*readyEarly) {
            ready();
        }
        return;
    }
    // The final true asks NeoRequestData to report the visit after a download; the region branch
    // above reports it itself in `ready`.
    NeoRequestData(
        record,
        [record, callBack = std::move(callBack)](std::optional<std::vector<uint8_t>> data,
                                                 bool isDataOutdateWithLocal) {
            OnWholeFileLoaded(record, std::move(data), isDataOutdateWithLocal, callBack);
        },
        true);
}

void WorldModel::PullThenPushSnapshot(const std::shared_ptr<WorldModel>& record,
                                      std::function<void(bool)> callBack, bool alsoResetWorld,
                                      int tried)
{
    // Region storage pushes its own edits, so `alsoResetWorld` and `tried` have no effect on this
    // path.
    if (record->serializeVersion > 0) {
        if (record->WorldData) {
            record->WorldData->Push(std::move(callBack));
        } else if (callBack) {
            callBack(false);
        }
        return;
    }
    // Nothing could reach the server now; the edits stay in the session and its device log.
    if (ServerStateChecker::IsServerMaintaining() || record->Id < 0 || !record->WorldData) {
        if (callBack) {
            callBack(false);
        }
        return;
    }
    // A save is not a visit, hence the false at the end. The flag for an older server copy is
    // ignored, because OnPulled merges the session's edits last in any case.
    NeoRequestData(
        record,
        [record, callBack = std::move(callBack), alsoResetWorld,
         tried](std::optional<std::vector<uint8_t>> data, bool) {
            OnPulled(record, std::move(data), callBack, alsoResetWorld, tried);
        },
        false);
}

// The event is logged for own worlds as well, with "1" for the player's own and "0" for others.
// The server request is sent without a callback, so a failed one does not affect opening the
// world.
void WorldModel::ReportVisit() const
{
    ServiceManager::TryLog("visit_world", "action", IsMine() ? "1" : "0");
    if (IsMine()) {
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = VISIT_URI + std::to_string(Id);
    form->method = "put";
    DataCenter::PersistentRequest(std::move(form), WORLD_API_VERSION);
}

} // namespace palomir
