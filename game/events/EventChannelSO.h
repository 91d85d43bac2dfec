// The shape every typed channel shares: an ordered list of callbacks taking the channel's value,
// called in subscription order by RaiseEvent. Raisers may also test OnEventRaised before calling.
#pragma once

#include "engine/core/Delegate.h"
#include "game/events/EventChannelBaseSO.h"

template <typename... Args>
class EventChannelSO : public EventChannelBaseSO {
public:
    using Callback = Delegate<Args...>;

    /// Calls every subscribed callback with the value; silent when nobody listens.
    void RaiseEvent(Args... value) { OnEventRaised.Invoke(value...); }

    /// Subscribers, in subscription order. Removal takes out the last equal callback.
    DelegateList<Args...> OnEventRaised;
};
