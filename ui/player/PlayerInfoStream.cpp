/*
 * Fills the player panel from the player's stored data and runs the change of name. OnStart
 * subscribes to name, gender, currency and costume signals, and OnDestroy gives the subscriptions
 * back. The first three lead to UpdateInfo, which rewrites the texts, bar and gender icon
 * together, while costume changes lead to RefreshIcon, which redraws only the portrait.
 * RequestChangeName stands apart from any panel: it goes from the dialog through the check to a
 * server request, and stores the name only once the server has accepted it.
 */
#include "ui/player/PlayerInfoStream.h"

#include <nlohmann/json.hpp>

#include "foundation/codecs/Utf16.h"
#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/root/GlobalData.h"
#include "metagame/costume/CostumeAvatarBuilder.h"
#include "online/maintenance/ServerStateChecker.h"
#include "online/net/DataCenter.h"
#include "online/net/RequestFormData.h"
#include "online/player/CurrencyData.h"
#include "online/player/PlayerGlobalInfo.h"
#include "online/services/ServiceManager.h"
#include "online/sync/CostumeData.h"
#include "platform/Json.h"
#include "platform/Ui.h"
#include "ui/loading/SoftLoading.h"
#include "ui/notice/StackedNoticeController.h"
#include "ui/player/LevelProgress.h"
#include "ui/popups/InputPopup.h"

namespace palomir {

namespace {

constexpr float NOTICE_SECONDS = 3.0f;
constexpr float LOADING_SECONDS = 0.1f;
constexpr int API_VERSION = 1;

} // namespace

std::string PlayerInfoStream::NameError(const std::string& name)
{
    // Counts UTF-16 units, not letters or bytes: an emoji outside the basic plane counts as two,
    // so one letter and one such emoji reach the minimum of 3.
    const auto units = static_cast<int>(Utf16::FromUtf8(name).size());
    // Tested before the minimum, so that an empty name gets its own message.
    if (name.empty()) {
        return "Name cannot be empty";
    }
    if (units > MAX_NAME) {
        return "Name is too long";
    }
    if (units < MIN_NAME) {
        return "Name is too short";
    }
    return {};
}

void PlayerInfoStream::RequestChangeName()
{
    if (ServerStateChecker::IsServerMaintaining()) {
        StackedNoticeController::Push("Change name is disabled during server maintenance",
                                      NOTICE_SECONDS);
        return;
    }
    InputPopup* popup = InputPopup::Instance().Get();
    if (!popup) {
        return;
    }
    popup->Show("Change Name", "Enter your new name", [](const std::string& name) {
        // Looked up again rather than captured, because the dialog may be gone by the time this
        // runs. The same holds in the reply below.
        InputPopup* input = InputPopup::Instance().Get();
        // A refused name ends here, before the ad and the request, with the reason shown in the
        // dialog.
        if (const std::string error = NameError(name); !error.empty()) {
            if (input) {
                input->SetError(error);
            }
            return;
        }
        SoftLoading::Push("Changing name...", LOADING_SECONDS);
        // The ad plays alongside; the request does not wait for it.
        ServiceManager::ShowReward([](bool) {});
        Json body = Json::object();
        body["name"] = name;
        auto form = std::make_shared<RequestFormData>();
        form->uri = "/users/update";
        form->method = "POST";
        form->body = JsonText::Dump(body);
        // The name is captured by value, since the reply can arrive after this handler has
        // returned.
        form->callback = [name](const RequestFormData::Reply& reply) {
            if (reply.status != 200) {
                return; // the old name stays and the popup stays open
            }
            PlayerGlobalInfo::SetPlayerName(name);
            if (InputPopup* p = InputPopup::Instance().Get()) {
                p->Hide();
            }
        };
        if (GlobalData* root = GlobalData::Instance().Get()) {
            DataCenter::CommonRequest(*root, std::move(form), API_VERSION);
        }
    });
    popup->SetAdIconOn();
}

void PlayerInfoStream::OnStart()
{
    nameUpdate = PlayerGlobalInfo::OnPlayerNameUpdate().Subscribe(*this, [this] { UpdateInfo(); });
    genderUpdate =
        PlayerGlobalInfo::OnPlayerGenderUpdate().Subscribe(*this, [this] { UpdateInfo(); });
    // Other currencies do not appear on the panel, so only experience triggers a refresh.
    currencyChange = SignalHub::OnCurrencyChange().Subscribe(*this, [this](Currency c, int) {
        if (c == Currency::Exp) {
            UpdateInfo();
        }
    });
    costumeChange = SignalHub::OnCostumeUpdateRequest().Subscribe(*this, [this] { RefreshIcon(); });
    // A panel is enabled as it is added, before its builder hands it the picture to fill.
    RefreshIcon();
}

void PlayerInfoStream::RefreshIcon()
{
    // The panel can be enabled before it has a portrait element; the calls that come later fill it
    // in.
    if (!avatar) {
        return;
    }
    // The callback holds a reference to the image and not the panel, as the picture may arrive
    // after either is gone. An empty picture leaves the present portrait in place.
    const Ref<UiImage> image = avatar;
    CostumeAvatarBuilder::BuildIconButWaitForBatch(
        CostumeData::GetMyCostumeSet(), [image](CostumeAvatarBuilder::Picture picture) {
            if (UiImage* shown = image.Get(); shown && picture) {
                // The colour is set with the sprite, so a placeholder tint does not stay on the
                // picture.
                shown->SetSprite(Sprite::Whole(std::move(picture)));
                shown->SetColour(glm::vec4(1.0f));
            }
        });
}

void PlayerInfoStream::OnEnable()
{
    const Ref<PlayerInfoStream> self(this);
    // The texts need the player's identity, so they wait for it at each enabling. The portrait is
    // requested straight away.
    Commons::WaitUntil(
        *this, [] { return PlayerGlobalInfo::IsInitialized() && GlobalData::IsWakeUp(); },
        [self] {
            if (PlayerInfoStream* panel = self.Get()) {
                panel->UpdateInfo();
            }
        });
    RefreshIcon();
}

void PlayerInfoStream::OnDestroy()
{
    PlayerGlobalInfo::OnPlayerNameUpdate().Unsubscribe(nameUpdate);
    PlayerGlobalInfo::OnPlayerGenderUpdate().Unsubscribe(genderUpdate);
    SignalHub::OnCurrencyChange().Unsubscribe(currencyChange);
    SignalHub::OnCostumeUpdateRequest().Unsubscribe(costumeChange);
}

void PlayerInfoStream::UpdateInfo()
{
    const int exp = CurrencyData::GetCurrency(Currency::Exp);
    const CurrencyData::LevelInfo info = CurrencyData::GetLevelInfo(exp);
    // The record's start and next thresholds belong to the level of this same `exp`, so the three
    // must be passed on together.
    const LevelProgress shown = LevelProgress::From(exp, info.level, info.start, info.next);
    // Skips elements that were not set, which lets a panel use just some of them.
    const auto set = [](const Ref<UiText>& text, const std::string& value) {
        if (UiText* t = text.Get()) {
            t->SetText(value);
        }
    };
    set(currentLevel, shown.level);
    set(currentExp, shown.currentExp);
    set(nextLevelExp, shown.nextExp);
    set(expProgress, shown.progress);
    set(playerName, PlayerGlobalInfo::PlayerName());
    if (UiImage* bar = expBar.Get()) {
        Commons::SetFillKeepSlice(*bar, shown.fill, true, BAR_SECONDS, true);
    }
    // A negative gender turns into a huge index in this cast, so the one bound check below rejects
    // it as well. The icon then keeps its present picture.
    const auto gender = static_cast<size_t>(PlayerGlobalInfo::PlayerGender());
    if (UiImage* icon = playerGenderIcon.Get(); icon && gender < genderSprites.size()) {
        icon->SetSprite(genderSprites[gender]);
        icon->SetColour(glm::vec4(1.0f));
    }
}

} // namespace palomir
