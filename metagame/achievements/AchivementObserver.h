// The lifetime counters that achievements, invites and the seven-day gift read.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Event.h"

#include <memory>
#include <vector>

namespace palomir {

class AchivementBase;

/// Survives scene changes. At its creation it counts a login once per day of the year, then
/// counts play minutes, blocks placed from the inventory and finished blueprints, each saved
/// at once. Main thread only.
class AchivementObserver : public Singleton<AchivementObserver> {
public:
    static constexpr const char* LOGIN_DAY_KEY = "LoginDay";
    static constexpr const char* LAST_LOGIN_DAY_KEY = "LastLoginDay";
    static constexpr const char* PLAY_TIME_KEY = "PlayTime";
    static constexpr const char* BLOCK_PLACED_KEY = "BlockPlaced";
    static constexpr const char* BUILDING_BUILT_KEY = "BuildingBuilt";
    static constexpr const char* ANIMAL_BREED_KEY = "AnimalBreed";

    struct Counters {
        int loginDay = 0;
        /// Minutes.
        int playTime = 0;
        int blockPlaced = 0;
        int buildingBuilt = 0;
        int animalBreed = 0;
    };

    /// The stored counters, also before the observer starts.
    static Counters Read();
    /// Raised after any counter or claimed milestone changed.
    static Event<>& OnChanged();
    /// Whether any achievement of the list has a milestone to claim.
    bool IsAnyClaimable() const;

    /// The achievements in panel order.
    std::shared_ptr<const std::vector<std::shared_ptr<AchivementBase>>> achivementList;

protected:
    void OnAwake() override;

private:
    static void Add(const char* key, int delta);
};

} // namespace palomir
