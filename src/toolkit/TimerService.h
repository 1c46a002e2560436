#pragma once

class QObject;

// The system's timers, as TTimer asks for them. The system may refuse one;
// tests install a service that does, to show what the program does then.
class TimerService {
public:
    virtual ~TimerService() = default;

    // Starts a timer delivering timer events to the target every interval
    // milliseconds; returns its id, or 0 when the system refuses.
    virtual int Start(QObject& target, int intervalMs) = 0;
    virtual void Stop(QObject& target, int id) = 0;

    static TimerService& Current();
    // Replaces the service; nullptr puts Qt's own timers back.
    static void Install(TimerService* service);
};
