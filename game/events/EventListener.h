// The shape every listener component shares: while enabled it is subscribed to its channel, and
// each piece of news is passed on to the responses configured on its object. A listener without a
// channel does nothing; a disabled one receives nothing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"

template <typename Channel, typename... Args>
class EventListener : public Component {
public:
    /// The channel listened to; may be unset. Set it before the object is enabled.
    Channel* _channel = nullptr;
    /// Responses configured on the object, called with each value in the order they were added.
    DelegateList<Args...> OnEventRaised;

    void OnEnable() override {
        if (!_channel) return;
        _channel->OnEventRaised.Add(Delegate<Args...>(this, &EventListener::Respond));
        subscribedTo = _channel;
    }
    // Leaves the channel it joined, even if _channel was changed meanwhile.
    void OnDisable() override {
        if (!subscribedTo) return;
        subscribedTo->OnEventRaised.Remove(Delegate<Args...>(this, &EventListener::Respond));
        subscribedTo = nullptr;
    }

    /// Invokes the configured responses with the value, if any are configured.
    void Respond(Args... value) {
        if (OnEventRaised) OnEventRaised.Invoke(value...);
    }

private:
    Channel* subscribedTo = nullptr;
};
