// The help pages: illustrated pages grouped into topics.
#pragma once

#include "platform/Scene.h"
#include "ui/popups/IInitializable.h"
#include "voxel/palette/BlockGroup.h"

#include <optional>
#include <string>
#include <vector>

namespace palomir {

class UiImage;
class UiText;

/// One page: a picture (a block's icon, or a large symbol), a title and a description. Its
/// related item opens it on that item's first use.
struct HowToPlayPage {
    int relatedItemId = 0;
    /// The block whose icon illustrates the page, or -1 for `symbol`.
    int imageBlock = -1;
    std::string symbol;
    std::string title;
    std::string description;
};

/// One topic, opened by its key ("weather", "controls") or by the inventory group it explains.
struct HowToPlayData {
    std::string dataKey;
    std::string displayName;
    std::vector<HowToPlayPage> pages;
    BlockGroup relatedBlockGroup = BlockGroup::None;
};

/// The help popup: a tab per topic, a dot per page, arrows that wrap around. Other features
/// open it at a topic or a page; the first use of an item with its own page opens that page,
/// once for the life of the installation.
class HowToPlay : public Component, public IInitializable {
public:
    static constexpr const char* READ_ITEM_ID_KEY = "READ_ITEM_ID_KEY";

    static HowToPlay* Instance();
    /// Our topics: controls, building, the inventory groups with help, and weather.
    static std::vector<HowToPlayData> DefaultTopics();

    std::vector<HowToPlayData> howToPlayDataList = DefaultTopics();

    // --- set by the layout
    std::function<void(const HowToPlayPage& page)> showPage;
    /// Rebuilds the tab strip: names, and which one is current.
    std::function<void(const std::vector<std::string>& names, int current)> showTabs;
    /// Rebuilds the dots: page count (none below two) and the current page.
    std::function<void(int pages, int current)> showDots;
    /// Shows or hides the popup.
    std::function<void(bool)> display;

    void Init() override;
    void OpenSpecificPageRelatedToBlockGroup(BlockGroup group);
    void OpenSpecificPageWithId(const std::string& id);
    void OpenSpecificPageRelatedToItem(int itemId);
    /// Opens the item's page on its first use; afterwards nothing, also after a restart.
    void ReadItemTutorialIfNotYet(int itemId);
    /// Opens the popup at the first topic.
    void Open();
    void OnClickTab(int topic);
    void OnClickPageDot(int index);
    void SetPageDelta(int delta);

    int CurrentTopic() const { return currentTopic; }
    int CurrentPage() const { return currentPageIndex; }
    const std::vector<int>& ReadItems() const { return readItemIdList; }
    /// The item ids still waiting for a first use; nothing once every one was read.
    const std::optional<std::vector<int>>& WaitingItems() const { return stillWaitingToReadItemId; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Show(int topic, int page);
    void InitView();

    int currentTopic = -1;
    int currentPageIndex = 0;
    std::vector<int> readItemIdList;
    std::optional<std::vector<int>> stillWaitingToReadItemId;
};

} // namespace palomir
