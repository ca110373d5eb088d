// One shared world in a player's profile.
#pragma once

#include "platform/Routine.h"
#include "platform/Scene.h"

#include <memory>

namespace palomir {

class UiImage;
class UiText;
class WorldModel;

/// Shows a world's picture, name, visits and likes, and visits it: at once from Home, after
/// asking from inside another world. Either way it goes first in the recent list.
class RandomPlayerInfoWorldItem : public Component {
public:
    static constexpr float THUMBNAIL_DELAY_SECONDS = 0.2f;

    void Init(std::shared_ptr<WorldModel> model);
    void VisitSpecificWorld();
    const std::shared_ptr<WorldModel>& Model() const { return model; }

    // Set by the layout.
    Ref<UiText> nameText;
    Ref<UiText> visitText;
    Ref<UiText> likeText;
    Ref<UiImage> thumbnail;

private:
    std::shared_ptr<WorldModel> model;
};

} // namespace palomir
