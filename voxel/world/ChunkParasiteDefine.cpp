#include "voxel/world/ChunkParasiteDefine.h"

namespace palomir {

ChunkParasiteDefine& ChunkParasiteDefine::Global()
{
    // The vehicles fill it at start-up (their catalogue, in its fixed order).
    static ChunkParasiteDefine define;
    return define;
}

int ChunkParasiteDefine::Add(SceneObject::Template parasite)
{
    parasites.push_back(std::move(parasite));
    return Count() - 1;
}

const SceneObject::Template* ChunkParasiteDefine::GetParasite(int id) const
{
    if (id < 0 || id >= Count()) {
        return nullptr;
    }
    return &parasites[static_cast<size_t>(id)];
}

} // namespace palomir
