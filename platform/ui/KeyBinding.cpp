/*
 * Keeps a shared list of enabled bindings in the order they were enabled and, each time
 * `ProcessFrame` runs, clicks the buttons whose keys went down. The list is walked from its end,
 * so the newest usable binding of a key wins.
 */
#include "platform/ui/KeyBinding.h"

#include "platform/ui/Button.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiRect.h"

#include <algorithm>

namespace palomir {
namespace {

std::vector<Ref<KeyBinding>>& Bindings()
{
    static std::vector<Ref<KeyBinding>> bindings;
    return bindings;
}

} // namespace

void KeyBinding::OnEnable()
{
    auto& all = Bindings();
    std::erase_if(all, [](const Ref<KeyBinding>& b) { return !b; });
    all.emplace_back(this);
}

void KeyBinding::OnDisable()
{
    std::erase_if(Bindings(), [this](const Ref<KeyBinding>& b) { return !b || b.Get() == this; });
}

void KeyBinding::ProcessFrame()
{
    if (Input::TextFieldFocused()) {
        return;
    }
    // A copy: a click may open or close screens and so change the bindings.
    const std::vector<Ref<KeyBinding>> bindings = Bindings();
    std::vector<Key> fired;
    for (auto it = bindings.rbegin(); it != bindings.rend(); ++it) {
        KeyBinding* binding = it->Get();
        // Checked for each entry, as an earlier click in this loop may have destroyed or disabled
        // a later binding. A key in `fired` has already pressed its button this frame.
        if (!binding || !binding->IsActiveAndEnabled() || !Input::WentDown(binding->key) ||
            std::find(fired.begin(), fired.end(), binding->key) != fired.end()) {
            continue;
        }
        auto* button = binding->Owner().GetComponent<Button>();
        const auto* rect = binding->Owner().GetComponent<UiRect>();
        // The key is not marked as fired here, so an older binding of the same key still gets its
        // chance.
        if (!button || !rect || !button->IsInteractable() || !UiEvents::IsUncovered(*rect)) {
            continue;
        }
        // Everything needed from the binding is done before `Click`, which may destroy it.
        const Key key = binding->key;
        fired.push_back(key);
        Input::ConsumeKey(key);
        button->Click();
    }
}

} // namespace palomir
