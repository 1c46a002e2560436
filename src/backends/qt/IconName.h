#pragma once
#include <QString>

class QWidget;

// The name a taskbar or pager shows for a window, apart from its caption.
// Creates the window's native window if it has none yet.
void SetIconName(QWidget& window, const QString& name);
