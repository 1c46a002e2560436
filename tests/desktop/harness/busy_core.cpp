/*
 * Keeps one core busy and places processes on cores: AllowedCores reads the test's affinity mask,
 * PinToCore and MoveToCore narrow a process to one core, and BusyCore starts spinner threads
 * pinned to a core that loop until the destructor sets the shared stop flag and joins them.
 */
#include "busy_core.h"

#include <cerrno>
#include <cstring>
#include <pthread.h>
#include <sched.h>
#include <stdexcept>
#include <string>

namespace {

cpu_set_t OnlyCore(int core)
{
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    return set;
}

} // namespace

std::vector<int> AllowedCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) != 0)
        throw std::runtime_error("cannot read the test's cores: " + std::string(std::strerror(errno)));
    std::vector<int> cores;
    // Scans every index the set can hold, so the cores come out lowest first.
    for (int core = 0; core < CPU_SETSIZE; ++core)
        if (CPU_ISSET(core, &set))
            cores.push_back(core);
    return cores;
}

bool PinToCore(pid_t pid, int core)
{
    const cpu_set_t set = OnlyCore(core);
    return ::sched_setaffinity(pid, sizeof set, &set) == 0;
}

void MoveToCore(pid_t pid, int core)
{
    if (!PinToCore(pid, core))
        throw std::runtime_error("cannot move process " + std::to_string(pid) + " to core "
                                 + std::to_string(core) + ": " + std::strerror(errno));
}

BusyCore::BusyCore(int core, int spinners)
{
    for (int i = 0; i < spinners; ++i) {
        m_spinners.emplace_back([this] {
            while (!m_stop.load(std::memory_order_relaxed)) {
            }
        });
        const cpu_set_t set = OnlyCore(core);
        // pthread_setaffinity_np returns its error number instead of setting errno.
        if (const int error = ::pthread_setaffinity_np(m_spinners.back().native_handle(), sizeof set, &set)) {
            // The spinners already started are stopped and joined here, because no destructor runs
            // after a constructor throws, and destroying a joinable std::thread would end the
            // program.
            m_stop = true;
            for (std::thread& spinner : m_spinners)
                spinner.join();
            throw std::runtime_error("cannot keep core " + std::to_string(core) + " busy: " + std::strerror(error));
        }
    }
}

BusyCore::~BusyCore()
{
    m_stop = true;
    for (std::thread& spinner : m_spinners)
        spinner.join();
}
