// Block signals: breadth-first delivery, one activation per cell a tick, delays.
#include "blocklogic/signal/ElectricFlow.h"
#include "voxel/palette/BlockFunction.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <vector>

namespace palomir {
namespace {

using Cells = std::vector<glm::ivec3>;

/// A relay: passes every signal on to its next cells at once (or after a delay).
class Relay : public BlockFunction {
public:
    // Where each cell passes its signal. The key is a tuple because glm::ivec3 has no operator<
    // for std::map to order by. A cell without an entry records the signal and passes nothing on.
    std::map<std::tuple<int, int, int>, Cells> next;
    std::vector<std::pair<glm::ivec3, SignalType>> received;
    uint8_t delay = 0;

    // Records before forwarding, so received keeps the order of delivery and a cell reached twice
    // counts twice in TimesAt.
    bool Interact(glm::ivec3 cell, SignalType signal, IInteractor*) override
    {
        received.push_back({cell, signal});
        const auto found = next.find({cell.x, cell.y, cell.z});
        if (found != next.end()) {
            Send(cell, found->second, signal, delay);
        }
        return true;
    }
    // Only queues the signal; a RedStoneTick delivers it. With no delay, a signal sent from within
    // Interact still arrives in the tick under way.
    static void Send(glm::ivec3 from, Cells to, SignalType type, uint8_t delay = 0)
    {
        auto signal = std::make_shared<SignalData>();
        signal->castBlock = from;
        signal->recieverBlocks = std::move(to);
        signal->type = type;
        signal->delayTick = delay;
        ElectricFlow::AddSignal(signal);
    }
    int TimesAt(glm::ivec3 cell) const
    {
        int n = 0;
        for (const auto& r : received) {
            n += r.first == cell ? 1 : 0;
        }
        return n;
    }
};

// One relay object stands behind every cell at height 1, so its log covers the whole network. The
// state of ElectricFlow is static and is cleared around each test.
class Signals : public ::testing::Test {
protected:
    void SetUp() override
    {
        ElectricFlow::ClearAll();
        ElectricFlow::SetBehaviourLookup([this](glm::ivec3 c) -> BlockFunction* {
            return c.y == 1 ? &relay : nullptr; // wires lie at height 1; the rest is plain
        });
    }
    void TearDown() override
    {
        ElectricFlow::ClearAll();
        // The lookup captures this, so it must be replaced before the fixture and its relay are
        // destroyed.
        ElectricFlow::SetBehaviourLookup({});
    }
    Relay relay;
};

TEST_F(Signals, TwoButtonsOnOneWireActivateItOnce)
{
    Relay::Send({0, 1, 0}, {{1, 1, 0}}, SignalType::PositiveSignal);
    Relay::Send({2, 1, 0}, {{1, 1, 0}}, SignalType::PositiveSignal);
    ElectricFlow::RedStoneTick();
    EXPECT_EQ(relay.TimesAt({1, 1, 0}), 1);
}

TEST_F(Signals, ARingOfWiresFiresEachCellOnceAndTheTickEnds)
{
    const Cells ring{{0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}};
    for (size_t i = 0; i < ring.size(); ++i) {
        const glm::ivec3 c = ring[i];
        // The modulo closes the ring: cell 3 leads to (3 + 1) % 4 = 0, the start.
        relay.next[{c.x, c.y, c.z}] = {ring[(i + 1) % ring.size()]};
    }
    Relay::Send({5, 5, 5}, {ring[0]}, SignalType::PositiveSignal);
    ElectricFlow::RedStoneTick();
    for (const glm::ivec3& c : ring) {
        EXPECT_EQ(relay.TimesAt(c), 1);
    }
    EXPECT_EQ(ElectricFlow::WaitingCount(), 0u) << "the ring's last signal was dropped";
}

TEST_F(Signals, ADelayedSignalArrivesThatManyTicksLaterAndPlainBlocksAbsorb)
{
    Relay::Send({0, 1, 0}, {{1, 1, 0}}, SignalType::PositiveSignal);
    // With delay 3 the ticks T, T + 1 and T + 2 pass without it, and the fourth RedStoneTick call
    // delivers it.
    Relay::Send({0, 1, 0}, {{1, 1, 0}}, SignalType::NegativeSignal, 3);
    Relay::Send({0, 1, 0}, {{7, 0, 7}}, SignalType::PositiveSignal); // a plain block
    ElectricFlow::RedStoneTick();                                    // tick T
    ASSERT_EQ(relay.received.size(), 1u);
    EXPECT_EQ(relay.received[0].second, SignalType::PositiveSignal);
    ElectricFlow::RedStoneTick();
    ElectricFlow::RedStoneTick();
    EXPECT_EQ(relay.received.size(), 1u);
    ElectricFlow::RedStoneTick(); // T + 3
    ASSERT_EQ(relay.received.size(), 2u);
    EXPECT_EQ(relay.received[1].second, SignalType::NegativeSignal);
}

TEST_F(Signals, AChainOfRelaysCrossesTheNetworkInOneTick)
{
    // Cells 0 to 19 forward and cell 20 has no entry, so the single tick must make 21 deliveries,
    // 20 of them queued while it runs.
    for (int x = 0; x < 20; ++x) {
        relay.next[{x, 1, 0}] = {{x + 1, 1, 0}};
    }
    Relay::Send({-1, 1, 0}, {{0, 1, 0}}, SignalType::PositiveSignal);
    ElectricFlow::RedStoneTick();
    EXPECT_EQ(relay.TimesAt({20, 1, 0}), 1);
}

} // namespace
} // namespace palomir
