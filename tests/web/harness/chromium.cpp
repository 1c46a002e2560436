#include "chromium.h"

#include <QJsonArray>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// A descriptor numbered well above 4, so that giving the browser its two
// pipe ends as 3 and 4 cannot overwrite the other one.
int Above4(int fd)
{
    const int moved = ::fcntl(fd, F_DUPFD_CLOEXEC, 10);
    ::close(fd);
    return moved;
}

} // namespace

Chromium::Chromium()
{
    int commands[2], answers[2];
    if (::pipe2(commands, O_CLOEXEC) != 0 || ::pipe2(answers, O_CLOEXEC) != 0)
        throw std::runtime_error("cannot make the browser's pipes");
    for (int* fd : {&commands[0], &commands[1], &answers[0], &answers[1]})
        *fd = Above4(*fd);

    std::vector<std::string> command{VELMARIN_CHROMIUM, "--headless=new", "--remote-debugging-pipe", "--disable-gpu",
                                     "--no-first-run", "--no-default-browser-check", "--disable-background-networking",
                                     "--disable-component-update", "--disable-sync", "--disable-quic",
                                     "--disable-extensions", "--disable-breakpad", "--password-store=basic",
                                     "--window-size=1280,1024", "--user-data-dir=" + m_profile.Path().string()};
    if (::geteuid() == 0)
        command.push_back("--no-sandbox"); // the sandbox refuses to run as root
    command.push_back("about:blank");
    ChildProcess::Options options;
    // A profile, a cache and a home of its own, so nothing of the person
    // running the tests is read or written.
    options.environment = CurrentEnvironmentWith({{"HOME", m_profile.Path().string()},
                                                  {"XDG_CONFIG_HOME", m_profile / "config"},
                                                  {"XDG_CACHE_HOME", m_profile / "cache"}});
    options.environment.erase("DISPLAY");
    options.environment.erase("WAYLAND_DISPLAY");
    options.givenFds = {{3, commands[0]}, {4, answers[1]}};
    m_process = std::make_unique<ChildProcess>(command, options);
    ::close(commands[0]);
    ::close(answers[1]);
    m_protocol = std::make_unique<DevTools>(answers[0], commands[1]);

    // The tab the browser opened with about:blank.
        const QJsonArray targets = m_protocol->Call("Target.getTargets", {}, {}, std::chrono::seconds(60))["targetInfos"].toArray();
    for (const auto& target : targets)
        if (target.toObject()["type"].toString() == "page")
            m_target = target.toObject()["targetId"].toString().toStdString();
    if (m_target.empty())
        m_target = m_protocol->Call("Target.createTarget", {{"url", "about:blank"}})["targetId"].toString().toStdString();
    m_session = m_protocol->Call("Target.attachToTarget", {{"targetId", QString::fromStdString(m_target)}, {"flatten", true}})
                    ["sessionId"].toString().toStdString();
}

Chromium::~Chromium()
{
    try {
        m_protocol->Call("Browser.close", {}, {}, std::chrono::seconds(5));
    } catch (const std::exception&) {
        // Gone already, or too busy to answer: the process is ended below.
    }
    m_process->WaitForExit(std::chrono::seconds(5));
    m_process.reset(); // kills it if it has not gone, and with it the pipe's other end
    m_protocol.reset();
}

QJsonObject Chromium::Tab(const std::string& method, const QJsonObject& params, std::chrono::milliseconds limit)
{
    return m_protocol->Call(method, params, m_session, limit);
}

std::vector<DevToolsEvent> Chromium::TabEvents(const std::string& method) const
{
    std::vector<DevToolsEvent> events;
    for (auto& event : m_protocol->Events(method))
        if (event.sessionId == m_session)
            events.push_back(std::move(event));
    return events;
}
