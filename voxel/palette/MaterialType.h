// The render class of a block: which sub-mesh it joins, how it culls and how it shades.
#pragma once

#include <cstdint>

namespace palomir {

/// Flags. Stored in content and read by the mesh, light and collision code; the values are fixed.
enum class MaterialType : int32_t {
    None = 0,
    Solid = 1,
    Cutout = 2,
    Liquid = 4,
    Lava = 8,
    TransparentGlass = 16,
};

/// Liquid and Lava.
inline constexpr int32_t LIQUID_AND_LAVA = 12;
/// Everything light and sight pass through: Cutout, Liquid, Lava and TransparentGlass.
inline constexpr int32_t CAN_SEE_THROUGH = 30;
/// Materials whose faces between two cells of the same type are hidden: Liquid, Lava, glass.
inline constexpr int32_t SAME_BLOCK_MERGE_CULLING = 28;

constexpr int32_t MaterialBits(MaterialType material)
{
    return static_cast<int32_t>(material);
}

/// Opaque: the material has a bit outside `CAN_SEE_THROUGH` (Solid, alone or combined).
constexpr bool IsOpaque(MaterialType material)
{
    return (MaterialBits(material) & ~CAN_SEE_THROUGH) != 0;
}

/// Liquid: every bit of the material lies in `LIQUID_AND_LAVA`. Note that None counts too,
/// which is why air is Cutout.
constexpr bool IsLiquid(MaterialType material)
{
    return (MaterialBits(material) & ~LIQUID_AND_LAVA) == 0;
}

/// The material merges faces with its own kind (Liquid, Lava or glass only).
constexpr bool MergesWithSameBlock(MaterialType material)
{
    return (MaterialBits(material) & ~SAME_BLOCK_MERGE_CULLING) == 0;
}

} // namespace palomir
