// The tiles that the gift screens lay their gifts out in.
#pragma once

#include "platform/Ref.h"

#include <string>

namespace palomir {

class Column;
class Row;
class SceneObject;

/// A gift's tile: a cream face with a gold frame behind it that marks the gift of the moment, a
/// padded column for its texts, and a cover with a check once the gift is claimed. Build the
/// pieces in the order of the methods. Main thread only.
class GiftTile {
public:
    /// A tile `width` wide named `name` at the end of `row`.
    static Ref<SceneObject> Build(Row& row, const std::string& name, float width);
    /// The tile's gold frame, named `frameName` and hidden, and its face over it; answers the
    /// frame.
    static Ref<SceneObject> Frame(Ref<SceneObject> tile, const std::string& frameName);
    /// The tile's column, for its texts.
    static Column Stack(Ref<SceneObject> tile);
    /// The hidden cover over the whole tile that marks the gift claimed.
    static Ref<SceneObject> Cover(Ref<SceneObject> tile);
};

} // namespace palomir
