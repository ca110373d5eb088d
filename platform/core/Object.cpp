#include "platform/Ref.h"

#include <vector>

namespace palomir {
namespace {

struct SlotEntry {
    Object* object = nullptr;
    uint32_t generation = 0;
};

struct Registry {
    std::vector<SlotEntry> slots{1}; // slot 0 is never used, so a zero Ref is empty
    std::vector<uint32_t> free;
    int live = 0;
};

Registry& Objects()
{
    // Never destroyed: objects held by other statics leave the registry at exit, after every
    // ordinary static is gone.
    static Registry* registry = new Registry;
    return *registry;
}

} // namespace

Object::Object()
{
    auto& registry = Objects();
    if (registry.free.empty()) {
        slot = static_cast<uint32_t>(registry.slots.size());
        registry.slots.emplace_back();
    } else {
        slot = registry.free.back();
        registry.free.pop_back();
    }
    auto& entry = registry.slots[slot];
    entry.generation = entry.generation + 1 == 0 ? 1 : entry.generation + 1;
    entry.object = this;
    generation = entry.generation;
    ++registry.live;
}

Object::~Object()
{
    auto& registry = Objects();
    registry.slots[slot].object = nullptr;
    registry.free.push_back(slot);
    --registry.live;
}

Object* Object::Find(uint32_t slot, uint32_t generation)
{
    auto& registry = Objects();
    if (slot >= registry.slots.size()) {
        return nullptr;
    }
    const auto& entry = registry.slots[slot];
    return entry.generation == generation ? entry.object : nullptr;
}

int Object::LiveCount()
{
    return Objects().live;
}

} // namespace palomir
