// Float and integer triples as stored inside object-graph files.
#pragma once

#include <glm/vec3.hpp>

namespace palomir {

/// The record name and the field names x, y, z are part of stored files: never rename them.
struct SerializedVector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    SerializedVector3() = default;
    SerializedVector3(float x, float y, float z) : x(x), y(y), z(z) {}
    SerializedVector3(glm::vec3 v) : x(v.x), y(v.y), z(v.z) {}
    operator glm::vec3() const { return {x, y, z}; }
};

/// As `SerializedVector3`, for cells.
struct SerializedVector3Int {
    int x = 0;
    int y = 0;
    int z = 0;

    SerializedVector3Int() = default;
    SerializedVector3Int(int x, int y, int z) : x(x), y(y), z(z) {}
    SerializedVector3Int(glm::ivec3 v) : x(v.x), y(v.y), z(v.z) {}
    operator glm::ivec3() const { return {x, y, z}; }
    bool operator==(const SerializedVector3Int&) const = default;
    bool Equals(const SerializedVector3Int& other) const { return *this == other; }
};

} // namespace palomir
