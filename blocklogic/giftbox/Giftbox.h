// The gift box: a reward each player claims once per world.
#pragma once

#include "platform/Animation.h"
#include "platform/Event.h"
#include "voxel/palette/BlockFunction.h"

#include <glm/vec3.hpp>

#include <span>
#include <string>
#include <vector>

namespace palomir {

struct GiftData;

/// A tap by the local player pays the box's gift (its cell's bytes, `GiftData`) and records the
/// claim on the device, so each box pays once per world. Authors holding the authoring key
/// fill the box instead. Bots never claim.
///
/// Claims lie in four files, "giftbox_" + (world id mod 4, with its sign) + ".dat" under
/// "Progress/": a compressed object graph of (world id, claimed cells) records. Main thread
/// only.
class Giftbox : public BlockFunction {
public:
    static constexpr float TOAST_SECONDS = 3.0f;
    /// Game seconds before the reward overlay shows, while the box opens.
    static constexpr float REWARD_DELAY = 1.0f;
    static constexpr float TURN_SECONDS = 0.2f;
    /// After the event's last box, the finish popup opens this many real seconds later.
    static constexpr float EVENT_DONE_DELAY_SECONDS = 2.0f;

    /// What the player plays while opening a box.
    std::vector<ClipTransition> openAnim;

    bool Interact(Chunk* chunk, glm::ivec3 blockPos, SignalType signal,
                  IInteractor* interactor) override;
    bool Interact(glm::ivec3 blockPos, SignalType signal, IInteractor* interactor) override;

    /// Pays a gift and shows it; an item whose id names nothing is skipped with a warning.
    static void Receive(const GiftData& gift);
    /// Opens the gift editor for a cell.
    static void Set(glm::ivec3 pos);
    /// Whether a cell of the current world is the event's last box: this is the event world
    /// and the cell is the remote setting "event_last_giftbox_pos".
    static bool IsLastEventGiftbox(glm::ivec3 blockPos);

    /// The cells claimed in the current world, read from its file on first use.
    static const std::vector<glm::ivec3>& ReceivePos();
    static bool CanReceive(glm::ivec3 pos);
    static void AddReceivePos(glm::ivec3 pos);
    static std::string GiftboxDataFileName();
    /// Forgets the cached claims; the world calls it when it starts.
    static void ResetCacheData();
    /// Raised with the cell of each claim.
    static Event<glm::ivec3>& OnReceive();

    /// The claim files' content: (world id, cells) records, and back.
    using Claims = std::vector<std::pair<int32_t, std::vector<glm::ivec3>>>;
    static std::vector<uint8_t> WriteClaims(const Claims& claims);
    /// None for bytes that are no such graph.
    static std::optional<Claims> ReadClaims(std::span<const uint8_t> bytes);
};

} // namespace palomir
