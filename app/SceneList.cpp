#include "app/SceneList.h"

#include "foundation/root/GlobalData.h"
#include "foundation/root/LoadingScene.h"
#include "platform/Scene.h"

namespace palomir {

namespace {

void BuildFirstScene(const std::shared_ptr<const BlockPallete>& palette)
{
    SceneObject::Create("GlobalData", {}, [&](SceneObject& o) {
        o.AddComponent<GlobalData>().blockPallete = palette;
    });
    SceneObject::Create("LoadingScene", {}, [](SceneObject& o) {
        o.AddComponent<LoadingScene>();
        // TODO: add the start-up connectivity popup as the root's start condition once the
        // world list's popups land.
    });
}

} // namespace

void RegisterScenes(std::shared_ptr<const BlockPallete> palette)
{
    SceneManager::Register(std::string(FIRST_SCENE),
                           [palette = std::move(palette)] { BuildFirstScene(palette); });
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
