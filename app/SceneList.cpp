#include "app/SceneList.h"

#include "foundation/root/GlobalData.h"
#include "foundation/root/LoadingScene.h"
#include "platform/Scene.h"

namespace palomir {

namespace {

void BuildFirstScene(const GameContent& content)
{
    SceneObject::Create("GlobalData", {}, [&](SceneObject& o) {
        auto& root = o.AddComponent<GlobalData>();
        root.blockPallete = content.palette;
        root.biomeEviromentRules = content.biomes;
    });
    SceneObject::Create("LoadingScene", {}, [](SceneObject& o) {
        o.AddComponent<LoadingScene>();
        // TODO: add the start-up connectivity popup as the root's start condition once the
        // world list's popups land.
    });
}

} // namespace

void RegisterScenes(GameContent content)
{
    SceneManager::Register(std::string(FIRST_SCENE),
                           [content = std::move(content)] { BuildFirstScene(content); });
    SceneManager::Register("Home", [] {
        // TODO: build the world list and the mini-game list once world storage lands.
    });
    SceneManager::Register("Main", [] {
        // TODO: build the open world with the player and the HUD once they land.
    });
    // Passed through when switching worlds, so that the old world is gone before the next.
    SceneManager::Register("EmptyScene", [] {});
}

} // namespace palomir
