// The catalogue of free objects that can be stored in cells.
#pragma once

#include <vector>

#include "platform/Scene.h"

namespace palomir {

/// The ordered templates of free objects: template i is stored under the cell id 1791 + i, so
/// the order is saved data (append, never reorder). Each template adds a `ChunkParasite` (or a
/// kind of it) to the object it builds.
class ChunkParasiteDefine {
public:
    /// The catalogue of the game.
    static ChunkParasiteDefine& Global();

    /// Appends a template and answers its index.
    int Add(SceneObject::Template parasite);
    int Count() const { return static_cast<int>(parasites.size()); }
    /// Template `id`, 0-based; none beyond the catalogue.
    const SceneObject::Template* GetParasite(int id) const;
    void Clear() { parasites.clear(); }

private:
    std::vector<SceneObject::Template> parasites;
};

} // namespace palomir
