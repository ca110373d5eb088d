// A small open world of the flat biome with the real player standing in it.
#pragma once

#include "tests/support/EngineFixture.h"
#include "tests/support/ScopedViewDistance.h"

#include "platform/Scene.h"

#include <glm/glm.hpp>

#include <memory>
#include <optional>

namespace palomir {

class BiomeCatalogue;
class BlockPallete;
class NeoMovingModule;
class Player;

/// Builds the player and a world three chunks wide around x = z = 4808.5 on the real palette,
/// first-person, and waits until the player stands on the ground.
class PlayerWorldFixture : public EngineFixture {
protected:
    static constexpr int VIEW = 3;
    static constexpr float SPAWN = 4808.5f;
    static constexpr int STONE_ID = 6;

    void SetUp() override;
    void TearDown() override;

    /// The blocks and biomes the world is made of: the game's own content, loaded once.
    virtual std::shared_ptr<const BlockPallete> Palette() const;
    virtual std::shared_ptr<const BiomeCatalogue> Biomes() const;

    void WaitUntilStanding();
    /// Runs frames until every chunk with all its sides is lit and built: edits near the
    /// player then rebuild at once.
    void WaitUntilBuilt();
    NeoMovingModule& Module();
    Player& ThePlayer();
    glm::vec3 Feet();
    static glm::ivec3 Cell(glm::vec3 p);
    glm::vec2 ScreenCentre();
    /// A left press at a screen point, held for `seconds`.
    void Press(glm::vec2 at, double seconds = 0.05);

    /// Chunks loaded each way; a test that edits across chunk borders needs the sides of the
    /// player's neighbours lit, so more than `VIEW`.
    int viewDistance = VIEW;
    std::optional<ScopedViewDistance> loadedDistance;
    Ref<SceneObject> playerObject;
};

} // namespace palomir
