// The block signal queue and its tick.
#pragma once

#include "blocklogic/signal/SignalData.h"

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <unordered_set>

namespace palomir {

class BlockFunction;

/// Signals wait in a queue; every 0.08 s a tick delivers them breadth-first in the order they
/// were added, each cell activated at most once a tick (so a ring of relays ends), and signals
/// with a delay wait that many ticks. Receivers without a behaviour absorb the signal. The
/// queues outlive a world; a world starting empties them. Main thread only.
class ElectricFlow {
public:
    /// Finds the behaviour of the block at a cell: none for plain blocks, air, unloaded chunks'
    /// natural blocks without one, or cells outside the world. The open world by default.
    using BehaviourAt = std::function<BlockFunction*(glm::ivec3)>;

    /// The six face neighbours of a cell, in the order signals reach them: above, below, -x,
    /// +x, +z, -z.
    static std::array<glm::ivec3, 6> Neighbours(glm::ivec3 cell);
    /// Queues a signal from `from` (sent by `sender`) to `receivers`.
    static void Send(glm::ivec3 from, const BlockFunction* sender,
                     std::vector<glm::ivec3> receivers, uint8_t delayTick, SignalType type);
    static void AddSignal(std::shared_ptr<SignalData> signal);
    /// Empties the waiting queue.
    static void ClearSignal();
    /// Empties both queues: a world's signals never reach the next.
    static void ClearAll();
    static void RedStoneTick();
    static void SetBehaviourLookup(BehaviourAt lookup);
    static size_t WaitingCount();
    static size_t HeldCount();
};

} // namespace palomir
