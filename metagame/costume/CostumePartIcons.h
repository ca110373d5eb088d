// Pictures of costume parts, for the shop's rows.
#pragma once

#include <memory>

namespace palomir {

class CostumePartData;
class Texture;

/// A part's picture: the mannequin wearing it, turned three-quarters (from behind for the back
/// slot), framed on the part alone. Drawn once per part on the preview stage and kept for the
/// run. Main thread only.
class CostumePartIcons {
public:
    static constexpr int ICON_SIZE = 128;

    /// The picture of a part with pieces; none for a face picture or without a preview stage.
    static std::shared_ptr<Texture> Of(const CostumePartData& part);
};

} // namespace palomir
