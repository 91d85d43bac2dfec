// The three clocks of the runtime, each injectable: game time is counted by the frame loop
// (Time), real time since start comes from a RealClock, and the UTC wall clock from a WallClock.
// Nothing in the game reads the system clock directly; tests install ManualClock.
#pragma once

#include <chrono>
#include <cstdint>

/// Seconds since the program started, unscaled.
class RealClock {
public:
    virtual ~RealClock() = default;
    virtual double Seconds() const = 0;
};

/// UTC seconds since the Unix epoch (with fraction).
class WallClock {
public:
    virtual ~WallClock() = default;
    virtual double UtcSeconds() const = 0;
};

/// The machine's monotonic clock, counted from construction.
class SteadyRealClock : public RealClock {
public:
    SteadyRealClock() : start(std::chrono::steady_clock::now()) {}
    double Seconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }

private:
    std::chrono::steady_clock::time_point start;
};

/// The machine's calendar clock.
class SystemWallClock : public WallClock {
public:
    double UtcSeconds() const override {
        return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    }
};

/// A clock moved by hand: serves as both real and wall clock in tests and headless runs.
class ManualClock : public RealClock, public WallClock {
public:
    explicit ManualClock(double realStart = 0.0, double utcStart = 1767225600.0)  // 2026-01-01
        : real(realStart), utc(utcStart) {}
    double Seconds() const override { return real; }
    double UtcSeconds() const override { return utc; }
    void SetReal(double s) { real = s; }
    void SetUtc(double s) { utc = s; }
    /// Moves both clocks forward by `s` seconds.
    void Advance(double s) {
        real += s;
        utc += s;
    }
    void AdvanceReal(double s) { real += s; }
    void AdvanceUtc(double s) { utc += s; }

private:
    double real;
    double utc;
};
