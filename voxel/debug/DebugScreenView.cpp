/*
 * Builds the overlay's canvas and its one text label, then ties the label to the DebugScreen
 * component that fills it.
 */
#include "voxel/debug/DebugScreen.h"

#include "platform/Ui.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

namespace palomir {

namespace {

/// Over the world and the HUD, under the loading overlay.
constexpr int DEBUG_SORT_ORDER = 90;
constexpr glm::vec2 TEXT_SIZE{720.0f, 400.0f};

} // namespace

Ref<SceneObject> DebugScreen::Build()
{
    Ref<SceneObject> root = Canvas::CreateScreen("DebugScreen", DEBUG_SORT_ORDER);
    Ref<SceneObject> label = ThemeParts::WorldText(root, "Debug", Theme::TEXT_SMALL);
    auto* rect = label->GetComponent<UiRect>();
    // Anchors and pivot all sit in the top left corner, so the offset below is measured from there
    // and its negative y moves the label down.
    rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta(TEXT_SIZE);
    rect->SetAnchoredPosition({Theme::PADDING, -Theme::PADDING * 3});
    auto* text = label->GetComponent<UiText>();
    text->SetAlignment({0.0f, 1.0f});
    text->SetWrap(false);
    auto& screen = root->AddComponent<DebugScreen>();
    screen.text = text;
    root->SetActive(false);
    return root;
}

} // namespace palomir
