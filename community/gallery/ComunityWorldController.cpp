/*
 * Runs the gallery of community worlds: it turns tab, type filter, search text and page into one
 * request address, shows a slice of the reply as cells and opens the world picked from them.
 * Changes to any of these lead to RequestWorlds, which answers from a small cache or over the
 * network; both ways meet in Paging and go on to OnGotWorldsData. The address also identifies a
 * request, so a late reply is recognised by comparing it with currentQueryUrl. What must outlive
 * an instance, such as the last tab and the recent worlds, sits in one static object.
 */
#include "community/gallery/ComunityWorldController.h"

#include "community/gallery/ComunityWorldItem.h"
#include "foundation/commons/Commons.h"
#include "foundation/math/StringFormaterCommon.h"
#include "online/ads/NativeHolder.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "online/player/PlayerGlobalInfo.h"
#include "online/services/ServiceManager.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Random.h"
#include "platform/Ui.h"
#include "storage/home/RequestExecuter.h"
#include "storage/home/WorldManagerScene.h"
#include "storage/home/WorldPictures.h"
#include "storage/world/WorldState.h"
#include "storage/worlds/WorldModel.h"
#include "storage/worlds/WorldsModel.h"
#include "ui/actions/GlobalStaticMethodCaller.h"
#include "ui/loading/LoadingPanel.h"
#include "ui/loading/SoftLoading.h"
#include "ui/popups/ConfirmPopup.h"
#include "ui/theme/ListStatus.h"
#include "ui/theme/Popup.h"
#include "ui/theme/ThemeParts.h"
#include "voxel/world/World.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <sstream>

namespace palomir {
namespace {

constexpr int BASE_SHOW_RECORD = 3;
constexpr int API_VERSION = 1;
constexpr float PANEL_SETTLE_SECONDS = 0.1f;
constexpr const char* MAIN_SCENE = "Main";
constexpr const char* EXPLORE_REQUEST = "ExploreWorld";
// The position of the "chosen=1" clause in BuildTabQueries; the two must change together.
constexpr int CHOSEN_TAB = 5;

/// What the run remembers of the gallery, whichever instance shows it.
struct Remembered {
    std::vector<int> recentWorlds;
    int lastOpenTab = 0;
    int lastFilterType = 0;
    int lastPage = 1;
    std::string lastSearch;
    std::vector<std::pair<std::string, Json>> cachedResults;
};

Remembered& State()
{
    static Remembered state;
    return state;
}

Ref<ComunityWorldController>& LiveInstance()
{
    static Ref<ComunityWorldController> instance;
    return instance;
}

// Indexed by the position of the type filter toggle; the first adds no condition.
const std::array<std::string, ComunityWorldController::FILTER_COUNT> TYPE_QUERIES{
    "",
    "&where=world_setting+0",
    "&where=world_setting+2",
    "&where=world_setting+1",
};

/// The text as a query value: unreserved characters stay, every other byte is "%XX".
std::string PercentEncode(const std::string& text)
{
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    // Bytes are taken as unsigned so that those above 0x7F give valid arguments to isalnum and
    // valid indices into HEX. A space becomes "%20", and a two-byte UTF-8 letter becomes two
    // groups, such as "%C3%A9".
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 0xF];
        }
    }
    return out;
}

std::string JoinIds(const std::vector<int>& ids)
{
    std::string out;
    for (const int id : ids) {
        // A comma goes before each id but the first, so {8, 5} gives "8,5", the form
        // LoadRecentWorlds splits again.
        out += (out.empty() ? "" : ",") + std::to_string(id);
    }
    return out;
}

int IndexOfOn(const std::vector<Ref<Toggle>>& toggles, int fallback)
{
    for (size_t i = 0; i < toggles.size(); ++i) {
        if (const Toggle* t = toggles[i].Get(); t && t->IsOn()) {
            return static_cast<int>(i);
        }
    }
    return fallback;
}

void SetOn(const std::vector<Ref<Toggle>>& toggles, int index, bool notify)
{
    // An index outside the strip is ignored, so a remembered position without a toggle changes
    // nothing.
    if (index >= 0 && index < static_cast<int>(toggles.size())) {
        if (Toggle* t = toggles[index].Get()) {
            t->SetIsOn(true, notify);
        }
    }
}

void SetActive(const Ref<SceneObject>& object, bool active)
{
    if (SceneObject* o = object.Get()) {
        o->SetActive(active);
    }
}

int RemoteInt(std::string_view key)
{
    return static_cast<int>(RemoteConfigLoader::GetLong(key));
}

} // namespace

Ref<ComunityWorldController> ComunityWorldController::Instance()
{
    return LiveInstance();
}

void ComunityWorldController::SetInstance(Ref<ComunityWorldController> gallery)
{
    LiveInstance() = gallery;
}

int ComunityWorldController::ShowRecord()
{
    const glm::ivec2 screen = Canvas::ScreenSize();
    int count = BASE_SHOW_RECORD;
    // The division is between integers, so the extra world appears from a 2:1 screen on: 1920x1080
    // gives 1 and no extra, 2340x1080 gives 2 and one more.
    if (screen.y > 0 && screen.x / screen.y > 1) {
        ++count;
    }
    count += ServiceManager::IsStaging() ? 1 : RemoteInt("community_showcase_record");
    return count;
}

void ComunityWorldController::ClearState()
{
    Remembered& state = State();
    // The remembered values are reset before Open, because OnEnable reads them when the gallery
    // becomes active. Recent worlds and cached replies are kept.
    state.lastOpenTab = CHOSEN_TAB;
    state.lastPage = 1;
    state.lastSearch.clear();
    state.lastFilterType = 0;
    if (ComunityWorldController* gallery = Instance().Get()) {
        gallery->Open();
    }
}

void ComunityWorldController::LoadRecentWorlds(const char* missing)
{
    std::vector<int>& list = State().recentWorlds;
    list.clear();
    std::stringstream ids(Prefs::GetString(RECENT_WORLDS_KEY, missing));
    std::string item;
    while (std::getline(ids, item, ',')) {
        int id = 0;
        const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), id);
        // The number must fill the whole item, so an empty item or "12x" is skipped and the other
        // ids still load.
        if (error == std::errc{} && end == item.data() + item.size()) {
            list.push_back(id);
        }
    }
}

void ComunityWorldController::AddWorldToRecent(int worldId)
{
    std::vector<int>& list = State().recentWorlds;
    // A list not loaded yet is read from the preferences first; otherwise the save below would
    // replace the stored history with this single world.
    if (list.empty()) {
        LoadRecentWorlds("1");
    }
    // Removing the id first moves a known world to the front without a duplicate: adding 8 to {5,
    // 8, 2} gives {8, 5, 2}. The list grows by one at most, so a single pop_back answers that
    // growth.
    std::erase(list, worldId);
    list.insert(list.begin(), worldId);
    if (list.size() > MAX_RECENT_WORLDS) {
        list.pop_back();
    }
    Prefs::SetString(RECENT_WORLDS_KEY, JoinIds(list));
}

bool ComunityWorldController::ShowsAdCell()
{
    return RemoteConfigLoader::GetBool("enable_native_ad2") && !ServiceManager::IsStaging();
}

const std::vector<int>& ComunityWorldController::RecentWorlds()
{
    return State().recentWorlds;
}

void ComunityWorldController::ResetForTests()
{
    State() = Remembered{};
}

std::vector<Ref<ComunityWorldItem>> ComunityWorldController::Cells() const
{
    return cells;
}

void ComunityWorldController::OnCreate()
{
    const Remembered& state = State();
    // Set without notifying, so restoring the filter does not count as a choice by the player and
    // starts no request.
    SetOn(filters, state.lastFilterType, false);
    if (TextField* field = searchField.Get()) {
        field->SetText(state.lastSearch, false);
        field->OnValueChanged().Subscribe(
            *this, [self = Ref<ComunityWorldController>(this)](const std::string& text) {
                if (self) {
                    self->OnSearchValueChanged(text);
                }
            });
    }
    currentPage = state.lastPage;
    LoadRecentWorlds("1");
    for (size_t i = 0; i < tabs.size(); ++i) {
        tabs[i]->OnValueChanged().Subscribe(
            *this, [self = Ref<ComunityWorldController>(this), i](bool on) {
                // A change of tab also reports the toggle that goes off; reacting to the one that
                // goes on gives one request per switch.
                if (self && on) {
                    self->OnTabSwitched(static_cast<int>(i));
                }
            });
    }
    for (size_t i = 0; i < filters.size(); ++i) {
        filters[i]->OnValueChanged().Subscribe(
            *this, [self = Ref<ComunityWorldController>(this), i](bool on) {
                if (self && on) {
                    self->OnTypeFilterSwitched(static_cast<int>(i));
                }
            });
    }
}

void ComunityWorldController::OnEnable()
{
    SetOn(filters, State().lastFilterType, false);
    SetActive(adCell, ShowsAdCell());
    LoadRecentWorlds("1");
    BuildTabQueries();
    SetActive(sidePanel, false);
    SetActive(sideEmpty, true);
    Component* root = DataCenter::PersistentOwner();
    if (!root) {
        return;
    }
    // The timer belongs to the persistent owner and not to the gallery, so it can fire after the
    // gallery has been destroyed or hidden, and the callback checks for both.
    Commons::SetTimeoutUnscaledTime(
        *root,
        [self = Ref<ComunityWorldController>(this)] {
            ComunityWorldController* gallery = self.Get();
            if (!gallery || !gallery->Owner().ActiveInHierarchy()) {
                return;
            }
            SetOn(gallery->filters, State().lastFilterType, false);
            // Kept aside because OnTabSwitched puts currentPage back to 1. With page 4 remembered,
            // switching the tab asks for page 1, then 4 is restored below and the delayed search
            // asks again with it.
            const int page = gallery->currentPage;
            const int tab = State().lastOpenTab;
            // A tab that is already on is requested directly instead of waiting for a change event
            // from its toggle.
            if (IndexOfOn(gallery->tabs, -1) == tab) {
                gallery->currentPage = page;
                gallery->RequestWorlds(gallery->tabQueries[tab]);
            } else {
                SetOn(gallery->tabs, tab, true);
            }
            gallery->currentPage = page;
            // The search goes out with the page kept, so a remembered search is shown again.
            Commons::SetTimeoutScaledTime(
                *gallery,
                [self] {
                    if (ComunityWorldController* g = self.Get()) {
                        const std::string text = g->searchField ? g->searchField->Text() : "";
                        g->OnSearchValueChanged(text, true);
                    }
                },
                PANEL_SETTLE_SECONDS);
        },
        PANEL_SETTLE_SECONDS);
}

void ComunityWorldController::OnDestroy()
{
    for (const WorldPtr& model : worldModels) {
        // The picked world is spared here and in Paging, since the side panel and a running world
        // load may still use it.
        if (model && model != currentWorldModel) {
            model->Dispose();
        }
    }
    State().cachedResults.clear();
    // Withdraws just this gallery: if another one has been registered meanwhile, it stays
    // registered.
    if (LiveInstance().Get() == this) {
        LiveInstance() = {};
    }
}

void ComunityWorldController::Open()
{
    if (Popup* p = popup.Get()) {
        p->Show();
    } else {
        Owner().SetActive(true);
    }
}

void ComunityWorldController::Close()
{
    // Without a popup nothing is hidden, although Open activates the object itself in that case.
    if (Popup* p = popup.Get()) {
        p->Hide();
    }
}

void ComunityWorldController::BuildTabQueries()
{
    // The order matches the tab toggles. The recent ids are copied from the preferences here, so a
    // world visited later enters the clause at the next OnEnable. Paging recognises that clause by
    // its "id+".
    tabQueries = {
        "order_by=updated_at+desc",
        "order_by=trending+desc",
        "where_in=id+" + Prefs::GetString(RECENT_WORLDS_KEY, ""),
        "liked=1",
        "order_by=liked_all+desc",
        "chosen=1",
    };
}

int ComunityWorldController::ActiveTab() const
{
    return IndexOfOn(tabs, State().lastOpenTab);
}

int ComunityWorldController::ActiveFilter() const
{
    return IndexOfOn(filters, State().lastFilterType);
}

void ComunityWorldController::OnSearchValueChanged(const std::string&, bool keepPage)
{
    if (!keepPage) {
        currentPage = 1;
    }
    // Each change of the text stops the waiting timer, so a burst of typing ends in one request.
    // The text is read from the field when the timer fires, which is why the argument is not used.
    Routines::Stop(searchDebounce);
    searchDebounce = Commons::SetTimeoutScaledTime(
        *this,
        [self = Ref<ComunityWorldController>(this)] {
            if (self) {
                self->UpdateSearchParam();
            }
        },
        SEARCH_DEBOUNCE_SECONDS);
}

void ComunityWorldController::UpdateSearchParam()
{
    const std::string text = searchField ? searchField->Text() : "";
    const std::string next =
        text.empty() ? "" : "&field_search=name&keyword=" + PercentEncode(text);
    // A different search has a different number of pages, so the known last page is forgotten; 0
    // means not known.
    if (next != searchParam) {
        lastFilledPage = 0;
    }
    searchParam = next;
    RequestWorlds(currentFilter);
}

void ComunityWorldController::OnTabSwitched(int index)
{
    // The page is reset before the request because QueryUrl reads it.
    currentPage = 1;
    lastFilledPage = 0;
    RequestWorlds(tabQueries[index]);
    State().lastOpenTab = index;
}

void ComunityWorldController::OnTypeFilterSwitched(int index)
{
    currentPage = 1;
    lastFilledPage = 0;
    // The strip's own state is read when the address is built; the run remembers it after.
    RequestWorlds(tabQueries[ActiveTab()]);
    State().lastFilterType = index;
}

void ComunityWorldController::ChangePage(int delta)
{
    // The lower bound is kept here, while the upper one rests on the state of the next button.
    currentPage = std::max(1, currentPage + delta);
    ThemeParts::SetText(pageText, std::to_string(currentPage));
    RequestWorlds(currentFilter);
}

std::string ComunityWorldController::QueryUrl(const std::string& clause) const
{
    // One server page covers several screen pages. If a fetch held three, screen pages 1 to 3
    // would ask for server page 1 and page 4 for server page 2.
    const int serverPage = (currentPage - 1) / SCREEN_PAGES_PER_FETCH + 1;
    // A search replaces the tab's clause, so it is not limited to the open tab; the type filter
    // still applies.
    const std::string order = searchParam.empty() ? clause : SEARCH_ORDER;
    return "/worlds?limit=" + std::to_string(RecordEachFetch()) +
           "&page=" + std::to_string(serverPage) + searchParam + "&" + order +
           "&type=client_updated&where_less=serialize_version+9" +
           "&with=user+id,name-world_user+unique_id,user_id,world_id,data" +
           TYPE_QUERIES[ActiveFilter()];
}

void ComunityWorldController::RequestWorlds(const std::string& clause)
{
    if (ServerStateChecker::IsServerMaintaining()) {
        return;
    }
    NativeHolder::Show();
    Remembered& state = State();
    // Remembered before the early returns below, so a page served from the cache is recalled as
    // well.
    state.lastPage = currentPage;
    state.lastSearch = searchField ? searchField->Text() : "";
    currentFilter = clause;
    const std::string url = QueryUrl(clause);
    // Set even when the same address is already under way. If the player leaves list A for a
    // cached list B and comes back to A, the pending reply for A is then accepted.
    currentQueryUrl = url;
    if (url == requestingUrl) {
        return;
    }
    const auto cached =
        std::ranges::find(state.cachedResults, url, &std::pair<std::string, Json>::first);
    if (cached != state.cachedResults.end()) {
        // Paging takes its array by value, so sorting and moving its entries leaves the cached
        // reply whole.
        Paging(cached->second, url);
        return;
    }
    requestingUrl = url;
    // The loading text is for an empty list; cells already on screen stay until the new ones
    // replace them.
    if (shownUrl != url && cells.empty()) {
        if (ListStatus* status = listStatus.Get()) {
            status->Show(ListState::Loading, "Looking for worlds...");
        }
    }
    SoftLoading::Show("Fetching worlds...", FETCH_LOCK);
    Component* root = DataCenter::PersistentOwner();
    // The timer of an earlier fetch would otherwise release the lock while this one is still
    // running.
    Routines::Stop(releaseFetch);
    if (root) {
        // A request that is never answered (kept waiting for a login, or dropped) ends as a
        // failure, so the same list can be asked for again.
        releaseFetch = Commons::SetTimeoutScaledTime(
            *root,
            [self = Ref<ComunityWorldController>(this), url] {
                SoftLoading::Unlock(FETCH_LOCK);
                ComunityWorldController* gallery = self.Get();
                // A reply does not stop this timer. By then requestingUrl has been cleared or
                // holds another address, so no failure is shown over a finished list.
                if (gallery && gallery->requestingUrl == url) {
                    gallery->requestingUrl.clear();
                    gallery->ShowFailed(url);
                }
            },
            FETCH_LOCK_SECONDS);
    }
    auto form = std::make_shared<RequestFormData>();
    form->uri = url;
    form->callback = [self = Ref<ComunityWorldController>(this),
                      url](const RequestFormData::Reply& reply) {
        SoftLoading::Unlock(FETCH_LOCK);
        if (ComunityWorldController* gallery = self.Get()) {
            gallery->OnReply(url, reply.status, reply.body);
        }
    };
    DataCenter::CommonRequest(*this, form, API_VERSION);
}

void ComunityWorldController::OnReply(const std::string& url, int status, const std::string& body)
{
    // A late reply to an older address must not clear the mark of the request now under way.
    if (requestingUrl == url) {
        requestingUrl.clear();
    }
    if (status != 200) {
        Log::Warning("Error: {}", body);
        ShowFailed(url);
        return;
    }
    Json reply;
    // Points into reply, so it is valid only as long as reply lives.
    const Json* data = nullptr;
    if (JsonText::Parse(body, reply) && reply.is_object() && reply.contains("data")) {
        data = &reply["data"];
    }
    // A reply without a list of worlds shows as an empty page and is not kept.
    if (!data || !data->is_array()) {
        Paging(Json::array(), url);
        return;
    }
    OnFetch(*data, url);
}

void ComunityWorldController::ShowFailed(const std::string& url)
{
    if (url != currentQueryUrl || shownUrl == url) {
        return; // a stale query, or the page it asked for is on screen already
    }
    ClearCells();
    // Nothing is on screen any more. Keeping the old address would make a later failure of that
    // list look like a page already shown.
    shownUrl.clear();
    if (ListStatus* status = listStatus.Get()) {
        status->Show(ListState::Failed, "The worlds could not be fetched. Try again later.");
    }
    RefreshPageButtons(false);
}

void ComunityWorldController::OnFetch(const Json& array, const std::string& url)
{
    auto& cache = State().cachedResults;
    // The address holds the server page, so one entry serves all the screen pages cut from it.
    // When the cache is full the entry added first goes, and a hit does not renew an entry.
    cache.emplace_back(url, array);
    if (cache.size() > MAX_CACHED_RESULTS) {
        cache.erase(cache.begin());
    }
    Paging(array, url);
}

void ComunityWorldController::Paging(Json array, const std::string& url)
{
    // Puts the recent worlds in the order of visits, latest first. With {8, 5, 2} remembered, a
    // reply of 2, 8, 5 gets positions 2, 0, 1 and becomes 8, 5, 2. A world not in the list gets −1
    // and comes first.
    if (url.find("id+") != std::string::npos) {
        const std::vector<int>& recent = State().recentWorlds;
        const auto position = [&recent](const Json& world) {
            const Json* id = world.is_object() && world.contains("id") ? &world["id"] : nullptr;
            if (!id || !id->is_number_integer()) {
                return -1;
            }
            const auto at = std::ranges::find(recent, id->get<int>());
            return at == recent.end() ? -1 : static_cast<int>(at - recent.begin());
        };
        std::vector<size_t> order(array.size());
        for (size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
        }
        // Ties keep the server's order.
        std::ranges::sort(order, {}, [&](size_t i) { return std::pair(position(array[i]), i); });
        // Entries are moved out after the sort has finished, because its key reads them.
        Json sorted = Json::array();
        for (const size_t i : order) {
            sorted.push_back(std::move(array[i]));
        }
        array = std::move(sorted);
    }
    for (const WorldPtr& model : worldModels) {
        if (model && model != currentWorldModel) {
            model->Dispose();
        }
    }
    worldModels.clear();
    const int show = ShowRecord();
    // The offset of the screen page within the fetched list. With three screen pages per fetch and
    // four worlds shown, page 5 gives (5 − 1) % 3 = 1, so it starts at entry 4 and shows entries 4
    // to 7.
    const size_t start = static_cast<size_t>((currentPage - 1) % SCREEN_PAGES_PER_FETCH) * show;
    for (size_t i = start; i < array.size() && i < start + show; ++i) {
        worldModels.push_back(std::make_shared<WorldModel>(array[i]));
    }
    OnGotWorldsData(worldModels, url);
    NativeHolder::Show();
}

void ComunityWorldController::ClearCells()
{
    for (const Ref<ComunityWorldItem>& cell : cells) {
        if (ComunityWorldItem* c = cell.Get()) {
            c->Owner().Destroy();
        }
    }
    cells.clear();
}

void ComunityWorldController::RefreshPageButtons(bool pageFull)
{
    // A page that is not full ends the list, but a full one may be the last too. With eight worlds
    // at four per page, Next still works on page 2; page 3 comes back empty, and lastFilledPage
    // then becomes 2 and disables the button.
    const bool beforeTheEnd = lastFilledPage == 0 || currentPage < lastFilledPage;
    if (Button* next = nextButton.Get()) {
        next->SetInteractable(pageFull && beforeTheEnd);
    }
    if (Button* previous = previousButton.Get()) {
        previous->SetInteractable(currentPage > 1);
    }
}

void ComunityWorldController::OnGotWorldsData(const std::vector<WorldPtr>& models,
                                              const std::string& url)
{
    if (url != currentQueryUrl) {
        return; // a late reply to an older query
    }
    if (models.empty() && currentPage > 1) {
        // Past the last world: the previous page is shown again, and it is the last one.
        Log::Info("No data");
        // The step repeats through RequestWorlds while the reply is empty, so a remembered page 4
        // of a list that has shrunk to one page walks back over 3 and 2. It ends at page 1, where
        // an empty list is shown as such.
        --currentPage;
        lastFilledPage = currentPage;
        ThemeParts::SetText(pageText, std::to_string(currentPage));
        RequestWorlds(currentFilter);
        return;
    }
    ClearCells();
    shownUrl = url;
    ThemeParts::SetText(pageText, std::to_string(currentPage));
    if (ListStatus* status = listStatus.Get()) {
        if (models.empty()) {
            Log::Info("No data");
            status->Show(ListState::Empty, "No worlds here yet.");
        } else {
            status->Show(ListState::Rows);
        }
    }
    for (const WorldPtr& model : models) {
        // Without a builder or a container no cells are made.
        if (!cellBuilder || !container) {
            break;
        }
        Ref<ComunityWorldItem> cell = cellBuilder(container);
        cell->Init(model, *this);
        cells.push_back(cell);
    }
    if (!models.empty()) {
        PlaceAdCell();
    }
    RefreshPageButtons(static_cast<int>(models.size()) == ShowRecord());
}

void ComunityWorldController::PlaceAdCell()
{
    SceneObject* ad = adCell.Get();
    // The ad must share the cells' parent, because their sibling indices are compared below.
    if (!ad || !ad->ActiveSelf() || ad->Parent() != container.Get()) {
        return;
    }
    // One place of the page's worlds and the ad; the previous page's cells, which go at the
    // end of the frame, are not counted.
    const int place = Random::Global().Range(0, static_cast<int>(cells.size()) + 1);
    // Finds the sibling index to insert at: that of the cell now holding the place, or one past
    // the last cell.
    const int before = static_cast<size_t>(place) < cells.size()
                           ? cells[static_cast<size_t>(place)]->Owner().SiblingIndex()
                           : cells.back()->Owner().SiblingIndex() + 1;
    // Taking the ad out from before the target moves the target down by one. With cells at 4 to 7
    // and place 1, the target is 5: an ad at 2 goes to 4, an ad at 9 goes to 5, and both end up
    // just before that cell.
    ad->SetSiblingIndex(ad->SiblingIndex() < before ? before - 1 : before);
}

void ComunityWorldController::OnWorldItemClicked(const WorldPtr& model)
{
    if (!model) {
        return;
    }
    currentWorldModel = model;
    SetActive(sidePanel, true);
    SetActive(sideEmpty, false);
    const bool mine = model->OwnerId == PlayerGlobalInfo::PlayerId();
    ThemeParts::SetText(worldName, model->Name);
    ThemeParts::SetText(ownerName, model->OwnerName + (mine ? " (You)" : ""));
    ThemeParts::SetText(likeCount, StringFormaterCommon::ToKMB(model->LikeCount));
    ThemeParts::SetText(visitCount, StringFormaterCommon::ToKMB(model->VisitedCount));
    if (UiImage* image = thumbnail.Get()) {
        WorldPictures::RequestThumbnail(*this, *model,
                                        [picture = thumbnail, model](const Sprite& sprite) {
                                            if (UiImage* i = picture.Get()) {
                                                i->SetSprite(sprite);
                                            }
                                        });
        image->Owner().SetActive(true);
    }
    SetActive(myWorldButtons, mine);
    // The two tags use different limits: this one is set remotely, the next is the newest version
    // this build can read.
    SetActive(outdatedTag, model->serializeVersion < RemoteInt("current_serialize_version"));
    SetActive(newerGameTag, model->serializeVersion > NEWEST_READABLE_VERSION);
}

void ComunityWorldController::VisitWorld()
{
    const WorldPtr model = currentWorldModel;
    if (!model) {
        return;
    }
    // Checked before the world is added to the recent list, so a world this build cannot read is
    // not recorded as visited.
    if (model->serializeVersion > NEWEST_READABLE_VERSION) {
        if (ConfirmPopup* confirm = ConfirmPopup::Instance().Get()) {
            confirm->Show("Update required",
                          "This world is created with a newer version of the game. Do you want "
                          "to update the game to visit this world?",
                          "Cancel", "Update", [](bool update) {
                              if (update) {
                                  GlobalStaticMethodCaller::OpenStorePage();
                              }
                          });
        }
        return;
    }
    AddWorldToRecent(model->Id);
    if (model->OwnerId == PlayerGlobalInfo::PlayerId()) {
        WorldPtr chosen = model;
        // For the player's own world the local copy wins when it is at least as new: with the
        // server at 200, a local 200 is opened, while a local 150 gives way to the server's. A
        // chosen local copy then takes in the server's data before it opens.
        if (WorldPtr local = WorldsModel::GetSpecificLocalWorldFile(*model);
            local && local->UpdatedTimestamp >= model->UpdatedTimestamp) {
            chosen = local;
        }
        if (chosen != model) {
            chosen->MergeRemoteData(*model);
        }
        WorldManagerScene::OpenSpecificWorld(chosen);
        return;
    }
    const LockOwner lock = LockOwner::Type<World>();
    // The panel's lock doubles as the mark of a load in progress, so a second tap does not start
    // another.
    if (LoadingPanel::IsLockingBy(lock)) {
        return; // a world is being opened already
    }
    LoadingPanel::Show(
        [model] {
            WorldState::LoadWorld(model, [](bool loaded) {
                // The scene changes after a successful load only, with the explore request issued
                // just before it.
                if (loaded) {
                    RequestExecuter::Execute(EXPLORE_REQUEST);
                    SceneManager::Load(MAIN_SCENE);
                }
            });
        },
        lock);
}

} // namespace palomir
