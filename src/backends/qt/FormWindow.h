#pragma once
#include "ScreenReaderFacts.h"
#include "core/Density.h"
#include "Narration.h"
#include "core/Platform.h"
#include "WindowPlacement.h"

#include <QPointer>
#include <QWidget>

class ClientAreaWidget;
class QEventLoop;
class QScrollArea;
class TApplication;
class TForm;

// A form's window on Qt: its frame, its client area in a scroller, its
// place, the modal display and what a screen reader is told of it. A
// screen reader knows a window with a dialog frame as a dialog, modal
// while it is shown modally, and any other as a frame. An active window
// with no control that takes the focus, such as the wait dialog, gets the
// keys itself, and a screen reader knows it as the object with the focus.
class FormWindow : public QWidget, public WindowPeer, public ScreenReaderFacts {
public:
    FormWindow(TApplication& application, TForm& form);
    ~FormWindow() override;

    // The area the controls are placed in, in window coordinates.
    QWidget* ClientArea() const;
    // How the window's design is laid out on its screen.
    const Density& Layout() const { return m_density; }
    // Sizes and frames the window once its controls are in place.
    void Build();

    // The window as its form changes it.
    void BecomeMainWindow(const String& title) override;
    void Show() override;
    void CaptionChanged() override;
    void ColorChanged() override;
    void WindowStateChanged() override;
    // Qt's own answers.
    void Hide() override { hide(); }
    bool IsShowing() const override { return isVisible(); }
    bool IsActive() const override { return isActiveWindow(); }
    // The modal display, and the canvas that draws straight to the screen.
    void BeginModal() override;
    void RunModalLoop() override;
    void ExitModalLoop() override;
    void EndModal() override;
    void DrawUnretained(int x, int y, const Bitmap& picture) override;

    QAccessible::Role AccessibleRole() const override;
    void AdjustAccessibleState(QAccessible::State& state) const override;
    Narration* AccessibleNarration() override { return &m_narration; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void FocusFirstControl();
    bool HoldsFocusItself() const;

    TApplication& m_application;
    TForm& m_form;
    Density m_density;
    QScrollArea* m_scroll = nullptr;
    ClientAreaWidget* m_client = nullptr;
    WindowPlacement m_placement;
    QEventLoop* m_modalLoop = nullptr;
    QPointer<QWidget> m_activeBeforeModal;
    Narration m_narration{*this};
    bool m_toldFocused = false; // a screen reader was told that the window has the focus
};
