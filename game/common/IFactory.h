// Makes new members for a pool: balls, shadows, effect players, sound emitters.
#pragma once

template <typename T>
class IFactory {
public:
    virtual ~IFactory() = default;
    /// A new member, or null when it cannot be made (the reason is logged).
    virtual T* Create() = 0;
};
