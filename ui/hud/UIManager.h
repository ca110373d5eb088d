// The shell of the in-world HUD and the way out of a world.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

#include <memory>
#include <string>
#include <vector>

namespace palomir {

class FadeGroup;
class Toggle;
class WorldExit;

/// The HUD of the open world: switches between the world and blueprint cameras, swaps the jump
/// button for the fly controls, fades the whole HUD, reports the touch zone's states as an
/// overlay, and leaves the world, saving it first. One per world scene.
class UIManager : public Component {
public:
    /// The soft loading lock the save runs under.
    static constexpr const char* SAVE_LOCK = "snapshotPush";
    static constexpr float FADE_SECONDS = 0.5f;
    /// How far `Hide` fades: the HUD stays faintly visible.
    static constexpr float HIDDEN_ALPHA = 0.1f;
    /// Visitors save their edits only from this many on.
    static constexpr int VISITOR_SAVE_EDITS = 3;
    static constexpr float BACKUP_NOTICE_SECONDS = 0.5f;

    /// The registered HUD, or empty.
    static Ref<UIManager> Instance();
    /// What leaving calls outside the HUD: world storage and the soft loading indicator unless
    /// a test sets its own.
    static void SetWorldExit(std::shared_ptr<WorldExit> exit);
    static const std::shared_ptr<WorldExit>& GetWorldExit();

    // Set by the HUD's builder.
    std::vector<Ref<SceneObject>> worldCams;
    Ref<SceneObject> blueprintCam;
    Ref<SceneObject> worldUI;
    Ref<SceneObject> blueprintUI;
    Ref<SceneObject> jumpButton;
    Ref<SceneObject> flyControlButtons;
    /// The player reads the fly toggle as its fly switch, and turns both off at times.
    Ref<Toggle> flyToggle;
    Ref<Toggle> mountToggle;
    Ref<FadeGroup> canvasGroup;
    /// The direction pad that steers vehicles, and the walking controls it replaces.
    Ref<SceneObject> directionInputProvider;
    Ref<SceneObject> normalControl;
    Ref<SceneObject> MainCanvas;

    void SwitchCamMode(bool isBlueprint);
    /// Shows the fly controls in place of the jump button while flying, climbing or swimming.
    /// Called every frame; only a change does anything.
    void SwitchMovementMode(bool isFlying);
    bool CachedFlyingState() const { return cachedFlyingState; }

    void Show();
    /// Fades to `HIDDEN_ALPHA` and stops taking the pointer at once.
    void Hide();
    void ChangeState(bool state);
    void ChangeStateReverted(bool state);
    void OnTouchZoneReachableStateChange(bool state);
    void OnTouchZoneBlockedStateChange(bool state);
    void SetMainCanvasView();

    /// Saves the world (the owner's always, a visitor's edits when allowed and enough) and
    /// loads "Home" once storage has answered. Only the first call does anything.
    void ExitToMainMenu();
    /// Leaves at once; the push runs on without the HUD.
    void ForceExit();
    bool IsOuting() const { return isOuting; }

    /// Rewrites the save indicator with a made-up percentage five times over 5.2 s.
    void CreateFakeLoad(const std::string& message, const std::string& lock);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void LeaveOwnWorld(const std::shared_ptr<WorldExit>& exit);
    void LeaveVisitedWorld(const std::shared_ptr<WorldExit>& exit);
    void StartSaveIndicator(const std::shared_ptr<WorldExit>& exit);
    /// A storage callback that goes Home on its first call only.
    static std::function<void(bool)> GoHomeOnce(std::shared_ptr<WorldExit> exit);

    bool cachedFlyingState = false;
    bool isOuting = false;
};

} // namespace palomir
