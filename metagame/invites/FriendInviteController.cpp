/*
 * Runs the invite panel: the player's own code, the entry of a friend's code, and rewards for
 * friends invited and quests done. Enabling it sends two requests whose replies may arrive in
 * either order; each stores its answer in one static state and redraws its own part. InitReward
 * and InitInviteQuestView only ever raise the claimable flag, so it has to be cleared before they
 * run. A claim pays once per milestone, which is recorded in Prefs, and redraws from the friend
 * count already held.
 */
#include "metagame/invites/FriendInviteController.h"

#include "foundation/commons/Commons.h"
#include "foundation/root/GlobalData.h"
#include "metagame/achievements/AchivementObserver.h"
#include "metagame/invites/InviteCatalogue.h"
#include "metagame/invites/InviteCode.h"
#include "metagame/invites/InviteQuestItem.h"
#include "online/config/RemoteConfigLoader.h"
#include "online/net/DataCenter.h"
#include "online/net/RequestFormData.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Clipboard.h"
#include "platform/Json.h"
#include "platform/Prefs.h"
#include "platform/Ui.h"
#include "storage/worlds/WorldsModel.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/reward/ReceiveOverlayController.h"
#include "ui/theme/Popup.h"

#include <nlohmann/json.hpp>

namespace palomir {
namespace {

constexpr int API_VERSION = 1;
constexpr int STATUS_OK = 200;
constexpr const char* INVALID_CODE = "Invalid code. Please try again.";
constexpr const char* OWN_CODE = "You can't invite yourself.";

// One state for the whole run rather than per panel, so the static queries answer even when no
// panel exists.
struct State {
    bool codeEntered = false;
    int invitedFriends = 0;
    bool claimable = false;
    Event<> claimStateChanged;
};

State& S()
{
    static State state;
    return state;
}

Ref<FriendInviteController>& Current()
{
    static Ref<FriendInviteController> instance;
    return instance;
}

/// The reply's "data" object, or none.
const Json* DataOf(const RequestFormData::Reply& reply, Json& body)
{
    // Status is tested first, so an error reply's body is never parsed.
    if (reply.status != STATUS_OK || !JsonText::Parse(reply.body, body) || !body.is_object()) {
        return nullptr;
    }
    const auto data = body.find("data");
    // The pointer goes into `body`, which the caller owns and must keep for as long as it reads
    // the data.
    return data != body.end() && data->is_object() ? &*data : nullptr;
}

// True only for a boolean `status` of true inside "data"; a failed request, a missing field or a
// value such as 1 counts as false.
bool StatusOf(const RequestFormData::Reply& reply)
{
    Json body;
    const Json* data = DataOf(reply, body);
    if (!data) {
        return false;
    }
    const auto status = data->find("status");
    return status != data->end() && status->is_boolean() && status->get<bool>();
}

// A negative cost amount is a quantity handed out: -50 reads "x50", while a product with a
// positive amount reads "x1".
std::string MilestoneQuantity(const ProductInfo& product)
{
    return product.CostAmount() <= 0 ? "x" + std::to_string(-product.CostAmount()) : "x1";
}

void Get(Component& owner, const std::string& uri,
         std::function<void(const RequestFormData::Reply&)> onReply)
{
    auto form = std::make_shared<RequestFormData>();
    form->uri = uri;
    form->method = "GET";
    form->callback = std::move(onReply);
    DataCenter::CommonRequest(owner, std::move(form), API_VERSION);
}

} // namespace

FriendInviteController::FriendInviteController()
{
    Current() = Ref<FriendInviteController>(*this);
}

Ref<FriendInviteController> FriendInviteController::Instance()
{
    return Current();
}

void FriendInviteController::OnDestroy()
{
    // Leaves the entry alone when a newer panel has already taken it.
    if (Current().Get() == this) {
        Current().Reset();
    }
}

void FriendInviteController::Open()
{
    if (Popup* p = popup.Get()) {
        p->Show();
    }
}

bool FriendInviteController::IsCodeEntered()
{
    return S().codeEntered;
}

int FriendInviteController::InvitedFriends()
{
    return S().invitedFriends;
}

bool FriendInviteController::IsThereAnyThingToClaim()
{
    return S().claimable;
}

void FriendInviteController::SetThereAnyThingToClaim(bool claimable)
{
    S().claimable = claimable;
    S().claimStateChanged.Raise();
    // Once more a frame later, for dots that start within this frame.
    if (GlobalData* root = GlobalData::Instance().Get()) {
        // Captures nothing and reaches only the static state, so it doesn't matter whether the
        // panel is still there by then.
        Commons::WaitNextFrame(*root, [] { S().claimStateChanged.Raise(); });
    }
}

Event<>& FriendInviteController::OnClaimStateChanged()
{
    return S().claimStateChanged;
}

std::string FriendInviteController::MyCode()
{
    return InviteCode::CodeFromInt(PlayerGlobalInfo::PlayerId());
}

// Listeners of the event stay attached, and milestone claims stay in Prefs.
void FriendInviteController::ResetForTests()
{
    S().codeEntered = false;
    S().invitedFriends = 0;
    S().claimable = false;
}

void FriendInviteController::OnEnable()
{
    ShowError("");
    if (TextField* input = codeInput.Get()) {
        input->SetText("", false);
    }
    // With the setting off, the fields are cleared but no request is sent.
    if (!RemoteConfigLoader::GetBool(FEATURE_SETTING)) {
        return;
    }
    const Ref<FriendInviteController> self(*this);
    // The requests wait for the worlds list, and each callback goes through `self`, since the
    // panel may be gone by the time it runs.
    WorldsModel::GetAllWorlds([self](const auto&) {
        FriendInviteController* panel = self.Get();
        if (!panel) {
            return;
        }
        // Both replies below can only turn the flag on, so a leftover from the last opening is
        // cleared first.
        S().claimable = false;
        Get(*panel, "/user-invites/check", [self](const RequestFormData::Reply& reply) {
            if (FriendInviteController* p = self.Get()) {
                p->SetEnterCodeState(StatusOf(reply));
                p->InitInviteQuestView();
            }
        });
        if (UiText* code = panel->myCodeText.Get()) {
            code->SetText("Your invite code is: <size=45><#00FFF4>" + MyCode());
        }
        Get(*panel, "/user-invites/count", [self](const RequestFormData::Reply& reply) {
            Json body;
            const Json* data = DataOf(reply, body);
            // A failed or malformed reply leaves 0, which counts as no friends invited until a
            // later reply.
            int count = 0;
            if (data) {
                if (const auto found = data->find("count");
                    found != data->end() && found->is_number_integer()) {
                    count = found->get<int>();
                }
            }
            // Stored before the panel is looked up, so the count is kept even if the panel has
            // gone.
            S().invitedFriends = count;
            if (FriendInviteController* p = self.Get()) {
                p->InitReward();
                if (UiText* text = p->invitedText.Get()) {
                    text->SetText("Friends invited: <color=#FFD800>" + std::to_string(count) +
                                  "</color>");
                }
            }
        });
    });
}

void FriendInviteController::SetEnterCodeState(bool entered)
{
    S().codeEntered = entered;
    if (SceneObject* field = enterCodeField.Get()) {
        field->SetActive(!entered);
    }
}

void FriendInviteController::ShowError(const std::string& text)
{
    if (UiText* error = errorText.Get()) {
        error->SetText(text);
    }
}

void FriendInviteController::CopyCode()
{
    Clipboard::SetText(MyCode());
    StackedNoticeController::Push("Invite code has been copied!", NOTICE_SECONDS);
}

void FriendInviteController::OnInputChange()
{
    ShowError("");
}

void FriendInviteController::SubmitCode()
{
    const std::string typed = codeInput ? codeInput->Text() : std::string();
    const int inviter = InviteCode::CodeToInt(typed);
    // Malformed codes and the player's own are turned down here, before any request or loading
    // notice.
    if (inviter == InviteCode::INVALID) {
        ShowError(INVALID_CODE);
        return;
    }
    if (inviter == PlayerGlobalInfo::PlayerId()) {
        ShowError(OWN_CODE);
        return;
    }
    SoftLoading::Push("Checking code...", CODE_CHECK);
    auto form = std::make_shared<RequestFormData>();
    form->uri = "/user-invites";
    form->method = "POST";
    form->formData = std::vector<HttpFormPart>{{"invite_id", std::to_string(inviter), "", ""}};
    const Ref<FriendInviteController> self(*this);
    form->callback = [self](const RequestFormData::Reply& reply) {
        // Released before the panel is checked, or the loading lock would stay when the panel goes
        // away during the request.
        SoftLoading::Unlock(CODE_CHECK);
        FriendInviteController* panel = self.Get();
        if (!panel) {
            return;
        }
        if (!StatusOf(reply)) {
            panel->ShowError(INVALID_CODE);
            return;
        }
        panel->SetEnterCodeState(true);
        panel->InitInviteQuestView();
        StackedNoticeController::Push("Code accepted!", NOTICE_SECONDS);
    };
    DataCenter::CommonMultipartFormRequest(*this, std::move(form), API_VERSION);
}

void FriendInviteController::InitReward()
{
    if (!catalogue) {
        return;
    }
    // Views and catalogue entries pair up by index; extras on either side are ignored.
    const size_t count = std::min(milestones.size(), catalogue->milestones.size());
    for (size_t i = 0; i < count; ++i) {
        const auto& milestone = catalogue->milestones[i];
        MilestoneView& view = milestones[i];
        // The key uses the friend count, not the index, so claims survive a reordering of the
        // catalogue.
        const bool claimed =
            Prefs::GetInt(MILESTONE_KEY + std::to_string(milestone.friends), 0) == 1;
        const bool reached = S().invitedFriends >= milestone.friends;
        // With 3 friends invited and the milestone for 1 already claimed, the one for 3 is
        // claimable and the one for 5 stays locked.
        const bool claimable = reached && !claimed;
        if (SceneObject* overlay = view.claimedOverlay.Get()) {
            overlay->SetActive(claimed);
        }
        if (SceneObject* node = view.node.Get()) {
            node->SetActive(reached);
        }
        if (SceneObject* path = view.path.Get()) {
            path->SetActive(reached);
        }
        if (Button* button = view.rewardBtn.Get()) {
            button->SetInteractable(claimable);
        }
        // Once the flag is set, further claimable milestones don't raise the event again.
        if (claimable && !S().claimable) {
            SetThereAnyThingToClaim(true);
        }
        if (milestone.reward) {
            if (UiText* icon = view.rewardIcon.Get()) {
                icon->SetText(milestone.reward->Icon());
            }
            if (UiText* text = view.rewardText.Get()) {
                text->SetText(MilestoneQuantity(*milestone.reward));
            }
        }
    }
}

void FriendInviteController::Claim(size_t index)
{
    if (!catalogue || index >= catalogue->milestones.size()) {
        return;
    }
    const auto& milestone = catalogue->milestones[index];
    const std::string key = MILESTONE_KEY + std::to_string(milestone.friends);
    // A second tap, or a milestone not reached, pays nothing.
    if (Prefs::GetInt(key, 0) == 1 || S().invitedFriends < milestone.friends) {
        return;
    }
    // Recorded before paying, so the guard above already refuses this milestone while Purchase and
    // the overlay run.
    Prefs::SetInt(key, 1);
    std::vector<ReceiveOverlayController::Reward> rewards;
    if (milestone.reward) {
        milestone.reward->Purchase();
        rewards.emplace_back(milestone.reward->Icon(), MilestoneQuantity(*milestone.reward));
    }
    if (const Ref<ReceiveOverlayController> overlay = ReceiveOverlayController::Instance()) {
        overlay->Show(rewards);
    }
    ReInitViewWithoutCheck();
}

// Clearing first lets both passes turn the flag back on if another reward is left; clearing last
// would hide it.
void FriendInviteController::ReInitViewWithoutCheck()
{
    SetThereAnyThingToClaim(false);
    InitReward();
    InitInviteQuestView();
}

void FriendInviteController::InitInviteQuestView()
{
    for (const Ref<InviteQuestItem>& row : inviteQuestItems) {
        if (InviteQuestItem* item = row.Get()) {
            item->InitView(*this);
            // Skips the query once the flag is on, as one claimable row is enough.
            if (!S().claimable && item->IsClaimable()) {
                SetThereAnyThingToClaim(true);
            }
        }
    }
}

} // namespace palomir
