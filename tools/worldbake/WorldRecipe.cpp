/*
 * Turns a recipe's JSON into a world's manifest, its compressed edits and the view for its
 * picture. Bake makes a Builder, which collects the written cells in one snapshot, and runs the
 * recipe's lists through it: the land first, then boxes, single cells and data blocks. The order
 * matters, since later entries build on earlier ones and a height taken from a column depends on
 * the pads already levelled. The generated land is only read, so the snapshot holds just what the
 * recipe lays over it. A rejected entry throws and ends the bake.
 */
#include "tools/worldbake/WorldRecipe.h"

#include "blocklogic/data/KeywordDefinition.h"
#include "blocklogic/giftbox/GiftData.h"
#include "blocklogic/progress/ProgressMilestoneFunction.h"
#include "blocklogic/sign/HintFunction.h"
#include "blocklogic/sign/SignText.h"
#include "blueprints/model/BluePrint.h"
#include "blueprints/model/BlueprintTarget.h"
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/math/CommonMath.h"
#include "storage/snapshot/NeoSnapshot.h"
#include "storage/world/WorldRule.h"
#include "tools/worldbake/GroundMap.h"
#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"
#include "voxel/data/VoxelData.h"
#include "voxel/terrain/BiomeEviromentRule.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

namespace palomir {

namespace {

constexpr int CHUNK_WIDTH = 16;
constexpr int CELLS_PER_LAYER = 256;
constexpr int DEGREES_PER_FACING_UNIT = 2;
/// Free columns kept around a building's walls on its pad.
constexpr int PAD_MARGIN = 2;
constexpr int QUARTER_TURNS = 4;
/// Cells above a path cleared of what the land grew there (grass, flowers, a trunk).
constexpr int PATH_HEADROOM = 3;
/// A picture's default eye height over the ground, and that of the point it looks at.
constexpr float VIEW_HEIGHT = 16.0f;
constexpr float TOWARD_HEIGHT = 3.0f;
/// Columns round a pad over which the land slopes to the pad's height.
constexpr int SKIRT = 4;
/// Baked worlds open in the morning light, unless their recipe's rule names another hour.
constexpr float START_HOUR = 9.0f;
constexpr float HOURS_PER_DAY = 24.0f;

using CellKey = std::tuple<int, int, int>;

// Whole numbers are demanded before the conversion, because get<int> would quietly cut 3.7 down to
// 3.
glm::ivec3 CellOf(const Json& value, const char* what)
{
    if (!value.is_array() || value.size() != 3 || !value[0].is_number_integer() ||
        !value[1].is_number_integer() || !value[2].is_number_integer()) {
        throw std::runtime_error(std::string(what) + " needs three whole numbers");
    }
    return {value[0].get<int>(), value[1].get<int>(), value[2].get<int>()};
}

/// A column: [x, z].
glm::ivec2 ColumnOf(const Json& value, const char* what)
{
    if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
        !value[1].is_number_integer()) {
        throw std::runtime_error(std::string(what) + " needs two whole numbers, x and z");
    }
    return {value[0].get<int>(), value[1].get<int>()};
}

// Takes fractions, unlike CellOf, because it serves viewpoints, which need not sit on a cell.
glm::vec3 PointOf(const Json& value, const char* what)
{
    if (!value.is_array() || value.size() != 3 || !value[0].is_number() || !value[1].is_number() ||
        !value[2].is_number()) {
        throw std::runtime_error(std::string(what) + " needs three numbers");
    }
    return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

// Names are matched letter for letter, so a recipe has to spell InfoQueriesPermision as it stands
// here. An unknown name throws, so that a world is not baked with fewer restrictions than its
// recipe lists. FallingSupport is not in the table because Bake sets it from a key of its own.
WorldRuleFlags FlagNamed(const std::string& name)
{
    static const std::map<std::string, WorldRuleFlags> FLAGS{
        {"DestructPermission", WorldRuleFlags::DestructPermission},
        {"BuildPermission", WorldRuleFlags::BuildPermission},
        {"FlyPermission", WorldRuleFlags::FlyPermission},
        {"MapViewPermission", WorldRuleFlags::MapViewPermission},
        {"TeleportPermission", WorldRuleFlags::TeleportPermission},
        {"InfoQueriesPermision", WorldRuleFlags::InfoQueriesPermision},
        {"BotSpawn", WorldRuleFlags::BotSpawn},
    };
    const auto found = FLAGS.find(name);
    if (found == FLAGS.end()) {
        throw std::runtime_error("the rule has no restriction \"" + name + "\"");
    }
    return found->second;
}

/// The cells of the world being baked.
class Builder {
public:
    // The snapshot is sized for one chunk, the version's height times 256 cells a layer. The
    // ground passed in has to be made for the same version, or its heights would not fit the range
    // checked here.
    Builder(int version, const WorldRecipe::Sources& sources, std::optional<GroundMap> ground)
        : height(VoxelData::HeightForVersion(version)), sources(sources), ground(std::move(ground)),
          snapshot(
              std::make_shared<NeoSnapshot>(VoxelData::HeightForVersion(version) * CELLS_PER_LAYER))
    {}

    // Air becomes id 0 without asking the sources, so a recipe can cut holes by naming it.
    void Set(glm::ivec3 cell, const std::string& block, int facing = 0)
    {
        SetWord(cell, Cell::Make(block == "Air" ? 0 : sources.blockId(block), facing));
    }

    // The builder's block writes all end here. A cell outside throws instead of being clipped,
    // because its index would otherwise land in another layer or chunk; a box that reaches below 0
    // therefore fails its whole entry. Nothing bounds x and z from above.
    void SetWord(glm::ivec3 cell, CellWord word)
    {
        if (cell.y < 0 || cell.y >= height || cell.x < 0 || cell.z < 0) {
            throw std::runtime_error("a cell lies outside the world");
        }
        const ChunkCoord chunk = ChunkCoord::FromCell(cell.x, cell.z);
        snapshot->OnBlockChanged(chunk.LongIndex(), IndexOf(cell), word);
    }

    /// The land of the world's generator; recipes without one are laid on nothing.
    GroundMap& Ground()
    {
        if (!ground) {
            throw std::runtime_error("the recipe needs a biome to lay this on its land");
        }
        return *ground;
    }

    /// Where a column's ground is: a pad's top where one was levelled, else the land's.
    int GroundAt(int x, int z)
    {
        // Only Level fills this map, so a box or a building's walls do not raise a column: a sign
        // placed by column inside a building stands on the pad.
        const auto found = levelled.find({x, z});
        return found != levelled.end() ? found->second : Ground().Surface(x, z);
    }

    /// Makes the ground of the columns from `from` to `to` flat at height `top`: cuts the land
    /// and the trees above it, fills below it, and tops it with `surface`.
    void Level(glm::ivec3 from, glm::ivec3 to, int top, CellWord surface, CellWord fill)
    {
        GroundMap& land = Ground();
        const glm::ivec3 skirt(SKIRT, 0, SKIRT);
        // A tree that an earlier entry cleared or built over keeps what that entry wrote.
        land.ForEachTreeCellNear(glm::max(from - skirt, glm::ivec3(0)), to + skirt,
                                 [&](glm::ivec3 cell) {
                                     if (Edit(cell) == 0) {
                                         SetWord(cell, 0);
                                     }
                                 });
        // With land at 20 and a top of 17, cells 18 to 20 are cleared and 17 gets the surface
        // word. With a top of 24, cells 21 to 23 are filled and 24 gets it.
        for (int x = from.x; x <= to.x; ++x) {
            for (int z = from.z; z <= to.z; ++z) {
                const int surfaceY = land.Surface(x, z);
                for (int y = top + 1; y <= surfaceY; ++y) {
                    SetWord({x, y, z}, 0);
                }
                // Starting at 1 or higher keeps the fill out of the bottom layer, even in a column
                // that has no land.
                for (int y = std::max(surfaceY + 1, 1); y < top; ++y) {
                    SetWord({x, y, z}, fill);
                }
                SetWord({x, top, z}, surface);
                // From here on GroundAt answers with the pad's top, and the skirt of a later pad
                // goes round this column.
                levelled[{x, z}] = top;
            }
        }
        Blend(from, to, top);
    }

    /// Slopes the land round a pad toward its top, so that it rises or sinks into it rather
    /// than standing on a cliff. Columns of other pads keep their height.
    void Blend(glm::ivec3 from, glm::ivec3 to, int top)
    {
        GroundMap& land = Ground();
        for (int x = from.x - SKIRT; x <= to.x + SKIRT; ++x) {
            for (int z = from.z - SKIRT; z <= to.z + SKIRT; ++z) {
                // The distance outside the pad, by the farther axis. For a pad from (10, 10) to
                // (20, 20), column (22, 23) is in ring 3; zero or less is the pad itself.
                const int ring = std::max({from.x - x, x - to.x, from.z - z, z - to.z});
                if (ring <= 0 || levelled.contains({x, z}) || x < 0 || z < 0) {
                    continue;
                }
                const int surfaceY = land.Surface(x, z);
                // The fill is read one cell under the surface, so a surface at 0, or no land at
                // all, leaves nothing to take it from.
                if (surfaceY < 1) {
                    continue;
                }
                // Each ring outward takes a fifth less of the height difference. Land at 20 beside
                // a pad at 30 goes to 28, 26, 24 and 22 in rings 1 to 4. Beside a pad at 17 it
                // goes to 18, 19, 19 and 20: the division drops fractions toward zero, so a column
                // never passes the pad's height.
                const int wanted = surfaceY + (top - surfaceY) * (SKIRT + 1 - ring) / (SKIRT + 1);
                const CellWord surface = land.BareAt({x, surfaceY, z});
                const CellWord fill = land.BareAt({x, surfaceY - 1, z});
                for (int y = wanted + 1; y <= surfaceY; ++y) {
                    SetWord({x, y, z}, 0);
                }
                // Starts on the old surface rather than above it, so that its top block turns into
                // fill instead of lying buried in the slope.
                for (int y = surfaceY; y < wanted; ++y) {
                    SetWord({x, y, z}, fill);
                }
                if (wanted != surfaceY) {
                    SetWord({x, wanted, z}, surface);
                    // What grew on the old ground would float over or stand in the new.
                    ClearAbove(x, wanted, z, PATH_HEADROOM);
                }
            }
        }
    }

    /// Clears what the land grew in a column above `y`, up to `cells` high.
    void ClearAbove(int x, int y, int z, int cells)
    {
        // Only cells that the generator filled and that carry no edit are cleared. A path that
        // runs into a building therefore leaves the walls above it standing.
        GroundMap& land = Ground();
        for (int up = y + 1; up <= std::min(y + cells, height - 1); ++up) {
            if (!Cell::IsEmpty(land.Generated({x, up, z})) && Edit({x, up, z}) == 0) {
                SetWord({x, up, z}, 0);
            }
        }
    }

    /// The word an earlier entry wrote to a cell; 0 when none did.
    CellWord Edit(glm::ivec3 cell) const
    {
        const ChunkChanges* changes =
            snapshot->GetChunk(ChunkCoord::FromCell(cell.x, cell.z).LongIndex());
        // A chunk without a record has no edits yet. The height is checked before indexing, since
        // a cell outside it would read past the chunk's words.
        if (!changes || cell.y < 0 || cell.y >= height) {
            return 0;
        }
        return changes->words[static_cast<size_t>(IndexOf(cell))];
    }

    const WorldRecipe::Sources& Sources() const { return sources; }
    int Height() const { return height; }

    /// A data block: its block, then its bytes, once a cell.
    void SetData(glm::ivec3 cell, const std::string& block, std::vector<uint8_t> bytes,
                 int facing = 0)
    {
        // A plain cell may be written again by a later entry, but two data blocks on one cell are
        // refused, as one of them would be lost without notice.
        if (!dataCells.insert({cell.x, cell.y, cell.z}).second) {
            throw std::runtime_error("two data blocks on one cell");
        }
        Set(cell, block, facing);
        const ChunkCoord chunk = ChunkCoord::FromCell(cell.x, cell.z);
        // Sixteen bits cover 256 layers of 256 cells, so a taller world would need a wider index.
        const auto index = static_cast<uint16_t>(IndexOf(cell));
        if (!snapshot->OnMetaDataChanged(chunk.LongIndex(), index, bytes)) {
            throw std::runtime_error("a block's data is too long");
        }
    }

    const std::shared_ptr<NeoSnapshot>& Snapshot() const { return snapshot; }

private:
    // Within a chunk z runs fastest, then x, then the layers, the same layout as in GroundMap.
    // SetWord, SetData and Edit share this one index, so a change here applies to all three.
    static int IndexOf(glm::ivec3 cell)
    {
        const ChunkCoord chunk = ChunkCoord::FromCell(cell.x, cell.z);
        return (cell.z - chunk.z * CHUNK_WIDTH) + CHUNK_WIDTH * (cell.x - chunk.x * CHUNK_WIDTH) +
               CELLS_PER_LAYER * cell.y;
    }

    int height;
    // Held by reference: the sources have to outlive the builder, which lives only as long as one
    // call of Bake.
    const WorldRecipe::Sources& sources;
    std::optional<GroundMap> ground;
    std::shared_ptr<NeoSnapshot> snapshot;
    // Where data blocks already stand, kept only to refuse a second one.
    std::set<CellKey> dataCells;
    // The top of each flattened column by (x, z). A later pad over the same column replaces the
    // value.
    std::map<std::pair<int, int>, int> levelled;
};

// Turns the empty result of a rejected input into an exception, so that Each can name the entry it
// came from.
std::vector<uint8_t> Generated(const std::optional<std::vector<uint8_t>>& bytes, const char* what)
{
    if (!bytes) {
        throw std::runtime_error(std::string("the data of a ") + what + " is not valid");
    }
    return *bytes;
}

// Runs `build` on each entry of a list; a list the recipe lacks is skipped. A failure is thrown
// again with the list's name and the position counted from 0, so a wrong facing in the third
// building reads "buildings[2]: a facing is 0 to 3". The entries after it are not built.
template<class F>
void Each(const Json& recipe, const char* list, F&& build)
{
    const auto found = recipe.find(list);
    if (found == recipe.end()) {
        return;
    }
    int position = 0;
    for (const Json& entry : *found) {
        try {
            build(entry);
        } catch (const std::exception& e) {
            throw std::runtime_error(std::string(list) + "[" + std::to_string(position) +
                                     "]: " + e.what());
        } catch (...) {
            throw std::runtime_error(std::string(list) + "[" + std::to_string(position) +
                                     "] is not valid");
        }
        ++position;
    }
}

/// The free cell over a column's ground.
glm::ivec3 OnGround(Builder& world, glm::ivec2 column)
{
    return {column.x, world.GroundAt(column.x, column.y) + 1, column.y};
}

/// The pad's top and fill blocks: the entry's, else what the land has at the column.
std::pair<CellWord, CellWord> PadBlocks(const Json& entry, Builder& world, glm::ivec2 column)
{
    GroundMap& land = world.Ground();
    // On an earlier pad, its own blocks.
    const int surfaceY = std::max(world.GroundAt(column.x, column.y), 1);
    // The surface is held at 1 or more so that the fill cell under it is still inside the world.
    // Where there is no edit the bare land answers, so a trunk is not taken for the ground.
    const auto at = [&](int y) {
        const glm::ivec3 cell(column.x, y, column.y);
        const CellWord edit = world.Edit(cell);
        return edit != 0 ? edit : land.BareAt(cell);
    };
    CellWord surface = at(surfaceY);
    CellWord fill = at(surfaceY - 1);
    if (const auto found = entry.find("pad"); found != entry.end()) {
        surface = Cell::Make(world.Sources().blockId(found->get<std::string>()), 0);
    }
    if (const auto found = entry.find("fill"); found != entry.end()) {
        fill = Cell::Make(world.Sources().blockId(found->get<std::string>()), 0);
    }
    return {surface, fill};
}

// Levels a pad, has the blueprint write itself, turned, into a scratch box, then copies the box's
// filled cells to just above the pad. The pad's height and blocks are read before Level, which
// changes both.
void PlaceBuilding(const Json& entry, Builder& world)
{
    const std::shared_ptr<const BluePrint> blueprint =
        world.Sources().blueprint(entry.at("blueprint").get<std::string>());
    const glm::ivec2 at = ColumnOf(entry.at("at"), "at");
    const int facing = entry.value("facing", 0);
    if (facing < 0 || facing >= QUARTER_TURNS) {
        throw std::runtime_error("a facing is 0 to 3");
    }
    // Any turn of the blueprint keeps to the square of its longer side around the pivot.
    const int reach = std::max(blueprint->size.x, blueprint->size.z) / 2;
    // The entry's y is the building's lowest cell, so y 40 levels the pad at 39. In a pad entry y
    // is the top itself.
    const int top = entry.contains("y") ? entry.at("y").get<int>() - 1 : world.GroundAt(at.x, at.y);
    const auto [surface, fill] = PadBlocks(entry, world, at);
    // A 9 by 12 blueprint has a reach of 6, which makes its box 13 columns wide and its pad 17.
    // Its `at` must be 8 or more on both axes, or the pad crosses the world's edge and Level
    // throws.
    const int padReach = reach + PAD_MARGIN;
    world.Level({at.x - padReach, 0, at.y - padReach}, {at.x + padReach, 0, at.y + padReach}, top,
                surface, fill);

    const int side = 2 * reach + 1;
    const glm::ivec3 box(side, blueprint->size.y, side);
    std::vector<uint16_t> cells(static_cast<size_t>(box.x) * box.y * box.z, 0);
    // These strides put x outermost and z innermost, and the copy loop below has to index the same
    // way. In a box of 13 by 5 by 13, cell (1, 2, 3) is (1 * 5 + 2) * 13 + 3 = 94.
    const BlueprintTarget target{cells, box, {box.y * box.z, box.z, 1}};
    blueprint->FillInto(target, {reach, 0, reach}, facing);
    const glm::ivec3 corner(at.x - reach, top + 1, at.y - reach);
    // The sum is the first layer above the building, so a box may end exactly at the world's
    // height.
    if (corner.y + box.y > world.Height()) {
        throw std::runtime_error("the building does not fit under the world's top");
    }
    for (int x = 0; x < box.x; ++x) {
        for (int y = 0; y < box.y; ++y) {
            for (int z = 0; z < box.z; ++z) {
                const size_t index =
                    (static_cast<size_t>(x) * static_cast<size_t>(box.y) + static_cast<size_t>(y)) *
                        static_cast<size_t>(box.z) +
                    static_cast<size_t>(z);
                const uint16_t word = cells[index];
                // Cells the blueprint leaves at 0 are skipped rather than written as air, so what
                // the world has there stays.
                if (word != 0) {
                    world.SetWord(corner + glm::ivec3(x, y, z), word);
                }
            }
        }
    }
}

/// The land shaped first: level pads, the buildings on their own pads, then paths over the
/// ground that results.
void BakeLand(const Json& recipe, Builder& world)
{
    Each(recipe, "pads", [&](const Json& pad) {
        const glm::ivec2 from = ColumnOf(pad.at("from"), "from");
        const glm::ivec2 to = ColumnOf(pad.at("to"), "to");
        const glm::ivec2 low = glm::min(from, to);
        const glm::ivec2 high = glm::max(from, to);
        // The middle column stands for the whole pad: its ground gives the default height and its
        // blocks the default surface and fill. With ground at 30, a sink of 3 gives a top of 27; a
        // given y makes sink count for nothing.
        const glm::ivec2 middle = (low + high) / 2;
        // A sunken pad makes a basin: a pond, a harbour.
        const int top = pad.contains("y")
                            ? pad.at("y").get<int>()
                            : world.GroundAt(middle.x, middle.y) - pad.value("sink", 0);
        const auto [surface, fill] = PadBlocks(pad, world, middle);
        world.Level({low.x, 0, low.y}, {high.x, 0, high.y}, top, surface, fill);
    });
    Each(recipe, "buildings", [&](const Json& building) { PlaceBuilding(building, world); });
    Each(recipe, "paths", [&](const Json& path) {
        const glm::ivec2 from = ColumnOf(path.at("from"), "from");
        const glm::ivec2 to = ColumnOf(path.at("to"), "to");
        const int id = world.Sources().blockId(path.at("block").get<std::string>());
        const glm::ivec2 low = glm::min(from, to);
        const glm::ivec2 high = glm::max(from, to);
        // The two corners span a filled rectangle, so a diagonal pair paves an area and not a
        // line.
        for (int x = low.x; x <= high.x; ++x) {
            for (int z = low.y; z <= high.y; ++z) {
                // The path's block takes the place of the ground block, at each column's own
                // height, instead of lying on top of it.
                const int y = world.GroundAt(x, z);
                world.SetWord({x, y, z}, Cell::Make(id, 0));
                world.ClearAbove(x, y, z, PATH_HEADROOM);
            }
        }
    });
}

// Boxes come first so that single cells can be set into them, and data blocks last so that neither
// covers a block whose bytes are already stored. A box includes both corners, given in either
// order.
void BakeCells(const Json& recipe, Builder& world)
{
    Each(recipe, "boxes", [&](const Json& box) {
        const glm::ivec3 from = CellOf(box.at("from"), "from");
        const glm::ivec3 to = CellOf(box.at("to"), "to");
        const std::string block = box.at("block").get<std::string>();
        const int facing = box.value("facing", 0);
        for (int x = std::min(from.x, to.x); x <= std::max(from.x, to.x); ++x) {
            for (int y = std::min(from.y, to.y); y <= std::max(from.y, to.y); ++y) {
                for (int z = std::min(from.z, to.z); z <= std::max(from.z, to.z); ++z) {
                    world.Set({x, y, z}, block, facing);
                }
            }
        }
    });
    Each(recipe, "cells", [&](const Json& cell) {
        world.Set(CellOf(cell.at("at"), "at"), cell.at("block").get<std::string>(),
                  cell.value("facing", 0));
    });
    Each(recipe, "signs", [&](const Json& sign) {
        const std::string text = sign.at("text").get<std::string>();
        if (SignText::Wrap(text)) {
            throw std::runtime_error("a sign holds 4 lines of 14 characters");
        }
        // A sign by its column stands on the ground there.
        const Json& at = sign.at("at");
        const glm::ivec3 cell = at.is_array() && at.size() == 2
                                    ? OnGround(world, ColumnOf(at, "at"))
                                    : CellOf(at, "at");
        world.SetData(cell, "Sign", std::vector<uint8_t>(text.begin(), text.end()),
                      sign.value("facing", 0));
    });
    Each(recipe, "checkpoints", [&](const Json& checkpoint) {
        const int progress = checkpoint.at("progress").get<int>();
        // The progress is stored in a single byte, so it is checked before the cast could wrap it.
        if (progress < 1 || progress > 255) {
            throw std::runtime_error("a checkpoint's progress is 1 to 255");
        }
        world.SetData(CellOf(checkpoint.at("at"), "at"), "Checkpoint",
                      {static_cast<uint8_t>(progress)});
    });
    const ProgressMilestoneFunction milestone;
    Each(recipe, "milestones", [&](const Json& entry) {
        // GenData takes JSON text with its own key names, so the entry's track goes in as trackId.
        const Json input{{"trackId", entry.at("track")}, {"progress", entry.at("progress")}};
        world.SetData(CellOf(entry.at("at"), "at"), "Milestone",
                      Generated(milestone.GenData(input.dump()), "milestone"));
    });
    Each(recipe, "hints", [&](const Json& hint) {
        const glm::ivec3 at = CellOf(hint.at("at"), "at");
        // The marker gets the offset to its target, not the target's position: at (10, 5, 10)
        // toward (14, 5, 8) gives (4, 0, -2).
        const HintFunction::HintBytes bytes =
            HintFunction::ToBytes(CellOf(hint.at("toward"), "toward") - at);
        world.SetData(at, "Hint Marker", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    });
    Each(recipe, "gifts", [&](const Json& entry) {
        GiftData gift;
        // A reward the entry leaves out counts as 0. An item is a list of three numbers, and a
        // shorter one throws.
        gift.coins = entry.value("coins", int16_t{0});
        gift.gems = entry.value("gems", int16_t{0});
        gift.experience = entry.value("exp", int16_t{0});
        for (const Json& item : entry.value("items", Json::array())) {
            gift.items.push_back(
                {item.at(0).get<uint8_t>(), item.at(1).get<int16_t>(), item.at(2).get<uint8_t>()});
        }
        world.SetData(CellOf(entry.at("at"), "at"), "Gift Box", gift.Write());
    });
    const KeywordDefinition keyword;
    Each(recipe, "keywords", [&](const Json& entry) {
        world.SetData(CellOf(entry.at("at"), "at"), "Keyword",
                      Generated(keyword.GenData(entry.at("entries").dump()), "keyword"));
    });
}

} // namespace

// Needs id, owner, name and spawn, and throws when one is missing; the other keys have defaults.
// The spawn and the view are worked out after the land, because a position given by column stands
// on the levelled ground.
WorldRecipe::Baked WorldRecipe::Bake(const Json& recipe, const Sources& sources)
{
    if (!recipe.is_object()) {
        throw std::runtime_error("a recipe is one JSON object");
    }
    const int version = recipe.value("serializeVersion", 0);
    const int seed = recipe.value("seed", 0);
    const std::string biome = recipe.value("biome", std::string());
    std::optional<GroundMap> ground;
    if (!biome.empty()) {
        // Built in place, because GroundMap holds a reference and cannot be assigned. With no
        // biome the optional stays empty, and pads, buildings, paths and positions given by column
        // then throw.
        ground.emplace(sources.biome(biome), seed, VoxelData::HeightForVersion(version));
    }
    Builder world(version, sources, std::move(ground));
    BakeLand(recipe, world);
    BakeCells(recipe, world);

    const Json& spawnEntry = recipe.at("spawn");
    glm::ivec3 spawn{0};
    if (spawnEntry.is_array() && spawnEntry.size() == 2) {
        // A spawn by its column stands on the ground there.
        spawn = OnGround(world, ColumnOf(spawnEntry, "spawn"));
    } else {
        spawn = CellOf(spawnEntry, "spawn");
    }
    WorldRule rule;
    float startHour = START_HOUR;
    if (const auto found = recipe.find("rule"); found != recipe.end()) {
        for (const Json& name : found->value("restrict", Json::array())) {
            // Listing a name sets its flag, although the names read like permissions.
            rule.FlagSet(FlagNamed(name.get<std::string>()), true);
        }
        // A recipe without a rule entry skips this block, and only the start hour and the spawn
        // point are set on its rule.
        rule.FlagSet(WorldRuleFlags::FallingSupport, found->value("fallingSupport", false));
        startHour = found->value("startHour", START_HOUR);
    }
    // The rule takes a fraction of a day: hour 9 becomes 0.375.
    rule.SetStartGameDayTime(startHour / HOURS_PER_DAY);
    // At two degrees a unit a full turn fits in one byte: 270 becomes 135, and 91 loses its half
    // and becomes 45.
    rule.SetSpawnPoint(spawn,
                       static_cast<uint8_t>(recipe.value("spawnYaw", 0) / DEGREES_PER_FACING_UNIT));

    Baked baked;
    // Some keys differ from the recipe's: serializeVersion is written as serialize_version and
    // likes as liked_all.
    const Json manifest = {
        {"id", recipe.at("id").get<int64_t>()},
        {"owner", recipe.at("owner")},
        {"name", recipe.at("name").get<std::string>()},
        {"biome_name", biome},
        {"seed", int64_t{seed}},
        {"serialize_version", version},
        {"world_setting", recipe.value("worldSetting", 0)},
        {"is_share", recipe.value("isShare", 0)},
        {"chosen", recipe.value("chosen", 0)},
        {"liked_all", recipe.value("likes", 0)},
        {"visited_all", recipe.value("visits", 0)},
        {"spawn_point", CommonMath::ToStringBase64(glm::vec3(spawn))},
        {"world_rule", rule.ToBase64()},
    };
    baked.manifest = JsonText::Dump(manifest, 1);
    // The regions are bytes taken from the snapshot now, while the edits share the snapshot
    // itself. Cells written after this point would show in one and not in the other.
    baked.regions = ByteEncoder::Compress(world.Snapshot()->GenCommitBytes());
    baked.edits = world.Snapshot();
    baked.id = recipe.at("id").get<int>();
    baked.seed = seed;
    baked.biome = biome;
    baked.serializeVersion = version;
    // Without a view this stays unset, and WorldPhotographer returns an empty picture.
    if (const auto found = recipe.find("view"); found != recipe.end()) {
        // A point by its column is taken the given height over the ground there.
        const auto point = [&](const char* key, float height) {
            const Json& value = found->at(key);
            if (value.is_array() && value.size() == 2) {
                const glm::ivec2 column = ColumnOf(value, key);
                // With ground at 40, the default heights put the eye at 56 and the point it looks
                // at, over the same ground, at 43.
                return glm::vec3(column.x,
                                 static_cast<float>(world.GroundAt(column.x, column.y)) + height,
                                 column.y);
            }
            return PointOf(value, key);
        };
        baked.view = View{point("from", found->value("height", VIEW_HEIGHT)),
                          point("toward", found->value("towardHeight", TOWARD_HEIGHT))};
    }
    return baked;
}

} // namespace palomir
