/*
 * Holds vertex and index data on the CPU until a draw needs it, then keeps it in GL buffers. The
 * setters copy the data, mark it dirty and run Validate; Bind refuses an invalid or empty mesh,
 * creates the GL objects for the current context and uploads what is dirty. A mesh that is not
 * dynamic frees its arrays after the upload, so the separate counts, not the arrays' sizes, tell
 * what can be drawn.
 */
#include "platform/render/Mesh.h"

#include "platform/Log.h"
#include "platform/window/WindowSystem.h"

#include <GLES3/gl3.h>

#include <array>
#include <atomic>
#include <cstring>
#include <limits>

namespace palomir {

namespace {

std::atomic<int> liveMeshes{0};

GLenum GlType(VertexType type)
{
    switch (type) {
    case VertexType::Float:
        return GL_FLOAT;
    case VertexType::Byte:
        return GL_BYTE;
    case VertexType::UByte:
        return GL_UNSIGNED_BYTE;
    case VertexType::Short:
        return GL_SHORT;
    case VertexType::UShort:
        return GL_UNSIGNED_SHORT;
    case VertexType::Int:
        return GL_INT;
    case VertexType::UInt:
        return GL_UNSIGNED_INT;
    }
    return GL_FLOAT;
}

size_t TypeSize(VertexType type)
{
    switch (type) {
    case VertexType::Byte:
    case VertexType::UByte:
        return 1;
    case VertexType::Short:
    case VertexType::UShort:
        return 2;
    case VertexType::Float:
    case VertexType::Int:
    case VertexType::UInt:
        return 4;
    }
    return 4;
}

// Answers the first attribute in the slot, as a pointer into the layout that must not outlive it,
// or null.
const VertexAttribute* FindAttribute(const VertexLayout& layout, VertexSlot slot)
{
    for (const auto& a : layout.attributes) {
        if (a.slot == slot) {
            return &a;
        }
    }
    return nullptr;
}

} // namespace

const VertexLayout& StandardVertex::Layout()
{
    static const VertexLayout layout{
        {
            {VertexSlot::Position, VertexType::Float, 3, false, false,
             offsetof(StandardVertex, position)},
            {VertexSlot::Normal, VertexType::Float, 3, false, false,
             offsetof(StandardVertex, normal)},
            {VertexSlot::Color, VertexType::UByte, 4, true, false, offsetof(StandardVertex, color)},
            {VertexSlot::UV0, VertexType::Float, 2, false, false, offsetof(StandardVertex, uv)},
        },
        sizeof(StandardVertex)};
    return layout;
}

std::shared_ptr<Mesh> Mesh::Create()
{
    return std::shared_ptr<Mesh>(new Mesh());
}

// Corners are not shared between faces, because each face needs its own normal and uvs: 24
// vertices and 36 indices in all.
std::shared_ptr<Mesh> Mesh::Box(glm::vec3 size, glm::vec3 center, glm::u8vec4 color)
{
    struct Face {
        glm::vec3 normal;
        glm::vec3 right; // along u
        glm::vec3 up;    // along v
    };
    // Each face seen from outside: u to the right, v up, so that (0,0) (0,1) (1,1) runs
    // clockwise.
    const std::array<Face, 6> faces{{
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
        {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
        {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},
        {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
    }};
    const glm::vec3 half = size * 0.5f;
    std::vector<StandardVertex> vertices;
    std::vector<uint32_t> indices;
    for (const Face& f : faces) {
        const auto base = static_cast<uint32_t>(vertices.size());
        const glm::vec2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (const glm::vec2& c : corners) {
            // A corner at -1 or 1 on each axis, scaled by half the size. For size (2, 4, 6) the
            // first face's corner (0, 0) gives (1, -1, -1), then (1, -2, -3) from the center.
            const glm::vec3 local =
                f.normal + f.right * (c.x * 2.0f - 1.0f) + f.up * (c.y * 2.0f - 1.0f);
            vertices.push_back({center + local * half, f.normal, color, c});
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) {
            indices.push_back(base + i);
        }
    }
    auto mesh = Create();
    mesh->SetVertices(vertices);
    mesh->SetIndices(indices);
    return mesh;
}

void Mesh::SetVertices(const VertexLayout& newLayout, std::span<const std::byte> bytes)
{
    layout = newLayout;
    vertices.assign(bytes.begin(), bytes.end());
    // Bytes after the last whole vertex are not counted: with a 36-byte stride, 100 bytes make 2
    // vertices. A stride of zero counts none.
    vertexCount = layout.stride ? static_cast<int>(vertices.size() / layout.stride) : 0;
    vertexDirty = true;
    // Empty here means that the indices were never set, were cleared, or were freed after an
    // upload. They cannot be checked against the new vertices, so the count is dropped and Bind
    // refuses the mesh until SetIndices runs.
    if (indices.empty()) {
        indexCount = 0;
    }
    // Must run before the bounds loop: it makes sure that the position lies inside the stride,
    // which keeps the memcpy within the array. Old indices past a smaller vertex set also fail
    // here, and the bounds then stay as they were.
    Validate();
    const VertexAttribute* position = FindAttribute(layout, VertexSlot::Position);
    if (valid && position && position->type == VertexType::Float && layout.stride > 0 &&
        position->components >= 3) {
        glm::vec3 lo(std::numeric_limits<float>::max());
        glm::vec3 hi(std::numeric_limits<float>::lowest());
        const int count = VertexCount();
        for (int i = 0; i < count; ++i) {
            glm::vec3 p;
            // Copied because the bytes need not be aligned for floats at every stride and offset.
            std::memcpy(&p,
                        vertices.data() + static_cast<size_t>(i) * layout.stride + position->offset,
                        sizeof p);
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        bounds = count > 0 ? Bounds{lo, hi} : Bounds{};
    }
}

void Mesh::SetVertices(std::span<const StandardVertex> standard)
{
    SetVertices(StandardVertex::Layout(), std::as_bytes(standard));
}

void Mesh::SetIndices(std::span<const uint32_t> newIndices, std::vector<SubMesh> newSubMeshes)
{
    indices.assign(newIndices.begin(), newIndices.end());
    indexCount = static_cast<int>(indices.size());
    subMeshes = std::move(newSubMeshes);
    if (subMeshes.empty()) {
        subMeshes.push_back({0, static_cast<uint32_t>(indices.size())});
    }
    indexDirty = true;
    // Checks everything again, which also lifts a refusal caused by the previous indices.
    Validate();
}

void Mesh::Clear()
{
    // The layout, the dynamic flag and the GL buffers stay, so a refill can reuse the storage.
    vertices.clear();
    indices.clear();
    subMeshes.clear();
    vertexCount = indexCount = 0;
    bounds = {};
    valid = true;
}

void Mesh::Validate()
{
    valid = true;
    for (const VertexAttribute& a : layout.attributes) {
        // Three floats at byte 28 end at 40 and are refused in a 36-byte vertex.
        const size_t end = a.offset + static_cast<size_t>(a.components) * TypeSize(a.type);
        if (a.components < 1 || a.components > 4 || end > layout.stride) {
            Log::Error("A vertex attribute of {} parts at byte {} does not fit a {}-byte vertex; "
                       "the mesh is not drawn",
                       a.components, a.offset, layout.stride);
            valid = false;
            return;
        }
    }
    const auto count = static_cast<uint32_t>(VertexCount());
    for (uint32_t index : indices) {
        if (index >= count) {
            Log::Error("Mesh index {} is past its {} vertices; the mesh is not drawn", index,
                       count);
            valid = false;
            return;
        }
    }
    // The sum is taken in 64 bits, as in 32 bits a start of 4294967295 plus a count of 2 would
    // wrap to 1 and pass.
    for (const SubMesh& s : subMeshes) {
        // Indices let go of after an upload are checked again when they are set again.
        if (indexCount > 0 && static_cast<uint64_t>(s.indexStart) + s.indexCount >
                                  static_cast<uint64_t>(indexCount)) {
            Log::Error("A sub-mesh reaches index {}, past the mesh's {}",
                       static_cast<uint64_t>(s.indexStart) + s.indexCount, indexCount);
            valid = false;
            return;
        }
    }
}

Mesh::Mesh()
{
    ++liveMeshes;
}

Mesh::~Mesh()
{
    Release();
    --liveMeshes;
}

int Mesh::LiveCount()
{
    return liveMeshes;
}

void Mesh::Release()
{
    // Names are deleted only while the context that made them lives; in a later one the same
    // numbers could belong to other objects.
    if (WindowSystem::ContextAlive(context)) {
        glDeleteVertexArrays(1, &vertexArray);
        glDeleteBuffers(1, &vertexBuffer);
        glDeleteBuffers(1, &indexBuffer);
    }
    vertexArray = vertexBuffer = indexBuffer = 0;
    vertexCapacity = indexCapacity = 0;
}

bool Mesh::Bind()
{
    if (!valid || indexCount == 0 || vertexCount == 0) {
        return false;
    }
    if (!WindowSystem::ContextAlive(context)) {
        if (!WindowSystem::ContextAlive(WindowSystem::ContextGeneration())) {
            return false;
        }
        if (vertices.empty() || indices.empty()) {
            // Released after an upload to a context that is gone.
            vertexCount = indexCount = 0;
            return false;
        }
        // The old names went with their context and are dropped without a delete. With both
        // capacities at zero and both parts dirty, the uploads below fill the new buffers from the
        // start.
        vertexArray = vertexBuffer = indexBuffer = 0;
        vertexCapacity = indexCapacity = 0;
        context = WindowSystem::ContextGeneration();
        glGenVertexArrays(1, &vertexArray);
        glGenBuffers(1, &vertexBuffer);
        glGenBuffers(1, &indexBuffer);
        vertexDirty = indexDirty = true;
    }
    // Must come before the uploads: the vertex array records the element buffer binding and the
    // attribute pointers.
    glBindVertexArray(vertexArray);
    if (vertexDirty) {
        UploadVertices();
    }
    if (indexDirty) {
        UploadIndices();
    }
    return true;
}

void Mesh::UploadVertices()
{
    const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    // Reuses the storage when the data fits: 4000 bytes go into a 6000-byte buffer in place, while
    // 8000 allocate anew and become the new capacity.
    if (dynamic && vertices.size() <= vertexCapacity) {
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices.size()),
                        vertices.data());
    } else {
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(),
                     usage);
        vertexCapacity = vertices.size();
    }
    // Runs while vertexBuffer is bound, since each attribute pointer takes the array buffer bound
    // at that moment.
    SetAttributes();
    vertexDirty = false;
    if (!dynamic) {
        // The swap with an empty vector gives the memory back, which clear() would not;
        // vertexCount stays for Bind.
        std::vector<std::byte>().swap(vertices);
    }
}

void Mesh::UploadIndices()
{
    const GLenum usage = dynamic ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
    const size_t indexBytes = indices.size() * sizeof(uint32_t);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    if (dynamic && indexBytes <= indexCapacity) {
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                        indices.data());
    } else {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices.data(),
                     usage);
        indexCapacity = indexBytes;
    }
    indexDirty = false;
    if (!dynamic) {
        std::vector<uint32_t>().swap(indices);
    }
}

void Mesh::SetAttributes()
{
    constexpr GLuint SLOT_COUNT = 8;
    // Turned off first, so that a slot used by the previous layout and absent from this one does
    // not go on reading old offsets. Eight covers every VertexSlot.
    for (GLuint slot = 0; slot < SLOT_COUNT; ++slot) {
        glDisableVertexAttribArray(slot);
    }
    for (const auto& a : layout.attributes) {
        const auto slot = static_cast<GLuint>(a.slot);
        // GL takes offsets into the bound buffer as pointers.
        const auto* offset = reinterpret_cast<const void*>( // NOLINT(performance-no-int-to-ptr)
            static_cast<uintptr_t>(a.offset));
        glEnableVertexAttribArray(slot);
        if (a.integer && a.type != VertexType::Float) {
            glVertexAttribIPointer(slot, a.components, GlType(a.type), layout.stride, offset);
        } else {
            glVertexAttribPointer(slot, a.components, GlType(a.type),
                                  a.normalized ? GL_TRUE : GL_FALSE, layout.stride, offset);
        }
    }
}

} // namespace palomir
