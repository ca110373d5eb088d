// The first world's short guided tutorial.
#pragma once

#include <glm/vec3.hpp>

#include "platform/Event.h"
#include "platform/Scene.h"

namespace palomir {

class Chunk;
class GuideBox;

/// The first time a player opens a world of their own, a glowing box appears ahead: tapping it
/// places a stone block, and breaking that block ends the practical part. The flag is stored
/// when the tutorial starts, so an interrupted tutorial never shows again. While it runs (its
/// object active) some other features wait.
class MainTutorialFlow : public Component {
public:
    static constexpr const char* KEY_TUTORIAL_COMPLETED = "TutorialCompleted";
    static constexpr float FADE_SECONDS = 1.0f;
    static constexpr float LOOK_SECONDS = 0.7f;
    static constexpr float LOOK_HOLD_SECONDS = 0.2f;
    /// The block goes two up and two ahead of the player's feet.
    static constexpr glm::vec3 BLOCK_OFFSET{0.0f, 2.0f, 2.0f};

    static MainTutorialFlow* Instance();
    /// The tutorial is on screen.
    static bool IsRunning();
    /// Factor of the blueprint instant-build price.
    static int& PriceMultiplier();

    // --- set by the layout
    Ref<SceneObject> placeStep;
    Ref<SceneObject> destroyStep;
    /// The steps in order, as `Skip` reports them; the first is the welcome.
    Ref<SceneObject> steps;
    /// Raised once the placed block is gone.
    Event<> onDestroyBlock;
    /// Whether the world open now is the player's own; the world's record by default.
    std::function<bool()> isMine;

    void TutorialPlace();
    /// The guide box was tapped.
    void PlaceBlockToDestroy();
    /// Logs which step was skipped and closes the tutorial with its guide box.
    void Skip();
    void Finish();
    Ref<GuideBox> Guide() const { return guideBox; }
    glm::ivec3 PlacedLocation() const { return placedLocation; }
    /// The step shown now (its name), or empty.
    std::string CurrentStep() const;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnPhysicsStep() override;
    void OnDestroy() override;

private:
    void LookAt(glm::vec3 point);
    void Close();

    Ref<GuideBox> guideBox;
    glm::ivec3 placedLocation{0};
    bool waitingForBreak = false;
};

} // namespace palomir
