// Triangle soup sorted into a uniform grid: built in one pass, so that a chunk's collision mesh
// can be replaced often and cheaply.
#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace palomir {

namespace {

// About two blocks a cell: a block face touches one to four cells.
constexpr float CELL_SIZE = 2.0f;
// Limits the memory for a sparse mesh that spans a large volume; Build enlarges the cells to stay
// within it.
constexpr int MAX_CELLS = 1 << 18;

// A concave shape that answers Bullet's box queries from a uniform grid. The constructor scales
// the vertices, finds their bounds and calls Build; after that the geometry stays fixed. Queries
// are const but write to `seen` and `mark`, so a shape serves one query at a time: a second
// thread, or a nested query from the callback, would upset the marks.
class TriangleGridShape final : public btConcaveShape {
public:
    TriangleGridShape(const std::vector<glm::vec3>& source, const std::vector<uint32_t>& indices,
                      glm::vec3 scale)
        : indices(indices)
    {
        // Not the custom concave type: the contact code takes that one for a distance field.
        m_shapeType = FAST_CONCAVE_MESH_PROXYTYPE;
        vertices.reserve(source.size());
        // Inverted start bounds let the first vertex set both ends. They are taken after scaling,
        // so a mirrored mesh keeps them in order: x of 1 and 3 at scale -1 gives -3 to -1.
        min = glm::vec3(std::numeric_limits<float>::max());
        max = -min;
        for (glm::vec3 v : source) {
            vertices.push_back(v * scale);
            min = glm::min(min, vertices.back());
            max = glm::max(max, vertices.back());
        }
        Build();
    }

    void getAabb(const btTransform& t, btVector3& aabbMin, btVector3& aabbMax) const override
    {
        const glm::vec3 halfExtent = (max - min) * 0.5f + getMargin();
        const btVector3 localCenter = ToBullet((max + min) * 0.5f);
        const btMatrix3x3 basis = t.getBasis().absolute();
        const btVector3 center = t(localCenter);
        // The absolute basis gives the box around the turned box: half extents (3, 1, 1) turned 90
        // degrees about z become (1, 3, 1).
        const btVector3 extent(basis[0].dot(ToBullet(halfExtent)),
                               basis[1].dot(ToBullet(halfExtent)),
                               basis[2].dot(ToBullet(halfExtent)));
        aabbMin = center - extent;
        aabbMax = center + extent;
    }

    // The scale is built into the vertices.
    void setLocalScaling(const btVector3&) override {}
    const btVector3& getLocalScaling() const override { return unitScale; }
    // Bullet uses concave meshes for objects that forces do not move, so there is no inertia to
    // work out.
    void calculateLocalInertia(btScalar, btVector3& inertia) const override { inertia.setZero(); }
    const char* getName() const override { return "TriangleGrid"; }

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override
    {
        const glm::vec3 qMin = FromBullet(aabbMin);
        const glm::vec3 qMax = FromBullet(aabbMax);
        // CellOf clamps to the grid, so without this test a box beside the mesh would still search
        // the cells at its edge.
        if (glm::any(glm::lessThan(qMax, min)) || glm::any(glm::greaterThan(qMin, max))) {
            return;
        }
        const glm::ivec3 from = CellOf(qMin);
        const glm::ivec3 to = CellOf(qMax);
        if (++mark == 0) { // the marks wrapped: start them again
            std::fill(seen.begin(), seen.end(), 0u);
            mark = 1;
        }
        for (int z = from.z; z <= to.z; ++z) {
            for (int y = from.y; y <= to.y; ++y) {
                for (int x = from.x; x <= to.x; ++x) {
                    // Cells lie in rows along x, then y, then z. In a grid of 4 by 3 by 2, cell
                    // (1, 2, 1) is (1 * 3 + 2) * 4 + 1 = 21.
                    const int cell = (z * cells.y + y) * cells.x + x;
                    for (uint32_t i = cellStart[cell]; i < cellStart[cell + 1]; ++i) {
                        Visit(cellTriangles[i], qMin, qMax, callback);
                    }
                }
            }
        }
    }

private:
    glm::ivec3 CellOf(glm::vec3 p) const
    {
        const glm::ivec3 c = glm::ivec3(glm::floor((p - min) / cellSize));
        // A point on the upper bound falls one past the last cell: 8 units in cells of 2 gives
        // index 4, clamped to 3.
        return glm::clamp(c, glm::ivec3(0), cells - 1);
    }

    void Visit(uint32_t triangle, glm::vec3 qMin, glm::vec3 qMax,
               btTriangleCallback* callback) const
    {
        // A triangle is listed in each cell its bounds touch, but the callback must get it once
        // per query.
        if (seen[triangle] == mark) {
            return;
        }
        seen[triangle] = mark;
        const glm::vec3 a = vertices[indices[3 * triangle]];
        const glm::vec3 b = vertices[indices[3 * triangle + 1]];
        const glm::vec3 c = vertices[indices[3 * triangle + 2]];
        const glm::vec3 tMin = glm::min(a, glm::min(b, c));
        const glm::vec3 tMax = glm::max(a, glm::max(b, c));
        // Cells are coarser than the query box, so a triangle from a shared cell may still lie
        // outside it.
        if (glm::any(glm::lessThan(tMax, qMin)) || glm::any(glm::greaterThan(tMin, qMax))) {
            return;
        }
        btVector3 corners[3] = {ToBullet(a), ToBullet(b), ToBullet(c)};
        // The index counts triangles, not corners: triangle 7 uses indices 21 to 23.
        callback->processTriangle(corners, 0, static_cast<int>(triangle));
    }

    /// Buckets every triangle into the cells its bounds touch: count, sum, fill.
    void Build()
    {
        // An empty mesh has its maximum below its minimum; the floor turns that into a small
        // positive size and so a single cell.
        const glm::vec3 extent = glm::max(max - min, glm::vec3(1e-3f));
        cellSize = CELL_SIZE;
        for (;;) {
            cells = glm::max(glm::ivec3(glm::ceil(extent / cellSize)), glm::ivec3(1));
            // A mesh of 256 by 256 by 128 needs 1,048,576 cells of size 2, which is too many; at
            // size 4 it needs 131,072 and the loop ends. The product is taken in 64 bits so that
            // it does not overflow an int.
            if (int64_t(cells.x) * cells.y * cells.z <= MAX_CELLS) {
                break;
            }
            cellSize *= 2.0f;
        }
        const size_t triangles = indices.size() / 3;
        const size_t cellCount = size_t(cells.x) * cells.y * cells.z;
        cellStart.assign(cellCount + 1, 0u);
        seen.assign(triangles, 0u);
        auto forEachCell = [&](size_t t, auto&& visit) {
            const glm::vec3 a = vertices[indices[3 * t]];
            const glm::vec3 b = vertices[indices[3 * t + 1]];
            const glm::vec3 c = vertices[indices[3 * t + 2]];
            const glm::ivec3 from = CellOf(glm::min(a, glm::min(b, c)));
            const glm::ivec3 to = CellOf(glm::max(a, glm::max(b, c)));
            for (int z = from.z; z <= to.z; ++z) {
                for (int y = from.y; y <= to.y; ++y) {
                    for (int x = from.x; x <= to.x; ++x) {
                        visit((z * cells.y + y) * cells.x + x);
                    }
                }
            }
        };
        for (size_t t = 0; t < triangles; ++t) {
            // Counts go one slot late so that the sums below turn into start offsets. Counts 2, 0,
            // 3 are stored as 0, 2, 0, 3 and become 0, 2, 2, 5: cell 1 is empty and cell 2 owns
            // entries 2 to 4.
            forEachCell(t, [&](int cell) { ++cellStart[cell + 1]; });
        }
        for (size_t i = 1; i <= cellCount; ++i) {
            cellStart[i] += cellStart[i - 1];
        }
        cellTriangles.resize(cellStart[cellCount]);
        // A separate write cursor for each cell, because `cellStart` must keep the offsets for
        // queries.
        std::vector<uint32_t> fill(cellStart.begin(), cellStart.end() - 1);
        for (size_t t = 0; t < triangles; ++t) {
            forEachCell(t, [&](int cell) { cellTriangles[fill[cell]++] = uint32_t(t); });
        }
    }

    std::vector<glm::vec3> vertices;
    std::vector<uint32_t> indices;
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    float cellSize = CELL_SIZE;
    glm::ivec3 cells{1};
    std::vector<uint32_t> cellStart;
    std::vector<uint32_t> cellTriangles;
    mutable std::vector<uint32_t> seen;
    mutable uint32_t mark = 0;
    btVector3 unitScale{1, 1, 1};
};

} // namespace

// The caller owns the new shape; a Bullet world does not delete shapes. Both vectors are copied
// and may go afterwards.
btCollisionShape* MakeTriangleGrid(const std::vector<glm::vec3>& vertices,
                                   const std::vector<uint32_t>& indices, glm::vec3 scale)
{
    return new TriangleGridShape(vertices, indices, scale);
}

} // namespace palomir
