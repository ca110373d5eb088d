// The world creation form of the Home screen.
#pragma once

#include "platform/Scene.h"

#include <string>
#include <vector>

namespace palomir {

class BiomeItem;
class Popup;
class TextField;
class Toggle;
class UiText;

/// The player names the world, may type a seed and picks a biome tile; the form checks the
/// name, derives the seed, creates the world and opens it.
class CreateWorldScene : public Component {
public:
    static Ref<CreateWorldScene> Instance();

    // Set by the form's builder.
    Ref<Popup> popup;
    Ref<TextField> worldName;
    Ref<TextField> seed;
    Ref<UiText> biomeName;
    std::vector<Ref<BiomeItem>> biomeItems;
    /// The tile of the biome that is all about its weather; shown only while weather is on.
    Ref<SceneObject> weatherBiome;
    Ref<Toggle> includeCity;
    Ref<UiText> errorTxt;

    /// Shows the form afresh: the default name, no seed, the first tile.
    void Open();
    void CreateWorld();
    void ClearError();
    /// Shows a message under the form and shakes it.
    void ShowError(const std::string& error);
    void OnBiomeSelect(BiomeItem& biomeItem);
    BiomeItem* SelectedBiome() const;

protected:
    void OnStart() override;

private:
    /// Shakes the validation message for half a second, fading out.
    void ShakeError();
    BiomeItem* FirstActiveTile() const;

    Ref<BiomeItem> selectingBiome;
};

} // namespace palomir
