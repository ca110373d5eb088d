// The screen in which the player puts a chosen blueprint into the world.
#pragma once

#include "platform/Scene.h"

#include <glm/vec3.hpp>

#include <string>

namespace palomir {

class BlueprintGroupVisualizer;
class BoxOrbitCamera;
class Selectable;
class Toggle;
class UiText;

/// Placement mode: the whole blueprint as a ghost near the player, seen through an orbiting
/// camera of its own; moved cell by cell, turned by quarter turns, checked against the world,
/// and then either stored as a guided build (the world's owner only) or built at once for
/// coins. The HUD shell switches between this camera and the world's. Main thread only.
class BlueprintUI : public Component {
public:
    static constexpr int MAX_START_HEIGHT = 85;
    static constexpr float TOAST_SECONDS = 2.0f;
    static constexpr const char* TELEPORT_KEY = "TeleportToggle";

    /// Set by the screen's builder.
    Ref<Selectable> placeButton;
    Ref<Selectable> instantlyPlaceButton;
    Ref<UiText> instantlyPlacePrice;
    Ref<Toggle> teleportToggle;

    /// Opens the world HUD's placement screen for a blueprint (the pickers' way in); false when
    /// no world HUD is open.
    static bool Open(const std::string& bluePrintUniqueId);
    /// Enters placement mode for a blueprint; the caller has activated the screen.
    void InitVisualizer(const std::string& bluePrintUniqueId);
    /// Camera drag by a pointer delta, and zoom.
    void OnDelta(float dx, float dy);
    void OnPinch(float delta);
    /// Moves the ghost by whole cells, as seen from the camera.
    void Move(glm::ivec3 delta);
    void MoveX(int delta) { Move({delta, 0, 0}); }
    void MoveY(int delta) { Move({0, delta, 0}); }
    void MoveZ(int delta) { Move({0, 0, delta}); }
    void Rotate();
    /// Stores a guided build and leaves.
    void Place();
    /// Builds everything at once for coins and leaves.
    void InstantBuild();
    void CancelViewMode();
    /// Builds the ghost at once and stays, free: for developers.
    void InstantBuildWithoutExit();

    bool CanPlace() const { return canPlace; }
    bool IsOpen() const;
    const std::string& BlueprintId() const { return blueprintId; }
    BlueprintGroupVisualizer* Visualizer() const;
    /// The cell a fresh ghost turned by the ghost's turns is laid out from, so that it covers
    /// the same cells.
    glm::ivec3 BasePosition() const;
    int Price() const;
    /// Whether the price text shows the player cannot pay.
    bool PriceIsShort() const { return priceShort; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnFrame() override;

private:
    BoxOrbitCamera* Orbit() const;
    void SetCanPlace(bool value);
    void CheckPrice();
    /// Pays and writes every block; leaves unless `stay`.
    void BuildNow(bool teleportOnTop);
    void StoreToggle() const;
    bool TeleportOn() const;
    void TeleportToHighestBlock(glm::ivec3 base) const;

    Ref<BlueprintGroupVisualizer> visualizer;
    std::string blueprintId;
    bool canPlace = false;
    bool priceShort = false;
};

} // namespace palomir
