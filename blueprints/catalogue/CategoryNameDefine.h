// The names of the blueprint tags.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

/// One display name per category flag, in the order the tag selector lists them.
class CategoryNameDefine {
public:
    std::vector<std::pair<int32_t, std::string>> nameMap;

    /// The name of exactly that flag. Throws `std::out_of_range` for a value without an entry,
    /// such as a combination of flags.
    const std::string& operator[](int32_t category) const;

    static const CategoryNameDefine* Current();
};

} // namespace palomir
