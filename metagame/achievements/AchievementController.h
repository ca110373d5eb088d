// The achievement panel.
#pragma once

#include "platform/Scene.h"

#include <functional>
#include <vector>

namespace palomir {

class AchivementItem;
class Popup;

/// Lists every achievement once, in list order; each row refreshes itself when shown.
class AchievementController : public Component {
public:
    static constexpr const char* POPUP_NAME = "Achievements";

    AchievementController();
    static Ref<AchievementController> Instance();
    void Open();

    Ref<SceneObject> achivementContainer;
    std::function<Ref<AchivementItem>(Ref<SceneObject>)> rowTemplate;
    Ref<Popup> popup;
    std::vector<Ref<AchivementItem>> rows;

protected:
    void OnStart() override;
    void OnDestroy() override;
};

} // namespace palomir
