#pragma once
#include <chrono>

class QObject;

// The system's timers, as TTimer asks for them, and the clock they run by.
// The system may refuse a timer; tests install a service that does, to
// show what the program does then, or one whose clock they move.
class TimerService {
public:
    using Clock = std::chrono::steady_clock;

    virtual ~TimerService() = default;

    // Starts a timer delivering timer events to the target every interval
    // milliseconds, the first an interval from now; returns its id, or 0
    // when the system refuses.
    virtual int Start(QObject& target, int intervalMs) = 0;
    virtual void Stop(QObject& target, int id) = 0;
    virtual Clock::time_point Now() const { return Clock::now(); }

    static TimerService& Current();
    // Replaces the service; nullptr puts Qt's own timers back.
    static void Install(TimerService* service);
};
