#pragma once
#include "core/String.h"

class QObject;
class QWidget;
class TComponent;

// Makes a component of a class that form resources may name (TButton,
// TImage, TImageList, TLabel, TTimer): a control goes into the window's
// client area, anything else is owned by the window. Throws EReadError for
// any other class.
TComponent* CreateComponent(const String& className, QWidget& clientArea, QObject& owner, int line);
