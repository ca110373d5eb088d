/*
 * Looks up a tag's display name by scanning the flag and name pairs for an exact match, and
 * reaches the shared table through `GlobalData`, giving nullptr while no root exists.
 */
#include "blueprints/catalogue/CategoryNameDefine.h"

#include "foundation/root/GlobalData.h"

#include <fmt/format.h>

namespace palomir {

const std::string& CategoryNameDefine::operator[](int32_t category) const
{
    for (const auto& [flag, name] : nameMap) {
        if (flag == category) {
            return name;
        }
    }
    throw std::out_of_range(fmt::format("No name for the blueprint category {}", category));
}

const CategoryNameDefine* CategoryNameDefine::Current()
{
    const Ref<GlobalData> root = GlobalData::Instance();
    return root ? root->categoryNameDefine.get() : nullptr;
}

} // namespace palomir
