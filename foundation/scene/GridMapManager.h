// A checkerboard of two cell templates.
#pragma once

#include "platform/Scene.h"

#include <array>

namespace palomir {

/// When it starts, builds `Row` x `Col` cells under itself: cell (i, j) is a copy of
/// `CellTemplates[(i + j) % 2]` at the world position (50i, 0, -50j). Nothing for an empty size.
class GridMapManager : public Component {
public:
    static constexpr float CELL_SPACING = 50.0f;
    int Row = 0;
    int Col = 0;
    std::array<SceneObject::Template, 2> CellTemplates;

    void CreateMap();

protected:
    void OnStart() override { CreateMap(); }
};

} // namespace palomir
