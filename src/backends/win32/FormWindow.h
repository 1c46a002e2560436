#pragma once
#include "core/Density.h"
#include "core/Platform.h"
#include "ModalDisplay.h"
#include "SystemColors.h"
#include "SystemImageLists.h"

#include <memory>
#include <vector>
#include <windows.h>

class ClientScroller;
class ControlView;
class TApplication;
class TForm;
class Win32Platform;

// A form's top-level window: its frame, its place, its colour, its
// controls' views, its scroll bars, its canvas and its modal display. It
// is laid out for the density of the monitor it is on, first when it is
// made and shown, and again whenever Windows moves it to a monitor of
// another density.
// The native window is made the first time it is needed (the main
// window's at once, another when it is first shown): making a window
// costs the system milliseconds, which a start-up need not spend on a
// dialog it shows later. Until then the views answer from the controls
// and the window takes what changed meanwhile when it is made.
class FormWindow final : public WindowPeer {
public:
    FormWindow(Win32Platform& platform, TApplication& application, TForm& form);
    ~FormWindow() override;

    // The window of a form realised on this platform; nullptr for none.
    static FormWindow* Of(const TForm* form);

    // The native window; nullptr until it is made.
    HWND Handle() const { return m_window; }
    // The native window, made now if it was not yet.
    HWND Window();
    HINSTANCE Instance() const;
    const Density& Layout() const { return m_density; }
    // How far the client area is scrolled (ClientScroller), whether it
    // scrolls automatically, and the extent the visible controls cover
    // unscrolled.
    POINT ScrollPosition() const;
    bool ScrollsAutomatically() const;
    SIZE ControlsExtent() const;
    // Moves the controls' child windows to their places, as after the
    // client area scrolled.
    void PlaceControls() const;
    HBRUSH Background() const { return m_background->Handle(); }
    // The child window of the first control after this one in the form
    // that has one; nullptr for none.
    HWND WindowAfter(const ControlView& view) const;
    // Marks part of the client area for repainting, with or without
    // erasing it first to the window's colour.
    void Invalidate(const RECT& rect, bool erase);
    // Draws the client area as it shows, its child windows' included, with
    // its top-left corner at a point of dc, for a picture of the window
    // whether it is on the screen or not (not what was drawn straight on
    // it, which is not retained).
    void PrintClient(HDC dc, POINT at) const;
    // A control moved, resized, showed or hid: the scroll bars follow.
    void ExtentChanged();
    // The program was restored from its taskbar entry: a main window not
    // shown yet because the program started as its entry appears, in its
    // normal state, and the main window is painted at once.
    void AppearFromTaskbar();

    void BecomeMainWindow(const String& title) override;
    void Show() override;
    void Hide() override;
    bool IsShowing() const override { return m_showing; }
    bool IsActive() const override { return m_window && GetActiveWindow() == m_window; }
    void CaptionChanged() override;
    void ColorChanged() override;
    void WindowStateChanged() override;
    void BeginModal() override;
    void RunModalLoop() override;
    void ExitModalLoop() override;
    void EndModal() override;
    void DrawUnretained(int x, int y, const Bitmap& picture) override;
    void DrawListImage(int x, int y, const TImageList& list, int index) override;

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    void CreateViews();
    Density DensityAt(int pixelsPerInch) const;
    SIZE OuterSize(const Density& density, int framePixelsPerInch) const;
    void CreateNativeWindow();
    // Takes the density of the monitor the window is on, keeping its
    // place; whether it differed.
    bool FollowMonitor();
    void LayOutFor(int pixelsPerInch);
    bool ScaledSize(int pixelsPerInch, SIZE& size) const;
    void DensityChanged(int pixelsPerInch, const RECT& suggested);
    void PlaceFirstTime();
    void ShowInState();
    void Paint();
    void Erase(HDC dc) const;
    ControlView* ViewOf(HWND child) const;
    void FocusControl();

    Win32Platform& m_platform;
    TApplication& m_application;
    TForm& m_form;
    HWND m_window = nullptr;
    bool m_isMain = false;
    int m_pixelsPerInch = 0; // the density the window is laid out for
    Density m_density;
    std::unique_ptr<SolidBrush> m_background;
    std::vector<std::unique_ptr<ControlView>> m_views;
    SystemImageLists m_imageLists;
    bool m_placed = false;
    bool m_showing = false;
    bool m_awaitsTaskbar = false; // started as the taskbar entry, not shown yet
    HWND m_focus = nullptr;       // the control that had the focus when the window lost it
    std::unique_ptr<ClientScroller> m_scroller;
    ModalDisplay m_modal;
};
