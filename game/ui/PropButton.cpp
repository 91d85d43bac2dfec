/*
 * Keeps one prop's button in step with the prop manager. Enabling subscribes to the count and
 * status channels and repaints the whole button; afterwards a count event reloads the prop's data
 * and a status event changes the in-use look, each filtered by id. A press hands the prop to the
 * manager or asks UIManager to offer more. The button takes presses only while isUnlock is true
 * and isInUse is false, so both painting methods set interactable from the pair.
 */
#include "game/ui/PropButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/AudioPlayer.h"
#include "game/events/EventChannelAssets.h"
#include "game/events/EventManager.h"
#include "game/events/IntEventChannelSO.h"
#include "game/level/GameManager.h"
#include "game/level/PropManager.h"
#include "game/ui/UIManager.h"

void PropButton::Awake() {
    button = GetComponent<Button>();
    if (button) button->onClick.AddListener([this] { OnPropBtnClick(); });
}

void PropButton::OnEnable() {
    // The flag keeps repeated enables from adding the same delegates twice, and lets OnDisable
    // remove just what was added.
    if (!listening) {
        EventChannelAssets::Get<IntEventChannelSO>(EventManager::propChangeAsset)
            .OnEventRaised.Add(Delegate<int32_t>(this, &PropButton::OnPropChange));
        EventChannelAssets::Get<IntEventChannelSO>(propStatusAsset)
            .OnEventRaised.Add(Delegate<int32_t>(this, &PropButton::OnPropStatusChange));
        listening = true;
    }
    // Data first: setInUse needs the fresh isUnlock. It is called directly, not through
    // SetIsInUse, because the sprites and colours must be painted even when the flag keeps its
    // value, as on a first enable with no lock.
    propInit();
    PropManager* props = PropManager::Instance();
    setInUse(props && props->IsPropLockUse(id));
}

void PropButton::OnDisable() {
    if (!listening) return;
    EventChannelAssets::Get<IntEventChannelSO>(EventManager::propChangeAsset)
        .OnEventRaised.Remove(Delegate<int32_t>(this, &PropButton::OnPropChange));
    EventChannelAssets::Get<IntEventChannelSO>(propStatusAsset)
        .OnEventRaised.Remove(Delegate<int32_t>(this, &PropButton::OnPropStatusChange));
    listening = false;
}

void PropButton::propInit() {
    PropManager* props = PropManager::Instance();
    // Cleared so that a failed lookup cannot leave values from an earlier one behind.
    propData = PropData{};
    // An id the manager does not hold reads as a locked prop with nothing in stock.
    bool known = props && props->TryGetPropData(id, propData);
    if (!known) propData.Id = id;
    int32_t unlockLevel = known ? propData.UnlockLevel : 0;
    // The level being played decides, as it does for the prop manager's own checks.
    isUnlock = known && props->IsPropUnlock(id);
    if (unLockText) unLockText->SetText("lv" + std::to_string(unlockLevel));
    if (normalGo) normalGo->SetActive(isUnlock);
    if (lockGo) lockGo->SetActive(!isUnlock);
    if (button) button->interactable = isUnlock && !isInUse;
    int32_t count = props ? props->GetCurrentPropNumber(id) : 0;
    if (numberText) numberText->SetText(count > 0 ? std::to_string(count) : std::string(plusText));
}

void PropButton::SetIsInUse(bool inUse) {
    if (inUse != isInUse) setInUse(inUse);
}

void PropButton::setInUse(bool inUse) {
    isInUse = inUse;
    float grey = inUse ? 0.0f : 1.0f;
    if (bgImage) bgImage->OwnMaterial().SetFloat("_Grey", grey);
    if (tipImage) tipImage->OwnMaterial().SetFloat("_Grey", grey);
    if (button) button->interactable = !inUse && isUnlock;
    // Without a disabled picture the normal one stays, even in use.
    if (icon) icon->sprite = inUse && iconDisableSprite ? iconDisableSprite : iconSprite;
    if (numberText) numberText->color = inUse ? greyColor : Colors::white;
    PropManager* props = PropManager::Instance();
    // A lock alone greys the button; this mark also needs the manager to report the prop in use.
    if (inUseGo) inUseGo->SetActive(inUse && props && props->IsPropInUse(id));
}

void PropButton::OnPropBtnClick() {
    GameManager* game = GameManager::Instance();
    // Leaving here also skips the click sound.
    if (!game || !game->IsPlayerTime() || !isUnlock || isInUse) return;
    PropManager* props = PropManager::Instance();
    if (!props) return;
    if (props->CanReduceProp(id)) {
        props->UseProp(id);
        // Switched on for this shot: the button greys until the shot is played.
        SetIsInUse(props->IsPropLockUse(id));
    } else if (UIManager* ui = UIManager::Instance()) {
        ui->ShowPropSupplement(id);
    }
    if (AudioPlayer* audio = AudioPlayer::Instance()) audio->PlayUIButtonClick();
}

void PropButton::OnPropChange(int32_t propId) {
    if (propId == id) propInit();
}

void PropButton::OnPropStatusChange(int32_t propId) {
    if (propId != id) return;
    PropManager* props = PropManager::Instance();
    bool locked = props && props->IsPropLockUse(id);
    if (locked != isInUse) setInUse(locked);
}
