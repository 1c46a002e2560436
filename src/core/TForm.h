#pragma once
#include "core/Bitmap.h"
#include "core/Bytes.h"
#include "core/Colors.h"
#include "core/FormBinding.h"
#include "core/Platform.h"
#include "core/TComponent.h"
#include "core/TFont.h"

#include <memory>
#include <vector>

class TControl;
class TForm;
class TImageList;

constexpr int mrNone = 0;
constexpr int mrCancel = 2;

enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
enum class TBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
enum class TPosition { poDesigned, poDesktopCenter, poScreenCenter };

// The boxes on a window's title bar; the close box comes with the system
// menu.
struct TBorderIcons {
    bool systemMenu = true;
    bool minimize = true;
    bool maximize = true;
};

// The frame around the client area at 96 pixels per inch as a window was
// designed: the resources give the outer size of a window, so the client
// size is what is left inside it.
TSize DesignedFrame(TBorderStyle style);

// A window's drawing surface. What is drawn here goes straight to the
// window's pixels and is not kept: the window's own painting does not
// redraw it, so the next repaint of that area wipes it out.
class TCanvas {
public:
    explicit TCanvas(TForm& form) : m_form(form) {}
    // Draws image index of the list unscaled with its top-left corner at
    // (x, y), in the normal style.
    void DrawListImage(int x, int y, const TImageList& list, int index);

private:
    TForm& m_form;
};

// A top-level window built from its form resource. A window class
// publishes the names its resource refers to (its components and its event
// handlers); the application then creates it, which reads the resource
// and realizes the window on the platform.
class TForm : public TComponent {
public:
    // The resource is the compact form the build embeds as
    // forms/<resource>.cform; its root object must be of the class
    // className.
    TForm(String resource, String className);
    ~TForm() override;

    const String& Caption() const { return m_caption; }
    void SetCaption(const String& caption);
    TColor Color() const { return m_color; }
    // Repaints the whole client area, erasing it with the new color.
    void SetColor(TColor color);
    TWindowState WindowState() const { return m_windowState; }
    void SetWindowState(TWindowState state);
    bool Visible() const { return m_peer && m_peer->IsShowing(); }

    TBorderStyle BorderStyle() const { return m_borderStyle; }
    TBorderIcons BorderIcons() const { return m_borderIcons; }
    TPosition Position() const { return m_position; }
    int DesignedLeft() const { return m_left; }
    int DesignedTop() const { return m_top; }
    // The client area's size as designed.
    TSize ClientSize() const { return m_clientSize; }
    bool AutoScroll() const { return m_autoScroll; }
    const TFont& Font() const { return m_font; }
    int PixelsPerInch() const { return m_pixelsPerInch; }
    int TextHeight() const { return m_textHeight; }
    bool Scaled() const { return m_scaled; }

    // The controls, in the order the resource creates them, which is also
    // the order they are drawn in.
    const std::vector<TControl*>& Controls() const { return m_controls; }

    void Show();
    // Shows the window and runs a message loop until ModalResult becomes
    // non-zero, with every other window blocked; then hides the window,
    // gives the activation back if the window still had it, and returns
    // the result (cancel when a quit request ended it).
    int ShowModal();
    bool InModalDisplay() const { return m_inModalDisplay; }
    // The close request, from the program or the window system: a modal
    // window only takes the cancel result; while another window is shown
    // modally nothing happens; the main window ends the application; any
    // other window hides.
    void Close();

    int ModalResult() const { return m_modalResult; }
    void SetModalResult(int result);

    TCanvas* Canvas() { return &m_canvas; }

    TNotifyEvent OnCreate;

    // Reads the window's embedded resource into its published fields.
    // Throws EReadError when the resource is missing or malformed, or
    // leaves a published component out.
    void LoadFromResource();
    // The same from a resource's text or its compact form, wherever they
    // came from.
    void LoadFromText(ByteView text);
    void LoadFromCompact(ByteView data);

    // Makes the window's platform side, hidden; done once.
    void Realise();
    WindowPeer* Peer() const { return m_peer.get(); }

    void ReadProperty(const String& property, const FormValue& value, PublishedHandlers& handlers) override;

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

private:
    friend class FormBinding;
    void Adopt(std::unique_ptr<TComponent> component);

    String m_resource;
    String m_className;
    FormBinding m_binding;
    std::vector<std::unique_ptr<TComponent>> m_components;
    std::vector<TControl*> m_controls;

    String m_caption;
    TColor m_color = clBtnFace;
    TWindowState m_windowState = TWindowState::wsNormal;
    TBorderStyle m_borderStyle = TBorderStyle::bsSizeable;
    TBorderIcons m_borderIcons;
    TPosition m_position = TPosition::poDesigned;
    int m_left = 0;
    int m_top = 0;
    TSize m_clientSize{320, 240};
    bool m_autoScroll = true;
    TFont m_font;
    int m_pixelsPerInch = 96;
    int m_textHeight = 13;
    bool m_scaled = true;

    int m_modalResult = mrNone;
    bool m_inModalDisplay = false;
    TCanvas m_canvas{*this};
    std::unique_ptr<WindowPeer> m_peer;
};
