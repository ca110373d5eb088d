/*
 * Runs the world creation form, from its first showing to the loading of the new world. One tile
 * is kept as the current choice, and the city switch and the seed field are set again whenever
 * that choice changes. Creating checks the name, settles biome and seed, and hands the work to the
 * loading panel. A refusal comes back to the form as a shaken message, while success loads the
 * main scene.
 */
#include "storage/home/CreateWorldScene.h"

#include "foundation/root/GlobalData.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Tween.h"
#include "platform/Ui.h"
#include "storage/home/BiomeItem.h"
#include "storage/home/WorldCreationRules.h"
#include "storage/home/WorldManagerScene.h"
#include "storage/preset/PresetCities.h"
#include "storage/worlds/WorldModel.h"
#include "storage/worlds/WorldsModel.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/theme/Popup.h"
#include "voxel/world/World.h"

#include <glm/trigonometric.hpp>

#include <cmath>

namespace palomir {
namespace {

constexpr const char* ENVIRONMENT = "Environment: ";
constexpr const char* REFUSED = "The world could not be made. Please try again.";
constexpr float SHAKE_SECONDS = 0.5f;
constexpr float SHAKE_STRENGTH = 10.0f;
/// Jolts over the whole shake.
constexpr float SHAKE_VIBRATO = 10.0f;
/// Each jolt turns on from the last by this much, so that neighbouring jolts point apart.
constexpr float SHAKE_TURN_DEGREES = 135.0f;

Ref<CreateWorldScene>& LiveInstance()
{
    // Built on first use and shared by OnStart, which fills it, and Instance, which reads it.
    // Before OnStart has run, Instance gives an empty Ref.
    static Ref<CreateWorldScene> instance;
    return instance;
}

} // namespace

Ref<CreateWorldScene> CreateWorldScene::Instance()
{
    return LiveInstance();
}

void CreateWorldScene::OnStart()
{
    LiveInstance() = Ref<CreateWorldScene>(this);
    for (const Ref<BiomeItem>& tile : biomeItems) {
        tile->onClick.Subscribe(*this, [this](BiomeItem& item) { OnBiomeSelect(item); });
        tile->SetSelectState(false);
    }
    // This must come before the search for the first active tile, or a weather tile about to be
    // hidden could be preselected.
    if (SceneObject* weather = weatherBiome.Get()) {
        weather->SetActive(RemoteConfigLoader::GetBool("weather_enable"));
    }
    if (BiomeItem* first = FirstActiveTile()) {
        OnBiomeSelect(*first);
    }
    if (Toggle* city = includeCity.Get()) {
        // With the city included, CreateWorld takes the city's own seed, so a typed one would have
        // no effect and the field is locked.
        city->OnValueChanged().Subscribe(*this, [this](bool on) {
            if (TextField* field = seed.Get()) {
                field->SetInteractable(!on);
            }
        });
    }
}

void CreateWorldScene::Open()
{
    if (TextField* field = worldName.Get()) {
        field->SetText(WorldCreationRules::ProposedWorldName(PlayerGlobalInfo::PlayerName()),
                       false);
    }
    if (TextField* field = seed.Get()) {
        field->SetText("", false);
    }
    ClearError();
    if (BiomeItem* first = FirstActiveTile()) {
        OnBiomeSelect(*first);
    }
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

// The old tile is cleared before the new one is marked. In the other order, picking the same tile
// twice would leave it without its border.
void CreateWorldScene::OnBiomeSelect(BiomeItem& biomeItem)
{
    if (UiText* label = biomeName.Get()) {
        label->SetText(ENVIRONMENT + biomeItem.displayName);
    }
    if (BiomeItem* previous = selectingBiome.Get()) {
        previous->SetSelectState(false);
    }
    selectingBiome = Ref<BiomeItem>(&biomeItem);
    biomeItem.SetSelectState(true);
    // Each choice of a tile starts with the city left out, and the switch can be used only on a
    // tile that has one.
    if (Toggle* city = includeCity.Get()) {
        city->SetIsOn(false, false);
        city->SetInteractable(biomeItem.HasCity());
    }
    if (TextField* field = seed.Get()) {
        field->SetInteractable(!biomeItem.HasCity());
    }
}

void CreateWorldScene::ClearError()
{
    if (UiText* text = errorTxt.Get()) {
        text->SetText("");
    }
}

void CreateWorldScene::ShowError(const std::string& error)
{
    if (UiText* text = errorTxt.Get()) {
        text->SetText(error);
        ShakeError();
    }
}

void CreateWorldScene::CreateWorld()
{
    const std::string name = worldName ? worldName->Text() : std::string();
    std::string error;
    if (!WorldCreationRules::ValidateWorldName(name, error)) {
        ShowError(error);
        return;
    }
    ClearError();
    BiomeItem* tile = selectingBiome.Get();
    const Ref<GlobalData> root = GlobalData::Instance();
    // Null when no tile is chosen, when there is no GlobalData, or when the lookup finds nothing
    // under the tile's name. All three end in the log entry below.
    const BiomeEviromentRule* biome = tile && root ? root->GetBiome(tile->biomeName) : nullptr;
    if (!biome) {
        Log::Error("There is no biome to create the world with");
        return;
    }
    const std::string seedText = seed ? seed->Text() : std::string();
    // An empty field gives a random seed and typed text gives one derived from it. An included
    // city replaces either of them below.
    int32_t worldSeed = seedText.empty() ? WorldCreationRules::RandomSeed()
                                         : WorldCreationRules::SeedFromText(seedText);
    // The city was built on its own seed; the world takes it with the city's two byte forms
    // and its picture.
    std::vector<uint8_t> presetData;
    std::vector<uint8_t> compressedSnapshotData;
    std::shared_ptr<Texture> thumbnail;
    int32_t presetVersion = 0;
    if (tile->HasCity() && includeCity && includeCity->IsOn()) {
        const PresetCity& city = *tile->cityData;
        worldSeed = city.seed;
        presetData = city.presetData;
        compressedSnapshotData = city.compressedSnapshotData;
        thumbnail = city.picture;
        presetVersion = city.serializeVersion;
    }
    // Everything the work needs is captured by value, since this method may have returned before
    // it runs. The lambda is mutable so that the byte arrays can be moved on instead of copied,
    // which also means they are there for one run only.
    LoadingPanel::Show(
        [self = Ref<CreateWorldScene>(this), name, worldSeed, biome,
         presetData = std::move(presetData),
         compressedSnapshotData = std::move(compressedSnapshotData),
         thumbnail = std::move(thumbnail), presetVersion]() mutable {
            WorldsModel::CreateWorld(
                name, worldSeed, *biome,
                [self](const WorldsModel::WorldPtr& world) {
                    if (!world) {
                        // Releases the panel under the same owner key it was shown with. The form
                        // may be gone by now, so it is looked up again before the message is
                        // shown.
                        LoadingPanel::Unlock(LockOwner::Type<World>());
                        if (CreateWorldScene* scene = self.Get()) {
                            scene->ShowError(REFUSED);
                        }
                        return;
                    }
                    SceneManager::Load("Main");
                },
                std::move(presetData), std::move(compressedSnapshotData), std::move(thumbnail),
                presetVersion);
        },
        LockOwner::Type<World>());
}

void CreateWorldScene::ShakeError()
{
    UiText* text = errorTxt.Get();
    UiRect* rect = text ? text->Owner().GetComponent<UiRect>() : nullptr;
    if (!rect) {
        return;
    }
    // A shake still running would go on moving the text against the new one, so it is stopped and
    // the text put back at rest first.
    Tween::StopAll(*text);
    rect->SetAnchoredPosition({0.0f, 0.0f});
    // Jolts in turning directions, each a little weaker, back to rest at the end.
    const Ref<UiText> target(*text);
    const float start = Random::Global().Range(0.0f, 360.0f);
    Tween::Float(
        target, [] { return 0.0f; }, 1.0f, SHAKE_SECONDS,
        [target, start](float t) {
            // Looked up on each step because the text can be destroyed during the half second.
            UiRect* r = target ? target->Owner().GetComponent<UiRect>() : nullptr;
            if (!r) {
                return;
            }
            // Ten jolts of 0.05 seconds each. At t = 0.25 this is jolt 2, turned 270 degrees from
            // the start, with a strength of 7.5.
            const int jolt = static_cast<int>(t * SHAKE_VIBRATO);
            const float angle = glm::radians(start + static_cast<float>(jolt) * SHAKE_TURN_DEGREES);
            const float strength = SHAKE_STRENGTH * (1.0f - t);
            r->SetAnchoredPosition(strength * glm::vec2(std::cos(angle), std::sin(angle)));
        })
        .OnComplete([target] {
            if (UiRect* r = target ? target->Owner().GetComponent<UiRect>() : nullptr) {
                r->SetAnchoredPosition({0.0f, 0.0f});
            }
        });
}

BiomeItem* CreateWorldScene::SelectedBiome() const
{
    return selectingBiome.Get();
}

BiomeItem* CreateWorldScene::FirstActiveTile() const
{
    // The order of biomeItems decides which tile is preselected. The result is null if the list is
    // empty or every tile is switched off.
    for (const Ref<BiomeItem>& tile : biomeItems) {
        if (BiomeItem* item = tile.Get(); item && item->Owner().ActiveSelf()) {
            return item;
        }
    }
    return nullptr;
}

} // namespace palomir
