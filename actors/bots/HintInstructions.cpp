/*
 * Keeps the hint arrows in one list in the order of adding, with lookups by a plain search from
 * the front.
 */
#include "actors/bots/HintInstructions.h"

#include <algorithm>

namespace palomir {

namespace {

/// A course seldom shows more arrows at once than this.
constexpr size_t USUAL_CAPACITY = 100;

// The list is built on the first call, so it's ready whenever another function here needs it.
std::vector<HintInstructions::Entry>& Entries()
{
    static std::vector<HintInstructions::Entry> entries = [] {
        std::vector<HintInstructions::Entry> made;
        made.reserve(USUAL_CAPACITY);
        return made;
    }();
    return entries;
}

} // namespace

const std::vector<HintInstructions::Entry>& HintInstructions::All()
{
    return Entries();
}

const glm::ivec3* HintInstructions::Find(glm::ivec3 cell)
{
    const auto& entries = Entries();
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [cell](const Entry& e) { return e.first == cell; });
    // The pointer leads into the vector, so a later Add that grows it, or a Clear, leaves it
    // dangling; read it at once.
    return at == entries.end() ? nullptr : &at->second;
}

void HintInstructions::Add(glm::ivec3 cell, glm::ivec3 offset)
{
    if (!Find(cell)) {
        Entries().emplace_back(cell, offset);
    }
}

void HintInstructions::Clear()
{
    Entries().clear();
}

} // namespace palomir
