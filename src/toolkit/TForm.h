#pragma once
#include "AccessibleControl.h"
#include "FormBinding.h"
#include "Narration.h"
#include "TCanvas.h"
#include "TComponent.h"
#include "WindowFrame.h"
#include "WindowPlacement.h"
#include "core/Bytes.h"
#include "core/Colors.h"
#include "core/String.h"
#include "core/TFont.h"

#include <QWidget>
#include <functional>

class ClientAreaWidget;
class FormOwner;
class QEventLoop;
class QScrollArea;

constexpr int mrNone = 0;
constexpr int mrCancel = 2;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };

// A top-level window built from its form resource. A window class
// publishes the names its resource refers to (its components and its event
// handlers); the application then creates it, which reads the resource.
// A screen reader knows a window with a dialog frame as a dialog, modal
// while it is shown modally, and any other as a frame.
class TForm : public QWidget, public TComponent, public AccessibleControl {
public:
    // The resource is looked up as :/forms/<resource>.cform, the compact
    // form the build makes of <resource>.form, and its root object must be
    // of the class className.
    TForm(String resource, String className);
    ~TForm() override;

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString& caption) { setWindowTitle(caption); }
    TColor Color() const;
    void SetColor(TColor color);
    TWindowState WindowState() const { return m_windowState; }
    void SetWindowState(TWindowState state);
    bool Visible() const { return isVisible(); }

    void Show();
    void Hide() { hide(); }
    // Shows the window and runs a message loop until ModalResult becomes
    // non-zero, with every other window blocked; then hides the window,
    // gives the activation back if the window still had it, and returns
    // the result.
    int ShowModal();
    // The close request, as the close box makes it: a modal window only
    // takes the cancel result; the main window ends the application;
    // any other window hides.
    void Close();

    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result);

    TCanvas* Canvas() { return &m_canvas; }

    std::function<void(TObject*)> OnCreate;

    // Reads the form resource and builds the components into the
    // published fields. Throws EReadError when the resource is missing or
    // malformed, or leaves a published component out.
    void LoadFromResource();
    // The same from a resource's text, or from its compact form, wherever
    // they came from (the tests' and the fuzzers' own resources).
    void LoadFromText(std::string_view text);
    void LoadFromCompact(ByteView data);

    // The area the controls are placed in, in window coordinates.
    QWidget* ClientArea() const;

    // The application that owns the window; none for a window made on its
    // own, which then is never the main window.
    void SetOwner(FormOwner* owner) { m_owner = owner; }

    QAccessible::Role AccessibleRole() const override;
    void AdjustAccessibleState(QAccessible::State& state) const override;
    Narration* AccessibleNarration() override { return &m_narration; }

protected:
    template <class Component>
    void Publish(const char* name, Component*& field)
    {
        m_binding.PublishField(name, field);
    }

    template <class Form>
    void Publish(const char* name, void (Form::*handler)(TObject*))
    {
        Form* self = static_cast<Form*>(this);
        m_binding.PublishHandler(name, [self, handler](TObject* sender) { (self->*handler)(sender); });
    }

    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void ReadProperty(const String& property, const FormValue& value,
                      PublishedHandlers& handlers) override;
    void Loaded() override;
    void FocusFirstControl();

    String m_resource;
    String m_className;
    FormBinding m_binding;
    FormOwner* m_owner = nullptr;

    QScrollArea* m_scroll = nullptr;
    ClientAreaWidget* m_client = nullptr;
    TCanvas m_canvas;

    WindowFrame m_frame;
    WindowPlacement m_placement;
    TWindowState m_windowState = TWindowState::wsNormal;
    bool m_autoScroll = true;
    QSize m_clientSize{320, 240};
    TFont m_font;

    int m_modalResult = mrNone;
    QEventLoop* m_modalLoop = nullptr;
    Narration m_narration{*this};
};
