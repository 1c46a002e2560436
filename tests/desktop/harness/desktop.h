#pragma once
// One test's own desktop: an Xvfb server on a display number it picks
// itself, so tests in parallel never meet, and openbox managing it.
#include "child_process.h"
#include "temp_dir.h"
#include "x_display.h"

#include <QSize>
#include <memory>

class Desktop {
public:
    explicit Desktop(QSize screen = {1280, 1024});
    ~Desktop();

    const std::string& DisplayName() const { return m_displayName; }
    XDisplay& X() { return *m_x; }
    QSize ScreenSize() const { return m_screen; }

private:
    QSize m_screen;
    std::string m_displayName;
    TempDir m_windowManagerHome;
    std::unique_ptr<ChildProcess> m_server;
    std::unique_ptr<ChildProcess> m_windowManager;
    std::unique_ptr<XDisplay> m_x;
};
