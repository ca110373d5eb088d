// How the pickers order and name their entries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace palomir {

/// The pickers' arithmetic: how well a blueprint matches the chosen categories, the
/// catalogue's order, and the names the collection shows for blueprints that share one.
class BlueprintPickerOrder {
public:
    /// One missing category weighs a little more than a whole level of the sort point.
    static constexpr int64_t MISSING_WEIGHT = 99999;

    /// The chosen flags a blueprint does not carry.
    static int MissingBits(int32_t chosen, int32_t carried);
    /// Catalogue entries are listed by this, ascending.
    static int64_t CatalogueKey(int missing, int sortPoint)
    {
        return missing * MISSING_WEIGHT + sortPoint;
    }
    /// Each name as listed: a name already shown gets " (k)" with the smallest k from 1 that is
    /// not yet shown.
    static std::vector<std::string> ShownNames(const std::vector<std::string>& names);
};

} // namespace palomir
