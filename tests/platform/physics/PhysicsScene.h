// Small scenes for the physics tests.
#pragma once

#include "platform/Physics.h"
#include "platform/Scene.h"
#include "tests/support/EngineFixture.h"

#include <optional>
#include <string>
#include <vector>

namespace palomir {

/// Writes down every contact callback its object receives, as "enter:name" and the like.
class ContactLog final : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;

    int Count(const std::string& event) const
    {
        int n = 0;
        for (const auto& e : events) {
            n += e == event;
        }
        return n;
    }

protected:
    void OnTriggerEnter(Collider& other) override
    {
        events.push_back("enter:" + other.Owner().Name());
    }
    void OnTriggerStay(Collider& other) override
    {
        events.push_back("stay:" + other.Owner().Name());
    }
    void OnTriggerExit(Collider& other) override
    {
        events.push_back("exit:" + other.Owner().Name());
    }
    void OnCollisionEnter(const Collision& c) override
    {
        events.push_back("hit:" + c.other->Owner().Name());
        collisions.push_back(c);
    }
    void OnCollisionStay(const Collision& c) override
    {
        events.push_back("touch:" + c.other->Owner().Name());
    }
    void OnCollisionExit(const Collision& c) override
    {
        events.push_back("part:" + c.other->Owner().Name());
    }
};

class PhysicsScene : public EngineFixture {
protected:
    /// The hit, or a failure and an empty hit when nothing was hit.
    static RaycastHit HitOf(const std::optional<RaycastHit>& hit)
    {
        if (!hit) {
            ADD_FAILURE() << "nothing was hit";
            return {};
        }
        return *hit;
    }

    /// A box collider of `size` centred at `position`.
    static SceneObject& Box(const std::string& name, glm::vec3 position, glm::vec3 size,
                            int layer = 0, bool trigger = false)
    {
        Ref<SceneObject> o = SceneObject::Create(name, {}, [&](SceneObject& s) {
            s.GetTransform().SetPosition(position);
            s.SetLayer(layer);
            auto& box = s.AddComponent<BoxCollider>();
            box.SetSize(size);
            box.SetTrigger(trigger);
        });
        return *o;
    }

    /// A walking capsule of height 1.8 and radius 0.3 with its feet at `feet`.
    static CharacterController& Capsule(const std::string& name, glm::vec3 feet)
    {
        CharacterController* controller = nullptr;
        SceneObject::Create(name, {}, [&](SceneObject& s) {
            s.GetTransform().SetPosition(feet);
            controller = &s.AddComponent<CharacterController>();
            controller->SetHeight(1.8f);
            controller->SetRadius(0.3f);
            controller->SetCenter({0.0f, 0.9f, 0.0f});
        });
        return *controller;
    }
};

} // namespace palomir
