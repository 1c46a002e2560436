#include "IconName.h"

#include <QWidget>

// The taskbar shows the application's window, titled with the
// application's title; the window itself has no name of its own there.
void SetIconName(QWidget& window, const QString& name)
{
    window.setWindowIconText(name);
    window.winId();
}
