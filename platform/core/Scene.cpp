/*
 * Keeps the tree of scene objects, drives the callbacks of their components and changes scenes. It
 * works on one shared state: the roots own the tree, and a flat list of components in creation
 * order is what the frame callbacks walk. Destroy and Load only record a request, which EndFrame
 * carries out, so objects stay valid for the rest of the frame. Callbacks run guarded: an
 * exception is logged and the next component still gets its turn. The flags created, live and
 * started on a component decide which callbacks it can receive.
 */
#include "platform/Scene.h"

#include "platform/Log.h"

#include <malloc.h>

#include <exception>
#include <map>

namespace palomir {
namespace {

struct SceneState {
    std::vector<std::unique_ptr<SceneObject>> roots;
    std::vector<Component*> components; // creation order; null where destroyed
    bool componentsHoles = false;
    // Held as Refs, because an object may be gone, say together with its parent, before its turn
    // comes.
    std::vector<Ref<SceneObject>> doomedObjects;
    std::vector<Ref<Component>> doomedComponents;
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::string current;
    std::optional<std::string> pending;
    Event<const std::string&> sceneLoaded;
};

SceneState& State()
{
    static SceneState state;
    return state;
}

template<class F>
void Guarded(const char* what, F&& call)
{
    try {
        call();
    } catch (const std::exception& e) {
        Log::Error("Uncaught exception in {}: {}", what, e.what());
    } catch (...) {
        Log::Error("Uncaught exception in {}", what);
    }
}

} // namespace

// --- Component ---------------------------------------------------------------------------------

Component::~Component()
{
    auto& state = State();
    // The slot is emptied and not erased, since a callback loop may be walking the list by index;
    // EndFrame closes the gaps. The comparison keeps a component without a slot from clearing
    // another's.
    if (runtimeIndex < state.components.size() && state.components[runtimeIndex] == this) {
        state.components[runtimeIndex] = nullptr;
        state.componentsHoles = true;
    }
    Routines::StopAllOf(*this);
}

Transform& Component::GetTransform() const
{
    return owner->GetTransform();
}

bool Component::IsActiveAndEnabled() const
{
    return enabled && owner && owner->ActiveInHierarchy();
}

// Stores the flag in any case, but calls back only when the component is created and its object is
// active and not being built; otherwise Activate reads the flag later. live changes before the
// callback, so a toggle from inside it sees the new state.
void Component::SetEnabled(bool on)
{
    if (on == enabled) {
        return;
    }
    enabled = on;
    if (!created || !owner->ActiveInHierarchy() || owner->building) {
        return;
    }
    if (on && !live && !doomed) {
        live = true;
        Guarded("OnEnable", [&] { OnEnable(); });
    } else if (!on && live) {
        live = false;
        Guarded("OnDisable", [&] { OnDisable(); });
    }
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    return Routines::Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle)
{
    Routines::Stop(handle);
}

void Component::StopAllRoutines()
{
    Routines::StopAllOf(*this);
}

// Only queues the component, which keeps getting its frame callbacks until EndFrame takes it out.
// doomed prevents a second entry in the queue.
void Component::Destroy()
{
    if (doomed) {
        return;
    }
    doomed = true;
    State().doomedComponents.emplace_back(this);
}

// --- SceneObject -------------------------------------------------------------------------------

SceneObject::SceneObject(std::string n) : name(std::move(n))
{
    transform.owner = this;
}

SceneObject::~SceneObject()
{
    // Children and components go first, while this object still exists for them.
    children.clear();
    components.clear();
}

// The object is linked to its parent and takes over its layer before build runs, so the builder
// sees it in place. Components attached by the builder wait for Activate, which calls them once
// build has returned and the object is complete.
Ref<SceneObject> SceneObject::Create(std::string name, Ref<SceneObject> parent,
                                     const std::function<void(SceneObject&)>& build)
{
    auto object = std::unique_ptr<SceneObject>(new SceneObject(std::move(name)));
    SceneObject* raw = object.get();
    SceneObject* p = parent.Get();
    // A Ref that was set but whose object is gone is an error, while one that was never set makes
    // a root.
    if (parent.IsSet() && !p) {
        throw EmptyRefError();
    }
    if (p) {
        raw->parent = p;
        raw->layer = p->layer;
        p->children.push_back(std::move(object));
    } else {
        State().roots.push_back(std::move(object));
    }
    if (build) {
        raw->building = true;
        try {
            build(*raw);
        } catch (...) {
            raw->building = false;
            // The half-built object is already in the tree, so it is queued for EndFrame, and the
            // rethrow skips Activate.
            raw->Destroy();
            throw;
        }
        raw->building = false;
    }
    if (raw->ActiveInHierarchy()) {
        raw->Activate();
    }
    return Ref<SceneObject>(raw);
}

Ref<SceneObject> SceneObject::Instantiate(const Template& templ, Ref<SceneObject> parent,
                                          std::string name)
{
    return Create(name.empty() ? std::string("Object") : std::move(name), parent, templ);
}

bool SceneObject::ActiveInHierarchy() const
{
    for (const SceneObject* o = this; o; o = o->parent) {
        if (!o->activeSelf) {
            return false;
        }
    }
    return true;
}

void SceneObject::SetActive(bool active)
{
    if (active == activeSelf) {
        return;
    }
    // Compared over the whole chain of parents: showing an object under a hidden parent changes
    // activeSelf but not the result, so no callbacks run.
    const bool was = ActiveInHierarchy();
    activeSelf = active;
    const bool now = ActiveInHierarchy();
    if (building) {
        return;
    }
    if (!was && now) {
        Activate();
    } else if (was && !now) {
        Deactivate();
    }
}

void SceneObject::Attach(std::unique_ptr<Component> component)
{
    Component* c = component.get();
    c->owner = this;
    auto& state = State();
    c->runtimeIndex = state.components.size();
    state.components.push_back(c);
    components.push_back(std::move(component));
    if (!building && ActiveInHierarchy()) {
        if (!c->created) {
            c->created = true;
            Guarded("OnCreate", [&] { c->OnCreate(); });
        }
        // Asked again, because OnCreate may have hidden the object or disabled or destroyed the
        // component.
        if (c->enabled && !c->live && !c->doomed && ActiveInHierarchy()) {
            c->live = true;
            Guarded("OnEnable", [&] { c->OnEnable(); });
        }
    }
}

// Gives each component OnCreate, if it has not had it, and then OnEnable, before going on to the
// children. The loops use indices and reread the size, because callbacks may attach components or
// add children and so move the vectors' storage.
void SceneObject::Activate()
{
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->created) {
            c->created = true;
            Guarded("OnCreate", [&] { c->OnCreate(); });
        }
        if (!ActiveInHierarchy()) {
            return; // it hid itself: created, but not enabled
        }
        if (c->enabled && !c->live && !c->doomed) {
            c->live = true;
            Guarded("OnEnable", [&] { c->OnEnable(); });
        }
    }
    for (size_t i = 0; i < children.size(); ++i) {
        SceneObject* child = children[i].get();
        // A child still being built is left out; Create activates it when its build is done.
        if (child->activeSelf && !child->building && ActiveInHierarchy()) {
            child->Activate();
        }
    }
}

// Works in the opposite direction to Activate, children before this object's own components.
// Children with activeSelf off are skipped, since they were disabled when they were hidden.
// Routines stop even for a component that is not live.
void SceneObject::Deactivate()
{
    for (size_t i = 0; i < children.size(); ++i) {
        if (children[i]->activeSelf) {
            children[i]->Deactivate();
        }
    }
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        Routines::StopAllOf(*c);
        if (c->live) {
            c->live = false;
            Guarded("OnDisable", [&] { c->OnDisable(); });
        }
    }
}

void SceneObject::SetLayer(int l, bool includeChildren)
{
    layer = l;
    if (includeChildren) {
        for (auto& child : children) {
            child->SetLayer(l, true);
        }
    }
}

void SceneObject::SetParent(Ref<SceneObject> newParentRef, bool keepWorldPosition)
{
    SceneObject* newParent = newParentRef.Get();
    if (newParent == parent) {
        return;
    }
    // Walks up from the new parent. Finding this object there would mean a cycle, in which loops
    // such as the one in ActiveInHierarchy would never end.
    for (SceneObject* o = newParent; o; o = o->parent) {
        if (o == this) {
            Log::Error("SetParent would make {} its own ancestor", name);
            return;
        }
    }
    // Read before the move, while the old parent still determines them.
    const glm::vec3 worldPosition = transform.Position();
    const glm::quat worldRotation = transform.Rotation();
    const bool was = ActiveInHierarchy();

    auto& from = parent ? parent->children : State().roots;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    // Ownership is held here between the two lists, as erasing an entry that still owned the
    // object would delete it.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent = newParent;
    auto& to = parent ? parent->children : State().roots;
    to.push_back(std::move(self));
    if (parent) {
        // Only roots are kept across scenes. Moving back to the roots later does not restore the
        // flag.
        persistent = false;
    }
    if (keepWorldPosition) {
        transform.SetRotation(worldRotation);
        transform.SetPosition(worldPosition);
    } else {
        transform.Touch();
    }
    const bool now = ActiveInHierarchy();
    if (!was && now) {
        Activate();
    } else if (was && !now) {
        Deactivate();
    }
}

int SceneObject::SiblingIndex() const
{
    const auto& list = parent ? parent->children : State().roots;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The index counts positions after the object has been taken out: with A, B, C, D, index 2 on A
// gives B, C, A, D. Values outside the list are clamped, so 9 puts it last.
void SceneObject::SetSiblingIndex(int index)
{
    auto& list = parent ? parent->children : State().roots;
    const int current = SiblingIndex();
    if (current < 0) {
        return;
    }
    index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
    auto self = std::move(list[current]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + index, std::move(self));
}

// Searches depth first, so a match below the first child wins over a later direct child. Hidden
// objects are found too.
SceneObject* SceneObject::FindChild(std::string_view childName) const
{
    for (const auto& child : children) {
        if (child->name == childName) {
            return child.get();
        }
        if (auto* found = child->FindChild(childName)) {
            return found;
        }
    }
    return nullptr;
}

void SceneObject::Destroy()
{
    if (doomed) {
        return;
    }
    doomed = true;
    State().doomedObjects.emplace_back(this);
}

void SceneObject::KeepAcrossScenes()
{
    if (parent) {
        Log::Warning("Only root objects survive a scene change; {} is not one", name);
        return;
    }
    persistent = true;
}

// --- destruction -------------------------------------------------------------------------------

namespace {

// Declared ahead because its body needs SceneRuntimeAccess, which is defined further down.
void CallDestroy(SceneObject& object);

// Descendants get OnDestroy before the object above them.
void DestroyComponentsOf(SceneObject& object)
{
    for (int i = 0; i < object.ChildCount(); ++i) {
        DestroyComponentsOf(object.Child(i));
    }
    CallDestroy(object);
}

} // namespace

class SceneRuntimeAccess {
public:
    static void Disable(SceneObject& o)
    {
        if (o.ActiveInHierarchy()) {
            o.Deactivate();
        }
    }
    static void DestroyCallbacks(SceneObject& o)
    {
        for (size_t i = 0; i < o.components.size(); ++i) {
            Component* c = o.components[i].get();
            Routines::StopAllOf(*c);
            // OnDestroy pairs with OnCreate: a component that was never created gets none, and
            // clearing the flag prevents a second call.
            if (c->created) {
                c->created = false;
                Guarded("OnDestroy", [&] { c->OnDestroy(); });
            }
        }
    }
    static void Remove(SceneObject& o)
    {
        auto& list = o.parent ? o.parent->children : State().roots;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &o; });
        if (it != list.end()) {
            // Moved out before the erase, so that the list is already in order when the
            // destructors of the subtree run at the end of this block.
            std::unique_ptr<SceneObject> doomed = std::move(*it);
            list.erase(it);
        }
    }
};

namespace {

void CallDestroy(SceneObject& object)
{
    SceneRuntimeAccess::DestroyCallbacks(object);
}

// Goes over the subtree in three steps, OnDisable, OnDestroy and then deletion, so the callbacks
// run while the objects around them still exist.
void DestroyNow(SceneObject& object)
{
    SceneRuntimeAccess::Disable(object);
    DestroyComponentsOf(object);
    SceneRuntimeAccess::Remove(object);
}

} // namespace

// Applies what was queued, in this order: destroyed components, destroyed objects, gaps in the
// component list and last the scene change, which calls this method again to empty the old scene
// before building the new one. It must not run while a callback loop walks the component list,
// because the list shrinks here.
void SceneRuntime::EndFrame()
{
    auto& state = State();
    // Callbacks may queue more, so rounds repeat until both queues are empty; after 64 rounds the
    // rest waits for the next call.
    for (int guard = 0; guard < 64; ++guard) {
        if (state.doomedComponents.empty() && state.doomedObjects.empty()) {
            break;
        }
        // Taken out of the state first, so that requests made meanwhile go into a fresh queue and
        // not into the vector being walked.
        auto components = std::move(state.doomedComponents);
        state.doomedComponents.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) {
                continue;
            }
            SceneObject& owner = c->Owner();
            Routines::StopAllOf(*c);
            if (c->live) {
                c->live = false;
                Guarded("OnDisable", [&] { c->OnDisable(); });
            }
            if (c->created) {
                c->created = false;
                Guarded("OnDestroy", [&] { c->OnDestroy(); });
            }
            // Erasing the owning pointer deletes the component, and its destructor leaves a null
            // in the runtime list.
            std::erase_if(owner.components, [&](auto& p) { return p.get() == c; });
        }
        auto objects = std::move(state.doomedObjects);
        state.doomedObjects.clear();
        for (auto& ref : objects) {
            if (SceneObject* o = ref.Get()) {
                DestroyNow(*o);
            }
        }
    }
    if (state.componentsHoles) {
        std::erase(state.components, nullptr);
        // Closing gaps moves the slots: from A, null, C, the last goes from index 2 to 1. With the
        // old index its destructor would miss its slot.
        for (size_t i = 0; i < state.components.size(); ++i) {
            state.components[i]->runtimeIndex = i;
        }
        state.componentsHoles = false;
    }
    if (state.pending) {
        std::string next = std::move(*state.pending);
        // Cleared before the nested EndFrame below, which would otherwise begin the same change
        // again.
        state.pending.reset();
        std::vector<Ref<SceneObject>> old;
        for (auto& root : state.roots) {
            if (!root->KeptAcrossScenes()) {
                old.emplace_back(root.get());
            }
        }
        for (auto& ref : old) {
            if (SceneObject* o = ref.Get()) {
                o->Destroy();
            }
        }
        state.pending.reset();
        EndFrame();
        // What the old scene held goes back to the system, not only to the allocator: its
        // free pages would otherwise stay resident, and a little more of them with each visit.
        malloc_trim(0);
        // Set before the builder runs, so Current already names the new scene for the code that
        // the builder calls.
        state.current = next;
        // Load accepts only registered names, and builders are added or replaced but not removed,
        // so the lookup succeeds.
        auto it = state.builders.find(next);
        Guarded("scene builder", [&] { it->second(); });
        // Raised even if the builder threw, since the guard has caught the exception.
        state.sceneLoaded.Raise(state.current);
    }
}

void SceneRuntime::Clear()
{
    auto& state = State();
    for (auto& root : state.roots) {
        root->Destroy();
    }
    // Dropped so that EndFrame does not go on to load it.
    state.pending.reset();
    EndFrame();
    state.roots.clear();
    state.current.clear();
}

int SceneRuntime::LiveObjectCount()
{
    int count = 0;
    std::function<void(const SceneObject&)> visit = [&](const SceneObject& o) {
        ++count;
        for (int i = 0; i < o.ChildCount(); ++i) {
            visit(o.Child(i));
        }
    };
    for (auto& root : State().roots) {
        visit(*root);
    }
    return count;
}

// --- callbacks ---------------------------------------------------------------------------------

void SceneRuntime::RunStartAndFrame()
{
    auto& list = State().components;
    // Components attached by these callbacks lie beyond the count and wait for the next frame.
    // Access by index stays valid if the list grows.
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->live && !c->started) {
            c->started = true;
            Guarded("OnStart", [&] { c->OnStart(); });
        }
    }
    // A separate loop, so that the OnStart calls of this frame come before its first OnFrame. A
    // component enabled after its slot was passed above is not started yet and gets both in the
    // next frame.
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->live && c->started) {
            Guarded("OnFrame", [&] { c->OnFrame(); });
        }
    }
}

void SceneRuntime::RunLateFrame()
{
    auto& list = State().components;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->live && c->started) {
            Guarded("OnLateFrame", [&] { c->OnLateFrame(); });
        }
    }
}

void SceneRuntime::RunPhysicsStep()
{
    auto& list = State().components;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // A component that has not had OnStart is skipped, so physics steps cannot reach it before
        // its first frame.
        if (c && c->live && c->started) {
            Guarded("OnPhysicsStep", [&] { c->OnPhysicsStep(); });
        }
    }
}

void SceneRuntime::RaiseFocus(bool focused)
{
    auto& list = State().components;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // Unlike the frame callbacks, this one also reaches components that have not had OnStart.
        if (c && c->live) {
            Guarded("OnFocus", [&] { c->OnFocus(focused); });
        }
    }
}

void SceneRuntime::RaisePause(bool paused)
{
    auto& list = State().components;
    const size_t count = list.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        if (c && c->live) {
            Guarded("OnPause", [&] { c->OnPause(paused); });
        }
    }
}

// Phase 0 means enter, 1 stay and any other value exit. live is read in turn for each component,
// so one disabled by an earlier callback of this loop gets nothing.
void SceneRuntime::SendCollision(SceneObject& target, int phase, const Collision& collision)
{
    for (size_t i = 0; i < target.components.size(); ++i) {
        Component* c = target.components[i].get();
        if (!c->live) {
            continue;
        }
        Guarded("collision callback", [&] {
            if (phase == 0) {
                c->OnCollisionEnter(collision);
            } else if (phase == 1) {
                c->OnCollisionStay(collision);
            } else {
                c->OnCollisionExit(collision);
            }
        });
    }
}

void SceneRuntime::SendTrigger(SceneObject& target, int phase, Collider& other)
{
    for (size_t i = 0; i < target.components.size(); ++i) {
        Component* c = target.components[i].get();
        if (!c->live) {
            continue;
        }
        Guarded("trigger callback", [&] {
            if (phase == 0) {
                c->OnTriggerEnter(other);
            } else if (phase == 1) {
                c->OnTriggerStay(other);
            } else {
                c->OnTriggerExit(other);
            }
        });
    }
}

// --- SceneManager ------------------------------------------------------------------------------

void SceneManager::Register(std::string name, Builder builder)
{
    State().builders[std::move(name)] = std::move(builder);
}

bool SceneManager::IsRegistered(std::string_view name)
{
    return State().builders.find(name) != State().builders.end();
}

void SceneManager::Load(std::string_view name)
{
    if (!IsRegistered(name)) {
        Log::Error("No scene is named \"{}\"", name);
        return;
    }
    // A later call before EndFrame replaces this one. Naming the current scene loads it afresh.
    State().pending = std::string(name);
}

const std::string& SceneManager::Current()
{
    return State().current;
}

Event<const std::string&>& SceneManager::OnSceneLoaded()
{
    return State().sceneLoaded;
}

// The vector is a copy but its pointers do not own, so they should not be kept past the next
// EndFrame.
std::vector<SceneObject*> SceneManager::Roots()
{
    std::vector<SceneObject*> out;
    for (auto& root : State().roots) {
        out.push_back(root.get());
    }
    return out;
}

// Takes the roots in order, each followed by its subtree, and returns the first match. A hidden
// root is passed over with everything below it.
SceneObject* SceneManager::Find(std::string_view name)
{
    for (auto& root : State().roots) {
        if (!root->ActiveSelf()) {
            continue;
        }
        if (root->Name() == name) {
            return root.get();
        }
        if (auto* found = root->FindChild(name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace palomir
