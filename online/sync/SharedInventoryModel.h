// The shared item counts as a synchronised model.
#pragma once

#include "online/sync/SyncModel.h"

#include <array>
#include <cstdint>

namespace palomir {

/// The item counts of `SharedInventory` kept as "Inventory" in "/Cache/u.siv". They are
/// committed to the device and pulled, but not uploaded: nothing marks them ready for a push.
/// Each load refills the automatic items when a refill hour has passed, and checks again every
/// two minutes of real time. Main thread only.
class SharedInventoryModel : public SyncModel {
public:
    /// Hours of the day after which an automatic refill is due.
    static constexpr std::array<int, 4> autoRefillTimeList{6, 12, 18, 24};
    static constexpr float AUTO_REFILL_CHECK_SECONDS = 120.0f;

    std::string ModelKey() const override { return "Inventory"; }
    std::string LocalPath() const override { return "/Cache/"; }
    std::string LocalKey() const override { return "u.siv"; }
    bool IsDirtyLocal() const override;
    void SetDirtyLocal(bool dirty) override;
    bool IsDirtyRemote() const override;
    void SetDirtyRemote(bool dirty) override;
    Bytes Plain() override;
    void Load(const Bytes* plain) override;
    bool Validate(std::span<const uint8_t> plain) const override;

    static void MarkAsReadyForPush();
    /// Refills when the last automatic refill ("LastAutoRefill", local time) was on another day
    /// of the year, or before a refill hour that has now passed.
    static void TryAutoRefill();
    /// Whether a refill is due, from the local times of the last refill and of now.
    static bool IsRefillDue(int64_t lastLocalSeconds, int64_t nowLocalSeconds);
    static void ResetForTests();
};

} // namespace palomir
