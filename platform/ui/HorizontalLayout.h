// Children in a row.
#pragma once

#include "platform/ui/LinearLayout.h"

namespace palomir {

/// Children left to right.
class HorizontalLayout : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(Axis::Horizontal) {}
};

} // namespace palomir
