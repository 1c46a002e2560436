#pragma once
#include <QAccessible>
#include <QString>

class Narration;
class QWidget;

// What a control of the toolkit tells a screen reader beyond what Qt
// works out for a plain widget: its role, its states, its text, and the
// window it speaks for. Qt asks for the interface while the widget is
// still being constructed, so the interface (ScreenReaderInterface) asks these
// questions only when a screen reader does.
class ScreenReaderFacts {
public:
    virtual ~ScreenReaderFacts() = default;

    virtual QAccessible::Role AccessibleRole() const = 0;
    virtual void AdjustAccessibleState(QAccessible::State&) const {}
    // A null string leaves the text to Qt.
    virtual QString AccessibleText(QAccessible::Text) const { return {}; }
    // A control with text to read has Qt's text interface over its name.
    virtual bool HasAccessibleText() const { return false; }
    // The window whose summary the control's text belongs to, so that a
    // screen reader does not read it again as a loose label of that window.
    virtual QWidget* AccessibleLabelFor() const { return nullptr; }
    // A window's narration: what it tells a screen reader beyond its
    // controls.
    virtual Narration* AccessibleNarration() { return nullptr; }
};
