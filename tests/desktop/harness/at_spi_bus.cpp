#include "at_spi_bus.h"
#include "waiting.h"

#include <csignal>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\n");
    const auto last = text.find_last_not_of(" \t\n");
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

// A method call through dbus-send: the literal reply, or nothing.
std::optional<std::string> Call(const std::vector<std::string>& call, const Environment& environment)
{
    std::vector<std::string> command{"dbus-send", "--print-reply=literal"};
    command.insert(command.end(), call.begin(), call.end());
    std::string reply;
    if (RunToEnd(command, environment, 5s, &reply) != 0)
        return std::nullopt;
    return Trimmed(reply);
}

} // namespace

AtSpiBus::AtSpiBus(Desktop& desktop, bool enabled)
{
    const Environment environment = desktop.ChildEnvironment();
    ChildProcess::Options options;
    options.environment = environment;
    options.outputFile = m_logs / "launcher.log";
    options.errorFile = m_logs / "launcher.log";
    // Ended gracefully, even by a dying test, so that it ends the bus it
    // runs and removes its socket.
    options.deathSignal = SIGTERM;
    std::vector<std::string> launcher{"/usr/libexec/at-spi-bus-launcher", "--launch-immediately"};
    if (enabled)
        launcher.push_back("--a11y=1");
    m_launcher = std::make_unique<ChildProcess>(launcher, options);

    // The launcher is asked for the address only once it has its name on
    // the session bus: asked before, the bus would start a second one of
    // its own accord, and the two would run two accessibility buses.
    std::optional<std::string> address;
    const bool answered = WaitUntil(
        [&] {
            if (Call({"--session", "--dest=org.freedesktop.DBus", "/org/freedesktop/DBus",
                      "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"},
                     environment)
                != "boolean true")
                return false;
            address = Call({"--session", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress"},
                           environment);
            return address && !address->empty();
        },
        15s, 50ms);
    if (!answered)
        throw std::runtime_error("at-spi-bus-launcher gave no bus address: "
                                 + ReadWholeFile(m_logs / "launcher.log"));
    m_address = *address;

    options.environment["AT_SPI_BUS_ADDRESS"] = m_address;
    options.outputFile = m_logs / "registryd.log";
    options.errorFile = m_logs / "registryd.log";
    m_registry = std::make_unique<ChildProcess>(std::vector<std::string>{"/usr/libexec/at-spi2-registryd"},
                                                options);
    // Ready once it answers for the desktop: it takes its name before it
    // serves the desktop, and a program that asks to be put on the
    // desktop in between is never asked for again.
    const bool ready = WaitUntil(
        [&] {
            return Call({"--bus=" + m_address, "--dest=org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root",
                         "org.freedesktop.DBus.Properties.Get", "string:org.a11y.atspi.Accessible",
                         "string:ChildCount"},
                        environment)
                .has_value();
        },
        15s, 50ms);
    if (!ready)
        throw std::runtime_error("at-spi2-registryd does not answer for the desktop: "
                                 + ReadWholeFile(m_logs / "registryd.log"));
}

AtSpiBus::~AtSpiBus()
{
    m_registry.reset();
    m_launcher->Stop();
}
