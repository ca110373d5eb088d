/*
 * Forwards each call of the leave flow to world storage, the permission check, the server state or
 * the soft loading indicator, and keeps no state of its own. Storage calls act on whichever world
 * is open when they run. The progress calls are tied together by the lock string, so a message
 * changes or goes away only under the string it was shown with.
 */
#include "ui/hud/StorageWorldExit.h"

#include "community/permission/PermissionViewBtn.h"
#include "online/maintenance/ServerStateChecker.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "ui/loading/SoftLoading.h"

namespace palomir {

bool StorageWorldExit::IsMine() const
{
    return WorldState::IsMine();
}

bool StorageWorldExit::IsServerMaintaining() const
{
    return ServerStateChecker::IsServerMaintaining();
}

WorldPermission StorageWorldExit::Permission() const
{
    const auto& record = WorldState::WorldModelData();
    // Without a record the answer is `ViewOnly`, the strictest one. A `WorldSetting` of 1 becomes
    // `ModifyByKey`.
    return record ? static_cast<WorldPermission>(record->WorldSetting) : WorldPermission::ViewOnly;
}

bool StorageWorldExit::IsKeyValid() const
{
    return PermissionViewBtn::IsKeyValid();
}

int StorageWorldExit::ModifiedCount() const
{
    return WorldState::ModifiedCount();
}

void StorageWorldExit::MarkAsDirty()
{
    WorldState::MarkAsDirty();
}

void StorageWorldExit::CommitNow()
{
    WorldState::Commit(true);
}

void StorageWorldExit::Push(Done done)
{
    // Storage's callback here carries no result, so `done` gets true whenever it runs.
    WorldState::Push([done = std::move(done)] {
        if (done) {
            done(true);
        }
    });
}

void StorageWorldExit::PullThenPushSnapshot(Done done)
{
    WorldState::PullThenPushSnapshot(std::move(done), false, 0);
}

void StorageWorldExit::DisposeRecord()
{
    if (const auto& record = WorldState::WorldModelData()) {
        record->Dispose();
    }
}

void StorageWorldExit::ShowProgress(const std::string& message, const std::string& lock)
{
    SoftLoading::Show(message, LockOwner(lock));
}

// The lock comes first here but second in `ShowProgress`; both are strings, so the compiler won't
// catch a swap.
void StorageWorldExit::ChangeProgress(const std::string& lock, const std::string& message)
{
    if (Ref<SoftLoading> loading = SoftLoading::Instance()) {
        loading->ChangeMessage(message, LockOwner(lock));
    }
}

void StorageWorldExit::HideProgress(const std::string& lock)
{
    if (Ref<SoftLoading> loading = SoftLoading::Instance()) {
        loading->Hide(LockOwner(lock));
    }
}

void StorageWorldExit::ShowProgressFor(const std::string& message, float seconds)
{
    SoftLoading::Push(message, seconds);
}

} // namespace palomir
