// Where a quest's go button takes the player.
#pragma once

namespace palomir {

/// A quest's go-action: every kind first closes the quest panel. Main thread only.
class QuestGoBehaviour {
public:
    enum class Kind {
        /// Back to the game.
        BackToGame,
        /// Opens the block inventory.
        GoInventory,
        /// Opens the building panel.
        GoToBuild,
    };

    explicit QuestGoBehaviour(Kind kind = Kind::BackToGame) : kind(kind) {}
    void OnGo() const;

    Kind kind;
};

} // namespace palomir
