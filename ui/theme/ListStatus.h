// What a list shows when it has nothing to show.
#pragma once

#include "platform/Scene.h"

#include <string>

namespace palomir {

class UiText;

/// Every list is loading, failed, empty or showing its rows.
enum class ListState { Rows, Loading, Empty, Failed };

/// Sits on a themed list and shows, in place of its rows, a centred picture and message for
/// the loading, empty and failed states. Messages are the screen's; the pictures the theme's.
class ListStatus : public Component {
public:
    void Setup(Ref<SceneObject> content, Ref<SceneObject> notice, UiText& icon, UiText& message);
    ListState State() const { return state; }
    void Show(ListState state, const std::string& message = {});

private:
    Ref<SceneObject> content;
    Ref<SceneObject> notice;
    Ref<UiText> icon;
    Ref<UiText> message;
    ListState state = ListState::Rows;
};

} // namespace palomir
