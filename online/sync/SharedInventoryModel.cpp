/*
 * Presents the item counts held by SharedInventory as a model that can be saved and loaded, and
 * tops up the automatic items when a refill hour has gone by. Bytes pass straight through to
 * SharedInventory; the state kept here is a pair of upload flags, while the preferences hold the
 * time that the refill check compares with. Loading saved bytes runs that check and starts the
 * repeating one.
 */
#include "online/sync/SharedInventoryModel.h"

#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "online/player/SharedInventory.h"
#include "platform/Prefs.h"
#include "platform/Time.h"

#include <ctime>

namespace palomir {

namespace {

constexpr const char* LAST_AUTO_REFILL = "LastAutoRefill";
constexpr const char* REFILL_TIMES = "RefillTimes";

struct InventorySyncState {
    bool dirtyRemote = false;
    bool readyToPush = false;
};

InventorySyncState& State()
{
    static InventorySyncState state;
    return state;
}

std::tm Parts(int64_t seconds)
{
    const auto time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    // The seconds already include the local offset, so a UTC conversion gives local clock fields;
    // a local conversion would add the offset twice.
    gmtime_r(&time, &parts);
    return parts;
}

int64_t LocalNow()
{
    return Clock::UnixSeconds() + Clock::LocalOffsetSeconds();
}

} // namespace

bool SharedInventoryModel::IsDirtyLocal() const
{
    return SharedInventory::IsDirty();
}

void SharedInventoryModel::SetDirtyLocal(bool dirty)
{
    if (!dirty) {
        SharedInventory::ClearDirty();
    }
}

bool SharedInventoryModel::IsDirtyRemote() const
{
    return State().dirtyRemote && State().readyToPush;
}

void SharedInventoryModel::SetDirtyRemote(bool dirty)
{
    State().dirtyRemote = dirty;
    // Clearing also withdraws the ready mark, so a later commit needs a new one before it counts
    // as dirty.
    if (!dirty) {
        State().readyToPush = false;
    }
}

SyncModel::Bytes SharedInventoryModel::Plain()
{
    return SharedInventory::Serialize();
}

void SharedInventoryModel::Load(const Bytes* plain)
{
    SharedInventory::Load(plain);
    if (!plain) {
        // A first start fills every stack, which is as good as a refill now; without the stamp
        // the next start would find the last refill in 1970 and undo what was spent since.
        if (Prefs::GetInt(LAST_AUTO_REFILL, 0) == 0) {
            Prefs::SetInt(LAST_AUTO_REFILL, static_cast<int>(Clock::UnixSeconds()));
        }
        return;
    }
    TryAutoRefill();
    if (const Ref<GlobalData> root = GlobalData::Instance()) {
        Commons::SetIntervalUnscaledTime(*root, TryAutoRefill, AUTO_REFILL_CHECK_SECONDS);
    }
}

bool SharedInventoryModel::Validate(std::span<const uint8_t> plain) const
{
    return SharedInventory::Validate(plain);
}

void SharedInventoryModel::MarkAsReadyForPush()
{
    State().readyToPush = true;
}

bool SharedInventoryModel::IsRefillDue(int64_t lastLocalSeconds, int64_t nowLocalSeconds)
{
    const std::tm last = Parts(lastLocalSeconds);
    const std::tm now = Parts(nowLocalSeconds);
    if (last.tm_yday != now.tm_yday) {
        return true;
    }
    // Within one day, a refill hour must lie after the last refill's hour and not after the
    // current one: 11:50 to 12:05 passes 12, while 12:05 to 17:59 passes none. The entry 24
    // matches no hour from 0 to 23; midnight shows as the change of day above.
    for (int hour : autoRefillTimeList) {
        if (now.tm_hour >= hour && last.tm_hour < hour) {
            return true;
        }
    }
    return false;
}

void SharedInventoryModel::TryAutoRefill()
{
    const int64_t last = Prefs::GetInt(LAST_AUTO_REFILL, 0) + Clock::LocalOffsetSeconds();
    if (!IsRefillDue(last, LocalNow())) {
        return;
    }
    SharedInventory::RefillAuto();
    Prefs::SetInt(REFILL_TIMES, 0);
}

void SharedInventoryModel::ResetForTests()
{
    State() = InventorySyncState{};
}

} // namespace palomir
