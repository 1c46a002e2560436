#pragma once
#include "MessageWindow.h"
#include "core/Platform.h"

#include <map>
#include <windows.h>

// TTimer's ticks on the system's timers, delivered as WM_TIMER messages
// to the platform's message-only window, on the user-interface thread, which the
// message loop hands out only when nothing else waits (no input, no
// repaint). While any timer runs, the system's timer resolution is raised
// to a millisecond: at the default 15.6 ms a 100 ms timer ticks about
// every 109 ms.
class SystemTimers final : public TimerService {
public:
    explicit SystemTimers(MessageWindow& messages) : m_messages(messages) {}
    ~SystemTimers() override;
    SystemTimers(const SystemTimers&) = delete;
    SystemTimers& operator=(const SystemTimers&) = delete;

    int Start(TTimer& timer, int intervalMs) override;
    void Stop(TTimer& timer, int id) override;
    // A message of the window: whether it was a tick.
    bool Take(UINT message, WPARAM wParam);

private:
    void Tick(UINT_PTR id);
    void FollowResolution();

    MessageWindow& m_messages;
    std::map<UINT_PTR, TTimer*> m_timers;
    UINT_PTR m_lastId = 0;
    bool m_fineResolution = false;
};
