/*
 * Queues block signals and delivers them tick by tick, through one state shared by the static
 * methods. Send packs its arguments into a SignalData and AddSignal appends it to the waiting
 * queue. RedStoneTick drains that queue and calls Interact on the receivers' behaviours, which may
 * queue more while the loop runs. Delayed signals move to a second queue, which becomes the
 * waiting one at the end.
 */
#include "blocklogic/signal/ElectricFlow.h"

#include "voxel/palette/BlockFunction.h"
#include "voxel/palette/BlockType.h"
#include "voxel/world/World.h"

namespace palomir {

namespace {

struct CellHash {
    size_t operator()(const glm::ivec3& c) const
    {
        // Coordinates are widened before the multiplication, which could overflow a 32-bit int.
        return std::hash<int64_t>()((static_cast<int64_t>(c.x) * 73856093) ^
                                    (static_cast<int64_t>(c.y) * 19349663) ^
                                    (static_cast<int64_t>(c.z) * 83492791));
    }
};

struct FlowState {
    std::deque<std::shared_ptr<SignalData>> waitingSignals;
    std::deque<std::shared_ptr<SignalData>> ignoredSignals;
    std::unordered_set<glm::ivec3, CellHash> executedBlocks;
    ElectricFlow::BehaviourAt lookup;
};

FlowState& State()
{
    static FlowState state;
    return state;
}

BlockFunction* WorldBehaviourAt(glm::ivec3 cell)
{
    const BlockType* type = World::GetBlockType(cell);
    return type ? type->blockFunction.get() : nullptr;
}

} // namespace

std::array<glm::ivec3, 6> ElectricFlow::Neighbours(glm::ivec3 cell)
{
    return {cell + glm::ivec3(0, 1, 0), cell + glm::ivec3(0, -1, 0), cell + glm::ivec3(-1, 0, 0),
            cell + glm::ivec3(1, 0, 0), cell + glm::ivec3(0, 0, 1),  cell + glm::ivec3(0, 0, -1)};
}

void ElectricFlow::Send(glm::ivec3 from, const BlockFunction* sender,
                        std::vector<glm::ivec3> receivers, uint8_t delayTick, SignalType type)
{
    auto signal = std::make_shared<SignalData>();
    signal->castBlock = from;
    signal->lastFunction = sender;
    signal->recieverBlocks = std::move(receivers);
    signal->delayTick = delayTick;
    signal->type = type;
    AddSignal(std::move(signal));
}

void ElectricFlow::AddSignal(std::shared_ptr<SignalData> signal)
{
    if (signal) {
        State().waitingSignals.push_back(std::move(signal));
    }
}

void ElectricFlow::ClearSignal()
{
    State().waitingSignals.clear();
}

void ElectricFlow::ClearAll()
{
    State().waitingSignals.clear();
    State().ignoredSignals.clear();
}

void ElectricFlow::SetBehaviourLookup(BehaviourAt lookup)
{
    State().lookup = std::move(lookup);
}

size_t ElectricFlow::WaitingCount()
{
    return State().waitingSignals.size();
}

// Only a running tick fills this queue and its final swap empties it, so between ticks the count
// is 0.
size_t ElectricFlow::HeldCount()
{
    return State().ignoredSignals.size();
}

void ElectricFlow::RedStoneTick()
{
    FlowState& s = State();
    s.executedBlocks.clear();
    while (!s.waitingSignals.empty()) {
        // This pointer keeps the signal alive after the pop, while receivers get it as a raw
        // interactor.
        std::shared_ptr<SignalData> signal = s.waitingSignals.front();
        s.waitingSignals.pop_front();
        if (signal->delayTick > 0) {
            // A delay of 2 is held in two ticks and delivered in the third; a signal sent during a
            // tick is already counted down in that tick.
            --signal->delayTick;
            s.ignoredSignals.push_back(std::move(signal));
            continue;
        }
        for (const glm::ivec3& receiver : signal->recieverBlocks) {
            // The cell is marked before the lookup, so the first signal wins and a later one in
            // this tick is dropped, whatever its type.
            if (!s.executedBlocks.insert(receiver).second) {
                continue;
            }
            BlockFunction* behaviour = s.lookup ? s.lookup(receiver) : WorldBehaviourAt(receiver);
            if (behaviour) {
                behaviour->Interact(receiver, signal->type, signal.get());
            }
        }
    }
    std::swap(s.waitingSignals, s.ignoredSignals);
}

} // namespace palomir
