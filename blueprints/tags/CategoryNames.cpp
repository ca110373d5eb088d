/*
 * Holds the on-screen name of each listed category flag in one table, and answers both lookups by
 * walking it from the top.
 */
#include "blueprints/tags/CategoryNames.h"

namespace palomir {

const CategoryNames::Table& CategoryNames::All()
{
    using C = BluePrint::Category;
    // Built on the first call and kept from then on, so references to the table and its names stay
    // valid.
    static const Table table = {
        {C::Small, "Small"},       {C::Medium, "Medium"},       {C::Large, "Large"},
        {C::Basic, "Basic"},       {C::Housing, "Homes"},       {C::Wood, "Wood"},
        {C::Stone, "Stone"},       {C::Water, "Water"},         {C::Farm, "Farm"},
        {C::Animal, "Animals"},    {C::Market, "Shops"},        {C::Pub, "Inns"},
        {C::City, "City"},         {C::Tower, "Towers"},        {C::Church, "Chapels"},
        {C::Education, "Schools"}, {C::Goverment, "Town hall"}, {C::Entertainment, "Fun"},
        {C::Stadium, "Stadiums"},  {C::Arena, "Arenas"},        {C::Famous, "Famous"},
        {C::Egypt, "Egyptian"},    {C::Greek, "Greek"},         {C::Islamic, "Domes"},
        {C::Gothic, "Gothic"},     {C::Cyber, "Future"},
    };
    return table;
}

const std::string& CategoryNames::Of(BluePrint::Category category)
{
    // The result is a reference, so the empty answer needs a string that outlives the call.
    static const std::string none;
    for (const auto& [flag, name] : All()) {
        if (flag == category) {
            return name;
        }
    }
    return none;
}

std::string CategoryNames::Joined(int32_t flags)
{
    std::string joined;
    for (const auto& [flag, name] : All()) {
        // The order comes from the table, not from the caller: Wood combined with Small gives
        // "Small, Wood".
        if ((flags & flag) == 0) {
            continue;
        }
        if (!joined.empty()) {
            joined += ", ";
        }
        joined += name;
    }
    return joined;
}

} // namespace palomir
