// What the blueprint categories are called on screen.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "blueprints/model/BluePrint.h"

namespace palomir {

/// One name for each category flag, in flag order: the tag selector's rows, the picker's
/// filters and the capture screen's tag line.
class CategoryNames {
public:
    using Table = std::vector<std::pair<BluePrint::Category, std::string>>;

    static const Table& All();
    /// The name of exactly one flag; empty for a value with no entry (combinations, None).
    static const std::string& Of(BluePrint::Category category);
    /// The names of the entries that share a bit with `flags`, in table order, joined by ", ".
    static std::string Joined(int32_t flags);
};

} // namespace palomir
