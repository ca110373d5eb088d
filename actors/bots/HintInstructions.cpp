#include "actors/bots/HintInstructions.h"

#include <algorithm>

namespace palomir {

namespace {

std::vector<HintInstructions::Entry>& Entries()
{
    static std::vector<HintInstructions::Entry> entries;
    return entries;
}

} // namespace

const std::vector<HintInstructions::Entry>& HintInstructions::All()
{
    return Entries();
}

void HintInstructions::Set(glm::ivec3 cell, glm::ivec3 offset)
{
    auto& entries = Entries();
    const auto at = std::find_if(entries.begin(), entries.end(),
                                 [cell](const Entry& e) { return e.first == cell; });
    if (at != entries.end()) {
        at->second = offset;
        return;
    }
    entries.emplace_back(cell, offset);
}

void HintInstructions::Remove(glm::ivec3 cell)
{
    auto& entries = Entries();
    std::erase_if(entries, [cell](const Entry& e) { return e.first == cell; });
}

void HintInstructions::Clear()
{
    Entries().clear();
}

} // namespace palomir
