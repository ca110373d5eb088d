// The game's scenes, by name.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace palomir {

class BiomeCatalogue;
class MountDefine;
class CostumePartDefine;
class BlockPallete;
struct QuestCatalogue;
struct GiftCatalogue;
class GestureDataset;
struct InviteCatalogue;
class AchivementBase;
class BuiltinBlueprintDefine;
struct WorldSetup;

/// What the game's content gives the root object; either may be empty while the game has no
/// block content.
struct GameContent {
    std::shared_ptr<const BlockPallete> palette;
    std::shared_ptr<const BiomeCatalogue> biomes;
    std::shared_ptr<MountDefine> mounts;
    std::shared_ptr<GestureDataset> emotes;
    std::shared_ptr<const InviteCatalogue> invites;
    std::shared_ptr<const CostumePartDefine> costumes;
    std::shared_ptr<const QuestCatalogue> quests;
    std::shared_ptr<const std::vector<std::shared_ptr<AchivementBase>>> achievements;
    std::shared_ptr<const GiftCatalogue> gifts;
    std::shared_ptr<const BuiltinBlueprintDefine> blueprints;
};

/// The first scene: the loading screen and the root object, whose start-up leads to Home.
inline constexpr std::string_view FIRST_SCENE = "Loading";

/// Registers every scene of the game with the scene manager; the first scene's root object
/// gets `content`.
void RegisterScenes(GameContent content);

/// The world that the next "Main" scene opens when world storage has no open world: the
/// developers' --open-world.
void SetWorldToOpen(const WorldSetup& setup);

} // namespace palomir
