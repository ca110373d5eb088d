#include "tools/worldbake/WorldRecipe.h"

#include "blocklogic/data/KeywordDefinition.h"
#include "blocklogic/giftbox/GiftData.h"
#include "blocklogic/progress/ProgressMilestoneFunction.h"
#include "blocklogic/sign/HintFunction.h"
#include "foundation/codecs/ByteEncoder.h"
#include "foundation/math/CommonMath.h"
#include "storage/snapshot/NeoSnapshot.h"
#include "storage/world/WorldRule.h"
#include "voxel/cell/CellWord.h"
#include "voxel/cell/ChunkCoord.h"
#include "voxel/data/VoxelData.h"

#include <nlohmann/json.hpp>

#include <map>
#include <set>
#include <stdexcept>
#include <tuple>

namespace palomir {

namespace {

constexpr int CHUNK_WIDTH = 16;
constexpr int CELLS_PER_LAYER = 256;
constexpr int DEGREES_PER_FACING_UNIT = 2;

using CellKey = std::tuple<int, int, int>;

glm::ivec3 CellOf(const Json& value, const char* what)
{
    if (!value.is_array() || value.size() != 3 || !value[0].is_number_integer() ||
        !value[1].is_number_integer() || !value[2].is_number_integer()) {
        throw std::runtime_error(std::string(what) + " needs three whole numbers");
    }
    return {value[0].get<int>(), value[1].get<int>(), value[2].get<int>()};
}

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
    Builder(int version, const WorldRecipe::BlockIds& ids)
        : height(VoxelData::HeightForVersion(version)), ids(ids),
          snapshot(VoxelData::HeightForVersion(version) * CELLS_PER_LAYER)
    {}

    void Set(glm::ivec3 cell, const std::string& block, int facing = 0)
    {
        if (cell.y < 0 || cell.y >= height || cell.x < 0 || cell.z < 0) {
            throw std::runtime_error("a cell lies outside the world");
        }
        const int id = block == "Air" ? 0 : ids(block);
        const ChunkCoord chunk = ChunkCoord::FromCell(cell.x, cell.z);
        const int index = (cell.z - chunk.z * CHUNK_WIDTH) +
                          CHUNK_WIDTH * (cell.x - chunk.x * CHUNK_WIDTH) + CELLS_PER_LAYER * cell.y;
        snapshot.OnBlockChanged(chunk.LongIndex(), index, Cell::Make(id, facing));
    }

    /// A data block: its block, then its bytes, once a cell.
    void SetData(glm::ivec3 cell, const std::string& block, std::vector<uint8_t> bytes,
                 int facing = 0)
    {
        if (!dataCells.insert({cell.x, cell.y, cell.z}).second) {
            throw std::runtime_error("two data blocks on one cell");
        }
        Set(cell, block, facing);
        const ChunkCoord chunk = ChunkCoord::FromCell(cell.x, cell.z);
        const int index = (cell.z - chunk.z * CHUNK_WIDTH) +
                          CHUNK_WIDTH * (cell.x - chunk.x * CHUNK_WIDTH) + CELLS_PER_LAYER * cell.y;
        if (!snapshot.OnMetaDataChanged(chunk.LongIndex(), static_cast<uint16_t>(index), bytes)) {
            throw std::runtime_error("a block's data is too long");
        }
    }

    NeoSnapshot& Snapshot() { return snapshot; }

private:
    int height;
    const WorldRecipe::BlockIds& ids;
    NeoSnapshot snapshot;
    std::set<CellKey> dataCells;
};

std::vector<uint8_t> Generated(const std::optional<std::vector<uint8_t>>& bytes, const char* what)
{
    if (!bytes) {
        throw std::runtime_error(std::string("the data of a ") + what + " is not valid");
    }
    return *bytes;
}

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
        world.SetData(CellOf(sign.at("at"), "at"), "Sign",
                      std::vector<uint8_t>(text.begin(), text.end()), sign.value("facing", 0));
    });
    Each(recipe, "checkpoints", [&](const Json& checkpoint) {
        const int progress = checkpoint.at("progress").get<int>();
        if (progress < 1 || progress > 255) {
            throw std::runtime_error("a checkpoint's progress is 1 to 255");
        }
        world.SetData(CellOf(checkpoint.at("at"), "at"), "Checkpoint",
                      {static_cast<uint8_t>(progress)});
    });
    const ProgressMilestoneFunction milestone;
    Each(recipe, "milestones", [&](const Json& entry) {
        const Json input{{"trackId", entry.at("track")}, {"progress", entry.at("progress")}};
        world.SetData(CellOf(entry.at("at"), "at"), "Milestone",
                      Generated(milestone.GenData(input.dump()), "milestone"));
    });
    Each(recipe, "hints", [&](const Json& hint) {
        const glm::ivec3 at = CellOf(hint.at("at"), "at");
        const HintFunction::HintBytes bytes =
            HintFunction::ToBytes(CellOf(hint.at("toward"), "toward") - at);
        world.SetData(at, "Hint Marker", std::vector<uint8_t>(bytes.begin(), bytes.end()));
    });
    Each(recipe, "gifts", [&](const Json& entry) {
        GiftData gift;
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

WorldRecipe::Baked WorldRecipe::Bake(const Json& recipe, const BlockIds& ids)
{
    if (!recipe.is_object()) {
        throw std::runtime_error("a recipe is one JSON object");
    }
    const int version = recipe.value("serializeVersion", 0);
    Builder world(version, ids);
    BakeCells(recipe, world);

    const glm::ivec3 spawn = CellOf(recipe.at("spawn"), "spawn");
    WorldRule rule;
    if (const auto found = recipe.find("rule"); found != recipe.end()) {
        for (const Json& name : found->value("restrict", Json::array())) {
            rule.FlagSet(FlagNamed(name.get<std::string>()), true);
        }
        rule.FlagSet(WorldRuleFlags::FallingSupport, found->value("fallingSupport", false));
    }
    rule.SetSpawnPoint(spawn,
                       static_cast<uint8_t>(recipe.value("spawnYaw", 0) / DEGREES_PER_FACING_UNIT));

    Baked baked;
    const Json manifest = {
        {"id", recipe.at("id").get<int64_t>()},
        {"owner", recipe.at("owner")},
        {"name", recipe.at("name").get<std::string>()},
        {"biome_name", recipe.value("biome", std::string())},
        {"seed", recipe.value("seed", int64_t{0})},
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
    baked.regions = ByteEncoder::Compress(world.Snapshot().GenCommitBytes());
    return baked;
}

} // namespace palomir
