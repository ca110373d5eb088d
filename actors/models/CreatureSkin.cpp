/*
 * Paints a row of four square cells in code and turns it into the texture of one shared material.
 * The boxes made here point their faces at a cell by its texel rectangle and carry a colour that
 * tints it. Model gives an empty model the same skin size, so that those rectangles fit the
 * picture.
 */
#include "actors/models/CreatureSkin.h"

#include "platform/Image.h"
#include "platform/Render.h"

namespace palomir {

namespace {

constexpr int C = CreatureSkin::CELL;

void Paint(Image& skin, int x, int y, uint8_t r, uint8_t g, uint8_t b)
{
    uint8_t* p = skin.At(x, y);
    p[0] = r;
    p[1] = g;
    p[2] = b;
    p[3] = 255;
}

Image SkinImage()
{
    // White everywhere first: cell 0 stays blank, and a box's tint shows unaltered wherever
    // nothing else is painted.
    Image skin(CreatureSkin::SIZE.x, CreatureSkin::SIZE.y);
    for (int y = 0; y < skin.height; ++y) {
        for (int x = 0; x < skin.width; ++x) {
            Paint(skin, x, y, 255, 255, 255);
        }
    }
    // Rows count from the bottom. Cell 1: round eyes with a shine and a soft mouth line.
    for (const int x : {2, 5}) {
        Paint(skin, C + x, 4, 30, 24, 24);
        Paint(skin, C + x, 5, 30, 24, 24);
        // The shine goes on the inner side of each eye: column 3 for the eye at 2, column 4 for
        // the one at 5.
        Paint(skin, C + x + (x == 2 ? 1 : -1), 5, 250, 250, 250);
    }
    Paint(skin, C + 1, 3, 255, 200, 200);
    Paint(skin, C + 6, 3, 255, 200, 200);
    // Cell 2: big eyes set wide, for small heads.
    for (const int x : {1, 6}) {
        for (int y = 3; y <= 5; ++y) {
            Paint(skin, 2 * C + x, y, 30, 24, 24);
        }
        // Painted after the eye's column, whose top texel it replaces.
        Paint(skin, 2 * C + x, 5, 250, 250, 250);
    }
    // Cell 3: a tyre with a light hub.
    for (int y = 0; y < C; ++y) {
        for (int x = 0; x < C; ++x) {
            // The middle of 8 texels lies at 3.5, so distances are doubled to stay whole: -7, -5
            // and so on to 7. The four middle texels have d = 2 (hub), offsets 1 and 3 give 10
            // (ring), 1 and 5 give 26 (tyre).
            const int dx = 2 * x - 7;
            const int dy = 2 * y - 7;
            const int d = dx * dx + dy * dy;
            const uint8_t v = d < 10 ? 230 : (d < 20 ? 120 : 45);
            Paint(skin, 3 * C + x, y, v, v, v);
        }
    }
    return skin;
}

} // namespace

// Two opposite corners in texels; the second cell, for one, runs from x = 8 to 16.
const FaceTexels CreatureSkin::PLAIN{{0, 0}, {C, C}};
const FaceTexels CreatureSkin::EYES{{C, 0}, {2 * C, C}};
const FaceTexels CreatureSkin::WIDE_EYES{{2 * C, 0}, {3 * C, C}};
const FaceTexels CreatureSkin::WHEEL{{3 * C, 0}, {4 * C, C}};

std::shared_ptr<Material> CreatureSkin::SkinMaterial()
{
    // Held weakly: the material goes when its last user lets go, and the next call paints a new
    // one.
    static std::weak_ptr<Material> cached;
    if (auto material = cached.lock()) {
        return material;
    }
    auto material = Material::Create(Shader::Find("Standard"));
    material->SetTexture("uTexture", Texture::Create(SkinImage(), {TextureFilter::Nearest}));
    cached = material;
    return material;
}

ModelBox CreatureSkin::Box(glm::vec3 origin, glm::vec3 size, glm::vec4 colour)
{
    ModelBox box{origin, size};
    box.faces.fill(PLAIN);
    box.color = colour;
    return box;
}

ModelBox CreatureSkin::FaceBox(glm::vec3 origin, glm::vec3 size, glm::vec4 colour,
                               const FaceTexels& face)
{
    ModelBox box = Box(origin, size, colour);
    // Box has set all faces to PLAIN; only this one differs.
    box.faces[0] = face;
    return box;
}

BoxModelData CreatureSkin::Model(float unit)
{
    BoxModelData model;
    model.skinSize = SIZE;
    model.unit = unit;
    return model;
}

} // namespace palomir
