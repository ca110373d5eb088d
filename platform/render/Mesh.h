// Vertex and index arrays with a declared layout, split into sub-meshes.
#pragma once

#include "platform/Ref.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace palomir {

/// Where an attribute goes: the shader input `layout(location = slot)`.
enum class VertexSlot : uint8_t { Position, Normal, Color, UV0, UV1, Data0, Data1, Data2 };

enum class VertexType : uint8_t { Float, Byte, UByte, Short, UShort, Int, UInt };

/// One attribute of a vertex. Integer types reach the shader as floats (scaled to 0..1 or
/// -1..1 when `normalized`), or as integers when `integer` is set.
struct VertexAttribute {
    VertexSlot slot = VertexSlot::Position;
    VertexType type = VertexType::Float;
    uint8_t components = 3;
    bool normalized = false;
    bool integer = false;
    uint16_t offset = 0;
};

struct VertexLayout {
    std::vector<VertexAttribute> attributes;
    uint16_t stride = 0;
};

/// The layout of `StandardVertex`: position, normal, colour (normalised bytes), uv.
struct StandardVertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::u8vec4 color{255};
    glm::vec2 uv{0.0f};

    static const VertexLayout& Layout();
};

/// A range of the index array, drawn with one material.
struct SubMesh {
    uint32_t indexStart = 0;
    uint32_t indexCount = 0;
};

struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
};

/// Triangles: vertices of any declared layout and 32-bit indices, front faces clockwise. The
/// arrays are copied and sent to the GPU at first draw after a change. Main thread only.
class Mesh : public Object {
public:
    static std::shared_ptr<Mesh> Create();
    /// A box of `size` centred on `center`, one colour, four vertices a face with normals and
    /// uvs 0..1 on each face.
    static std::shared_ptr<Mesh> Box(glm::vec3 size, glm::vec3 center = glm::vec3(0.0f),
                                     glm::u8vec4 color = glm::u8vec4(255));

    /// Replaces the vertices. Bounds are recomputed from a float position attribute; for other
    /// position types call `SetBounds`.
    void SetVertices(const VertexLayout& layout, std::span<const std::byte> bytes);
    template<class V>
    void SetVertices(const VertexLayout& layout, std::span<const V> vertices)
    {
        SetVertices(layout, std::as_bytes(vertices));
    }
    void SetVertices(std::span<const StandardVertex> vertices);
    /// Replaces the indices. With no sub-meshes given, one covers them all. Indices past the
    /// vertices and sub-meshes past the indices are refused (logged; the mesh draws nothing).
    void SetIndices(std::span<const uint32_t> indices, std::vector<SubMesh> subMeshes = {});
    void SetBounds(const Bounds& b) { bounds = b; }
    /// Marks the mesh as changing often: the GPU keeps it where updates are cheap. A mesh that
    /// is not dynamic lets go of its arrays once they are on the GPU; new vertices then need
    /// their indices set again before it draws.
    void SetDynamic(bool dynamic) { this->dynamic = dynamic; }
    void Clear();

    const Bounds& LocalBounds() const { return bounds; }
    const VertexLayout& Layout() const { return layout; }
    int VertexCount() const { return vertexCount; }
    /// The vertex bytes as set, until they are sent to the GPU: a mesh that is not dynamic
    /// answers nothing after its first draw.
    std::span<const std::byte> VertexBytes() const { return vertices; }
    int IndexCount() const { return indexCount; }
    int SubMeshCount() const { return static_cast<int>(subMeshes.size()); }
    const SubMesh& GetSubMesh(int index) const { return subMeshes[index]; }
    bool Valid() const { return valid; }

    ~Mesh() override;

    /// How many meshes are alive now. Level over a long session when nothing of the scenes
    /// left behind is kept.
    static int LiveCount();

    /// Sends changes to the GPU and binds the vertex array; false when there is nothing to
    /// draw. For the renderer.
    bool Bind();

private:
    Mesh();
    void Validate();
    void UploadVertices();
    void UploadIndices();
    void SetAttributes();
    void Release();

    VertexLayout layout;
    std::vector<std::byte> vertices;
    std::vector<uint32_t> indices;
    std::vector<SubMesh> subMeshes;
    Bounds bounds;
    int vertexCount = 0;
    int indexCount = 0;
    bool dynamic = false;
    bool vertexDirty = false;
    bool indexDirty = false;
    bool valid = true;
    uint32_t vertexArray = 0;
    uint32_t vertexBuffer = 0;
    uint32_t indexBuffer = 0;
    size_t vertexCapacity = 0;
    size_t indexCapacity = 0;
    uint64_t context = 0;
};

} // namespace palomir
