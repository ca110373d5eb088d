/*
 * Lays out the owner's world-settings dialogs on a given canvas and joins them to the components
 * that run them. BuildAccess and BuildRule work alike: they build a dialog, catch the widgets the
 * behaviour needs in local Refs, hide the dialog, then add the behaviour to the dialog's own
 * object and hand the Refs over. The buttons are made before that behaviour exists, so their
 * handlers share a holder that is filled once the component has been added. The order of the tab
 * names matters throughout, as the behaviours receive the tabs by index.
 */
#include "community/permission/WorldSettingsView.h"

#include "community/permission/WorldPermissionSettingPopup.h"
#include "community/permission/WorldRuleSetting.h"
#include "platform/Ui.h"
#include "ui/theme/Column.h"
#include "ui/theme/Dialog.h"
#include "ui/theme/Emoji.h"
#include "ui/theme/Icons.h"
#include "ui/theme/Popup.h"
#include "ui/theme/Row.h"
#include "ui/theme/Theme.h"
#include "ui/theme/ThemeParts.h"

#include <memory>

namespace palomir {
namespace {

constexpr float ACCESS_WIDTH = 80 * Theme::STEP;
constexpr float RULE_WIDTH = 110 * Theme::STEP;
// Shared by the tab rows and the start-time row, so that their controls begin at the same distance
// from the left.
constexpr float ROW_LABEL_WIDTH = 20 * Theme::STEP;
constexpr float SUMMARY_ICON_SIZE = 40.0f;
constexpr float TIME_FIELD_WIDTH = 12 * Theme::STEP;

// Gives the popup its width, then switches its object off. The popup needs a child named "Window"
// that carries a UiRect, since both lookups are used at once.
void Hidden(const Ref<Popup>& popup, float width)
{
    SceneObject& o = popup->Owner();
    o.FindChild("Window")->GetComponent<UiRect>()->SetSizeDelta({width, 0});
    o.SetActive(false);
}

// Makes a click handler that looks the panel up when it runs, not when it is made. The handler
// copies the shared pointer, so filling the holder later reaches handlers that already exist; a
// copy of the Ref itself would stay empty. While the holder gives no panel, a click does nothing.
template<class Panel>
std::function<void()> Call(const std::shared_ptr<Ref<Panel>>& holder, void (Panel::*method)())
{
    return [holder, method] {
        if (Panel* panel = holder->Get()) {
            (panel->*method)();
        }
    };
}

/// A labelled row of tabs; returns the tabs.
std::vector<Ref<Toggle>> TabRow(Column& body, const std::string& label,
                                const std::vector<std::string>& names)
{
    std::vector<Ref<Toggle>> tabs;
    // The callback writes to a local by reference, so it must have run by the time Row returns.
    body.Row([&](Row& row) {
        Ref<UiText> text = row.Label(label);
        text->Owner().AddComponent<LayoutSize>().SetPreferred({ROW_LABEL_WIDTH, Theme::TARGET});
        Ref<SceneObject> holder = ThemeParts::Element(label, row.Object());
        // The label keeps its fixed width and the tabs take the rest of the row.
        holder->AddComponent<LayoutSize>().SetFlexible(Axis::Horizontal, 1.0f);
        Column column(holder);
        tabs = column.Tabs(names, 0);
    });
    // Rows share choice names ("Allowed"): each tab is named after its row too.
    for (size_t i = 0; i < tabs.size() && i < names.size(); ++i) {
        // The first tab of the "Flying" row, for example, is named "Flying: Allowed", which tells
        // it from the one under "Breaking".
        tabs[i]->Owner().SetName(label + ": " + names[i]);
    }
    return tabs;
}

// Copies the first N tabs in order, so tab i on screen is element i in the panel. With fewer than
// N tabs the remaining Refs stay empty, and tabs past N are left out.
template<size_t N>
std::array<Ref<Toggle>, N> Fixed(const std::vector<Ref<Toggle>>& tabs)
{
    std::array<Ref<Toggle>, N> out;
    for (size_t i = 0; i < N && i < tabs.size(); ++i) {
        out[i] = tabs[i];
    }
    return out;
}

void BuildAccess(Ref<SceneObject> canvas)
{
    auto holder = std::make_shared<Ref<WorldPermissionSettingPopup>>();
    using P = WorldPermissionSettingPopup;
    Ref<UiText> label, icon, key;
    // The analyzer loses the button handlers inside std::function and reports them as leaked.
    // NOLINTBEGIN(clang-analyzer-cplusplus.NewDeleteLeaks)
    const Ref<Popup> main = Dialog(canvas, "World access", [&](Column& body) {
        body.Row([&](Row& row) {
            icon = row.Icon(Icons::VIEW);
            icon->SetSize(SUMMARY_ICON_SIZE);
            label = row.Label("");
            row.Spring();
            row.Button({"Change", ButtonRole::Secondary, Call(holder, &P::ShowPermissionPopup),
                        Icons::EDIT});
        });
        body.Label("Choose who may change this world. Only a co-builder's changes are kept.",
                   {.soft = true});
        body.Buttons({{"Show key", ButtonRole::Secondary, Call(holder, &P::RequestShowKeyPopup),
                       Icons::KEY}});
    });
    Hidden(main, ACCESS_WIDTH);

    std::vector<Ref<Toggle>> choice;
    const Ref<Popup> choose = Dialog(canvas, "Who may build", [&](Column& body) {
        std::vector<std::string> names;
        // The names come from the presets in their own order, so a tab's index is also its
        // preset's index. The explanations below are fixed text and do not follow a change to the
        // presets.
        for (const auto& preset : P::PresetPermissionInfo()) {
            names.push_back(preset.label);
        }
        choice = body.Tabs(names, 0);
        body.Label("View only: nothing a visitor changes is kept.", {.soft = true});
        body.Label("With key: players you give the key to become co-builders.", {.soft = true});
        body.Label("Open to all: every visitor's changes are kept.", {.soft = true});
        body.Buttons({Primary("Apply", Call(holder, &P::ApplyChangePermission))});
    });
    Hidden(choose, ACCESS_WIDTH);

    const Ref<Popup> keyPopup = Dialog(canvas, "Permission key", [&](Column& body) {
        body.Label("Give this key to the friends who may build here.", {.soft = true});
        key = body.Heading("");
        body.Buttons(
            {{"Copy", ButtonRole::Secondary, Call(holder, &P::CopyKeyToClipboard), Emoji::PAGE},
             Danger("New key", Call(holder, &P::RequestChangeKey))});
    });
    // NOLINTEND(clang-analyzer-cplusplus.NewDeleteLeaks)
    Hidden(keyPopup, ACCESS_WIDTH);

    // The behaviour sits on the main popup's object; the choice and key popups are separate
    // dialogs that it reaches through its fields. Once the holder is set, the buttons of all three
    // dialogs find it.
    auto& panel = main->Owner().AddComponent<P>();
    *holder = Ref<P>(panel);
    P::SetInstance(Ref<P>(panel));
    panel.popup = main;
    panel.permissionText = label;
    panel.permissionIcon = icon;
    panel.permissionPopup = choose;
    panel.permissionTgls = Fixed<P::SETTING_COUNT>(choice);
    panel.keyPopup = keyPopup;
    panel.keyText = key;
}

void BuildRule(Ref<SceneObject> canvas)
{
    auto holder = std::make_shared<Ref<WorldRuleSetting>>();
    using R = WorldRuleSetting;
    // Filled by reference while the dialog is laid out and handed to the panel at the end.
    std::vector<Ref<Toggle>> fly, destruct, build, time, weather;
    Ref<UiText> start;
    Ref<Button> up, down;
    Ref<UiImage> field;
    Ref<SceneObject> weatherRow;
    const Ref<Popup> popup = Dialog(canvas, "World rules", [&](Column& body) {
        // The order is part of the panel's contract: index 0 allows, index 1 restricts.
        const std::vector<std::string> allow{"Allowed", "Not allowed"};
        fly = TabRow(body, "Flying", allow);
        destruct = TabRow(body, "Breaking", allow);
        build = TabRow(body, "Building", allow);
        // The third choice has to stay at index 2, which is WorldRuleSetting::REALTIME_MODE.
        time = TabRow(body, "Time of day", {"Day runs", "Stands still", "Real clock"});
        body.Row([&](Row& row) {
            Ref<UiText> text = row.Label("Start time");
            text->Owner().AddComponent<LayoutSize>().SetPreferred({ROW_LABEL_WIDTH, Theme::TARGET});
            // Written out instead of using Call, which takes methods without arguments, while this
            // one passes a step: -1 here and 1 on the plus button.
            down = row.IconButton(Icons::MINUS, ButtonRole::Secondary, [holder] {
                if (R* panel = holder->Get()) {
                    panel->ChangeStartTime(-1);
                }
            });
            Ref<SceneObject> box = ThemeParts::Element("StartTime", row.Object());
            box->AddComponent<LayoutSize>().SetPreferred({TIME_FIELD_WIDTH, Theme::TARGET});
            field = Ref<UiImage>(ThemeParts::Fill(*box, Theme::Pill(), glm::vec4(1.0f)));
            Ref<SceneObject> value = ThemeParts::Text(box, "01:00", Theme::TEXT_BODY, Theme::Ink());
            value->GetComponent<UiRect>()->Stretch();
            value->GetComponent<UiText>()->SetAlignment({0.5f, 0.5f});
            start = Ref<UiText>(value->GetComponent<UiText>());
            up = row.IconButton(Icons::PLUS, ButtonRole::Secondary, [holder] {
                if (R* panel = holder->Get()) {
                    panel->ChangeStartTime(1);
                }
            });
        });
        // The weather tabs get an object of their own around label and choices, so the panel can
        // address the row as a whole through weatherSettingRow.
        weatherRow = ThemeParts::Element("WeatherRow", body.Object());
        Column weatherColumn(weatherRow);
        // WeatherNames has WEATHER_SETTINGS entries, so the Fixed call below finds a tab for each
        // of its places.
        std::vector<std::string> names(R::WeatherNames().begin(), R::WeatherNames().end());
        weather = TabRow(weatherColumn, "Weather", names);
        body.Buttons({Primary("Done", Call(holder, &R::Close))});
    });
    Hidden(popup, RULE_WIDTH);

    // Added after the layout because its fields point at the finished widgets; they are all set by
    // the time this function returns.
    auto& panel = popup->Owner().AddComponent<R>();
    *holder = Ref<R>(panel);
    R::SetInstance(Ref<R>(panel));
    panel.popup = popup;
    panel.flyAllowTgl = Fixed<2>(fly);
    panel.destructAllowTgl = Fixed<2>(destruct);
    panel.buildAllowTgl = Fixed<2>(build);
    panel.timeModeTgls = Fixed<R::TIME_MODES>(time);
    panel.startTime = start;
    panel.startTimeUp = up;
    panel.startTimeDown = down;
    panel.startTimefieldBg = field;
    panel.weatherSettingRow = weatherRow;
    panel.weatherSettingTgls = Fixed<R::WEATHER_SETTINGS>(weather);
}

} // namespace

// The two halves share no state, so their order is free. A second call would lay out a second set,
// and WorldRuleSetting::Instance() would then give the newer panel.
void WorldSettingsView::Build(Ref<SceneObject> canvas)
{
    BuildAccess(canvas);
    BuildRule(canvas);
}

} // namespace palomir
