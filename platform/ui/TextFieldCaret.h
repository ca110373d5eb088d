// The caret and selection of a text field.
#pragma once

#include "platform/ui/Graphic.h"
#include "platform/ui/TextField.h"

namespace palomir {

/// Draws a text field's selection and blinking caret over its text view.
class TextFieldCaret : public Graphic {
public:
    void SetField(TextField* f) { field = Ref<TextField>(f); }
    void Draw(UiDrawList& list, const Box& box, float alpha) const override;

private:
    Ref<TextField> field;
};

} // namespace palomir
