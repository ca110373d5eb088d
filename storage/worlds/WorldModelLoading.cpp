// Opening a world record and bringing its edits back to the server.
#include "storage/worlds/WorldModel.h"

#include "online/net/DataCenter.h"
#include "platform/Log.h"
#include "storage/legacy/WorldSnapshot.h"
#include "storage/world/WorldDataHandler.h"
#include "ui/loading/LoadingPanel.h"
#include "voxel/world/World.h"

#include <memory>
#include <utility>

namespace palomir {
namespace {

constexpr int WORLD_API_VERSION = 1;
constexpr const char* VISIT_URI = "/worlds/visit/";

} // namespace

void WorldModel::LoadWorld(const std::shared_ptr<WorldModel>& record,
                           std::function<void(bool)> callBack)
{
    record->SessionSnapshot = std::make_shared<WorldSnapshot>();
    if (record->serializeVersion > 0) {
        // The handler may be ready inside the factory's call or in a later frame; either way
        // the record holds it before anyone hears that the world can be entered.
        auto built = std::make_shared<bool>(false);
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
    // TODO: fetch the whole-file data (NeoRequestData with the visit logged), build the
    // whole-file handler or migrate the player's own world to region storage, and merge the
    // change sets, once the whole-file format lands. Until then such a world cannot be opened.
    Log::Error("World {} is stored whole, which this build cannot open yet", record->Id);
    LoadingPanel::Unlock(LockOwner::Type<World>());
    if (callBack) {
        callBack(false);
    }
}

void WorldModel::PullThenPushSnapshot(const std::shared_ptr<WorldModel>& record,
                                      std::function<void(bool)> callBack, bool alsoResetWorld,
                                      int tried)
{
    if (record->serializeVersion > 0) {
        if (record->WorldData) {
            record->WorldData->Push(std::move(callBack));
        } else if (callBack) {
            callBack(false);
        }
        return;
    }
    // TODO: pull the whole-file data, merge the change sets and this session's edits, and push
    // the merged world, once the whole-file format lands; until then nothing is sent.
    static_cast<void>(alsoResetWorld);
    static_cast<void>(tried);
    Log::Warning("World {} is stored whole and cannot be pushed by this build yet", record->Id);
    if (callBack) {
        callBack(false);
    }
}

void WorldModel::ReportVisit() const
{
    // TODO: log the analytics event "visit_world" with "action" "1" for the owner and "0" for
    // a visitor, once the app services land.
    if (IsMine()) {
        return;
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = VISIT_URI + std::to_string(Id);
    form->method = "put";
    DataCenter::PersistentRequest(std::move(form), WORLD_API_VERSION);
}

} // namespace palomir
