/*
 * Runs the synchronised models through two loops on one owner component. `Init` creates the models
 * and starts the push loop; `HandleData` then takes the server's answer, hands each model its time
 * and address, and starts the commit loop. Commits go model by model with pauses between, while a
 * push commits everything and uploads the models that still owe the server a copy. A model's
 * remote flag is cleared only after a successful reply.
 */
#include "online/sync/DataSynchronizer.h"

#include "online/net/DataCenter.h"
#include "online/net/JsonHandler.h"
#include "online/sync/CostumeData.h"
#include "online/sync/SharedInventoryModel.h"
#include "platform/Log.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

#include <nlohmann/json.hpp>

namespace palomir {

namespace {

constexpr int STATUS_OK = 200;
constexpr int UPDATE_API_VERSION = 1;
constexpr const char* UPLOAD_FILE_NAME = "data";
constexpr const char* UPLOAD_CONTENT_TYPE = "multipart/form-data";

struct SyncState {
    std::vector<std::shared_ptr<SyncModel>> models;
    Json cachedPullData = Json::object();
    Ref<Component> owner;
    RoutineHandle commitRoutine;
    RoutineHandle pushRoutine;
    // A count and not a flag, because `Push` does not wait for an earlier upload and several may
    // be out together.
    int pushesInFlight = 0;
};

SyncState& State()
{
    static SyncState state;
    return state;
}

Routine PushLoop()
{
    for (;;) {
        // The wait comes first, so the first upload happens one interval after `Init` and not
        // during start-up.
        co_await WaitSeconds(DataSynchronizer::PUSH_INTERVAL);
        DataSynchronizer::Push();
    }
}

Routine CommitLoop()
{
    for (;;) {
        // A copy, so that a new `Init` while this waits does not pull the list away.
        const auto models = State().models;
        for (const auto& model : models) {
            model->Commit();
            // Spreads the commits over time instead of doing them all in one frame. The copied
            // list also keeps its models alive across this wait.
            co_await WaitSeconds(DataSynchronizer::EACH_MODEL_SYNC_INTERVAL);
        }
        co_await WaitSeconds(DataSynchronizer::ROUND_PAUSE);
    }
}

} // namespace

void DataSynchronizer::Init(Component& owner)
{
    SyncState& state = State();
    // The loops run on the owner that started them, so they must be stopped there before the new
    // owner is stored; otherwise the old push loop would go on beside the new one.
    if (Component* old = state.owner.Get()) {
        old->StopRoutine(state.pushRoutine);
        old->StopRoutine(state.commitRoutine);
    }
    state.models.clear();
    state.models.push_back(std::make_shared<CostumeData>());
    state.models.push_back(std::make_shared<SharedInventoryModel>());
    state.owner = Ref<Component>(owner);
    state.pushRoutine = owner.StartRoutine(PushLoop());
}

void DataSynchronizer::HandleData(const Json* data)
{
    // Anything but an object becomes an empty one, so each model still gets its `Pull`, with
    // nothing remote, and the commit loop still starts.
    State().cachedPullData = data && data->is_object() ? *data : Json::object();
    HandlePullData();
    StartSync();
}

void DataSynchronizer::HandlePullData()
{
    const Json& pull = State().cachedPullData;
    for (const auto& model : State().models) {
        const Json* entry = JsonHandler::SafelyAccess(&pull, {model->ModelKey()});
        if (!entry || entry->is_null() || entry->empty()) {
            // A time of -1 says that the server has no entry. An entry without a whole-number time
            // gives 0 instead: {"time": "5"} leads to `Pull(0, std::nullopt)`.
            model->Pull(-1, std::nullopt);
            continue;
        }
        const Json* time = JsonHandler::SafelyAccess(entry, {"time"});
        const Json* url = JsonHandler::SafelyAccess(entry, {"url"});
        const int64_t remoteTime = time && time->is_number_integer() ? time->get<int64_t>() : 0;
        std::optional<std::string> address;
        if (url && url->is_string()) {
            address = url->get<std::string>();
        }
        model->Pull(remoteTime, address);
    }
}

void DataSynchronizer::StartSync()
{
    SyncState& state = State();
    Component* owner = state.owner.Get();
    if (!owner) {
        return;
    }
    // Stopping the loop before starting it keeps a single one running however often data arrives.
    owner->StopRoutine(state.commitRoutine);
    state.commitRoutine = owner->StartRoutine(CommitLoop());
}

void DataSynchronizer::CommitAll()
{
    for (const auto& model : State().models) {
        model->Commit();
    }
}

void DataSynchronizer::Push()
{
    // Committing first brings the latest changes into the flags and bytes that are read below.
    CommitAll();
    auto form = std::make_shared<RequestFormData>();
    std::vector<HttpFormPart> parts;
    std::vector<std::pair<std::weak_ptr<SyncModel>, int>> carried;
    for (const auto& model : State().models) {
        if (!model->IsDirtyRemote()) {
            continue;
        }
        const SyncModel::Bytes bytes = model->SerializedData();
        parts.push_back({model->ModelKey(), std::string(bytes.begin(), bytes.end()),
                         UPLOAD_FILE_NAME, UPLOAD_CONTENT_TYPE});
        // The commit count is noted with the bytes it belongs to. The pointer is weak so that an
        // upload does not keep alive models that a new `Init` has replaced.
        carried.emplace_back(model, model->commitCount);
    }
    Component* owner = State().owner.Get();
    // Leaving here changes no flag, so without an owner the dirty models simply wait for a later
    // push.
    if (parts.empty() || !owner) {
        return;
    }
    form->uri = "/users/update/";
    form->method = "POST";
    form->formData = std::move(parts);
    form->callback = [carried](const RequestFormData::Reply& reply) {
        // The upload is over whatever its status, so it is counted down before the check. A failed
        // one leaves the flags set, and the next push sends those models again.
        --State().pushesInFlight;
        if (reply.status != STATUS_OK) {
            return;
        }
        for (const auto& [weak, commitCount] : carried) {
            // A model committed again while this upload was out still owes the server a copy.
            const auto model = weak.lock();
            // If the count was 4 at the upload and a commit has made it 5, the server holds the
            // older copy, so the model stays dirty for the next push.
            if (model && model->commitCount == commitCount) {
                model->SetDirtyRemote(false);
            }
        }
    };
    // Only a request that was accepted is counted, since the countdown is in its reply.
    if (DataCenter::CommonMultipartFormRequest(*owner, std::move(form), UPDATE_API_VERSION)) {
        ++State().pushesInFlight;
    }
}

bool DataSynchronizer::IsPushing()
{
    return State().pushesInFlight > 0;
}

const std::vector<std::shared_ptr<SyncModel>>& DataSynchronizer::AssignedModels()
{
    return State().models;
}

Event<>& DataSynchronizer::OnPullDone()
{
    static Event<> event;
    return event;
}

void DataSynchronizer::ResetForTests()
{
    SyncState& state = State();
    // The loops are stopped before the state is replaced, because the handles needed to stop them
    // are lost with it.
    if (Component* owner = state.owner.Get()) {
        owner->StopRoutine(state.pushRoutine);
        owner->StopRoutine(state.commitRoutine);
    }
    state = SyncState{};
}

} // namespace palomir
