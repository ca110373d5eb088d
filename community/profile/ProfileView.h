// The player profile popup's screen.
#pragma once

#include "platform/Ref.h"

#include <memory>

namespace palomir {

class CostumePartDefine;
class RandomPlayerInfo;
class Row;
class UiImage;

/// Lays the profile popup out from the theme's pieces, on a canvas that outlives scenes.
class ProfileView {
public:
    /// Builds the popup, hidden, as the run's profile popup.
    static Ref<RandomPlayerInfo> Build(std::shared_ptr<const CostumePartDefine> costumes);
    /// A bar of experience points in a row, empty; answers its fill.
    static Ref<UiImage> ExperienceBar(Row& row);
};

} // namespace palomir
