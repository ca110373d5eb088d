// Home as a player meets it: the world cards, the chosen world, and a new world made and opened.

#include "foundation/files/DataManager.h"
#include "foundation/root/GlobalData.h"
#include "foundation/settings/DataFolder.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Image.h"
#include "platform/Prefs.h"
#include "platform/RemoteConfig.h"
#include "platform/Render.h"
#include "platform/Routine.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Ui.h"
#include "platform/Window.h"
#include "storage/home/BiomeItem.h"
#include "storage/home/CreateWorldScene.h"
#include "storage/home/HomeView.h"
#include "storage/home/WorldItem.h"
#include "storage/home/WorldManagerScene.h"
#include "storage/preset/PresetCities.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/BackupData.h"
#include "storage/worlds/WorldModel.h"
#include "storage/worlds/WorldsModel.h"
#include "tests/online/OnlineFixture.h"
#include "tests/support/HeldRoot.h"
#include "tests/support/ScreenPictures.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UiDriver.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "voxel/terrain/BiomeCatalogue.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

namespace palomir {
namespace {

// The shipped biomes are set inside the callback, while the root is being created. The new-world
// form shows a tile for each of them, and the tests compare its tile count with the same list.
void MakeRoot()
{
    CreateHeldRoot([](GlobalData& root) { root.biomeEviromentRules = ShippedBiomes(); });
}

// Callers here pass negative ids; a world made on the server gets a positive one. The like and
// visit counts are the same for each record, so the texts expected on the screen, "1.5K" and "7",
// do not depend on which world is chosen.
WorldsModel::WorldPtr Record(int32_t id, const std::string& name, int64_t updated)
{
    auto w = std::make_shared<WorldModel>();
    w->Id = id;
    w->Name = name;
    w->BiomeName = "Snow";
    w->UpdatedTimestamp = updated;
    w->LikeCount = 1500;
    w->VisitedCount = 7;
    return w;
}

/// Puts worlds in the device cache, each with a device copy written at its time, as the list
/// finds them at start.
void StoreOnDevice(const std::vector<WorldsModel::WorldPtr>& worlds)
{
    // WorldModels() gives access to the shared list itself, so this assignment replaces what
    // SaveCache writes on the next line.
    WorldsModel::WorldModels() = worlds;
    WorldsModel::SaveCache();
    for (const WorldsModel::WorldPtr& w : worlds) {
        const auto file =
            std::filesystem::path(DataManager::PersistentDataPath()) / "World" / w->LocalName();
        std::filesystem::create_directories(file.parent_path());
        // The stream is a temporary and closes at the end of this statement. The time set below
        // therefore stays, with no later write to move it.
        std::ofstream(file) << "world";
        // Without this the files would carry the time of the test run instead of the worlds' own
        // times. The file clock may count from another start than the system clock, hence the
        // conversion.
        std::filesystem::last_write_time(
            file, std::filesystem::file_time_type::clock::from_sys(
                      std::chrono::sys_seconds(std::chrono::seconds(w->UpdatedTimestamp))));
    }
    // Empties the list in memory, so Home has to find the worlds through the device cache.
    WorldsModel::Reset();
}

std::vector<std::string> CardNames(const WorldManagerScene& screen)
{
    std::vector<std::string> names;
    for (const Ref<WorldItem>& item : screen.Items()) {
        // The card's own name is taken, not the model's, because the numbers of repeated names
        // appear only on the card.
        names.push_back(item->worldModel ? item->worldName : "(empty)");
    }
    return names;
}

/// Home with the game's own server behind it.
class HomeScreen : public OnlineFixture {
protected:
    void SetUp() override
    {
        OnlineFixture::SetUp();
        // The folder is changed before the list is reset and the root made, so what follows works
        // in this test's own folder.
        DataFolder::SetPath(home.String());
        WorldsModel::Reset();
        MakeRoot();
        LoadingPanel::Create();
        // Making a world ends by entering "Main". An empty scene under that name lets the tests
        // see the change without building the game world.
        SceneManager::Register("Main", [] {});
    }
    void TearDown() override
    {
        // The list and the current world are static and would otherwise reach the next test.
        WorldsModel::Reset();
        WorldState::ResetForTests();
        OnlineFixture::TearDown();
    }
    WorldManagerScene& Open()
    {
        HomeView::Build();
        // Time for Home to build and for the root to take its locks; unlocking before that would
        // miss them.
        AdvanceSeconds(0.2);
        // The root's start-up, held at its first step, keeps its own locks on the overlay.
        LoadingPanel::Instance()->ForceUnlockAll();
        // A lock that Home takes after the forced unlock must be released within these two
        // seconds, or the next check fails.
        AdvanceSeconds(2.0);
        EXPECT_FALSE(LoadingPanel::IsLoading());
        return *WorldManagerScene::Instance();
    }

    // Separate from the folder of the online fixture, which the weather test uses for its settings
    // file.
    TempFolder home{"home"};
};

TEST_F(HomeScreen, AnEmptyListOffersTwoEmptySlotsAndNothingToPlay)
{
    WorldManagerScene& screen = Open();
    // Two empty slots follow the worlds in these tests, whether the list holds none, one or four.
    EXPECT_EQ(CardNames(screen), (std::vector<std::string>{"(empty)", "(empty)"}));
    EXPECT_EQ(screen.Selected(), nullptr);
    EXPECT_FALSE(screen.GoBtn->IsInteractable());
    EXPECT_TRUE(screen.notSelect->ActiveInHierarchy());
    // A button is found by its whole text, so the arrow icon in front belongs to the search.
    EXPECT_EQ(UiDriver::Find(std::string(Icons::ARROW_UP) + " Upload backup"), nullptr)
        << "no backup waits";
    EXPECT_FALSE(screen.infoData->ActiveInHierarchy());
}

TEST_F(HomeScreen, CardsAreNewestFirstWithRepeatedNamesNumberedInListOrder)
{
    StoreOnDevice({Record(-2, "Farm", 100), Record(-3, "Farm", 300), Record(-4, "Farm", 200),
                   Record(-5, "Lake", 50)});
    WorldManagerScene& screen = Open();
    // By time the order is -3, -4, -2, -5. The numbers follow the stored order instead: -2 comes
    // first and stays "Farm", -3 becomes "Farm(1)" and -4 becomes "Farm(2)".
    EXPECT_EQ(CardNames(screen), (std::vector<std::string>{"Farm(1)", "Farm(2)", "Farm", "Lake",
                                                           "(empty)", "(empty)"}));
    ASSERT_NE(screen.Selected(), nullptr);
    EXPECT_EQ(screen.Selected()->worldModel->Id, -3) << "the most recent world is chosen";
    EXPECT_EQ(screen.likeCount->Text(), "1.5K");
    EXPECT_EQ(screen.visitCount->Text(), "7");
    EXPECT_TRUE(screen.GoBtn->IsInteractable());
    EXPECT_TRUE(screen.infoData->ActiveInHierarchy());
}

TEST_F(HomeScreen, AWaitingBackupCanBeUploadedFromHome)
{
    BackupData backup;
    backup.worldId = 5;
    // Saved before Home is built, so that the backup is already waiting when the screen opens.
    backup.Save();
    Open();
    EXPECT_TRUE(
        UiDriver::IsShown(*UiDriver::Find(std::string(Icons::ARROW_UP) + " Upload backup")));
}

TEST_F(HomeScreen, DeletingTheChosenWorldChoosesTheNextNewest)
{
    StoreOnDevice({Record(-2, "Old", 100), Record(-3, "New", 300)});
    WorldManagerScene& screen = Open();
    // "New" is the newer world and was chosen on opening, so it is the one this button acts on.
    ASSERT_TRUE(UiDriver::Click("Delete this world"));
    AdvanceSeconds(0.5);
    // The first click only asks. The popup must be up before "Delete" is pressed, and that text
    // has to match the popup's button, not "Delete this world" behind it.
    ASSERT_NE(UiDriver::Find("Keep it"), nullptr);
    EXPECT_TRUE(UiDriver::Click("Delete")) << "the popup's own button, over the screen";
    AdvanceSeconds(0.5);
    EXPECT_EQ(CardNames(screen), (std::vector<std::string>{"Old", "(empty)", "(empty)"}));
    ASSERT_NE(screen.Selected(), nullptr);
    EXPECT_EQ(screen.Selected()->worldName, "Old");
}

TEST_F(HomeScreen, ANewWorldIsNamedCheckedCreatedWithTheChosenBiomeAndOpened)
{
    Open();
    ASSERT_TRUE(UiDriver::Click("New world"));
    AdvanceSeconds(0.5);
    CreateWorldScene& form = *CreateWorldScene::Instance();
    ASSERT_EQ(form.biomeItems.size(), ShippedBiomes()->All().size()) << "a tile per biome";
    // The first tile is chosen from the start, so a world can be made without picking a biome.
    EXPECT_EQ(form.SelectedBiome(), form.biomeItems[0].Get());

    // The full stop is what makes this name invalid; letters alone would pass.
    form.worldName->SetText("Bad.name");
    ASSERT_TRUE(UiDriver::Click("Create"));
    AdvanceSeconds(0.1);
    EXPECT_EQ(form.errorTxt->Text(), "World name contains invalid characters.");
    // A refused name must stop before a world is added to the list.
    EXPECT_TRUE(WorldsModel::WorldModels().empty());

    form.worldName->SetText("Snowy Peaks");
    EXPECT_EQ(form.errorTxt->Text(), "") << "typing clears the message";
    // Seven digits are typed and the last six count, so the world below has seed 234567.
    form.seed->SetText("1234567");
    ASSERT_TRUE(UiDriver::Click("Snow"));
    AdvanceSeconds(0.1);
    EXPECT_EQ(form.biomeName->Text(), "Environment: Snow");
    ASSERT_TRUE(UiDriver::Click("Create"));
    // The world is made on the server, which takes a number of frames. The scene change marks the
    // end, and the list is read after it.
    ASSERT_TRUE(Pump([] { return SceneManager::Current() == "Main"; }));

    ASSERT_EQ(WorldsModel::WorldModels().size(), 1u);
    const WorldModel& made = *WorldsModel::WorldModels()[0];
    EXPECT_EQ(made.Name, "Snowy Peaks");
    EXPECT_EQ(made.BiomeName, "Snow");
    EXPECT_EQ(made.seed, 234567);
    EXPECT_GT(made.Id, 0) << "made on the server";
    EXPECT_EQ(made.serializeVersion, 2) << "the remote setting's default";
    // Compares addresses: the current world must be the very object in the list, not an equal
    // copy, so that a change to one is seen in the other.
    EXPECT_EQ(WorldState::WorldModelData().get(), &made);
    EXPECT_TRUE(WorldState::IsReady()) << "region storage from the start";
}

TEST_F(HomeScreen, TheTownsTileShowsTheTownWhileItIsIncludedAndItsWorldStartsWithThatPicture)
{
    // The towns are loaded before Home opens, so they are there when the form makes its tiles.
    PresetCities::Load(std::string(PALOMIR_BAKED_DIR) + "/cities/");
    ASSERT_FALSE(PresetCities::All().empty());
    // A shared pointer of its own keeps the town alive when the list is replaced at the end of the
    // test.
    const std::shared_ptr<const PresetCity> town = PresetCities::All().front();
    ASSERT_TRUE(town->picture) << "pictured when the game is built";
    Open();
    ASSERT_TRUE(UiDriver::Click("New world"));
    AdvanceSeconds(0.5);
    CreateWorldScene& form = *CreateWorldScene::Instance();
    BiomeItem* tile = nullptr;
    for (const Ref<BiomeItem>& item : form.biomeItems) {
        if (item->cityData == town) {
            tile = item.Get();
        }
    }
    ASSERT_NE(tile, nullptr) << "the town comes with its biome's tile";
    // Reads the tile's picture anew at each call, since the checks below follow it through several
    // clicks.
    const auto shown = [&] { return tile->thumbnailImage->GetSprite().texture; };
    const std::shared_ptr<Texture> biomePicture = shown();
    // The tile must start with another picture than the town's, or the later comparisons would
    // prove nothing.
    ASSERT_NE(biomePicture, town->picture);

    ASSERT_TRUE(UiDriver::Click(tile->displayName));
    AdvanceSeconds(0.1);
    EXPECT_EQ(shown(), biomePicture) << "chosen, but without the town";
    ASSERT_TRUE(UiDriver::Click("Town switch"));
    AdvanceSeconds(0.1);
    EXPECT_EQ(shown(), town->picture);
    const glm::ivec4 region = tile->thumbnailImage->GetSprite().region;
    EXPECT_EQ(region.z, region.w) << "the middle of the picture, square like the tile";
    // This step needs a town whose biome is not Snow; otherwise the click would choose the same
    // tile again.
    ASSERT_TRUE(UiDriver::Click("Snow"));
    AdvanceSeconds(0.1);
    EXPECT_EQ(shown(), biomePicture) << "another tile chosen: the town is left out";

    ASSERT_TRUE(UiDriver::Click(tile->displayName));
    AdvanceSeconds(0.1);
    // Choosing Snow turned the town off, so the switch has to be pressed once more. Had it stayed
    // on, this click would turn it off and the world would be made without the town.
    ASSERT_TRUE(UiDriver::Click("Town switch"));
    AdvanceSeconds(0.1);
    ASSERT_TRUE(UiDriver::Click("Create"));
    ASSERT_TRUE(Pump([] { return SceneManager::Current() == "Main"; }));
    const auto& made = WorldState::WorldModelData();
    ASSERT_TRUE(made);
    // The seed field was left empty, which without a town means a random seed. The match therefore
    // shows that the town's seed was used.
    EXPECT_EQ(made->seed, town->seed) << "made with the town";
    ASSERT_TRUE(made->cacheThumbnail) << "the card shows the town before the world is ever open";
    // Two checks together: a different texture object, but the same width and pixels. The world's
    // picture does not depend on the town's texture staying unchanged.
    EXPECT_NE(made->cacheThumbnail, town->picture) << "a copy of its own";
    const Image kept = made->cacheThumbnail->ReadPixels();
    const Image baked = town->picture->ReadPixels();
    EXPECT_EQ(kept.width, baked.width);
    EXPECT_EQ(kept.pixels, baked.pixels);
    // Loading from a folder that does not exist empties the shared list of towns, so later tests
    // start without them.
    PresetCities::Load(home.String() + "/no cities");
}

TEST_F(HomeScreen, TheWeatherBiomeIsOfferedOnlyWhileWeatherIsOn)
{
    const std::string values = folder.String() + "/values.json";
    Files::WriteText(values, R"({"weather_enable": false})");
    // The source is set before Init, and the settings must have arrived before Home opens, so that
    // the form is built with weather off.
    RemoteConfig::SetSources({values});
    RemoteConfigLoader::Init();
    StepFrames(6);
    ASSERT_TRUE(RemoteConfigLoader::IsInitialized());
    Open();
    ASSERT_TRUE(UiDriver::Click("New world"));
    AdvanceSeconds(0.5);
    const CreateWorldScene& form = *CreateWorldScene::Instance();
    ASSERT_TRUE(form.weatherBiome);
    EXPECT_FALSE(form.weatherBiome->ActiveSelf());
    // The hidden tile is the Snow one, so there is nothing to click. The form must still have a
    // biome chosen, or "Create" would have none to use.
    EXPECT_FALSE(UiDriver::Click("Snow"));
    EXPECT_NE(form.SelectedBiome(), nullptr) << "another tile is chosen";
    // The sources are shared by the whole process and are cleared for the tests that follow.
    RemoteConfig::SetSources({});
}

TEST_F(HomeScreen, NothingIsCutOffOverlapsOrLeavesTheWindowAtAnySupportedSize)
{
    StoreOnDevice({Record(-2, "Harbour Town", 100), Record(-3, "Sky Castle", 300),
                   Record(-4, "Mushroom Farm", 200)});
    Open();
    // Home is measured alone at each size first, then with the form open over it.
    for (const bool formOpen : {false, true}) {
        if (formOpen) {
            CreateWorldScene::Instance()->Open();
        }
        for (const glm::ivec2 size : ScreenPictures::SIZES) {
            Window::SetSize(size);
            AdvanceSeconds(0.5);
            const std::string where = fmt::format("{}x{} form {}", size.x, size.y, formOpen);
            // Comparing with an empty list, rather than checking for emptiness, makes a failure
            // print the texts at fault.
            EXPECT_EQ(UiDriver::CutOffTexts(), std::vector<std::string>{}) << where;
            EXPECT_EQ(UiDriver::LayoutFaults(), std::vector<std::string>{}) << where;
        }
    }
    // The window outlives the loop, so its size is put back.
    Window::SetSize({1280, 720});
}

// A plain TEST without the fixture: it starts the engine through ScreenPictures and so has to
// reset the shared state and shut the engine down itself at the end.
TEST(HomeScreenPicture, HomeAndTheNewWorldFormAreDrawnAtEverySupportedSize)
{
    const ScreenPictures pictures("home");
    TempFolder folder{"home-shots"};
    DataFolder::SetPath(folder.String());
    std::string error;
    ASSERT_TRUE(ScreenPictures::Start(&error, 1767225600000)) << error;
    WorldsModel::Reset();
    MakeRoot();
    std::vector<WorldsModel::WorldPtr> worlds = {Record(-2, "Harbour Town", 1767100000),
                                                 Record(-3, "Sky Castle", 1767200000),
                                                 Record(-4, "Red Canyon", 1767000000)};
    // Changed before StoreOnDevice saves them, so the three cards show three different biomes.
    worlds[1]->BiomeName = "Land";
    worlds[2]->BiomeName = "Mars";
    StoreOnDevice(worlds);
    // Stored settings and player details go before Home is built. The panel starts without a name
    // and has to take up the values set further down.
    Prefs::DeleteAll();
    PlayerGlobalInfo::ResetForTests();
    HomeView::Build();
    ScreenPictures::RunFrames(1);
    // The player panel fills in as the player's name and gender become known.
    PlayerGlobalInfo::SetPlayerGender(PlayerGlobalInfo::Gender::Female);
    PlayerGlobalInfo::SetPlayerName("Ada");
    for (const glm::ivec2 size : ScreenPictures::SIZES) {
        Window::SetSize(size);
        ScreenPictures::RunFrames(30);
        ScreenPictures::ExpectTidy("home");
        const Image home = pictures.Save("home", size);
        // The tidy check looks at the layout; this one looks for the labels in the picture itself.
        for (const char* label : {"My worlds", "Harbour Town", "Sky Castle", "Red Canyon"}) {
            ScreenPictures::ExpectDrawn(home, label, "home");
        }
        CreateWorldScene::Instance()->Open();
        ScreenPictures::RunFrames(30);
        ScreenPictures::ExpectTidy("home-create");
        const Image create = pictures.Save("home-create", size);
        for (const char* label : {"New world", "Create"}) {
            ScreenPictures::ExpectDrawn(create, label, "home-create");
        }
        // Closed again, or the form would cover Home in the picture at the next size.
        CreateWorldScene::Instance()->popup->Hide();
    }
    PlayerGlobalInfo::ResetForTests();
    Prefs::DeleteAll();
    WorldsModel::Reset();
    Engine::Shutdown();
    // Hands time back to the real clock for later tests in this process.
    Clock::SetManual(false);
}

} // namespace
} // namespace palomir
