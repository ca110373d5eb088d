// A box of cells that a built-in blueprint is drawn into, with the builder's usual strokes.
#pragma once

#include <glm/vec3.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace palomir {

/// Facings of directional blocks: a stair's high side points this way.
enum class Face : uint8_t { North = 0, East = 1, South = 2, West = 3 };

/// Cells of a blueprint box addressed (x, y, z), y up, blocks named as in the palette. Every
/// stroke clips to the box. Boxes are inclusive of both corners.
class Sketch {
public:
    using BlockIds = std::function<int(const std::string&)>;

    Sketch(glm::ivec3 size, BlockIds ids);

    glm::ivec3 Size() const { return size; }
    void Set(int x, int y, int z, const std::string& block, Face facing = Face::North);
    void Clear(int x, int y, int z);
    bool IsEmpty(int x, int y, int z) const;
    void Fill(glm::ivec3 a, glm::ivec3 b, const std::string& block, Face facing = Face::North);
    void ClearBox(glm::ivec3 a, glm::ivec3 b);
    /// The four sides of a box from a.y to b.y; the inside stays as it was.
    void Walls(glm::ivec3 a, glm::ivec3 b, const std::string& block);
    /// Posts of another block at the four corners of a box.
    void Corners(glm::ivec3 a, glm::ivec3 b, const std::string& block);
    /// Window panes along each wall of a box at heights y0..y1, every `step` cells, keeping the
    /// corners and the cell next to each corner.
    void Windows(glm::ivec3 a, glm::ivec3 b, int y0, int y1, int step, const std::string& block);
    /// A gable roof over a box footprint from height y, ridge along x (or z), eaves one cell
    /// out; the gable ends are filled with `gable`.
    void GableRoof(glm::ivec3 a, glm::ivec3 b, int y, const std::string& stairs,
                   const std::string& ridge, const std::string& gable, bool ridgeAlongX = true);
    /// A pyramid roof of stairs over a box footprint from height y, closing with `top`.
    void HipRoof(glm::ivec3 a, glm::ivec3 b, int y, const std::string& stairs,
                 const std::string& fill, const std::string& top);
    /// A solid (or hollow) upright cylinder centred on (cx, cz).
    void Cylinder(float cx, float cz, float radius, int y0, int y1, const std::string& block,
                  bool hollow = false);
    /// Upper half of a sphere shell standing on height y.
    void Dome(float cx, float cz, float radius, int y, const std::string& block);
    /// A stepped solid pyramid: each layer one cell in from the last.
    void Pyramid(glm::ivec3 a, glm::ivec3 b, int y, const std::string& block);
    /// A straight stair run from (x, y, z) climbing toward `facing`, `steps` long, `width` wide.
    void StairRun(int x, int y, int z, Face facing, int steps, int width, const std::string& stairs,
                  const std::string& under);

    /// The cell words in blueprint cell order (x outermost, z innermost).
    std::vector<uint16_t> Cells() const;
    int BlockCount() const;

private:
    int Index(int x, int y, int z) const { return z + size.z * (y + size.y * x); }
    bool Inside(int x, int y, int z) const;
    uint16_t Word(const std::string& block, Face facing) const;

    glm::ivec3 size;
    BlockIds ids;
    std::vector<uint16_t> cells;
};

} // namespace palomir
