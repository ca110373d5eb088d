// One row of the tag selector.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Scene.h"

namespace palomir {

class TagSelector;
class Toggle;

/// A labelled switch standing for one flag value. Its switch shows the state it is given; a
/// tap asks the selector to flip the flag.
class TagSelectItem : public Component {
public:
    void SetTag(const std::string& tag, TagSelector& selector, int32_t value);
    /// Shows on or off without raising anything.
    void SetState(bool on);
    bool State() const { return state; }
    /// The row's tap.
    void OnClick();

    int32_t Value() const { return value; }
    const std::string& TagName() const { return tagName; }

    /// The row's switch; may be empty, when the row only keeps its value.
    Ref<Toggle> toggle;

private:
    std::string tagName;
    Ref<TagSelector> tagSelector;
    int32_t value = 0;
    bool state = false;
};

} // namespace palomir
