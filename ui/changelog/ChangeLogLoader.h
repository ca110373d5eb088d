// The release notes popup.
#pragma once

#include "platform/Json.h"
#include "platform/Scene.h"

#include <string>
#include <vector>

namespace palomir {

/// One tab of notes: lines of rich text, and pictures for lines that start with "http".
struct LogInfo {
    std::string tabName;
    std::string tabDisplayName;
    std::vector<std::string> content;
};

/// The change log, named "ChangeLog" in the popup registry. Its tabs come from the remote
/// setting "change_log_v2", so notes change without a new build; "force_open_change_log_tab"
/// names the tab that opens first. Damaged notes open an empty popup.
class ChangeLogLoader : public Component {
public:
    static constexpr const char* POPUP_NAME = "ChangeLog";
    static constexpr const char* SEEN_VERSION_KEY = "SeenVersion";
    static constexpr float OPEN_DELAY_SECONDS = 0.5f;

    /// The tabs of a setting's text; none when it is not an array of tabs.
    static std::vector<LogInfo> Parse(const std::string& text);
    /// Which tab opens: the forced one when it names a tab, else the first; -1 with no tabs.
    static int OpeningTab(const std::vector<LogInfo>& logs, const std::string& forced);
    /// Our notes of the last three versions, newest first: one tab, "Changelog".
    static Json DefaultLog();

    // --- set by the layout
    /// Rebuilds the tab buttons: their names and the selected one.
    std::function<void(const std::vector<LogInfo>& logs, int selected)> showTabs;
    /// Shows the lines of a tab.
    std::function<void(const LogInfo& log)> showLines;
    std::function<void(bool)> display;

    /// Remembers the version seen and opens the popup half a second later.
    static void Show();
    void ChangeTab(int tab);
    const std::vector<LogInfo>& Logs() const { return logs; }
    int ActiveTab() const { return activeTab; }

protected:
    void OnEnable() override;

private:
    std::vector<LogInfo> logs;
    int activeTab = -1;
};

} // namespace palomir
