#include "ui/player/PlayerInfoStream.h"

#include "foundation/commons/Commons.h"
#include "foundation/hub/SignalHub.h"
#include "foundation/root/GlobalData.h"
#include "online/player/CurrencyData.h"
#include "online/player/PlayerGlobalInfo.h"
#include "platform/Ui.h"
#include "ui/player/LevelProgress.h"

namespace palomir {

void PlayerInfoStream::OnStart()
{
    nameUpdate = PlayerGlobalInfo::OnPlayerNameUpdate().Subscribe(*this, [this] { UpdateInfo(); });
    genderUpdate =
        PlayerGlobalInfo::OnPlayerGenderUpdate().Subscribe(*this, [this] { UpdateInfo(); });
    currencyChange = SignalHub::OnCurrencyChange().Subscribe(*this, [this](Currency c, int) {
        if (c == Currency::Exp) {
            UpdateInfo();
        }
    });
}

void PlayerInfoStream::OnEnable()
{
    const Ref<PlayerInfoStream> self(this);
    Commons::WaitUntil(
        *this, [] { return PlayerGlobalInfo::IsInitialized() && GlobalData::IsWakeUp(); },
        [self] {
            if (PlayerInfoStream* panel = self.Get()) {
                panel->UpdateInfo();
            }
        });
    // TODO: show the avatar of the player in the equipped costume, and follow costume changes,
    // once the mannequin capture lands.
}

void PlayerInfoStream::OnDestroy()
{
    PlayerGlobalInfo::OnPlayerNameUpdate().Unsubscribe(nameUpdate);
    PlayerGlobalInfo::OnPlayerGenderUpdate().Unsubscribe(genderUpdate);
    SignalHub::OnCurrencyChange().Unsubscribe(currencyChange);
}

void PlayerInfoStream::UpdateInfo()
{
    const int exp = CurrencyData::GetCurrency(Currency::Exp);
    const CurrencyData::LevelInfo info = CurrencyData::GetLevelInfo(exp);
    const LevelProgress shown = LevelProgress::From(exp, info.level, info.start, info.next);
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
    // TODO: the gender icon once the panel's gender pictures are drawn.
}

} // namespace palomir
