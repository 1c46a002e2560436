#pragma once
// A machine that is busy on one core: threads of the test's own spin on
// it, at the priority of any other program, for as long as this lives.
// What runs on that core besides (a window manager moved there) gets a
// share of it only, and answers late; what runs elsewhere runs at speed.
#include <atomic>
#include <sys/types.h>
#include <thread>
#include <vector>

// The cores the test may run on, lowest first.
std::vector<int> AllowedCores();

// Keeps a process (0: this one) and what it starts from now on to the
// core; false if the system refused.
bool PinToCore(pid_t pid, int core);
// The same for a running single-threaded process, a window manager;
// throws if the system refused.
void MoveToCore(pid_t pid, int core);

class BusyCore {
public:
    BusyCore(int core, int spinners);
    ~BusyCore();
    BusyCore(const BusyCore&) = delete;
    BusyCore& operator=(const BusyCore&) = delete;

private:
    std::atomic<bool> m_stop{false};
    std::vector<std::thread> m_spinners;
};
