// The shapes blocks can have, built from boxes.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

struct FacingMap;
struct VoxelMeshData;

/// The named block shapes that content chooses from: cube, slab, stairs, cross (plants),
/// fence, pane, ladder, carpet, snow layers and others. Built once, shared, never changed.
class BlockShapes {
public:
    /// The shape of that name, or nullptr.
    static std::shared_ptr<const VoxelMeshData> Get(std::string_view name);
    /// The connector faces of a shape that connects (fence, pane, wall), or nullptr.
    static std::shared_ptr<const FacingMap> Connectors(std::string_view name);
    /// Every shape name, for error messages and tools.
    static const std::vector<std::string>& Names();
};

} // namespace palomir
