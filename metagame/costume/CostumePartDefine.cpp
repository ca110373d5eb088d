/*
 * Keeps the parts in the order they were added and finds them by text id, product id or slot with
 * plain scans. The safe lookups fall back to the slot's first part, so the order of adding also
 * decides the defaults. Random outfits are drawn in two passes: one spends the budget slot by
 * slot, the next fills required slots with free parts.
 */
#include "metagame/costume/CostumePartDefine.h"

#include "platform/Random.h"

#include <algorithm>

namespace palomir {

namespace {
/// Each try at a slot that draws a part beyond the budget ends the slot with this chance,
/// out of ten.
constexpr int GIVE_UP_CHANCE = 4;
constexpr int GIVE_UP_OUT_OF = 10;
} // namespace

void CostumePartDefine::Add(std::unique_ptr<CostumePartData> part)
{
    // Taken before the part is appended, so the first part gets 0 and id and position agree. The
    // part must not be null.
    part->id = static_cast<int>(costumePartDatas.size());
    costumePartDatas.push_back(std::move(part));
}

const CostumePartData* CostumePartDefine::operator[](std::string_view costumeId) const
{
    for (const auto& part : costumePartDatas) {
        if (part->costumeId == costumeId) {
            return part.get();
        }
    }
    return nullptr;
}

const CostumePartData* CostumePartDefine::operator[](int productId) const
{
    for (const auto& part : costumePartDatas) {
        if (part->id == productId) {
            return part.get();
        }
    }
    return nullptr;
}

const CostumePartData* CostumePartDefine::SafeGetCostume(std::string_view costumeId,
                                                         CostumeType type) const
{
    if (const CostumePartData* part = (*this)[costumeId]) {
        return part;
    }
    const std::vector<const CostumePartData*> slot = PartsOf(type);
    return slot.empty() ? nullptr : slot.front();
}

const CostumePartData* CostumePartDefine::SafeGetCostume(int type, int productId) const
{
    if (const CostumePartData* part = (*this)[productId]) {
        return part;
    }
    const auto slot = static_cast<uint16_t>(type);
    // The scan stops at the first part in the slot. The pointer stays good when more parts are
    // added, since the list holds each part by its own allocation.
    for (const auto& part : costumePartDatas) {
        if (static_cast<uint16_t>(part->type) == slot) {
            return part.get();
        }
    }
    return nullptr;
}

CostumeSetIds CostumePartDefine::GetCostumeSet(int budget) const
{
    Random& random = Random::Global();
    CostumeSetIds set;
    for (const CostumeType slot : costumePriority) {
        const std::vector<const CostumePartData*> parts = PartsOf(slot);
        if (parts.empty()) {
            continue;
        }
        const CostumePartData* pick = nullptr;
        // Draws again while the part is too dear, but after each such draw stops with a chance of
        // 4 in 10. This ends the loop even when the slot has nothing within the budget.
        do {
            pick = parts[static_cast<size_t>(random.Range(0, static_cast<int>(parts.size())))];
        } while (pick->EstimateValue() > budget &&
                 random.Range(0, GIVE_UP_OUT_OF) >= GIVE_UP_CHANCE);
        // The loop may have ended by giving up, so the last draw is tested again and a part still
        // too dear leaves the slot empty.
        if (pick->EstimateValue() > budget) {
            continue;
        }
        set.emplace_back(slot, pick->costumeId);
        // Later slots share what is left: a budget of 100 after a part worth 40 leaves 60. Slots
        // early in the priority order therefore have the most to choose from.
        budget -= pick->EstimateValue();
    }
    for (const CostumeType slot : requiredCostumeTypes) {
        const bool present = std::any_of(set.begin(), set.end(),
                                         [slot](const auto& entry) { return entry.first == slot; });
        if (present) {
            continue;
        }
        // Takes the first part with price 0 and charges nothing. With a budget of 3, a free part
        // without a currency counts as 5 and fails the draw, yet it can still be put on here. A
        // slot without a free part stays empty.
        for (const CostumePartData* part : PartsOf(slot)) {
            if (part->costAmount == 0) {
                set.emplace_back(slot, part->costumeId);
                break;
            }
        }
    }
    return set;
}

std::vector<const CostumePartData*> CostumePartDefine::PartsOf(CostumeType type) const
{
    std::vector<const CostumePartData*> parts;
    for (const auto& part : costumePartDatas) {
        if (part->type == type) {
            parts.push_back(part.get());
        }
    }
    return parts;
}

} // namespace palomir
