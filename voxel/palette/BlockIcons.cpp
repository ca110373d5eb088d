#include "voxel/palette/BlockIcons.h"

#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Json.h"
#include "platform/Log.h"

#include <nlohmann/json.hpp>

namespace palomir {

namespace {

constexpr const char* INDEX_FILE = "/textures/blocks.json";
constexpr const char* ATLAS_FOLDER = "/textures/";

struct Atlas {
    std::shared_ptr<Texture> texture;
    int size = 0;
    int columns = 0;
    int rows = 0;
};

Atlas& State()
{
    static Atlas atlas;
    return atlas;
}

} // namespace

bool BlockIcons::Load(const std::string& bakedFolder)
{
    if (State().texture) {
        return true;
    }
    Json index;
    std::string error;
    if (!JsonText::ReadFile(bakedFolder + INDEX_FILE, index, &error) || !index.contains("icons")) {
        Log::Warning("Block icons: no index ({})", error);
        return false;
    }
    const Json& icons = index["icons"];
    const std::string file = icons.value("file", std::string());
    const int size = icons.value("size", 0);
    const int columns = icons.value("columns", 0);
    std::optional<std::vector<uint8_t>> bytes;
    try {
        bytes = Files::Read(bakedFolder + ATLAS_FOLDER + file);
    } catch (const FileError& e) {
        Log::Warning("Block icons: {}", e.what());
    }
    std::optional<Image> image = bytes ? Image::Decode(*bytes) : std::nullopt;
    if (!image || size <= 0 || columns <= 0) {
        Log::Warning("Block icons: the atlas '{}' cannot be read", file);
        return false;
    }
    Atlas& atlas = State();
    atlas.size = size;
    atlas.columns = columns;
    atlas.rows = image->height / size;
    atlas.texture = Sprite::Lasting(*image);
    return true;
}

bool BlockIcons::IsLoaded()
{
    return State().texture != nullptr;
}

Sprite BlockIcons::For(int cell)
{
    const Atlas& atlas = State();
    if (!atlas.texture || cell < 0 || cell >= atlas.columns * atlas.rows) {
        return {};
    }
    Sprite sprite;
    sprite.texture = atlas.texture;
    const int column = cell % atlas.columns;
    const int row = cell / atlas.columns;
    // The atlas is written top row first; sprite regions count from the bottom.
    sprite.region = {column * atlas.size, (atlas.rows - 1 - row) * atlas.size, atlas.size,
                     atlas.size};
    return sprite;
}

} // namespace palomir
