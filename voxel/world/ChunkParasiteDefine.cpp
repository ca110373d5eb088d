#include "voxel/world/ChunkParasiteDefine.h"

namespace palomir {

ChunkParasiteDefine& ChunkParasiteDefine::Global()
{
    // TODO: vehicles add their templates here once they land; until then the catalogue is
    // empty and stored free-object cells are kept as they are.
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
