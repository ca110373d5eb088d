// A row of switches, one per named flag, that keeps their combined value.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/Event.h"
#include "platform/Scene.h"

namespace palomir {

class Column;
class TagSelectItem;

/// One switch per named flag of a flag enumeration, and the OR of the flags that are on. A
/// tap flips its row's bits in `value` and raises `onValueChange` with the new value; `Init`
/// raises nothing. Main thread only.
class TagSelector : public Component {
public:
    using Tags = std::vector<std::pair<int32_t, std::string>>;

    /// Builds the selector's rows in `column`, which it owns from then on.
    static Ref<TagSelector> Build(Column& column);

    /// Replaces the rows with one per tag, in order, each on when it shares a bit with
    /// `currentValue`, which becomes the value.
    void Init(const Tags& tags, int32_t currentValue);
    template<class Flag>
    void Init(const std::vector<std::pair<Flag, std::string>>& tags, int32_t currentValue)
    {
        Tags plain;
        for (const auto& [flag, name] : tags) {
            plain.emplace_back(static_cast<int32_t>(flag), name);
        }
        Init(plain, currentValue);
    }
    /// A row's tap: its bits flip; the row is on when the tap turned them on.
    void OnTagSelect(TagSelectItem& item);

    int32_t Value() const { return value; }
    const std::vector<Ref<TagSelectItem>>& Items() const { return items; }

    /// Where rows go; without one, rows keep their values and show nothing.
    Ref<SceneObject> container;
    Event<int32_t> onValueChange;

private:
    std::vector<Ref<TagSelectItem>> items;
    int32_t value = 0;
};

} // namespace palomir
