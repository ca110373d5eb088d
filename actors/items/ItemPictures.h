// The hotbar pictures of usable items, drawn in code.
#pragma once

#include <glm/vec4.hpp>

namespace palomir {

struct Image;

/// Small shaded pictures with a dark outline, for slots that hold items rather than blocks.
/// Each call draws one and answers its cell for `BlockIcons::For`; call once per item.
class ItemPictures {
public:
    /// A speckled egg: its shell colour and the colour of its spots.
    static int Egg(glm::vec4 shell, glm::vec4 spots);
    static int Bomb();
    /// The red wand that removes an animal.
    static int Killer();
    static int Flag();
    /// A small building of blocks: walls and a roof.
    static int House(glm::vec4 walls, glm::vec4 roof);
    /// A vehicle seen from the side in its body colour.
    static int Vehicle(glm::vec4 body, bool tall);

    /// The picture behind a cell, for tests and previews.
    static Image Draw(int kind, glm::vec4 first, glm::vec4 second);
};

} // namespace palomir
