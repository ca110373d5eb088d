/*
 * Lists the cells around a character without repeats. Order matters, because CharacterBoxes::Place
 * stops once its budget is spent.
 */
#include "voxel/collision/NearbyBlocks.h"

#include <algorithm>

namespace palomir {

std::vector<glm::ivec3> NearbyBlocks::Collect(glm::ivec3 p, int width, int height, int chunkHeight)
{
    std::vector<glm::ivec3> cells = {
        {p.x, p.y - 1, p.z},     {p.x + 1, p.y, p.z},     {p.x - 1, p.y, p.z},
        {p.x, p.y, p.z + 1},     {p.x, p.y, p.z - 1},     {p.x + 1, p.y + 1, p.z},
        {p.x - 1, p.y + 1, p.z}, {p.x, p.y + 1, p.z + 1}, {p.x, p.y + 1, p.z - 1},
        {p.x, p.y + 2, p.z},
    };
    // Width 3 gives offsets -1 to 1; an even width would reach one cell further on the negative
    // side.
    const int h0 = -(width / 2);
    for (int row = -1; row <= height; ++row) {
        const int y = p.y + row;
        if (y < 0 || y > chunkHeight - 1) {
            continue;
        }
        for (int i = 0; i < width * width; ++i) {
            const glm::ivec3 cell(p.x + h0 + i % width, y, p.z + h0 + i / width);
            // Skips the cells already entered in the opening list of ten.
            if (std::find(cells.begin(), cells.end(), cell) == cells.end()) {
                cells.push_back(cell);
            }
        }
    }
    return cells;
}

} // namespace palomir
