// The rideable mounts' models, clips and seats.
#pragma once

#include "platform/Scene.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace palomir {

struct BoxModelData;
class CharacterAnimationSet;

/// A template per mount of the shop's catalogue, by its text key: a chunky box model with its
/// own gait, a seat and the rider's seated clips. Ground mounts walk on four legs or two;
/// flying ones beat their wings or ripple.
class MountCatalogue {
public:
    struct Mount {
        std::string id;
        /// 0 flies, below 0 walks.
        float gravity = -1.0f;
        float speedMultiplier = 1.5f;
    };

    /// The template of a mount key; none for a key the game has no model for.
    static const SceneObject::Template* Find(std::string_view mountId);
    static const Mount* Info(std::string_view mountId);
    static constexpr size_t LEAST_KINDS = 6;

    /// Every mount with a model, in the shop's order.
    static const std::vector<Mount>& Mounts();
    /// What breaks the promises of a creature catalogue; none for the shipped mounts.
    static std::vector<std::string> Problems(const std::vector<Mount>& mounts);
    static BoxModelData Model(std::string_view mountId);
    /// The rider's clips while mounted: standing, walking, running and jumping all sit.
    static std::shared_ptr<const CharacterAnimationSet> RiderOverride();
};

} // namespace palomir
