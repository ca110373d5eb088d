// The registry of popups that several screens open by name.
#pragma once

#include "foundation/lifetime/Singleton.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace palomir {

/// Popups that live once for the whole run and open by name. While any of them is open the
/// registry holds the overlay state of the signal hub, which it drops within 0.1 s of real time
/// after the last one closes itself by deactivating. Names compare exactly; the first entry of
/// a name wins. Main thread only.
class GlobalUI : public Singleton<GlobalUI> {
public:
    using Entry = std::pair<std::string, Ref<SceneObject>>;

    /// Opens a popup by name and draws it over its siblings. An unknown name opens nothing but
    /// still turns the overlay state on until the next poll.
    static void ShowPopup(std::string_view popupName);
    /// The popup of the first entry with that name, or an empty `Ref`.
    Ref<SceneObject> GetPopup(std::string_view popupName) const;
    /// Deactivates every popup and drops the overlay state at once.
    void CloseAllPopup();
    /// Adds an entry; the first of a name wins.
    void Register(std::string name, Ref<SceneObject> popup);

    std::vector<Entry> popupList;

protected:
    void OnStart() override;

private:
    bool AnyShown() const;
    void Poll();
    RoutineHandle checkPopupShow;
};

} // namespace palomir
