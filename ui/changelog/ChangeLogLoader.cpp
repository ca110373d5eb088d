/*
 * Reads the change log from remote configuration, picks the tab to open on and hands both to the
 * view through the showTabs and showLines callbacks. Show records the running version as seen and
 * opens the popup; OnEnable then loads the tabs afresh, and ChangeTab switches between them. The
 * logs and activeTab are shared by these last two, so ChangeTab has tabs to show only after
 * OnEnable has filled the list.
 */
#include "ui/changelog/ChangeLogLoader.h"

#include <nlohmann/json.hpp>

#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "online/config/RemoteConfigLoader.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "ui/popups/GlobalUI.h"

namespace palomir {

namespace {

constexpr const char* VERSION = PALOMIR_VERSION;

std::string Heading(const std::string& version)
{
    return "<b><size=52><color=#0052C3>" + version + "</color></size></b>";
}

} // namespace

// Builds the same shape that Parse reads: an array of tabs, each with its names and an array of
// strings. All versions share one string, so they appear as a single entry of one tab.
Json ChangeLogLoader::DefaultLog()
{
    const std::string notes =
        Heading("0.1.0") +
        "\n- The map: press M to see your land from above and teleport for coins.\n"
        "- Help pages for the controls, building, logic blocks and the weather.\n"
        "- Your character walks, runs, swims and climbs with new moves.\n\n" +
        Heading("0.0.9") +
        "\n- The inventory: every block group in its own tab, with counts.\n"
        "- Cracks and crumbs when you break a block.\n\n" +
        Heading("0.0.8") +
        "\n- Worlds to build in: land, snow, desert and Mars.\n"
        "- Fly, swim and climb ladders.";
    Json tab = Json::object();
    tab["tabName"] = "Changelog";
    tab["tabDisplayName"] = "Changelog";
    tab["content"] = Json::array({notes});
    return Json::array({tab});
}

std::vector<LogInfo> ChangeLogLoader::Parse(const std::string& text)
{
    Json json;
    // Missing configuration arrives here as empty text, which is not valid JSON, so it also ends
    // in the warning and an empty list.
    if (!JsonText::Parse(text, json) || !json.is_array()) {
        Log::Warning("The change log is not a list of tabs");
        return {};
    }
    std::vector<LogInfo> logs;
    for (const Json& entry : json) {
        // One entry that is not an object discards the whole list, including the tabs already
        // read.
        if (!entry.is_object()) {
            return {};
        }
        LogInfo log;
        log.tabName = entry.value("tabName", std::string());
        // A tab without a display name shows its tabName, which is why that is read first.
        log.tabDisplayName = entry.value("tabDisplayName", log.tabName);
        if (const auto content = entry.find("content");
            content != entry.end() && content->is_array()) {
            for (const Json& line : *content) {
                // Items that are not strings are skipped, and a tab without a content array is
                // still kept, with no lines.
                if (line.is_string()) {
                    log.content.push_back(line.get<std::string>());
                }
            }
        }
        logs.push_back(std::move(log));
    }
    return logs;
}

// For tabs "News" and "Changelog", forcing "Changelog" gives 1, while an empty or unknown name
// gives 0. Only an empty list gives -1.
int ChangeLogLoader::OpeningTab(const std::vector<LogInfo>& logs, const std::string& forced)
{
    if (logs.empty()) {
        return -1;
    }
    for (size_t i = 0; !forced.empty() && i < logs.size(); ++i) {
        if (logs[i].tabName == forced) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void ChangeLogLoader::Show()
{
    // Stored before the popup opens, so the version counts as seen even if the delayed opening
    // does not come about.
    Prefs::SetString(SEEN_VERSION_KEY, VERSION);
    GlobalData* root = GlobalData::Instance().Get();
    if (!root) {
        GlobalUI::ShowPopup(POPUP_NAME);
        return;
    }
    Commons::SetTimeout(*root, OPEN_DELAY_SECONDS, [] { GlobalUI::ShowPopup(POPUP_NAME); });
}

void ChangeLogLoader::OnEnable()
{
    logs = Parse(RemoteConfigLoader::GetString("change_log_v2").value_or(""));
    activeTab = -1;
    const int opening =
        OpeningTab(logs, RemoteConfigLoader::GetString("force_open_change_log_tab").value_or(""));
    if (showTabs) {
        showTabs(logs, opening);
    }
    if (opening >= 0) {
        ChangeTab(opening);
    } else if (showLines) {
        // Reached only when there are no tabs; the blank entry replaces whatever lines the view
        // held.
        showLines(LogInfo{});
    }
}

void ChangeLogLoader::ChangeTab(int tab)
{
    // An index outside the list leaves both the active tab and the shown lines as they were.
    if (tab < 0 || tab >= static_cast<int>(logs.size())) {
        return;
    }
    activeTab = tab;
    if (showLines) {
        showLines(logs[static_cast<size_t>(tab)]);
    }
}

} // namespace palomir
