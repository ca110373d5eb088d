// What a themed button says and does.
#pragma once

#include "platform/Ref.h"
#include "ui/theme/Theme.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace palomir {

/// A button to be built: its label, its role (which gives its colour), what a click does, and
/// optionally an icon shown before the label.
struct ButtonSpec {
    std::string label;
    ButtonRole role = ButtonRole::Secondary;
    std::function<void()> onClick;
    std::string icon;
};

namespace detail {

/// Binds a view's method. A view that is an engine object is held by `Ref`, so a click after
/// it is gone does nothing; any other view must outlive its screen.
template<class View>
std::function<void()> Bind(View& view, void (View::*method)())
{
    if constexpr (std::is_base_of_v<Object, View>) {
        return [ref = Ref<View>(view), method] {
            if (View* v = ref.Get()) {
                (v->*method)();
            }
        };
    } else {
        return [&view, method] { (view.*method)(); };
    }
}

/// Binds a method of a view that is added once its screen is built, into `holder`: a click
/// before then, or after the view is gone, does nothing.
template<class View>
std::function<void()> BindLater(std::shared_ptr<Ref<View>> holder, void (View::*method)())
{
    return [holder = std::move(holder), method] {
        if (View* v = holder->Get()) {
            (v->*method)();
        }
    };
}

} // namespace detail

/// Goes ahead: save, play, confirm.
inline ButtonSpec Primary(std::string label, std::function<void()> onClick)
{
    return {std::move(label), ButtonRole::Primary, std::move(onClick)};
}
/// Neutral: cancel, back, more.
inline ButtonSpec Secondary(std::string label, std::function<void()> onClick)
{
    return {std::move(label), ButtonRole::Secondary, std::move(onClick)};
}
/// Destroys: delete, leave without saving.
inline ButtonSpec Danger(std::string label, std::function<void()> onClick)
{
    return {std::move(label), ButtonRole::Danger, std::move(onClick)};
}
/// Costs the player something: buy, unlock.
inline ButtonSpec Cost(std::string label, std::function<void()> onClick)
{
    return {std::move(label), ButtonRole::Cost, std::move(onClick)};
}

template<class View>
ButtonSpec Primary(std::string label, View& view, void (View::*method)())
{
    return Primary(std::move(label), detail::Bind(view, method));
}
template<class View>
ButtonSpec Secondary(std::string label, View& view, void (View::*method)())
{
    return Secondary(std::move(label), detail::Bind(view, method));
}
template<class View>
ButtonSpec Danger(std::string label, View& view, void (View::*method)())
{
    return Danger(std::move(label), detail::Bind(view, method));
}
template<class View>
ButtonSpec Cost(std::string label, View& view, void (View::*method)())
{
    return Cost(std::move(label), detail::Bind(view, method));
}

} // namespace palomir
