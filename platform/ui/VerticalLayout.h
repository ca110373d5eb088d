// Children in a column.
#pragma once

#include "platform/ui/LinearLayout.h"

namespace palomir {

/// Children top to bottom.
class VerticalLayout : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(Axis::Vertical) {}
};

} // namespace palomir
