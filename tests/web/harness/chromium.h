#pragma once
// Debian's Chromium, headless, started for one test with a profile of its
// own and spoken to over its DevTools pipe; it goes with the test, however
// the test ends. One tab, the page under test, is attached from the start.
#include "child_process.h"
#include "dev_tools.h"
#include "temp_dir.h"

#include <memory>

class Chromium {
public:
    Chromium();
    ~Chromium();

    DevTools& Protocol() { return *m_protocol; }
    // A command to the tab, in its own session.
    QJsonObject Tab(const std::string& method, const QJsonObject& params = {},
                    std::chrono::milliseconds limit = std::chrono::seconds(30));
    const std::string& TabSession() const { return m_session; }
    // The tab's events of the method, in the order they came.
    std::vector<DevToolsEvent> TabEvents(const std::string& method) const;

private:
    TempDir m_profile;
    std::unique_ptr<ChildProcess> m_process;
    std::unique_ptr<DevTools> m_protocol;
    std::string m_target;
    std::string m_session;
};
