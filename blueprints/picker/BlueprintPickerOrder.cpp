/*
 * Counts missing categories with bit masks and numbers repeated names to keep them distinct.
 */
#include "blueprints/picker/BlueprintPickerOrder.h"

#include <bit>
#include <set>

namespace palomir {

int BlueprintPickerOrder::MissingBits(int32_t chosen, int32_t carried)
{
    // Chosen 0b0110 with carried 0b0011 leaves 0b0100, so the result is 1. The cast is needed
    // because std::popcount takes only unsigned types.
    return std::popcount(static_cast<uint32_t>(chosen & ~carried));
}

std::vector<std::string> BlueprintPickerOrder::ShownNames(const std::vector<std::string>& names)
{
    std::set<std::string> shown;
    std::vector<std::string> out;
    out.reserve(names.size());
    for (const std::string& name : names) {
        std::string candidate = name;
        // "A", "A", "A (1)" become "A", "A (1)", "A (1) (1)": generated names count as shown too.
        for (int k = 1; shown.count(candidate) != 0; ++k) {
            candidate = name + " (" + std::to_string(k) + ")";
        }
        shown.insert(candidate);
        out.push_back(std::move(candidate));
    }
    return out;
}

} // namespace palomir
