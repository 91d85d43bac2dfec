// A pool of reusable members: made once, then handed out and taken back.
#pragma once

template <typename T>
class IPool {
public:
    virtual ~IPool() = default;
    /// Makes `num` idle members ahead of need.
    virtual void Prewarm(int num) = 0;
    virtual T* Request() = 0;
    virtual void Return(T* member) = 0;
};
