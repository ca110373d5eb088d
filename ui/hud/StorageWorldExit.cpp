#include "ui/hud/StorageWorldExit.h"

#include "online/maintenance/ServerStateChecker.h"
#include "storage/world/WorldState.h"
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
    // TODO: read the world record's permission setting once world records land; until then
    // only the player's own worlds can be open.
    return WorldPermission::ViewOnly;
}

bool StorageWorldExit::IsKeyValid() const
{
    // TODO: ask the permission key check once the community screens land.
    return false;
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
    // TODO: push the world to the server once the online client lands. Until then the device
    // commit is the whole save, and there is nothing to send.
    if (done) {
        done(true);
    }
}

void StorageWorldExit::PullThenPushSnapshot(Done done)
{
    // TODO: send a visitor's edits once the online client lands.
    if (done) {
        done(false);
    }
}

void StorageWorldExit::DisposeRecord()
{
    // TODO: free the world record's cached thumbnail once world records land.
}

void StorageWorldExit::ShowProgress(const std::string& message, const std::string& lock)
{
    SoftLoading::Show(message, LockOwner(lock));
}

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
