// A blueprint placed in a world, with how far its guided build has come.
#pragma once

#include "foundation/codecs/NrbfBinding.h"

#include <glm/vec3.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace palomir {

/// One blueprint placed in a world: which one, where, turned by how many quarter turns, and the
/// guided build's progress bytes. World storage keeps a world's list of them.
struct BlueprintProgressInfo {
    std::string blueprintID;
    uint8_t rotation = 0;
    glm::ivec3 position{0};
    std::vector<uint8_t> progress;

    bool operator==(const BlueprintProgressInfo&) const = default;
};

/// A world's placed blueprints as stored. Class and member names are in players' files: never
/// rename them.
template<>
struct NrbfBinding<std::vector<BlueprintProgressInfo>> {
    static const std::vector<std::shared_ptr<const NrbfClass>>& Classes();
    static NrbfValue ToGraph(const std::vector<BlueprintProgressInfo>& value);
    static std::vector<BlueprintProgressInfo> FromGraph(const NrbfValue& graph);
};

} // namespace palomir
