#include "voxel/palette/BlockShapes.h"

#include "voxel/palette/FacingMap.h"
#include "voxel/palette/VoxelMeshData.h"

#include <cmath>
#include <map>

namespace palomir {

namespace {

// Sixteenths of a cell: shapes are drawn on the same grid as the 16-pixel textures.
constexpr float PX = 1.0f / 16.0f;

enum Face { POS_Z, POS_X, NEG_Z, NEG_X, TOP, BOTTOM, FACE_COUNT };

/// The outward normal of each face, and the directions that are right and up on it when it is
/// seen from outside. Vertices go round clockwise from the bottom left, as front faces must.
struct FaceFrame {
    glm::ivec3 normal;
    glm::ivec3 right;
    glm::ivec3 up;
    const char* label;
};

constexpr FaceFrame FRAMES[FACE_COUNT] = {
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}, "+z"}, {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}, "+x"},
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}, "-z"}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, "-x"},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}, "top"}, {{0, -1, 0}, {-1, 0, 0}, {0, 0, 1}, "bottom"},
};

// Corners of a quad in (right, up) steps, clockwise seen from outside.
constexpr int QUAD_STEPS[4][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
constexpr int QUAD_TRIANGLES[6] = {0, 1, 2, 0, 2, 3};
constexpr int QUAD_FLIPPED_TRIANGLES[6] = {0, 1, 3, 1, 2, 3};

struct Box {
    glm::vec3 from;
    glm::vec3 to;
    /// Bit i set: face i of this box is left out (it is hidden inside another box).
    int hiddenFaces = 0;
};

/// Texture coordinate along an axis of a face: the cell position, mirrored when the axis runs
/// backwards, so that every face shows the tile upright and seamless with its neighbours.
float AxisCoordinate(glm::vec3 p, glm::ivec3 axis)
{
    const float along = glm::dot(p, glm::vec3(axis));
    return (axis.x + axis.y + axis.z) < 0 ? 1.0f + along : along;
}

void AppendQuad(FaceMeshData& face, const std::array<glm::vec3, 4>& corners, const FaceFrame& frame)
{
    const int base = static_cast<int>(face.vertData.size());
    for (int k = 0; k < 4; ++k) {
        VertData v;
        v.position = corners[k];
        v.uv = {BlockShapes::FromTileCoordinate(AxisCoordinate(corners[k], frame.right)),
                BlockShapes::FromTileCoordinate(AxisCoordinate(corners[k], frame.up))};
        const glm::ivec3 alongRight = QUAD_STEPS[k][0] ? frame.right : -frame.right;
        const glm::ivec3 alongUp = QUAD_STEPS[k][1] ? frame.up : -frame.up;
        v.side1 = frame.normal + alongRight;
        v.side2 = frame.normal + alongUp;
        v.corner = frame.normal + alongRight + alongUp;
        face.vertData.push_back(v);
    }
    for (int index : QUAD_TRIANGLES)
        face.triangles.push_back(base + index);
    for (int index : QUAD_FLIPPED_TRIANGLES)
        face.flipedTriangles.push_back(base + index);
}

/// The four corners of one face of a box, clockwise seen from outside.
std::array<glm::vec3, 4> BoxFaceCorners(const Box& box, const FaceFrame& frame)
{
    std::array<glm::vec3, 4> corners;
    for (int k = 0; k < 4; ++k) {
        glm::vec3 p;
        for (int a = 0; a < 3; ++a) {
            if (frame.normal[a] != 0)
                p[a] = frame.normal[a] > 0 ? box.to[a] : box.from[a];
            else if (frame.right[a] != 0)
                p[a] = (QUAD_STEPS[k][0] == 1) == (frame.right[a] > 0) ? box.to[a] : box.from[a];
            else
                p[a] = (QUAD_STEPS[k][1] == 1) == (frame.up[a] > 0) ? box.to[a] : box.from[a];
        }
        corners[k] = p;
    }
    return corners;
}

bool LiesOnCellSide(const Box& box, const FaceFrame& frame)
{
    for (int a = 0; a < 3; ++a) {
        if (frame.normal[a] > 0)
            return box.to[a] == 1.0f;
        if (frame.normal[a] < 0)
            return box.from[a] == 0.0f;
    }
    return false;
}

void AddBoxFaces(std::array<FaceMeshData, 6>& faces, const Box& box)
{
    for (int f = 0; f < FACE_COUNT; ++f) {
        if (box.hiddenFaces & (1 << f))
            continue;
        AppendQuad(faces[f], BoxFaceCorners(box, FRAMES[f]), FRAMES[f]);
    }
}

HitboxInfo BoxHitbox(const Box& box)
{
    const glm::vec3 half = (box.to - box.from) * 0.5f;
    const bool whole = box.from == glm::vec3(0.0f) && box.to == glm::vec3(1.0f);
    return {box.from + half, half, whole};
}

void LabelFaces(std::array<FaceMeshData, 6>& faces)
{
    for (int f = 0; f < FACE_COUNT; ++f) {
        faces[f].direction = FRAMES[f].label;
        faces[f].normal = glm::vec3(FRAMES[f].normal);
    }
}

/// A shape made of boxes. Occlusion darkening needs one quad on the cell's side, so only faces
/// made of exactly such a quad get it.
std::shared_ptr<VoxelMeshData> FromBoxes(std::string name, const std::vector<Box>& boxes,
                                         const std::vector<Box>& hitboxes = {})
{
    auto mesh = std::make_shared<VoxelMeshData>();
    mesh->blockName = std::move(name);
    LabelFaces(mesh->faces);
    for (const Box& box : boxes)
        AddBoxFaces(mesh->faces, box);
    for (int f = 0; f < FACE_COUNT; ++f) {
        FaceMeshData& face = mesh->faces[f];
        if (face.vertData.size() != 4)
            continue;
        const Box* owner = nullptr;
        for (const Box& box : boxes) {
            if (!(box.hiddenFaces & (1 << f)))
                owner = &box;
        }
        face.isApplyAmbientOcclusion = owner && LiesOnCellSide(*owner, FRAMES[f]);
    }
    for (const Box& box : hitboxes.empty() ? boxes : hitboxes)
        mesh->hitboxInfo.push_back(BoxHitbox(box));
    return mesh;
}

Box Px(float x0, float y0, float z0, float x1, float y1, float z1, int hiddenFaces = 0)
{
    return {glm::vec3(x0, y0, z0) * PX, glm::vec3(x1, y1, z1) * PX, hiddenFaces};
}

constexpr int HIDE(Face f)
{
    return 1 << f;
}

/// Two crossed, two-sided planes through the cell: grass, flowers, saplings.
std::shared_ptr<VoxelMeshData> Cross(std::string name, float inset, float height, Box hitbox)
{
    auto mesh = std::make_shared<VoxelMeshData>();
    mesh->blockName = std::move(name);
    LabelFaces(mesh->faces);
    const float lo = inset;
    const float hi = 1.0f - inset;
    // Each plane is drawn from both sides; face slots 0 to 3 hold one side each, so all four
    // sides are always drawn (the shape is not a cube and never culls).
    const glm::vec3 planes[4][4] = {
        {{lo, 0, lo}, {lo, height, lo}, {hi, height, hi}, {hi, 0, hi}},
        {{hi, 0, hi}, {hi, height, hi}, {lo, height, lo}, {lo, 0, lo}},
        {{lo, 0, hi}, {lo, height, hi}, {hi, height, lo}, {hi, 0, lo}},
        {{hi, 0, lo}, {hi, height, lo}, {lo, height, hi}, {lo, 0, hi}},
    };
    constexpr glm::vec2 UVS[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (int f = 0; f < 4; ++f) {
        FaceMeshData& face = mesh->faces[f];
        // The planes' corners go round clockwise seen from the side they face.
        face.normal =
            glm::normalize(glm::cross(planes[f][1] - planes[f][0], planes[f][2] - planes[f][0]));
        for (int k = 0; k < 4; ++k) {
            VertData v;
            v.position = planes[f][k];
            v.uv = {BlockShapes::FromTileCoordinate(UVS[k].x),
                    BlockShapes::FromTileCoordinate(UVS[k].y * height)};
            face.vertData.push_back(v);
        }
        face.triangles.assign(std::begin(QUAD_TRIANGLES), std::end(QUAD_TRIANGLES));
        face.flipedTriangles.assign(std::begin(QUAD_FLIPPED_TRIANGLES),
                                    std::end(QUAD_FLIPPED_TRIANGLES));
    }
    mesh->hitboxInfo.push_back(BoxHitbox(hitbox));
    return mesh;
}

/// A post with connectors toward -z, +z, -x and +x (the order fences connect in).
struct ConnectingShape {
    Box post;
    std::vector<Box> towardNegZ; // connector boxes toward -z; the others are turned copies
};

Box TurnBox(const Box& box, int connector)
{
    // Connector order is -z, +z, -x, +x; the -z boxes are mirrored or turned onto the others.
    auto map = [&](glm::vec3 p) {
        switch (connector) {
        case 1:
            return glm::vec3(p.x, p.y, 1.0f - p.z);
        case 2:
            return glm::vec3(p.z, p.y, p.x);
        case 3:
            return glm::vec3(1.0f - p.z, p.y, p.x);
        default:
            return p;
        }
    };
    const glm::vec3 a = map(box.from);
    const glm::vec3 b = map(box.to);
    return {glm::min(a, b), glm::max(a, b), 0};
}

std::shared_ptr<FacingMap> Connectors(const ConnectingShape& shape)
{
    auto map = std::make_shared<FacingMap>();
    const Face towardPost[4] = {POS_Z, NEG_Z, POS_X, NEG_X};
    for (int c = 0; c < 4; ++c) {
        FaceMeshData& out = map->faces[c];
        out.direction = c == 0 ? "-z" : c == 1 ? "+z" : c == 2 ? "-x" : "+x";
        for (const Box& rail : shape.towardNegZ) {
            Box turned = TurnBox(rail, c);
            for (int f = 0; f < FACE_COUNT; ++f) {
                if (f == towardPost[c])
                    continue; // that end sits against the post
                AppendQuad(out, BoxFaceCorners(turned, FRAMES[f]), FRAMES[f]);
            }
        }
    }
    return map;
}

struct Library {
    std::map<std::string, std::shared_ptr<const VoxelMeshData>, std::less<>> shapes;
    std::map<std::string, std::shared_ptr<const FacingMap>, std::less<>> connectors;
    std::vector<std::string> names;

    void Add(std::shared_ptr<VoxelMeshData> mesh)
    {
        names.push_back(mesh->blockName);
        shapes[mesh->blockName] = std::move(mesh);
    }

    void AddConnecting(const std::string& name, const ConnectingShape& shape)
    {
        // The box is the whole cell: a fence stops whoever walks into it between its posts.
        Add(FromBoxes(name, {shape.post}, {Px(0, 0, 0, 16, 16, 16)}));
        connectors[name] = Connectors(shape);
    }

    Library()
    {
        Add(FromBoxes("cube", {Px(0, 0, 0, 16, 16, 16)}));
        Add(FromBoxes("slab", {Px(0, 0, 0, 16, 8, 16)}));
        Add(FromBoxes("stairs", {Px(0, 0, 0, 16, 8, 16), Px(0, 8, 8, 16, 16, 16, HIDE(BOTTOM))}));
        Add(FromBoxes("carpet", {Px(0, 0, 0, 16, 1, 16)}));
        // Settled snow: a film, a layer and a deep layer differ by a pixel or two, so that
        // cells of each read as one blanket.
        Add(FromBoxes("snow_film", {Px(0, 0, 0, 16, 1, 16)}));
        for (int layer = 1; layer <= 7; ++layer) {
            const float height = static_cast<float>(layer * 2);
            Add(FromBoxes("snow" + std::to_string(layer), {Px(0, 0, 0, 16, height, 16)}));
        }
        Add(FromBoxes("ladder", {Px(0, 0, 14, 16, 16, 15)}, {Px(0, 0, 13, 16, 16, 16)}));
        Add(FromBoxes("door", {Px(0, 0, 13, 16, 16, 16)}));
        Add(FromBoxes("door_open", {Px(0, 0, 0, 3, 16, 16)}));
        Add(FromBoxes("gift", {Px(2, 0, 2, 14, 11, 14)}));
        Add(FromBoxes("trapdoor", {Px(0, 0, 0, 16, 3, 16)}));
        Add(FromBoxes("pad", {Px(0, 0, 0, 16, 2, 16)}));
        Add(FromBoxes("button", {Px(5, 0, 5, 11, 2, 11)}));
        Add(FromBoxes("wire", {Px(0, 0, 0, 16, 1, 16)}));
        Add(FromBoxes("sign", {Px(7, 0, 7, 9, 9, 9), Px(1, 9, 7, 15, 16, 9)}));
        Add(FromBoxes("table",
                      {Px(0, 13, 0, 16, 16, 16), Px(1, 0, 1, 3, 13, 3, HIDE(TOP)),
                       Px(13, 0, 1, 15, 13, 3, HIDE(TOP)), Px(1, 0, 13, 3, 13, 15, HIDE(TOP)),
                       Px(13, 0, 13, 15, 13, 15, HIDE(TOP))},
                      {Px(0, 0, 0, 16, 16, 16)}));
        Add(FromBoxes("chair",
                      {Px(3, 7, 3, 13, 9, 13), Px(3, 9, 11, 13, 16, 13),
                       Px(3, 0, 3, 5, 7, 5, HIDE(TOP)), Px(11, 0, 3, 13, 7, 5, HIDE(TOP)),
                       Px(3, 0, 11, 5, 7, 13, HIDE(TOP)), Px(11, 0, 11, 13, 7, 13, HIDE(TOP))},
                      {Px(3, 0, 3, 13, 16, 13)}));
        Add(FromBoxes("bed",
                      {Px(0, 3, 0, 16, 9, 16), Px(0, 0, 0, 2, 3, 2, HIDE(TOP)),
                       Px(14, 0, 0, 16, 3, 2, HIDE(TOP)), Px(0, 0, 14, 2, 3, 16, HIDE(TOP)),
                       Px(14, 0, 14, 16, 3, 16, HIDE(TOP))},
                      {Px(0, 0, 0, 16, 9, 16)}));
        Add(FromBoxes("lantern", {Px(5, 0, 5, 11, 8, 11), Px(6, 8, 6, 10, 10, 10, HIDE(BOTTOM))},
                      {Px(5, 0, 5, 11, 10, 11)}));
        Add(FromBoxes("torch", {Px(7, 0, 7, 9, 10, 9)}, {Px(6, 0, 6, 10, 10, 10)}));
        Add(FromBoxes("aquarium", {Px(0, 0, 0, 16, 16, 16)}));
        Add(Cross("cross", 0.0f, 1.0f, Px(2, 0, 2, 14, 13, 14)));
        Add(Cross("cross_small", 3.0f * PX, 10.0f * PX, Px(4, 0, 4, 12, 10, 12)));
        AddConnecting("fence",
                      {Px(6, 0, 6, 10, 16, 10), {Px(7, 12, 0, 9, 15, 6), Px(7, 5, 0, 9, 8, 6)}});
        AddConnecting("wall", {Px(4, 0, 4, 12, 16, 12), {Px(5, 0, 0, 11, 13, 4)}});
        AddConnecting("pane", {Px(7, 0, 7, 9, 16, 9), {Px(7, 0, 0, 9, 16, 7)}});
    }
};

const Library& Shapes()
{
    static const Library library;
    return library;
}

} // namespace

std::shared_ptr<const VoxelMeshData> BlockShapes::Get(std::string_view name)
{
    const auto& shapes = Shapes().shapes;
    const auto it = shapes.find(name);
    return it == shapes.end() ? nullptr : it->second;
}

std::shared_ptr<const FacingMap> BlockShapes::Connectors(std::string_view name)
{
    const auto& connectors = Shapes().connectors;
    const auto it = connectors.find(name);
    return it == connectors.end() ? nullptr : it->second;
}

const std::vector<std::string>& BlockShapes::Names()
{
    return Shapes().names;
}

} // namespace palomir
