// Pulls, commits and pushes the synchronised models.
#pragma once

#include "online/sync/SyncModel.h"
#include "platform/Event.h"
#include "platform/Json.h"

#include <memory>
#include <vector>

namespace palomir {

class Component;

/// Pulls each model once a run from the player's record, commits changed models to the device
/// in a short loop (each model, then 0.5 s), and every 15 s pushes the models committed since
/// the server last had them as one multipart upload. Routines run on the persistent owner.
/// Main thread only.
class DataSynchronizer {
public:
    static constexpr float EACH_MODEL_SYNC_INTERVAL = 0.5f;
    static constexpr float ROUND_PAUSE = 1.0f;
    static constexpr float PUSH_INTERVAL = 15.0f;

    /// Makes the models (costume, then item counts) and starts the push routine.
    static void Init(Component& owner);
    /// The record's "data" (none for an offline start): pulls every model, then starts the
    /// commit loop again.
    static void HandleData(const Json* data);
    static void HandlePullData();
    static void StartSync();
    /// Commits every model and uploads the remote-dirty ones.
    static void Push();
    /// Commits every model now; the quit calls it, so nothing waits for the next round.
    static void CommitAll();
    /// Whether an upload is on its way.
    static bool IsPushing();
    static const std::vector<std::shared_ptr<SyncModel>>& AssignedModels();
    static Event<>& OnPullDone();
    static void ResetForTests();
};

} // namespace palomir
