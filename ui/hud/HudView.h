// The in-world HUD's layout and its controls.
#pragma once

#include "platform/Ref.h"
#include "platform/Scene.h"

#include <functional>

namespace palomir {

class Button;
class CommentController;
class FallingSupport;
class HowToPlay;
class MiniMapController;
class HoldDownButton;
class Inventory;
class Joystick;
class Player;
class SettingPopup;
class Toggle;
class UIManager;
class UiImage;

/// The controls of the world HUD, on the HUD's root next to its `UIManager`, for the player
/// and the screens that open from it. Everything keeps to the window's edges: the stick bottom
/// left, the jump and fly buttons bottom right with the movement switches above them, the
/// menu buttons top right and the hotbar along the bottom. A touch zone behind them all takes
/// what reaches the world. On a desktop the keys stand in for the buttons; no game key acts
/// while a text field has focus.
class HudView : public Component {
public:
    /// Builds the HUD as a screen canvas and registers its `UIManager`.
    static Ref<HudView> Build();

    Ref<UIManager> manager;
    Ref<SceneObject> touchZone;
    Ref<Joystick> joystick;
    Ref<HoldDownButton> jump;
    Ref<HoldDownButton> flyUp;
    Ref<HoldDownButton> flyDown;
    Ref<Toggle> sprint;
    Ref<Button> view;
    /// Opens the blueprint picker.
    Ref<Button> blueprints;
    Ref<Button> inventory;
    Ref<Button> map;
    Ref<Button> settings;
    Ref<Button> help;
    Ref<Button> exit;
    Ref<SettingPopup> settingPopup;
    Ref<Inventory> inventoryPanel;
    Ref<FallingSupport> fallingSupport;
    Ref<MiniMapController> miniMap;
    Ref<HowToPlay> helpPages;
    Ref<CommentController> comments;
    /// Where the hotbar's slots go.
    Ref<SceneObject> hotbar;
    /// Under the holding finger: a ring that fills while the block breaks.
    Ref<SceneObject> holdRing;
    Ref<SceneObject> holdFill;
    /// Tints the view while the camera is under water or lava.
    Ref<UiImage> liquidOverlay;

    /// The fly direction the up and down controls ask for now: 1, -1 or 0.
    float FlyDirection() const;

protected:
    void OnFrame() override;

private:
    void ReadKeys();
    /// Enter: the nearest object's first action, as a tap on its tooltip would.
    static void TakeFirstTooltip();
    void ShowHoldRing(const Player& player);
    void ShowLiquidOverlay(const Player& player);
    /// Hands the stick, the touch zone's filter and the buttons to the player.
    void Link(Player& player);
    static void ShowSwitch(const Ref<Toggle>& toggle, bool on);

    Ref<Player> linkedPlayer;
};

} // namespace palomir
