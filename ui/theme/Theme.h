// The look of every screen, in one place.
#pragma once

#include "platform/ui/Sprite.h"

#include <glm/glm.hpp>

namespace palomir {

/// What a button does, which decides its colour: green goes ahead, blue is neutral, red
/// destroys, gold costs.
enum class ButtonRole { Primary, Secondary, Danger, Cost };

/// The colours, sizes and pictures of the game's screens. Screens never name a colour or a
/// pixel size: they ask the builders, which ask this. Lengths are canvas units at the
/// 1280 × 720 reference.
class Theme {
public:
    /// Spacing comes in steps of this.
    static constexpr float STEP = 8.0f;
    static constexpr float GAP = STEP;         // between items in a group
    static constexpr float PADDING = 3 * STEP; // inside panels
    static constexpr float TEXT_SMALL = 16.0f; // the least any text may be
    static constexpr float TEXT_BODY = 20.0f;
    static constexpr float TEXT_BUTTON = 22.0f;
    static constexpr float TEXT_TITLE = 28.0f;
    static constexpr float TEXT_HEADLINE = 40.0f;
    /// The least a touch target may be, and the thick button's height.
    static constexpr float TARGET = 48.0f;
    static constexpr float BUTTON_HEIGHT = 7 * STEP;
    static constexpr float BUTTON_MIN_WIDTH = 20 * STEP;
    /// How far a thick button's face stands above its lip, and sinks when pressed.
    static constexpr float BUTTON_LIP = 6.0f;
    static constexpr float BUTTON_SINK = 4.0f;
    static constexpr float TITLE_BAND_HEIGHT = 8 * STEP;
    static constexpr float DIALOG_WIDTH = 70 * STEP;
    static constexpr float FIELD_HEIGHT = 7 * STEP;
    static constexpr float ROW_HEIGHT = 9 * STEP;
    /// The width of labels beside switches and sliders, so that their controls line up.
    static constexpr float LABEL_WIDTH = 22 * STEP;
    static constexpr float ICON = 4 * STEP;
    /// Popups ease in over this long, from this scale.
    static constexpr float POPUP_SECONDS = 0.22f;
    static constexpr float POPUP_START_SCALE = 0.85f;
    /// The outline of text over the world.
    static constexpr float WORLD_TEXT_OUTLINE = 2.0f;

    static glm::vec4 Cream();
    static glm::vec4 CreamDark(); // rows, wells, inactive tabs
    static glm::vec4 Ink();       // dark brown text
    static glm::vec4 InkSoft();   // secondary text, placeholders
    static glm::vec4 OnColour();  // text on coloured buttons and bands
    static glm::vec4 TitleBand();
    static glm::vec4 Dimmer(); // behind popups
    static glm::vec4 Shadow();
    static glm::vec4 WorldText();
    static glm::vec4 WorldOutline();
    static glm::vec4 Role(ButtonRole role);
    /// The same colour made lighter (under the pointer) or darker (a lip, an edge).
    static glm::vec4 Lighter(glm::vec4 colour, float amount = 0.15f);
    static glm::vec4 Darker(glm::vec4 colour, float amount = 0.25f);

    /// White pictures, tinted by the image colour: a rounded panel, a panel rounded only at the
    /// top (title bands), a rounded pill (buttons, fields), a soft shadow, a circle.
    static const Sprite& Panel();
    static const Sprite& BandTop();
    static const Sprite& Pill();
    static const Sprite& SoftShadow();
    static const Sprite& Circle();
    /// A gentle sky-to-meadow gradient for backdrops behind screens.
    static const Sprite& Backdrop();
};

} // namespace palomir
