#pragma once
// The Qt side of the toolkit's windows and controls, as the tests reach
// it: a form is realized as a FormWindow, each control as a widget of its
// window's client area.
#include "FormWindow.h"
#include "core/TControl.h"
#include "core/TForm.h"

#include <QPushButton>
#include <QWidget>

// The window a form is realized as; nullptr before it is realized.
inline FormWindow* WidgetOf(const TForm* form) { return form ? dynamic_cast<FormWindow*>(form->Peer()) : nullptr; }
// A control's widget; nullptr before its window is realized.
inline QWidget* WidgetOf(const TControl* control)
{
    return control ? dynamic_cast<QWidget*>(control->Peer()) : nullptr;
}
inline QPushButton* ButtonOf(const TControl* button) { return qobject_cast<QPushButton*>(WidgetOf(button)); }
