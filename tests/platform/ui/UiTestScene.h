// Small UI trees for the toolkit's tests.
#pragma once

#include "platform/Ui.h"
#include "platform/Window.h"
#include "tests/support/EngineFixture.h"

#include <ostream>
#include <string>

namespace palomir {

inline void PrintTo(const Box& box, std::ostream* out)
{
    *out << "(" << box.min.x << ", " << box.min.y << ")-(" << box.max.x << ", " << box.max.y << ")";
}

/// A screen canvas at 1280 × 720, and functions that add elements to it.
class UiTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        Window::SetSize({1280, 720});
        canvas = Canvas::CreateScreen("Canvas");
    }
    void TearDown() override
    {
        Window::SetSize({1280, 720});
        EngineFixture::TearDown();
    }

public:
    /// An element with a rectangle at `box` (canvas units, from the parent's bottom left).
    static Ref<SceneObject> Element(const std::string& name, Ref<SceneObject> parent, Box box)
    {
        return SceneObject::Create(name, parent, [&](SceneObject& o) {
            auto& rect = o.AddComponent<UiRect>();
            rect.SetAnchors({0, 0}, {0, 0});
            rect.SetPivot({0, 0});
            rect.SetAnchoredPosition(box.min);
            rect.SetSizeDelta(box.Size());
        });
    }
    /// An element with a plain image, so that hit tests find it.
    static Ref<SceneObject> Panel(const std::string& name, Ref<SceneObject> parent, Box box)
    {
        Ref<SceneObject> o = Element(name, parent, box);
        o->AddComponent<UiImage>();
        return o;
    }
    static UiRect& RectOf(const Ref<SceneObject>& o) { return *o->GetComponent<UiRect>(); }

protected:
    /// A press and release at a point, as the input module would send them in one frame.
    void ClickAt(glm::vec2 pixels)
    {
        UiEvents::PointerMoved(pixels);
        UiEvents::PointerPressed();
        UiEvents::PointerReleased();
        StepFrames(2);
    }

    Ref<SceneObject> canvas;
};

} // namespace palomir
