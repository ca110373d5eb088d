// The game's usable items.
#pragma once

#include "platform/Scene.h"

#include <memory>
#include <vector>

namespace palomir {

class FunctionalItem;

/// Every usable item, in table order. Ids are negative and stored in hotbars and shared counts:
/// never reuse or renumber one.
class FunctionalItemDefine {
public:
    static constexpr int FIRST_EGG = -3001;
    static constexpr int MOB_KILLER = -3101;
    static constexpr int TIMER_BOMB = -3201;
    static constexpr int SPAWN_POINT_SETTER = -3301;
    static constexpr int GARDEN_ARCH = -3401;

    /// The items of the game; made once.
    static const FunctionalItemDefine& Global();
    /// Adds every item to the item table.
    static void Install();

    int Count() const { return static_cast<int>(functionalItems.size()); }
    std::vector<std::shared_ptr<const FunctionalItem>> functionalItems;

    /// The bomb as the bomb item places it: a dark ball with a fuse that flashes white.
    static SceneObject::Template TimerBombTemplate();
    /// The flag that marks the spawn point.
    static Ref<SceneObject> BuildSpawnPointFlag();
};

} // namespace palomir
