// The inventory and shop tabs a block is listed under.
#pragma once

#include <cstdint>

namespace palomir {

/// Flags; a block may sit in several tabs. Stored in content and in inventories.
enum class BlockGroup : int32_t {
    None = 0,
    Base1 = 1,
    Base2 = 2,
    Special = 4,
    Animal1 = 8,
    Plant = 16,
    Rare1 = 32,
    Furniture = 64,
    Animal2 = 128,
    Light = 256,
    Logic = 512,
    Color = 1024,
    Glass = 2048,
    Vehicle = 4096,
    Sound = 8192,
    Furniture2 = 16384,
};

constexpr BlockGroup operator|(BlockGroup a, BlockGroup b)
{
    return static_cast<BlockGroup>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}

constexpr bool HasGroup(BlockGroup groups, BlockGroup group)
{
    return (static_cast<int32_t>(groups) & static_cast<int32_t>(group)) != 0;
}

} // namespace palomir
