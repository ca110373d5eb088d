/*
 * Turns a text key such as "windmill" into a finished block model. Each building is a plain
 * function that issues a fixed run of drawing calls on a Sketch, in whole-block coordinates that
 * start at 0 and have y pointing up. Order matters throughout: a function lays down large solids
 * first, then cuts openings and replaces single blocks, so moving a call can bury a door or a
 * detail. One lookup table pairs each key with the size of its grid and its function, and both
 * public methods read from that table. Drawing by key finds the entry, builds a Sketch of that
 * size with the caller's block ids, runs the function on it and returns it.
 */
#include "tools/blueprintbake/Buildings.h"

#include <cmath>
#include <functional>
#include <map>
#include <stdexcept>

namespace palomir {

namespace {

using V = glm::ivec3;
using Draw = std::function<void(Sketch&)>;

// Pairs a drawing function with the grid it draws into. The size counts cells along x, y and z, so
// it must be at least one more than the highest coordinate the function uses: the snowman's hat
// ends at y 11 and its brim at x 4, which gives 5 by 12 by 5. Raise the size whenever a drawing
// grows.
struct Drawing {
    V size;
    Draw draw;
};

// --- small things -------------------------------------------------------------------------

void GardenShed(Sketch& s)
{
    // 4 × 3 inside the eaves: plank walls on log posts, a door and a window, a stair roof.
    s.Fill({1, 0, 1}, {4, 0, 3}, "Oak Planks");
    s.Walls({1, 1, 1}, {4, 2, 3}, "Oak Planks");
    s.Corners({1, 1, 1}, {4, 2, 3}, "Oak Log");
    // The doorway is cut after the walls and corner posts are up, because drawing the walls later
    // would close it again.
    s.Clear(2, 1, 1);
    s.Clear(2, 2, 1);
    s.Set(3, 2, 1, "Glass Pane");
    s.Set(4, 2, 2, "Glass Pane");
    // The roof starts at y 3, one above the wall top at y 2. The base height is passed twice, in
    // both corners and again as a number of its own; the roof calls in these drawings keep the two
    // equal, so change them together.
    s.GableRoof({1, 3, 1}, {4, 3, 3}, 3, "Oak Stairs", "Oak Slab", "Oak Planks");
}

void MarketStall(Sketch& s)
{
    s.Fill({0, 0, 0}, {4, 0, 3}, "Path Stones");
    for (const int x : {0, 4}) {
        for (const int z : {0, 3}) {
            s.Fill({x, 1, z}, {x, 3, z}, "Oak Fence");
        }
    }
    s.Fill({1, 1, 0}, {3, 1, 0}, "Oak Slab");
    s.Set(1, 1, 3, "Barrel");
    s.Set(3, 1, 3, "Crate");
    s.Set(3, 2, 3, "Crate");
    s.Set(2, 2, 0, "Red Tulip");
    for (int x = 0; x <= 4; ++x) {
        // Even columns are red, so x 0, 2 and 4 match and both ends of the awning carry the same
        // colour.
        const char* wool = x % 2 == 0 ? "Red Wool" : "White Wool";
        s.Fill({x, 4, 0}, {x, 4, 3}, wool);
        s.Set(x, 3, -1 + 1, x % 2 == 0 ? "Red Wool" : "White Wool");
    }
    // Takes the lower row of wool away between the posts so customers can reach the counter. What
    // stays at y 3 is one block at x 0 and one at x 4, in place of the top of each front post.
    for (int x = 1; x <= 3; ++x) {
        s.Clear(x, 3, 0);
    }
}

void Snowman(Sketch& s)
{
    s.Cylinder(2.5f, 2.5f, 2.5f, 0, 0, "Snow");
    s.Cylinder(2.5f, 2.5f, 2.6f, 1, 1, "Snow");
    s.Cylinder(2.5f, 2.5f, 2.0f, 2, 2, "Snow");
    s.Cylinder(2.5f, 2.5f, 1.6f, 3, 4, "Snow");
    s.Fill({2, 5, 2}, {2, 5, 2}, "Red Wool");
    s.Cylinder(2.5f, 2.5f, 1.6f, 5, 5, "Red Wool");
    s.Fill({1, 6, 1}, {3, 8, 3}, "Snow");
    // The head fills z 1 to 3, so the eyes and nose at z 0 stand one block proud of it instead of
    // being set into the snow.
    s.Set(1, 7, 0, "Black Wool");
    s.Set(3, 7, 0, "Black Wool");
    s.Set(2, 6, 0, "Orange Wool");
    // The brim is a 3 by 3 square plus two bars five blocks long that cross at the centre.
    // Together they fill the 5 by 5 layer except near its corners, which makes the brim look
    // round.
    s.Fill({1, 9, 1}, {3, 9, 3}, "Black Wool");
    s.Fill({0, 9, 2}, {4, 9, 2}, "Black Wool");
    s.Fill({2, 9, 0}, {2, 9, 4}, "Black Wool");
    s.Fill({2, 10, 2}, {2, 11, 2}, "Black Wool");
    s.Set(2, 10, 1, "Black Wool");
    s.Set(1, 4, 0, "Black Wool");
    s.Set(3, 3, 0, "Black Wool");
}

void VillageWell(Sketch& s)
{
    s.Fill({0, 0, 0}, {4, 0, 4}, "Cobblestone");
    s.Walls({0, 1, 0}, {4, 2, 4}, "Cobblestone");
    // The water fills the 3 by 3 space inside the ring of cobblestone and stops at y 2, level with
    // the rim.
    s.Fill({1, 1, 1}, {3, 2, 3}, "Water");
    s.Set(0, 2, 0, "Mossy Cobblestone");
    s.Set(4, 1, 3, "Mossy Cobblestone");
    for (const int x : {0, 4}) {
        s.Fill({x, 3, 2}, {x, 5, 2}, "Oak Log");
    }
    s.Fill({1, 5, 2}, {3, 5, 2}, "Oak Fence");
    // Hangs directly below the middle of the beam, which lies at y 5 between the two log posts.
    s.Set(2, 4, 2, "Lantern");
    s.GableRoof({0, 6, 1}, {4, 6, 3}, 6, "Red Roof Stairs", "Red Roof Slab", "Oak Planks");
}

void ParkFountain(Sketch& s)
{
    // An octagon of stone around water, a column and a lamp.
    s.Cylinder(4.5f, 4.5f, 4.6f, 0, 0, "Stone Bricks");
    s.Cylinder(4.5f, 4.5f, 4.6f, 1, 1, "Stone Bricks", true);
    s.Cylinder(4.5f, 4.5f, 3.6f, 1, 1, "Water");
    // The column is drawn after the water because it takes the place of the pool's centre cell at
    // y 1.
    s.Fill({4, 1, 4}, {4, 3, 4}, "Marble");
    s.Fill({3, 4, 3}, {5, 4, 5}, "Marble Slab");
    // Replaces the middle of the slab cap with a full block, so that the lamp at y 5 stands on
    // something solid.
    s.Set(4, 4, 4, "Marble");
    s.Set(4, 5, 4, "Sea Lamp");
    // Four cells around the column at y 3, right under the overhang of the cap. Just the first
    // entry spells out std::pair; the compiler takes the element type from it and converts the
    // other braces, so that entry must keep its type if the list is reordered.
    for (const auto& [x, z] : {std::pair{4, 3}, {4, 5}, {3, 4}, {5, 4}}) {
        s.Set(x, 3, z, "Water");
    }
}

void LakesideCabin(Sketch& s)
{
    s.Fill({1, 0, 1}, {8, 0, 7}, "Cobblestone");
    // Inset by one block on each side, which leaves a cobblestone border exactly under the log
    // walls.
    s.Fill({2, 0, 2}, {7, 0, 6}, "Pine Planks");
    s.Walls({1, 1, 1}, {8, 3, 7}, "Pine Log");
    s.Fill({1, 1, 1}, {8, 1, 1}, "Pine Log");
    s.Clear(4, 1, 1);
    s.Clear(4, 2, 1);
    s.Windows({1, 1, 1}, {8, 3, 7}, 2, 2, 3, "Glass Pane");
    s.GableRoof({1, 4, 1}, {8, 4, 7}, 4, "Slate Stairs", "Slate Slab", "Pine Planks");
    // The chimney rises from the cabin floor and is drawn after the roof, so the roof blocks can't
    // replace the part of it that passes through them.
    s.Fill({7, 1, 5}, {7, 8, 5}, "Cobblestone");
    s.Set(7, 9, 5, "Cobblestone Wall");
    // The porch: planks and a rail in front of the door.
    s.Fill({2, 0, 0}, {7, 0, 0}, "Pine Slab");
    s.Set(2, 1, 0, "Pine Fence");
    s.Set(7, 1, 0, "Pine Fence");
    s.Set(6, 1, 0, "Barrel");
    s.Set(2, 1, 6, "Bed", Face::West);
    s.Set(6, 1, 3, "Oak Table");
    s.Set(6, 1, 2, "Oak Chair", Face::North);
    s.Set(2, 1, 2, "Bookshelf");
    s.Set(6, 2, 3, "Lantern");
    s.Set(3, 1, 3, "Red Carpet");
    s.Set(3, 1, 4, "Red Carpet");
}

void Treehouse(Sketch& s)
{
    s.Fill({4, 0, 4}, {5, 0, 5}, "Oak Log");
    s.Fill({4, 1, 4}, {5, 6, 5}, "Oak Log");
    s.Fill({5, 1, 3}, {5, 5, 3}, "Ladder", Face::North);
    s.Set(3, 0, 4, "Oak Log");
    s.Set(6, 0, 5, "Oak Log");
    // The deck replaces the top layer of the trunk at y 6. Everything that stands on it, the rail
    // and the hut, therefore begins at y 7.
    s.Fill({1, 6, 1}, {8, 6, 8}, "Oak Planks");
    s.Walls({1, 7, 1}, {8, 7, 8}, "Oak Fence");
    s.Clear(5, 7, 1);
    s.Walls({2, 7, 3}, {7, 9, 8}, "Birch Planks");
    s.Corners({2, 7, 3}, {7, 9, 8}, "Birch Log");
    s.Clear(4, 7, 3);
    s.Clear(4, 8, 3);
    s.Windows({2, 7, 3}, {7, 9, 8}, 8, 8, 3, "Glass Pane");
    s.GableRoof({2, 10, 3}, {7, 10, 8}, 10, "Green Roof Stairs", "Green Roof Slab", "Birch Planks",
                false);
    // Builds the leaf crown by testing each cell in the top five layers against a flattened ball
    // centred on x 4.5, y 13.5, z 5.5. The y limit of 16 is the height of this drawing's grid and
    // has to follow it.
    for (int x = 0; x < 10; ++x) {
        for (int z = 0; z < 10; ++z) {
            for (int y = 11; y < 16; ++y) {
                const float dx = static_cast<float>(x) - 4.5f;
                const float dz = static_cast<float>(z) - 5.5f;
                const float dy = static_cast<float>(y) - 13.5f;
                // Doubling the height term squashes the ball: at y 11 it already uses up 2.5 * 2.5
                // * 2 = 12.5 of the 22, leaving a much smaller disc than at mid height. The empty
                // test makes the leaves grow around the hut and its roof instead of replacing
                // them, so this loop has to come after both.
                if (dx * dx + dz * dz + dy * dy * 2.0f < 22.0f && s.IsEmpty(x, y, z)) {
                    // Scatters apple leaves in a repeating diagonal pattern rather than at random,
                    // so each bake gives the same tree. Cell 4, 13, 3 sums to 20 and gets apples
                    // if it is empty; cell 4, 13, 5 sums to 22 and gets oak.
                    s.Set(x, y, z, (x + y + z) % 5 == 0 ? "Apple Leaves" : "Oak Leaves");
                }
            }
        }
    }
    s.Set(3, 8, 7, "Pet Bed");
    s.Set(6, 8, 5, "Lantern");
}

void HotAirBalloon(Sketch& s)
{
    s.Fill({3, 0, 3}, {5, 0, 5}, "Oak Planks");
    s.Walls({3, 1, 3}, {5, 1, 5}, "Crate");
    s.Set(4, 1, 4, "Lantern");
    for (const int x : {3, 5}) {
        for (const int z : {3, 5}) {
            s.Fill({x, 2, z}, {x, 4, z}, "Oak Fence");
        }
    }
    const char* stripes[] = {"Red Wool", "Yellow Wool", "Orange Wool", "Light Blue Wool"};
    for (int x = 0; x < 9; ++x) {
        for (int y = 5; y < 16; ++y) {
            for (int z = 0; z < 9; ++z) {
                const float dx = static_cast<float>(x) - 4.0f;
                const float dz = static_cast<float>(z) - 4.0f;
                // A factor below 1 makes heights count for less, which stretches the envelope
                // upwards into a slightly tall ball.
                const float dy = (static_cast<float>(y) - 10.5f) * 0.9f;
                const float d = dx * dx + dz * dz + dy * dy;
                // Keeps a shell and leaves the inside hollow. On the centre line y 6 gives 16.4
                // and is drawn, while y 7 gives 9.9 and stays open. No cell at y 5 passes, since
                // the height term alone is 24.5 there, so that layer is left for the collar below.
                if (d <= 21.0f && d >= 10.0f) {
                    const float angle = std::atan2(dz, dx);
                    // Splits the circle into eight wedges of 45 degrees, and the remainder by 4
                    // runs through the four colours twice. Cell x 8, z 5 has dx 4 and dz 1, an
                    // angle of 0.245, and (0.245 + 3.1416) / 0.7854 = 4.3, so it is in wedge 4 and
                    // red. 3.1416 is slightly more than pi, which keeps the sum from going below
                    // zero and the array index valid.
                    const int band = static_cast<int>(std::floor((angle + 3.1416f) / 0.7854f));
                    s.Set(x, y, z, stripes[band % 4]);
                }
            }
        }
    }
    // A 3 by 3 collar under the open envelope. Its centre then becomes the torch, so the order of
    // these two calls matters.
    s.Fill({3, 5, 3}, {5, 5, 5}, "Black Wool");
    s.Set(4, 5, 4, "Torch");
}

void Windmill(Sketch& s)
{
    s.Cylinder(5.5f, 5.5f, 4.0f, 0, 0, "Cobblestone");
    s.Cylinder(5.5f, 5.5f, 3.6f, 1, 10, "White Plaster", true);
    s.Cylinder(5.5f, 5.5f, 2.6f, 0, 0, "Oak Planks");
    // The door is in the tower wall facing the sails: with the centre at 5.5 and a radius of 3.6,
    // the wall on that side stands at z 2.
    s.Clear(5, 1, 2);
    s.Clear(5, 2, 2);
    s.Set(5, 5, 2, "Glass Pane");
    s.Set(2, 7, 5, "Glass Pane");
    s.Set(8, 7, 5, "Glass Pane");
    // Stacks four discs with radii 3.8, 2.8, 1.8 and 0.8 on layers 11 to 14, which gives a stepped
    // cone on top of the wall that ends at y 10.
    for (int k = 0; k < 4; ++k) {
        s.Cylinder(5.5f, 5.5f, 3.8f - static_cast<float>(k), 11 + k, 11 + k, "Thatch");
    }
    // The sails: a cross of frames in front of the cap, hub on an axle.
    const int hubX = 5;
    const int hubY = 10;
    // The tower wall stands at z 2, so the axle sits at z 1 and the sails turn in the plane z 0.
    // That gap of one block keeps the cloth away from the wall.
    const int face = 1;
    s.Set(hubX, hubY, face, "Oak Log");
    s.Set(hubX, hubY, face - 1, "Oak Log");
    // Each arm is five blocks long and reaches exactly to the edges: x 0 to 10 and y 5 to 15 in a
    // grid 11 wide and 16 high. Longer arms need a larger size in the table and a hub moved to
    // match.
    for (int d = 1; d <= 5; ++d) {
        s.Set(hubX + d, hubY, face - 1, "Oak Fence");
        s.Set(hubX - d, hubY, face - 1, "Oak Fence");
        s.Set(hubX, hubY + d, face - 1, "Oak Fence");
        s.Set(hubX, hubY - d, face - 1, "Oak Fence");
        // The cloth starts at the second block, leaving bare frame around the hub. Each strip is
        // the previous one turned by a quarter, offsets (d, 1), (-1, d), (-d, -1) and (1, -d), so
        // all four trail the same way round. Changing one sign would break the pinwheel.
        if (d >= 2) {
            s.Set(hubX + d, hubY + 1, face - 1, "White Wool");
            s.Set(hubX - d, hubY - 1, face - 1, "White Wool");
            s.Set(hubX - 1, hubY + d, face - 1, "White Wool");
            s.Set(hubX + 1, hubY - d, face - 1, "White Wool");
        }
    }
}

// --- houses -------------------------------------------------------------------------------

void CosyCottage(Sketch& s)
{
    s.Fill({1, 0, 1}, {10, 0, 8}, "Stone Bricks");
    s.Fill({2, 0, 2}, {9, 0, 7}, "Oak Planks");
    s.Walls({1, 1, 1}, {10, 3, 8}, "Red Bricks");
    s.Corners({1, 1, 1}, {10, 3, 8}, "Oak Log");
    s.Fill({1, 4, 1}, {10, 4, 8}, "Oak Planks");
    // Opens the middle of the plank layer so the room reaches up to the roof, while the ring on
    // top of the brick walls remains to carry the eaves.
    s.ClearBox({2, 4, 2}, {9, 4, 7});
    s.Walls({1, 4, 1}, {10, 4, 8}, "Oak Planks");
    s.Clear(5, 1, 1);
    s.Clear(5, 2, 1);
    s.Windows({1, 1, 1}, {10, 3, 8}, 2, 2, 2, "Window");
    // The window row runs at y 2, the same height as the upper half of the door, so this cell is
    // cleared once more after the windows are placed.
    s.Clear(5, 2, 1);
    s.GableRoof({1, 5, 1}, {10, 5, 8}, 5, "Red Roof Stairs", "Red Roof Slab", "White Plaster");
    s.Set(5, 7, 0, "Glass Pane");
    s.Fill({8, 5, 6}, {8, 10, 6}, "Stone Bricks");
    s.Set(8, 11, 6, "Brick Wall");
    // Flower boxes under the front windows, and a step at the door.
    for (const int x : {3, 7, 9}) {
        s.Set(x, 1, 0, "Oak Slab");
    }
    s.Set(3, 2, 0, "Red Tulip");
    s.Set(7, 2, 0, "Yellow Daisy");
    s.Set(9, 2, 0, "Pink Cosmos");
    s.Set(5, 0, 0, "Stone Brick Stairs", Face::North);
    // Inside: a bed, a table with chairs, a kitchen corner and a lamp.
    s.Set(2, 1, 7, "Bed", Face::West);
    s.Set(2, 1, 5, "Bookshelf");
    s.Set(2, 2, 5, "Bookshelf");
    s.Set(5, 1, 5, "Oak Table");
    s.Set(4, 1, 5, "Oak Chair", Face::East);
    s.Set(6, 1, 5, "Oak Chair", Face::West);
    s.Set(9, 1, 7, "Stove", Face::South);
    s.Set(8, 1, 7, "Kitchen Counter", Face::South);
    s.Set(9, 1, 6, "Kitchen Counter", Face::West);
    s.Set(5, 3, 5, "Paper Lantern");
    s.Fill({4, 1, 3}, {6, 1, 3}, "Red Carpet");
}

void RedBarn(Sketch& s)
{
    s.Fill({1, 0, 1}, {11, 0, 10}, "Cobblestone");
    s.Fill({2, 0, 2}, {10, 0, 9}, "Dirt");
    s.Walls({1, 1, 1}, {11, 5, 10}, "Red Wool");
    s.Corners({1, 1, 1}, {11, 5, 10}, "White Wool");
    s.Fill({1, 5, 1}, {11, 5, 1}, "White Wool");
    s.Fill({1, 5, 10}, {11, 5, 10}, "White Wool");
    // The big doors: an opening with a white cross frame above it.
    s.ClearBox({4, 1, 1}, {8, 4, 1});
    s.Fill({4, 5, 1}, {8, 5, 1}, "White Wool");
    s.Fill({3, 1, 1}, {3, 4, 1}, "White Wool");
    s.Fill({9, 1, 1}, {9, 4, 1}, "White Wool");
    s.Set(6, 7, 1, "Window");
    s.Windows({1, 2, 1}, {11, 3, 10}, 3, 3, 4, "Glass Pane");
    // Clears the big opening a second time because the window pass in between works on the same
    // front wall at heights 2 and 3, which the opening shares.
    s.ClearBox({4, 1, 1}, {8, 4, 1});
    s.GableRoof({1, 6, 1}, {11, 6, 10}, 6, "Slate Stairs", "Slate Slab", "Red Wool", false);
    // Hay, a feeder and a loft.
    s.Fill({2, 1, 8}, {4, 2, 9}, "Hay Bale");
    s.Set(2, 3, 9, "Hay Bale");
    s.Fill({8, 1, 7}, {10, 1, 7}, "Oak Fence");
    s.Set(9, 1, 9, "Feeder");
    s.Set(10, 1, 9, "Feeder");
    // The loft covers just the back, z 6 to 9, and leaves the front of the barn open to the full
    // height behind the doors.
    s.Fill({2, 5, 6}, {10, 5, 9}, "Oak Planks");
    s.Set(6, 4, 5, "Lantern");
}

void HorseStable(Sketch& s)
{
    s.Fill({0, 0, 0}, {13, 0, 6}, "Cobblestone");
    s.Fill({1, 0, 1}, {12, 0, 5}, "Hay Bale");
    s.Fill({1, 0, 1}, {12, 0, 5}, "Dirt");
    s.Walls({0, 1, 3}, {13, 3, 6}, "Oak Planks");
    s.Fill({0, 1, 6}, {13, 3, 6}, "Oak Planks");
    for (int x = 0; x <= 13; x += 3) {
        s.Fill({x, 1, 0}, {x, 3, 0}, "Oak Log");
        s.Fill({x, 1, 1}, {x, 2, 5}, "Oak Fence");
    }
    for (int x = 1; x <= 12; ++x) {
        // Multiples of 3 hold the log posts. Skipping them puts rails in the two cells between
        // neighbouring posts: 1 and 2, then 4 and 5, up to 10 and 11.
        if (x % 3 != 0) {
            s.Set(x, 1, 0, "Oak Fence");
        }
    }
    for (int x = 1; x <= 12; x += 3) {
        s.Set(x, 1, 5, "Feeder");
        s.Set(x + 1, 1, 5, "Hay Bale");
        // Opens the second cell of each bay's front rail, x 2, 5, 8 and 11, as the way in. It must
        // follow the rail loop above, which would close it.
        s.Clear(x + 1, 1, 0);
    }
    s.ClearBox({1, 1, 3}, {12, 3, 5});
    s.Fill({1, 1, 6}, {12, 3, 6}, "Oak Planks");
    s.GableRoof({0, 4, 0}, {13, 4, 6}, 4, "Thatch Stairs", "Thatch", "Oak Planks");
    s.Set(7, 3, 3, "Lantern");
}

void CornerBakery(Sketch& s)
{
    s.Fill({1, 0, 1}, {9, 0, 9}, "Stone Bricks");
    s.Fill({2, 0, 2}, {8, 0, 8}, "Kitchen Tiles");
    s.Walls({1, 1, 1}, {9, 4, 9}, "Cream Plaster");
    s.Corners({1, 1, 1}, {9, 4, 9}, "Red Bricks");
    // The shop front: wide windows either side of the door, a striped awning.
    s.Fill({2, 1, 1}, {8, 3, 1}, "Window");
    // The front is first filled with glass three blocks high. This row then turns the lowest layer
    // into a brick sill, and the next call cuts the doorway through both.
    s.Fill({2, 1, 1}, {8, 1, 1}, "Red Bricks");
    s.ClearBox({5, 1, 1}, {5, 3, 1});
    for (int x = 1; x <= 9; ++x) {
        s.Set(x, 4, 0, x % 2 == 0 ? "Orange Wool" : "White Wool");
    }
    s.Fill({1, 5, 1}, {9, 5, 9}, "Oak Planks");
    s.Walls({1, 6, 1}, {9, 8, 9}, "Timber Frame");
    s.Corners({1, 6, 1}, {9, 8, 9}, "Oak Log");
    s.Windows({1, 6, 1}, {9, 8, 9}, 7, 7, 2, "Glass Pane");
    // Leaves a gap in the upper floor for the stairs below it at x 2. The floor has to be filled
    // before this cut, or it would cover the gap.
    s.ClearBox({2, 5, 2}, {3, 5, 3});
    s.StairRun(2, 1, 5, Face::South, 4, 1, "Oak Stairs", "Oak Planks");
    s.GableRoof({1, 9, 1}, {9, 9, 9}, 9, "Terracotta Roof Stairs", "Terracotta Roof Slab",
                "Timber Frame");
    s.Fill({7, 9, 7}, {7, 13, 7}, "Red Bricks");
    // Ovens and counters; loaves on crates.
    s.Fill({3, 1, 8}, {7, 1, 8}, "Kitchen Counter", Face::South);
    s.Set(8, 1, 8, "Stove", Face::South);
    s.Set(8, 1, 7, "Stove", Face::West);
    s.Fill({3, 1, 4}, {7, 1, 4}, "Kitchen Counter", Face::North);
    s.Set(2, 1, 2, "Barrel");
    s.Set(8, 1, 2, "Crate");
    s.Set(5, 4, 5, "Paper Lantern");
    s.Set(7, 6, 7, "Bed", Face::South);
    s.Set(4, 6, 7, "Oak Table");
}

// --- landmarks ----------------------------------------------------------------------------

void Lighthouse(Sketch& s)
{
    s.Cylinder(6.5f, 6.5f, 6.5f, 0, 0, "Stone Bricks");
    s.Cylinder(6.5f, 6.5f, 6.5f, 1, 1, "Stone Brick Wall", true);
    for (int y = 1; y <= 18; ++y) {
        // The tower tapers by 0.06 per layer, from a radius of 4.14 at y 1 to 3.12 at y 18.
        const float r = 4.2f - static_cast<float>(y) * 0.06f;
        // Integer division groups the layers in threes: y 1 to 3 gives 0 and white, y 4 to 6 gives
        // 1 and red, and so on to y 16 to 18, which gives 5 and red. Subtracting 1 first makes the
        // lowest band a full three layers.
        s.Cylinder(6.5f, 6.5f, r, y, y, (y - 1) / 3 % 2 == 0 ? "White Wool" : "Red Wool", true);
    }
    s.Clear(6, 1, 2);
    s.Clear(6, 2, 2);
    s.Set(6, 6, 2, "Glass Pane");
    s.Set(6, 12, 2, "Glass Pane");
    s.Cylinder(6.5f, 6.5f, 4.6f, 19, 19, "Smooth Stone");
    s.Cylinder(6.5f, 6.5f, 4.6f, 20, 20, "Iron Block", true);
    s.Cylinder(6.5f, 6.5f, 4.0f, 20, 20, "Smooth Stone", false);
    s.Cylinder(6.5f, 6.5f, 4.6f, 20, 20, "Oak Fence", true);
    s.Cylinder(6.5f, 6.5f, 2.8f, 20, 22, "Glass", true);
    // The lamp column is as tall as the glass ring around it, y 20 to 22, so the light fills the
    // whole lantern room below its red cap.
    s.Fill({6, 20, 6}, {6, 22, 6}, "Glow Lamp");
    s.Cylinder(6.5f, 6.5f, 2.8f, 23, 23, "Red Wool");
    s.Cylinder(6.5f, 6.5f, 1.8f, 24, 24, "Red Wool");
    s.Set(6, 25, 6, "Gold Block");
}

void DesertPyramid(Sketch& s)
{
    s.Pyramid({0, 0, 0}, {16, 0, 16}, 0, "Sandstone");
    s.Fill({0, 0, 0}, {16, 0, 16}, "Sandstone Bricks");
    // Picks out layers 2, 4 and 6 on the front face. Each layer is one block smaller on every
    // side, so its front edge lies at z = y and runs from x = y to 16 - y: layer 2 spans x 2 to 14
    // at z 2. The entrance is cut afterwards, through these courses too.
    for (int y = 1; y < 8; ++y) {
        if (y % 2 == 0) {
            s.Fill({y, y, y}, {16 - y, y, y}, "Sandstone Bricks");
        }
    }
    s.Set(8, 8, 8, "Gold Block");
    // The entrance: a doorway and a short corridor with torches.
    s.ClearBox({7, 1, 1}, {9, 3, 5});
    s.Fill({7, 4, 1}, {9, 4, 1}, "Red Sandstone");
    s.Set(7, 2, 5, "Torch");
    s.Set(9, 2, 5, "Torch");
    s.Set(8, 1, 5, "Gold Block");
    s.Fill({6, 1, 0}, {6, 3, 0}, "Sandstone Bricks");
    s.Fill({10, 1, 0}, {10, 3, 0}, "Sandstone Bricks");
    s.Set(6, 4, 0, "Gold Block");
    s.Set(10, 4, 0, "Gold Block");
}

void TownHall(Sketch& s)
{
    s.Fill({0, 0, 0}, {20, 0, 14}, "Marble Tiles");
    s.Fill({1, 1, 2}, {19, 1, 13}, "Marble");
    s.Walls({2, 2, 3}, {18, 8, 13}, "White Bricks");
    s.Fill({2, 2, 3}, {18, 2, 13}, "White Bricks");
    s.ClearBox({3, 2, 4}, {17, 2, 12});
    s.Windows({2, 2, 3}, {18, 8, 13}, 3, 4, 2, "Window");
    s.Windows({2, 2, 3}, {18, 8, 13}, 6, 7, 2, "Window");
    // Fills the whole layer and then empties the inside, leaving a stone band around the outer
    // wall at y 5, between the window rows at 3 to 4 and 6 to 7.
    s.Fill({2, 5, 3}, {18, 5, 13}, "Smooth Stone");
    s.ClearBox({3, 5, 4}, {17, 5, 12});
    // The portico: steps, six columns and a pediment.
    s.Fill({6, 0, 0}, {14, 0, 0}, "Marble Stairs", Face::South);
    s.Fill({6, 1, 1}, {14, 1, 1}, "Marble Stairs", Face::South);
    for (int x = 6; x <= 14; x += 2) {
        s.Fill({x, 2, 1}, {x, 7, 1}, "Marble");
    }
    s.Fill({5, 8, 0}, {15, 8, 2}, "Marble Tiles");
    s.ClearBox({9, 2, 3}, {11, 4, 3});
    // Each pass raises the gable by one and moves both sloping edges in by one. At k 0 the stairs
    // are at x 5 and 15 with marble from 6 to 14; at k 3 they are at 8 and 12 with marble from 9
    // to 11, the same width as the slab that closes the top at y 13.
    for (int k = 0; k < 4; ++k) {
        s.Fill({5 + k, 9 + k, 0}, {5 + k, 9 + k, 2}, "Marble Stairs", Face::East);
        s.Fill({15 - k, 9 + k, 0}, {15 - k, 9 + k, 2}, "Marble Stairs", Face::West);
        s.Fill({6 + k, 9 + k, 1}, {14 - k, 9 + k, 1}, "Marble");
    }
    s.Fill({9, 13, 0}, {11, 13, 2}, "Marble Slab");
    s.HipRoof({2, 9, 3}, {18, 9, 13}, 9, "Blue Roof Stairs", "Blue Bricks", "Blue Roof Slab");
    // The clock tower in the middle.
    s.Fill({8, 9, 6}, {12, 18, 10}, "White Bricks");
    // The tower fills z 6 to 10, so these two dials at z 5 and 11 are fixed to the outside of its
    // front and back. The pair below does the same at x 7 and 13 for the sides, with x and z
    // swapping roles.
    for (const auto& [x, z] : {std::pair{10, 5}, {10, 11}}) {
        s.Fill({x - 1, 14, z}, {x + 1, 16, z}, "White Tiles");
        s.Set(x, 15, z, "Black Wool");
        s.Set(x, 16, z, "Black Wool");
    }
    for (const auto& [x, z] : {std::pair{7, 8}, {13, 8}}) {
        s.Fill({x, 14, z - 1}, {x, 16, z + 1}, "White Tiles");
        s.Set(x, 15, z, "Black Wool");
        s.Set(x, 15, z + 1, "Black Wool");
    }
    s.HipRoof({8, 19, 6}, {12, 19, 10}, 19, "Blue Roof Stairs", "Blue Bricks", "Gold Block");
    s.Fill({10, 23, 8}, {10, 24, 8}, "Gold Block");
    // Flower beds at the foot.
    for (int x = 1; x <= 19; x += 2) {
        // Leaves out x 6 to 14, where the marble steps are. Beds end up at x 1, 3, 5, 15, 17 and
        // 19.
        if (x < 6 || x > 14) {
            s.Set(x, 1, 0, "Grass");
            // x is odd here, so the remainder by 4 is 1 or 3 and the colours alternate: tulips at
            // 1, 5 and 17, daisies at 3, 15 and 19.
            s.Set(x, 2, 0, x % 4 == 1 ? "Red Tulip" : "Yellow Daisy");
        }
    }
    s.Fill({5, 3, 6}, {15, 3, 6}, "Red Carpet");
}

void CastleKeep(Sketch& s)
{
    // n is the last index, not the number of cells: the grid is 23 wide and runs from 0 to n.
    // Distances from the far side are therefore written n - 2 and so on, and the size in the table
    // must stay n + 1.
    const int n = 22;
    s.Fill({0, 0, 0}, {n, 0, n}, "Cobblestone");
    s.Walls({2, 1, 2}, {n - 2, 7, n - 2}, "Stone Bricks");
    // Every second block gets a merlon on top of the wall, and the step of 2 leaves the gaps. Both
    // n - 2 and the start are even, so each side begins and ends with a merlon at the corner.
    for (int i = 2; i <= n - 2; i += 2) {
        for (const auto& [x, z] : {std::pair{i, 2}, {i, n - 2}, {2, i}, {n - 2, i}}) {
            s.Set(x, 8, z, "Stone Bricks");
        }
    }
    // A walkway of slabs along the inner side of all four walls, two layers below the merlons.
    for (int i = 3; i <= n - 3; ++i) {
        s.Set(i, 6, 3, "Stone Brick Slab");
        s.Set(i, 6, n - 3, "Stone Brick Slab");
        s.Set(3, 6, i, "Stone Brick Slab");
        s.Set(n - 3, 6, i, "Stone Brick Slab");
    }
    // Corner towers with pointed roofs.
    for (const float cx : {3.0f, static_cast<float>(n - 2)}) {
        for (const float cz : {3.0f, static_cast<float>(n - 2)}) {
            // The centres 3.0 and 20.0 lie on block edges, so the towers are an even number of
            // blocks wide. With a radius of 3.0 they reach from 0 to 23, exactly the width of the
            // grid, so a larger tower would not fit without moving the walls in.
            s.Cylinder(cx, cz, 3.0f, 1, 10, "Stone Bricks", true);
            s.Cylinder(cx, cz, 2.0f, 1, 1, "Stone Bricks");
            for (int k = 0; k < 4; ++k) {
                // The roof discs have radii 3.4, 2.55, 1.7 and 0.85. The first is wider than the
                // tower and forms the eaves.
                s.Cylinder(cx, cz, 3.4f - static_cast<float>(k) * 0.85f, 11 + k, 11 + k,
                           "Blue Roof Tiles");
            }
        }
    }
    // The gatehouse with a portcullis of fence, and the keep in the middle.
    s.ClearBox({9, 1, 2}, {13, 4, 2});
    // Puts a row back across the top of the cleared gateway, leaving the passage open from y 1 to
    // 3.
    s.Fill({9, 4, 2}, {13, 4, 2}, "Cobblestone Wall");
    s.Fill({8, 1, 1}, {8, 9, 3}, "Stone Bricks");
    s.Fill({14, 1, 1}, {14, 9, 3}, "Stone Bricks");
    s.Set(8, 10, 1, "Stone Bricks");
    s.Set(14, 10, 1, "Stone Bricks");
    s.Walls({7, 1, 9}, {15, 12, 17}, "Stone Bricks");
    s.Fill({7, 1, 9}, {15, 1, 17}, "Stone Bricks");
    s.Corners({7, 1, 9}, {15, 12, 17}, "Mossy Stone Bricks");
    s.ClearBox({10, 2, 9}, {12, 4, 9});
    s.Windows({7, 1, 9}, {15, 12, 17}, 7, 8, 2, "Glass Pane");
    s.Windows({7, 1, 9}, {15, 12, 17}, 10, 10, 2, "Glass Pane");
    // One counter serves both directions: the keep runs from 7 to 15 along x and from 9 to 17
    // along z, hence the i + 2. If the keep moves in one direction only, that offset changes.
    for (int i = 7; i <= 15; i += 2) {
        s.Set(i, 13, 9, "Stone Bricks");
        s.Set(i, 13, 17, "Stone Bricks");
        s.Set(7, 13, i + 2, "Stone Bricks");
        s.Set(15, 13, i + 2, "Stone Bricks");
    }
    s.Fill({8, 12, 10}, {14, 12, 16}, "Smooth Stone");
    s.Fill({11, 13, 13}, {11, 17, 13}, "Oak Fence");
    s.Fill({12, 16, 13}, {13, 17, 13}, "Red Wool");
    s.Fill({8, 2, 16}, {14, 2, 16}, "Red Carpet");
    s.Set(11, 2, 16, "Gold Block");
    for (const int x : {4, 18}) {
        s.Set(x, 1, 11, "Torch");
    }
}

void GothicChapel(Sketch& s)
{
    s.Fill({0, 0, 0}, {12, 0, 24}, "Smooth Stone");
    s.Walls({2, 1, 2}, {10, 9, 22}, "Stone Bricks");
    for (int z = 4; z <= 20; z += 4) {
        s.Fill({1, 1, z}, {1, 7, z}, "Stone Bricks");
        s.Fill({11, 1, z}, {11, 7, z}, "Stone Bricks");
        s.Set(1, 8, z, "Stone Brick Stairs", Face::East);
        s.Set(11, 8, z, "Stone Brick Stairs", Face::West);
    }
    // Tall stained windows between the buttresses.
    const char* glass[] = {"Red Glass", "Blue Glass", "Yellow Glass", "Purple Glass"};
    for (int z = 6; z <= 18; z += 4) {
        for (int y = 2; y <= 7; ++y) {
            // Adding height and depth shifts the colours diagonally from one window to the next.
            // The opposite wall starts one colour later, so facing windows never match.
            s.Set(2, y, z, glass[(y + z) % 4]);
            s.Set(10, y, z, glass[(y + z + 1) % 4]);
        }
    }
    s.GableRoof({2, 10, 2}, {10, 10, 22}, 10, "Slate Stairs", "Slate Slab", "Stone Bricks", false);
    // The rose window at the back.
    for (int x = 4; x <= 8; ++x) {
        for (int y = 5; y <= 9; ++y) {
            const int dx = x - 6;
            const int dy = y - 7;
            // The limit of 5 takes the four corners, with a squared distance of 8, off the 5 by 5
            // square and leaves a round window of 21 panes.
            if (dx * dx + dy * dy <= 5) {
                // Colours follow the squared distance, so they form rings: 0 is red, 1 blue, 2
                // yellow, then 4 wraps to red and 5 to blue. A distance of 3 can't occur with
                // whole steps, so purple is not used here.
                s.Set(x, y, 22, glass[(dx * dx + dy * dy) % 4]);
            }
        }
    }
    // The tower and spire over the door.
    s.Walls({3, 1, 0}, {9, 15, 4}, "Stone Bricks");
    s.ClearBox({5, 1, 0}, {7, 4, 0});
    s.Fill({5, 5, 0}, {7, 5, 0}, "Stone Brick Stairs", Face::South);
    s.ClearBox({5, 1, 2}, {7, 4, 2});
    s.Fill({5, 12, 0}, {7, 13, 0}, "Window");
    s.Fill({5, 12, 4}, {7, 13, 4}, "Window");
    s.Fill({3, 12, 1}, {3, 13, 3}, "Window");
    s.Fill({9, 12, 1}, {9, 13, 3}, "Window");
    for (int k = 0; k < 7; ++k) {
        // Integer division holds each width for two layers, which makes the spire steep: k 0 and 1
        // cover x 3 to 9 and z 0 to 4, k 2 and 3 cover x 4 to 8 and z 1 to 3.
        const int inset = k / 2;
        s.Fill({3 + inset, 16 + k, inset}, {9 - inset, 16 + k, 4 - inset}, "Slate Roof");
        s.ClearBox({4 + inset, 16 + k, 1 + inset}, {8 - inset, 16 + k, 3 - inset});
    }
    s.Fill({6, 23, 2}, {6, 25, 2}, "Gold Block");
    s.Fill({5, 24, 2}, {7, 24, 2}, "Gold Block");
    // Pews and the altar.
    for (int z = 7; z <= 17; z += 2) {
        s.Fill({3, 1, z}, {5, 1, z}, "Oak Stairs", Face::South);
        s.Fill({7, 1, z}, {9, 1, z}, "Oak Stairs", Face::South);
    }
    s.Fill({4, 1, 20}, {8, 1, 20}, "Marble");
    s.Set(6, 2, 20, "Lantern");
    // Runs along x 6, the aisle left free between the two blocks of pews, and stops right before
    // the altar at z 20.
    s.Fill({6, 1, 5}, {6, 1, 19}, "Red Carpet");
}

void GreekTemple(Sketch& s)
{
    // Both numbers are last indices, so the grid is 17 by 23 and w - k mirrors k. The stadium's w
    // and d below are cell counts instead, so the same expressions don't carry over between the
    // two.
    const int w = 16;
    const int d = 22;
    // Three steps, each one block higher and one block further in, which form the platform under
    // the columns.
    for (int k = 0; k < 3; ++k) {
        s.Fill({k, k, k}, {w - k, k, d - k}, "Marble");
    }
    s.Fill({3, 3, 3}, {w - 3, 3, d - 3}, "Marble Tiles");
    for (int x = 3; x <= w - 3; x += 2) {
        for (const int z : {3, d - 3}) {
            s.Fill({x, 4, z}, {x, 10, z}, "Marble");
            s.Set(x, 4, z, "Smooth Stone");
        }
    }
    // Runs from 5 to 17 because the front and back rows already placed the corner columns at z 3
    // and 19. The step of 2 keeps the same spacing around the corners.
    for (int z = 5; z <= d - 5; z += 2) {
        for (const int x : {3, w - 3}) {
            s.Fill({x, 4, z}, {x, 10, z}, "Marble");
            // Swaps the lowest block of the finished shaft for a base in another stone, so it has
            // to follow the fill.
            s.Set(x, 4, z, "Smooth Stone");
        }
    }
    s.Walls({6, 4, 7}, {w - 6, 9, d - 6}, "Limestone");
    s.ClearBox({7, 4, 7}, {9, 6, 7});
    s.Set(8, 4, 13, "Gold Block");
    s.Set(8, 5, 13, "Gold Block");
    s.Set(8, 6, 13, "Lantern");
    s.Fill({2, 11, 2}, {w - 2, 11, d - 2}, "Smooth Stone");
    s.Fill({2, 12, 2}, {w - 2, 12, d - 2}, "Marble Tiles");
    s.GableRoof({2, 13, 2}, {w - 2, 13, d - 2}, 13, "Marble Stairs", "Marble Slab", "Marble",
                false);
    for (int x = 4; x <= w - 4; x += 4) {
        s.Set(x, 12, 1, "Gold Block");
        s.Set(x, 12, d - 1, "Gold Block");
    }
}

void Colosseum(Sketch& s)
{
    const float c = 14.5f;
    s.Cylinder(c, c, 14.5f, 0, 0, "Sandstone Bricks");
    s.Cylinder(c, c, 9.0f, 0, 0, "Sand");
    for (int y = 1; y <= 10; ++y) {
        s.Cylinder(c, c, 14.5f, y, y, "Sandstone Bricks", true);
    }
    // Arches all round: openings on two levels.
    for (int x = 0; x < 29; ++x) {
        for (int z = 0; z < 29; ++z) {
            const float dx = static_cast<float>(x) + 0.5f - c;
            const float dz = static_cast<float>(z) + 0.5f - c;
            const float angle = std::atan2(dz, dx);
            // Cuts the circle into 24 slots of 15 degrees, and the even ones become openings,
            // twelve in all. Cell x 28, z 16 has dx 14 and dz 2, an angle of 0.142, which gives
            // 12.5 and slot 12, so it is opened. Cell x 27, z 19 gives 13.4 and slot 13, so it
            // stays a pier.
            const int slot = static_cast<int>(std::floor((angle + 3.1416f) * 24.0f / 6.2832f));
            // The distance test limits the cut to the outer ring, beyond 13.5 blocks from the
            // centre.
            if (dx * dx + dz * dz > 13.5f * 13.5f && slot % 2 == 0) {
                for (const int y : {1, 2, 5, 6}) {
                    s.Clear(x, y, z);
                }
            }
        }
    }
    // Tiers of seats inside, stepping up and out.
    for (int k = 0; k < 4; ++k) {
        const float r = 10.0f + static_cast<float>(k);
        // Radii 10.9, 11.9, 12.9 and 13.9 over layers 1 to 2, 3 to 4, 5 to 6 and 7 to 8. The tiers
        // beside the arches stay within 13.5 and the widest one starts above them, so these rings
        // don't fill the openings cut before.
        s.Cylinder(c, c, r + 0.9f, 1 + 2 * k, 2 + 2 * k, "Sandstone", true);
    }
    s.Cylinder(c, c, 14.6f, 11, 11, "Sandstone Slab", true);
    s.Cylinder(c, c, 9.2f, 1, 1, "Sandstone Bricks", true);
    s.Cylinder(c, c, 4.0f, 0, 0, "Pale Sand");
    for (const auto& [x, z] : {std::pair{14, 1}, {14, 27}, {1, 14}, {27, 14}}) {
        s.Set(x, 11, z, "Red Wool");
        s.Set(x, 12, z, "Red Wool");
    }
}

void ClockTower(Sketch& s)
{
    s.Fill({0, 0, 0}, {8, 0, 8}, "Granite");
    s.Walls({1, 1, 1}, {7, 20, 7}, "Yellow Bricks");
    s.Fill({1, 1, 1}, {7, 1, 7}, "Granite");
    s.Corners({1, 1, 1}, {7, 20, 7}, "Sandstone Bricks");
    // Three windows above each other on every side, at y 4, 9 and 14, each two blocks high. The
    // four numbers are start x, start z, end x and end z, and in each entry the start equals the
    // end, so a window is one block wide.
    for (int y = 4; y <= 14; y += 5) {
        for (const auto& [x0, z0, x1, z1] :
             {std::array{4, 1, 4, 1}, {4, 7, 4, 7}, {1, 4, 1, 4}, {7, 4, 7, 4}}) {
            s.Fill({x0, y, z0}, {x1, y + 1, z1}, "Window");
        }
    }
    // The layer at y 1 is solid granite, so the entrance begins at y 2, on top of it.
    s.ClearBox({3, 2, 1}, {5, 3, 1});
    // The clock faces: white discs with hands at ten past two.
    for (const int z : {0, 8}) {
        // The walls stand at 1 and 7, so the dials at 0 and 8 lie one block outside them, and the
        // hands replace dial tiles in that same plane. The loop after this one repeats the pattern
        // on the other two sides with x and z exchanged.
        s.Fill({2, 16, z}, {6, 20, z}, "White Tiles");
        s.Set(4, 18, z, "Black Tiles");
        s.Set(4, 19, z, "Black Tiles");
        s.Set(4, 20, z, "Black Tiles");
        s.Set(5, 18, z, "Black Tiles");
        s.Set(6, 18, z, "Black Tiles");
    }
    for (const int x : {0, 8}) {
        s.Fill({x, 16, 2}, {x, 20, 6}, "White Tiles");
        s.Set(x, 18, 4, "Black Tiles");
        s.Set(x, 19, 4, "Black Tiles");
        s.Set(x, 20, 4, "Black Tiles");
        s.Set(x, 18, 5, "Black Tiles");
        s.Set(x, 18, 6, "Black Tiles");
    }
    s.Fill({0, 21, 0}, {8, 21, 8}, "Sandstone Bricks");
    s.Walls({1, 22, 1}, {7, 24, 7}, "Yellow Bricks");
    s.Windows({1, 22, 1}, {7, 24, 7}, 22, 23, 2, "Iron Block");
    s.ClearBox({2, 22, 2}, {6, 24, 6});
    s.Set(4, 23, 4, "Gold Block");
    s.HipRoof({1, 25, 1}, {7, 25, 7}, 25, "Green Roof Stairs", "Green Roof Tiles",
              "Green Roof Tiles");
    s.Fill({4, 29, 4}, {4, 31, 4}, "Gold Block");
}

void FootballStadium(Sketch& s)
{
    // These are cell counts, so the last column is w - 1 = 33 and the last row d - 1 = 23. The
    // mirror of column 6 is therefore w - 7 = 27, as used for the goals.
    const int w = 34;
    const int d = 24;
    s.Fill({0, 0, 0}, {w - 1, 0, d - 1}, "Grey Tiles");
    s.Fill({5, 0, 5}, {w - 6, 0, d - 6}, "Lush Grass");
    // The lines: border, halfway line, centre circle and goals.
    s.Walls({5, 0, 5}, {w - 6, 0, d - 6}, "White Tiles");
    s.Fill({w / 2, 0, 5}, {w / 2, 0, d - 6}, "White Tiles");
    for (int x = 0; x < w; ++x) {
        for (int z = 0; z < d; ++z) {
            const float dx = static_cast<float>(x) - static_cast<float>(w) / 2.0f;
            // The extra half is in z but not in x on purpose for the maths to fit: the halfway
            // line is the single column 17, so dx is 0 there, while the 24 rows have their middle
            // between rows 11 and 12. Cell x 20, z 12 has dx 3 and dz 0.5, a distance of 3.04, and
            // gets painted.
            const float dz = static_cast<float>(z) + 0.5f - static_cast<float>(d) / 2.0f;
            const float r = std::sqrt(dx * dx + dz * dz);
            if (r > 2.5f && r < 3.5f) {
                s.Set(x, 0, z, "White Tiles");
            }
        }
    }
    // The goals stand one block inside the end lines. Posts at z 10 and 13 lie evenly about the
    // middle of the pitch, and the wool joins them at y 3.
    for (const int x : {6, w - 7}) {
        s.Fill({x, 1, d / 2 - 2}, {x, 2, d / 2 - 2}, "Birch Fence");
        s.Fill({x, 1, d / 2 + 1}, {x, 2, d / 2 + 1}, "Birch Fence");
        s.Fill({x, 3, d / 2 - 2}, {x, 3, d / 2 + 1}, "White Wool");
    }
    // Stands on all four sides, stepping up, in the home colours.
    for (int k = 0; k < 4; ++k) {
        // The rings grow outwards as they rise: k 0 is ring 4 with seats at y 1, k 3 is ring 1
        // with seats at y 4. Ring 0 stays free for the outer wall and the floodlights.
        const int lo = 4 - k;
        const char* seat = k % 2 == 0 ? "Blue Wool" : "Light Blue Wool";
        s.Fill({lo, 1 + k, lo}, {w - 1 - lo, 1 + k, lo}, seat);
        s.Fill({lo, 1 + k, d - 1 - lo}, {w - 1 - lo, 1 + k, d - 1 - lo}, seat);
        s.Fill({lo, 1 + k, lo}, {lo, 1 + k, d - 1 - lo}, seat);
        s.Fill({w - 1 - lo, 1 + k, lo}, {w - 1 - lo, 1 + k, d - 1 - lo}, seat);
        // Fills the space under the seats from the ground to y k, just below the seat row at 1 +
        // k, so the stand is solid. The tunnel is cut through this stone at the end and has to
        // stay after the loop.
        s.Fill({lo, 0, lo}, {lo, k, d - 1 - lo}, "Smooth Stone");
        s.Fill({w - 1 - lo, 0, lo}, {w - 1 - lo, k, d - 1 - lo}, "Smooth Stone");
        s.Fill({lo, 0, lo}, {w - 1 - lo, k, lo}, "Smooth Stone");
        s.Fill({lo, 0, d - 1 - lo}, {w - 1 - lo, k, d - 1 - lo}, "Smooth Stone");
    }
    s.Walls({0, 5, 0}, {w - 1, 5, d - 1}, "White Bricks");
    // Floodlights at the corners.
    for (const int x : {0, w - 1}) {
        for (const int z : {0, d - 1}) {
            s.Fill({x, 6, z}, {x, 11, z}, "Iron Block");
            s.Set(x, 12, z, "Glow Lamp");
        }
    }
    // The tunnel under the main stand.
    s.ClearBox({w / 2 - 1, 1, 0}, {w / 2 + 1, 2, 4});
}

void DesertPalace(Sketch& s)
{
    // n counts cells here, so the last index is n - 1 = 24 and n - 5 = 20 mirrors 4. The castle's
    // n is a last index instead.
    const int n = 25;
    s.Fill({0, 0, 0}, {n - 1, 0, n - 1}, "Marble Tiles");
    s.Walls({4, 1, 4}, {n - 5, 8, n - 5}, "White Bricks");
    s.Fill({4, 1, 4}, {n - 5, 1, n - 5}, "White Bricks");
    s.ClearBox({5, 1, 5}, {n - 6, 1, n - 6});
    // Pointed arches on every side.
    for (int i = 6; i <= n - 7; i += 3) {
        // Places the same opening on all four walls at 6, 9, 12, 15 and 18. Row 5 is left as
        // brick, which separates the tall pane from the small one above it.
        for (const auto& [x, z] : {std::pair{i, 4}, {i, n - 5}, {4, i}, {n - 5, i}}) {
            s.Fill({x, 2, z}, {x, 4, z}, "Light Blue Glass");
            s.Fill({x, 6, z}, {x, 6, z}, "Light Blue Glass");
        }
    }
    // The gateway comes after the windows because it takes in the one at x 12 on this wall, and
    // the gold lintel then replaces that window's upper pane.
    s.ClearBox({11, 1, 4}, {13, 5, 4});
    s.Fill({11, 6, 4}, {13, 6, 4}, "Gold Block");
    s.Fill({4, 9, 4}, {n - 5, 9, n - 5}, "Smooth Stone");
    s.Walls({4, 10, 4}, {n - 5, 10, n - 5}, "White Bricks");
    for (int i = 4; i <= n - 5; i += 2) {
        s.Set(i, 11, 4, "White Bricks");
        s.Set(i, 11, n - 5, "White Bricks");
        s.Set(4, 11, i, "White Bricks");
        s.Set(n - 5, 11, i, "White Bricks");
    }
    // The great dome on a drum.
    const float c = static_cast<float>(n) / 2.0f;
    // The drum rises from the roof at y 10 to 12, and the dome has the same radius and starts
    // right on top, at y 13. If one radius or height changes, the other must follow to avoid a
    // ledge or a gap.
    s.Cylinder(c, c, 6.5f, 10, 12, "White Bricks", true);
    s.Dome(c, c, 6.5f, 13, "White Plaster");
    s.Fill({12, 19, 12}, {12, 21, 12}, "Gold Block");
    // Minarets at the four corners.
    for (const float x : {2.0f, static_cast<float>(n) - 2.0f}) {
        for (const float z : {2.0f, static_cast<float>(n) - 2.0f}) {
            s.Cylinder(x, z, 1.6f, 1, 16, "White Bricks");
            s.Cylinder(x, z, 2.2f, 12, 12, "Sandstone Slab");
            s.Dome(x, z, 1.8f, 17, "Gold Block");
            const int ix = static_cast<int>(x);
            const int iz = static_cast<int>(z);
            s.Set(ix, 19, iz, "Gold Block");
        }
    }
    // A pool and palms in the court.
    s.Fill({9, 0, 0}, {15, 0, 2}, "Water");
    s.Walls({8, 0, 0}, {16, 0, 3}, "Marble");
    // The marble outline also covers the front row at z 0. Laying the water again brings that row
    // back, so the rim remains on three sides, at x 8, x 16 and z 3, and the pool is open at the
    // front.
    s.Fill({9, 0, 0}, {15, 0, 2}, "Water");
    s.Fill({6, 2, 12}, {18, 2, 12}, "Red Carpet");
    s.Set(12, 2, 18, "Gold Block");
}

void LittleSchool(Sketch& s)
{
    s.Fill({0, 0, 0}, {18, 0, 12}, "Grey Tiles");
    s.Fill({1, 0, 1}, {17, 0, 11}, "Light Grey Tiles");
    s.Walls({1, 1, 2}, {17, 8, 11}, "Yellow Bricks");
    s.Corners({1, 1, 2}, {17, 8, 11}, "White Bricks");
    s.Fill({1, 4, 2}, {17, 4, 11}, "White Bricks");
    s.ClearBox({2, 4, 3}, {16, 4, 10});
    // Completes the floor between the two storeys: planks inside, with the white brick ring left
    // showing as a band on the outside.
    s.Fill({2, 4, 3}, {16, 4, 10}, "Oak Planks");
    s.ClearBox({8, 4, 4}, {9, 4, 5});
    s.Windows({1, 1, 2}, {17, 8, 11}, 2, 3, 2, "Window");
    s.Windows({1, 1, 2}, {17, 8, 11}, 6, 7, 2, "Window");
    s.ClearBox({8, 1, 2}, {10, 3, 2});
    s.Fill({8, 1, 1}, {10, 1, 1}, "Smooth Stone Stairs", Face::North);
    s.Fill({7, 4, 1}, {11, 4, 1}, "Blue Roof Slab");
    s.GableRoof({1, 9, 2}, {17, 9, 11}, 9, "Blue Roof Stairs", "Blue Roof Slab", "Yellow Bricks");
    // The bell tower over the door.
    s.Walls({8, 9, 5}, {10, 16, 7}, "White Bricks");
    // This cut goes through the belfry along x and the next along z. Together they leave the four
    // corner posts standing under the roof, with the bell placed in the middle afterwards so that
    // it isn't cleared.
    s.ClearBox({8, 14, 6}, {10, 15, 6});
    s.ClearBox({9, 14, 5}, {9, 15, 7});
    s.Set(9, 15, 6, "Gold Block");
    s.HipRoof({8, 17, 5}, {10, 17, 7}, 17, "Red Roof Stairs", "Red Roof Tiles", "Red Roof Tiles");
    // Classrooms: rows of desks facing a board.
    for (int x = 3; x <= 15; x += 3) {
        // Tables at z 5, 7 and 9 leave 4, 6 and 8 free for the chairs, which go one cell in front
        // of each table.
        for (const int z : {5, 7, 9}) {
            s.Set(x, 1, z, "Oak Table");
            s.Set(x, 1, z - 1, "Oak Chair", Face::North);
        }
    }
    s.Fill({3, 2, 10}, {15, 3, 10}, "Green Tiles");
    // The upper floor lies at y 4, so these shelves stand on it, above the board in the room
    // below.
    s.Fill({3, 5, 10}, {15, 5, 10}, "Bookshelf");
    // The playground: a flag and a sandpit.
    s.Fill({1, 1, 0}, {1, 7, 0}, "Iron Block");
    s.Fill({2, 6, 0}, {3, 7, 0}, "Red Wool");
    s.Fill({14, 0, 0}, {17, 0, 1}, "Sand");
}

void NeonTower(Sketch& s)
{
    const int n = 11;
    s.Fill({0, 0, 0}, {n - 1, 0, n - 1}, "Black Tiles");
    for (int y = 1; y <= 30; ++y) {
        // Every fourth layer is a lit band of cyan glass with lamps at the corners. The corners
        // are drawn after the walls of the same layer, since they replace its corner cells.
        const bool band = y % 4 == 0;
        s.Walls({1, y, 1}, {n - 2, y, n - 2}, band ? "Cyan Glass" : "Black Glass");
        if (band) {
            s.Corners({1, y, 1}, {n - 2, y, n - 2}, "Glow Lamp");
        } else {
            s.Corners({1, y, 1}, {n - 2, y, n - 2}, "Obsidian");
        }
        // Adds a floor at y 8, 16 and 24. Each of them falls on a lit band, so the slab edge lies
        // behind cyan glass.
        if (y % 8 == 0) {
            s.Fill({2, y, 2}, {n - 3, y, n - 3}, "Black Tiles");
        }
    }
    s.ClearBox({4, 1, 1}, {6, 3, 1});
    s.Fill({3, 1, 0}, {7, 1, 0}, "Magenta Tiles");
    s.Fill({3, 4, 0}, {7, 4, 0}, "Magenta Glass");
    // The stepped crown and the mast.
    s.Fill({2, 31, 2}, {n - 3, 31, n - 3}, "Obsidian");
    // The crown narrows by one block per stage, from x 2 to 8 at y 31, through 3 to 7, to 4 to 6
    // at y 34, and the mast stands on its centre at x 5. The lamp at y 42 is the highest block and
    // sets the grid height of 43.
    s.Walls({3, 32, 3}, {n - 4, 33, n - 4}, "Magenta Glass");
    s.Fill({4, 34, 4}, {n - 5, 34, n - 5}, "Obsidian");
    s.Fill({5, 35, 5}, {5, 41, 5}, "Iron Block");
    s.Set(5, 42, 5, "Glow Lamp");
    s.Set(5, 38, 4, "Red Glass");
    s.Set(5, 38, 6, "Red Glass");
    // The panels are staggered by four layers between the two sides: the first pass puts magenta
    // at y 6 to 8 on the left and lime at y 10 to 12 on the right.
    for (int y = 6; y <= 26; y += 10) {
        s.Fill({0, y, 4}, {0, y + 2, 6}, "Magenta Glass");
        s.Fill({n - 1, y + 4, 4}, {n - 1, y + 6, 6}, "Lime Glass");
    }
}

void JollyTavern(Sketch& s)
{
    s.Fill({0, 0, 0}, {12, 0, 11}, "Cobblestone");
    s.Fill({2, 0, 2}, {10, 0, 9}, "Oak Planks");
    s.Walls({1, 1, 1}, {11, 4, 10}, "Cobblestone");
    s.Corners({1, 1, 1}, {11, 4, 10}, "Oak Log");
    s.Windows({1, 1, 1}, {11, 4, 10}, 2, 3, 3, "Window");
    // The door is cut after the windows, so glass set in the front wall can't block it.
    s.ClearBox({6, 1, 1}, {6, 3, 1});
    s.Fill({1, 5, 1}, {11, 5, 10}, "Oak Planks");
    s.Fill({0, 5, 0}, {12, 5, 0}, "Oak Slab");
    s.Walls({1, 6, 1}, {11, 9, 10}, "Timber Frame");
    s.Corners({1, 6, 1}, {11, 9, 10}, "Oak Log");
    s.Windows({1, 6, 1}, {11, 9, 10}, 7, 8, 3, "Glass Pane");
    // Opens the upper floor for the stairs. The gap is two blocks wide at x 8 and 9, the same
    // columns the stair run uses with its width of 2, so move both together.
    s.ClearBox({8, 5, 7}, {9, 5, 8});
    s.StairRun(8, 1, 3, Face::North, 4, 2, "Oak Stairs", "Oak Planks");
    s.GableRoof({1, 10, 1}, {11, 10, 10}, 10, "Slate Stairs", "Slate Slab", "Timber Frame");
    s.Fill({3, 10, 8}, {3, 16, 8}, "Cobblestone");
    // The sign over the door.
    s.Fill({7, 4, 0}, {7, 4, 0}, "Oak Fence");
    s.Fill({7, 3, 0}, {8, 3, 0}, "Yellow Wool");
    s.Set(5, 3, 0, "Lantern");
    // The bar, barrels, tables.
    s.Fill({2, 1, 8}, {6, 1, 8}, "Kitchen Counter", Face::South);
    s.Fill({2, 1, 9}, {6, 1, 9}, "Barrel");
    s.Fill({2, 2, 9}, {4, 2, 9}, "Barrel");
    // The chairs stand on either side of each table and are turned towards it: the one at x - 1
    // faces east and the one at x + 1 faces west.
    for (const auto& [x, z] : {std::pair{3, 4}, {6, 5}, {9, 3}}) {
        s.Set(x, 1, z, "Oak Table");
        s.Set(x - 1, 1, z, "Oak Chair", Face::East);
        s.Set(x + 1, 1, z, "Oak Chair", Face::West);
        s.Set(x, 2, z, "Paper Lantern");
    }
    s.Set(3, 6, 8, "Bed", Face::South);
    s.Set(6, 6, 8, "Bed", Face::South);
}

// Holds the one list of drawings. It is a local static, so it is built on the first call, once
// even if several threads arrive together, and later calls return a reference to the same map. To
// add a building, write its function and add an entry here with a size that covers its highest
// coordinates plus one.
const std::map<std::string, Drawing>& Table()
{
    static const std::map<std::string, Drawing> table = {
        {"garden_shed", {{6, 8, 5}, GardenShed}},
        {"market_stall", {{5, 5, 4}, MarketStall}},
        {"snowman", {{5, 12, 5}, Snowman}},
        {"village_well", {{6, 10, 5}, VillageWell}},
        {"park_fountain", {{9, 6, 9}, ParkFountain}},
        {"lakeside_cabin", {{10, 12, 9}, LakesideCabin}},
        {"treehouse", {{10, 16, 10}, Treehouse}},
        {"hot_air_balloon", {{9, 16, 9}, HotAirBalloon}},
        {"windmill", {{11, 16, 11}, Windmill}},
        {"cosy_cottage", {{12, 12, 10}, CosyCottage}},
        {"red_barn", {{13, 14, 12}, RedBarn}},
        {"horse_stable", {{14, 9, 8}, HorseStable}},
        {"corner_bakery", {{11, 15, 11}, CornerBakery}},
        {"lighthouse", {{13, 26, 13}, Lighthouse}},
        {"desert_pyramid", {{17, 9, 17}, DesertPyramid}},
        {"town_hall", {{21, 25, 15}, TownHall}},
        {"castle_keep", {{23, 18, 23}, CastleKeep}},
        {"gothic_chapel", {{13, 26, 25}, GothicChapel}},
        {"greek_temple", {{17, 22, 23}, GreekTemple}},
        {"colosseum", {{29, 13, 29}, Colosseum}},
        {"clock_tower", {{9, 32, 9}, ClockTower}},
        {"football_stadium", {{34, 13, 24}, FootballStadium}},
        {"desert_palace", {{25, 22, 25}, DesertPalace}},
        {"little_school", {{19, 21, 13}, LittleSchool}},
        {"neon_tower", {{11, 43, 11}, NeonTower}},
        {"jolly_tavern", {{13, 18, 12}, JollyTavern}},
    };
    return table;
}

} // namespace

// Returns copies of the keys in ascending order, because std::map keeps them sorted: castle_keep
// comes first and windmill last, whatever the order of the entries in the table.
std::vector<std::string> Buildings::Keys()
{
    std::vector<std::string> keys;
    for (const auto& [key, drawing] : Table()) {
        keys.push_back(key);
    }
    return keys;
}

// Draws one building from scratch on each call, so the caller owns the result and can change it
// freely. The key must match exactly, including case and underscores; an unknown one throws
// std::runtime_error before a Sketch is created.
Sketch Buildings::Draw(const std::string& key, const Sketch::BlockIds& ids)
{
    const auto found = Table().find(key);
    // Comparing with the end of a second Table() call is valid because both calls return the same
    // static map.
    if (found == Table().end()) {
        throw std::runtime_error("no drawing named \"" + key + "\"");
    }
    // The size from the table fixes the grid before the function runs, so a drawing can't enlarge
    // it on its own.
    Sketch sketch(found->second.size, ids);
    found->second.draw(sketch);
    return sketch;
}

} // namespace palomir
