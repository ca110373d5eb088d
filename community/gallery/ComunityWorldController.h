// The gallery of shared worlds: list tabs, type filters, search, paging and the side panel.
#pragma once

#include "platform/Json.h"
#include "platform/Routine.h"
#include "platform/Scene.h"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace palomir {

class Button;
class ComunityWorldItem;
class ListStatus;
class Popup;
class TextField;
class Toggle;
class UiImage;
class UiText;
class WorldModel;

/// Pages through the server's world lists, ten screen pages a request, keeping the last three
/// result sets while the gallery lives. The tab, filter, page and search are remembered for the
/// run; the recently visited worlds are kept in the preferences. Only the reply to the latest
/// query is shown. Main thread only.
class ComunityWorldController : public Component {
public:
    using WorldPtr = std::shared_ptr<WorldModel>;

    static constexpr int TAB_COUNT = 6;
    static constexpr int FILTER_COUNT = 4;
    static constexpr int SCREEN_PAGES_PER_FETCH = 10;
    static constexpr int MAX_RECENT_WORLDS = 30;
    static constexpr size_t MAX_CACHED_RESULTS = 3;
    /// Worlds of a newer serialisation cannot be opened by this game.
    static constexpr int NEWEST_READABLE_VERSION = 8;
    static constexpr const char* RECENT_WORLDS_KEY = "recentWorlds";
    static constexpr const char* FETCH_LOCK = "fetch";
    static constexpr float FETCH_LOCK_SECONDS = 10.0f;
    static constexpr float SEARCH_DEBOUNCE_SECONDS = 0.5f;
    static constexpr const char* SEARCH_ORDER = "order_by=updated_at+desc";

    /// The gallery of the Home screen, from when it is built (shown or not) until it is gone.
    static Ref<ComunityWorldController> Instance();
    static void SetInstance(Ref<ComunityWorldController> gallery);

    /// Worlds on one screen page: 3, one more on a screen at least twice as wide as high, and
    /// the staging extra or the remote "community_showcase_record".
    static int ShowRecord();
    /// Worlds asked for in one request: ten screen pages.
    static int RecordEachFetch() { return ShowRecord() * SCREEN_PAGES_PER_FETCH; }
    /// The ad cell shows when the remote "enable_native_ad2" is on, and never in staging.
    static bool ShowsAdCell();

    /// Forgets the remembered tab, page, search and filter (the chosen list opens next) and
    /// shows the gallery.
    static void ClearState();
    /// Puts a world first in the recent list, keeping the 30 newest, and stores the list.
    static void AddWorldToRecent(int worldId);
    static const std::vector<int>& RecentWorlds();
    /// Tests: the run's remembered values back to their start.
    static void ResetForTests();

    /// Shows the gallery where it was left (the tab, filter, page and search of the run).
    void Open();
    void Close();

    void OnSearchValueChanged(const std::string& text, bool keepPage = false);
    void UpdateSearchParam();
    void OnTabSwitched(int index);
    void OnTypeFilterSwitched(int index);
    void ChangePage(int delta);
    /// Asks for the page `currentPage` under a list clause: from memory when one of the last
    /// three results holds it, else from the server (once while the same request is out).
    void RequestWorlds(const std::string& clause);
    /// The request address for a list clause at the current page, search and filter.
    std::string QueryUrl(const std::string& clause) const;
    void OnWorldItemClicked(const WorldPtr& model);
    void VisitWorld();

    int CurrentPage() const { return currentPage; }
    const std::string& CurrentQueryUrl() const { return currentQueryUrl; }
    const std::vector<WorldPtr>& WorldModels() const { return worldModels; }
    const WorldPtr& CurrentWorldModel() const { return currentWorldModel; }
    std::vector<Ref<ComunityWorldItem>> Cells() const;

    // Set by the screen's builder.
    Ref<Popup> popup;
    /// Builds one cell under `parent`; the layout's.
    std::function<Ref<ComunityWorldItem>(Ref<SceneObject> parent)> cellBuilder;
    Ref<SceneObject> container;
    /// The native ad among the worlds, a child of `container`; it never counts as a world.
    Ref<SceneObject> adCell;
    Ref<ListStatus> listStatus;
    Ref<UiText> pageText;
    Ref<Button> previousButton;
    Ref<Button> nextButton;
    std::vector<Ref<Toggle>> tabs;
    std::vector<Ref<Toggle>> filters;
    Ref<TextField> searchField;
    // The side panel.
    Ref<SceneObject> sidePanel;
    Ref<SceneObject> sideEmpty;
    Ref<UiText> worldName;
    Ref<UiText> ownerName;
    Ref<UiText> likeCount;
    Ref<UiText> visitCount;
    Ref<UiImage> thumbnail;
    Ref<SceneObject> myWorldButtons;
    Ref<SceneObject> outdatedTag;
    Ref<SceneObject> newerGameTag;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void OnReply(const std::string& url, int status, const std::string& body);
    void OnFetch(const Json& array, const std::string& url);
    void Paging(Json array, const std::string& url);
    void OnGotWorldsData(const std::vector<WorldPtr>& models, const std::string& url);
    void ShowFailed(const std::string& url);
    void ClearCells();
    void RefreshPageButtons(bool pageFull);
    int ActiveTab() const;
    int ActiveFilter() const;
    void BuildTabQueries();
    /// Puts the ad cell at a random place among the page's worlds.
    void PlaceAdCell();
    static void LoadRecentWorlds(const char* missing);

    int currentPage = 1;
    std::array<std::string, TAB_COUNT> tabQueries;
    std::string currentFilter = "order_by=created_at+desc";
    std::string searchParam;
    std::string currentQueryUrl;
    std::string requestingUrl;
    /// The query whose worlds the grid shows.
    std::string shownUrl;
    /// The last page known to hold worlds after an empty one was met; 0 while none was.
    int lastFilledPage = 0;
    std::vector<WorldPtr> worldModels;
    WorldPtr currentWorldModel;
    std::vector<Ref<ComunityWorldItem>> cells;
    RoutineHandle searchDebounce;
    RoutineHandle releaseFetch;
};

} // namespace palomir
