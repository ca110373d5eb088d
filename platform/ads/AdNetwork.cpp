/*
 * Keeps banner views by numeric id and passes what they show to the banner presenter held by
 * AdMediation. A view is made by CreateBanner, must be loaded before Show has any effect, and then
 * counts as shown until Hide or Reset. An unknown id is ignored or answered with false.
 */
#include "platform/Ads.h"

#include <map>

namespace palomir {

namespace {

struct View {
    std::string adUnit;
    NetworkBannerSize size = NetworkBannerSize::Standard;
    BannerPosition position = BannerPosition::BottomCenter;
    bool loaded = false;
    bool shown = false;
    std::function<void(const AdValue&)> paid;
};

struct NetworkState {
    std::map<AdNetwork::ViewId, View> views;
    AdNetwork::ViewId next = 1;
};

NetworkState& State()
{
    static NetworkState state;
    return state;
}

View* Find(AdNetwork::ViewId id)
{
    const auto found = State().views.find(id);
    return found == State().views.end() ? nullptr : &found->second;
}

} // namespace

AdNetwork::ViewId AdNetwork::CreateBanner(const std::string& adUnit, NetworkBannerSize size,
                                          BannerPosition position)
{
    const ViewId id = State().next++;
    // The other fields take their defaults: not loaded, not shown, no handler. The three values
    // rely on the order of View's fields.
    State().views[id] = View{adUnit, size, position};
    return id;
}

bool AdNetwork::Exists(ViewId view)
{
    return Find(view) != nullptr;
}

void AdNetwork::Load(ViewId view)
{
    if (View* v = Find(view)) {
        // Decided at once; loading again after fill is switched off makes the view unloaded.
        v->loaded = AdMediation::HasFill(AdFormat::Banner);
    }
}

void AdNetwork::Show(ViewId view)
{
    View* v = Find(view);
    if (!v || !v->loaded) {
        return;
    }
    v->shown = true;
    AdMediation::PresentBanner(true, v->position);
}

void AdNetwork::Hide(ViewId view)
{
    View* v = Find(view);
    // Hiding a view that is not shown sends nothing to the shared presenter.
    if (!v || !v->shown) {
        return;
    }
    v->shown = false;
    AdMediation::PresentBanner(false, v->position);
}

void AdNetwork::Move(ViewId view, BannerPosition position)
{
    if (View* v = Find(view)) {
        v->position = position;
        if (v->shown) {
            AdMediation::PresentBanner(true, position);
        }
    }
}

void AdNetwork::SetPaidHandler(ViewId view, std::function<void(const AdValue&)> handler)
{
    if (View* v = Find(view)) {
        v->paid = std::move(handler);
    }
}

bool AdNetwork::IsShown(ViewId view)
{
    const View* v = Find(view);
    return v && v->shown;
}

void AdNetwork::Reset()
{
    // Numbering restarts at 1, so an id kept from before may name a new view.
    State() = NetworkState{};
}

} // namespace palomir
