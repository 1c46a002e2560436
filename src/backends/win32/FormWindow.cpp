#include "FormWindow.h"
#include "ClientScroller.h"
#include "ControlView.h"
#include "DeviceBitmap.h"
#include "DeviceFont.h"
#include "FormFrame.h"
#include "Guarded.h"
#include "ImageLayer.h"
#include "MonitorDensity.h"
#include "PushButton.h"
#include "core/TApplication.h"
#include "core/TButton.h"
#include "core/TForm.h"
#include "core/TImage.h"
#include "core/TLabel.h"
#include "TextLabel.h"
#include "WideText.h"
#include "Win32Platform.h"
#include "WindowClass.h"
#include "WindowPlacement.h"

#include <algorithm>

namespace {

constexpr wchar_t kClassName[] = L"VelmarinForm";
constexpr int kFirstControlId = 100;

} // namespace

FormWindow::FormWindow(Win32Platform& platform, TApplication& application, TForm& form)
    : m_platform(platform), m_application(application), m_form(form),
      m_scroller(std::make_unique<ClientScroller>(*this))
{
    // The application's icon on the title bar: a window has none of its own.
    RegisterWindowClass(platform.Instance(), kClassName, Procedure, platform.Icon(), platform.SmallIcon());
    m_pixelsPerInch = MonitorDensity::OfScreen();
    m_density = DensityAt(m_pixelsPerInch);
    m_background = std::make_unique<SolidBrush>(form.Color());
    // The main window belongs to the application's window, which stands
    // for it on the taskbar; every other window to the main window, above
    // which it stays.
    const TForm* main = application.MainForm();
    m_isMain = !main || main == &form || !Of(main);
    CreateViews();
}

HWND FormWindow::Window()
{
    if (!m_window)
        CreateNativeWindow();
    return m_window;
}

Density FormWindow::DensityAt(int pixelsPerInch) const
{
    return Density::For(m_form, pixelsPerInch,
                        [](const TFont& font) { return DeviceFont::AsDesigned(font).ZeroHeight(); });
}

// The client size the density gives the form, with the frame the system
// draws around it at framePixelsPerInch.
SIZE FormWindow::OuterSize(const Density& density, int framePixelsPerInch) const
{
    const FormFrame frame = FormFrame::Of(m_form);
    RECT outer{0, 0, density.Length(m_form.ClientSize().width), density.Length(m_form.ClientSize().height)};
    MonitorDensity::AddFrame(outer, frame.style, frame.exStyle, framePixelsPerInch);
    return {outer.right - outer.left, outer.bottom - outer.top};
}

void FormWindow::CreateNativeWindow()
{
    const FormFrame frame = FormFrame::Of(m_form);
    const SIZE outer = OuterSize(m_density, m_pixelsPerInch);

    HWND owner = m_platform.AppWindow().Handle();
    if (!m_isMain)
        if (FormWindow* main = Of(m_application.MainForm()))
            owner = main->Window();

    const bool designed = m_form.Position() == TPosition::poDesigned;
    CreateWindowExW(frame.exStyle, kClassName, Wide(m_form.Caption()).c_str(), frame.style,
                    designed ? m_form.DesignedLeft() : 0, designed ? m_form.DesignedTop() : 0, outer.cx, outer.cy,
                    owner, nullptr, m_platform.Instance(), this);
    if (!m_window)
        return;
    // Made on a monitor of another density than the screen's, it takes
    // that one before its controls are made.
    FollowMonitor();
    for (const auto& view : m_views)
        view->CreateChild();
    // Windowed controls lie above the picture layers, whatever the order
    // of creation: the layers clip themselves to leave them out.
    for (const auto& view : m_views)
        if (view->Handle() && dynamic_cast<PushButton*>(view.get()))
            SetWindowPos(view->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_scroller->Update();
}

FormWindow::~FormWindow()
{
    m_views.clear();
    if (m_window) {
        SetWindowLongPtrW(m_window, GWLP_USERDATA, 0);
        DestroyWindow(m_window);
    }
}

FormWindow* FormWindow::Of(const TForm* form) { return form ? dynamic_cast<FormWindow*>(form->Peer()) : nullptr; }

HINSTANCE FormWindow::Instance() const { return m_platform.Instance(); }

void FormWindow::CreateViews()
{
    int id = kFirstControlId;
    for (TControl* control : m_form.Controls()) {
        std::unique_ptr<ControlView> view;
        if (auto* image = dynamic_cast<TImage*>(control))
            view = std::make_unique<ImageLayer>(*this, *image, id++);
        else if (auto* button = dynamic_cast<TButton*>(control))
            view = std::make_unique<PushButton>(*this, *button, id++);
        else if (auto* label = dynamic_cast<TLabel*>(control))
            view = std::make_unique<TextLabel>(*this, *label);
        if (view)
            m_views.push_back(std::move(view));
    }
    for (const auto& view : m_views)
        view->Control().AttachPeer(view.get());
}

void FormWindow::BecomeMainWindow(const String& title)
{
    m_isMain = true;
    m_platform.AppWindow().SetTitle(title);
    // Made now, as it is shown first of all; a window made before it
    // became the main one changes its owner.
    if (!m_window)
        Window();
    else
        SetWindowLongPtrW(m_window, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(m_platform.AppWindow().Handle()));
}

void FormWindow::PlaceFirstTime()
{
    m_placed = true;
    WindowPlacement::PlaceFirstTime(m_window, m_form.Position());
}

void FormWindow::Show()
{
    if (!Window())
        return;
    if (!m_placed) {
        // Its first place may be on another monitor, of another density:
        // placed again with the size that one gives it.
        FollowMonitor();
        PlaceFirstTime();
        if (FollowMonitor())
            PlaceFirstTime();
    }
    const bool minimized = m_form.WindowState() == TWindowState::wsMinimized;
    if (m_isMain)
        m_platform.AppWindow().Show(minimized);
    m_showing = true;
    if (m_isMain && minimized) {
        // The program is its taskbar entry only, until it is restored.
        m_awaitsTaskbar = true;
        return;
    }
    ShowInState();
    if (m_isMain) {
        // The main window's first frame, then its entry's window, whose
        // mapping under Wine on X takes a while.
        RedrawWindow(m_window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        m_platform.AppWindow().MainWindowShown();
    }
}

void FormWindow::ShowInState()
{
    switch (m_form.WindowState()) {
    case TWindowState::wsNormal: ShowWindow(m_window, SW_SHOWNORMAL); break;
    case TWindowState::wsMaximized: ShowWindow(m_window, SW_SHOWMAXIMIZED); break;
    case TWindowState::wsMinimized:
        if (m_isMain)
            m_platform.AppWindow().Minimize();
        else
            ShowWindow(m_window, SW_SHOWMINNOACTIVE);
        break;
    }
}

void FormWindow::AppearFromTaskbar()
{
    if (m_awaitsTaskbar) {
        m_awaitsTaskbar = false;
        ShowWindow(m_window, SW_SHOWNORMAL);
    }
    // Painted at once, as when it is first shown.
    if (IsWindowVisible(m_window))
        RedrawWindow(m_window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
}

void FormWindow::Hide()
{
    if (m_window)
        ShowWindow(m_window, SW_HIDE);
    m_showing = false;
    m_awaitsTaskbar = false;
}

bool FormWindow::FollowMonitor()
{
    const int pixelsPerInch = MonitorDensity::Of(m_window);
    if (pixelsPerInch == m_pixelsPerInch)
        return false;
    LayOutFor(pixelsPerInch);
    const SIZE outer = OuterSize(m_density, pixelsPerInch);
    SetWindowPos(m_window, nullptr, 0, 0, outer.cx, outer.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return true;
}

void FormWindow::LayOutFor(int pixelsPerInch)
{
    m_pixelsPerInch = pixelsPerInch;
    m_density = DensityAt(pixelsPerInch);
    for (const auto& view : m_views)
        view->DensityChanged();
    m_scroller->Update();
    if (m_window)
        RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Windows asks for the size the window will have at the new density
// before it moves it there, and suggests the rectangle it gives then.
bool FormWindow::ScaledSize(int pixelsPerInch, SIZE& size) const
{
    if (IsZoomed(m_window) || IsIconic(m_window))
        return false;
    size = OuterSize(DensityAt(pixelsPerInch), pixelsPerInch);
    return true;
}

// The window came onto a monitor of another density: it is laid out for
// that one, in the rectangle Windows suggests, whose size its own answer
// to WM_GETDPISCALEDSIZE gave; the client area keeps the size the rule
// gives whatever frame the system draws around it.
void FormWindow::DensityChanged(int pixelsPerInch, const RECT& suggested)
{
    LayOutFor(pixelsPerInch);
    SIZE outer{suggested.right - suggested.left, suggested.bottom - suggested.top};
    if (!IsZoomed(m_window) && !IsIconic(m_window))
        outer = OuterSize(m_density, MonitorDensity::Of(m_window));
    SetWindowPos(m_window, nullptr, suggested.left, suggested.top, outer.cx, outer.cy,
                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void FormWindow::CaptionChanged()
{
    if (m_window)
        SetWindowTextW(m_window, Wide(m_form.Caption()).c_str());
}

void FormWindow::ColorChanged()
{
    m_background = std::make_unique<SolidBrush>(m_form.Color());
    if (!m_window)
        return;
    // The whole client area, erased in the new colour: whatever was drawn
    // straight on it goes. The picture layers' uncovered strips follow.
    RedrawWindow(m_window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void FormWindow::WindowStateChanged()
{
    if (m_showing && !m_awaitsTaskbar)
        ShowInState();
}

void FormWindow::Invalidate(const RECT& rect, bool erase)
{
    // No window, nothing painted yet; a null window would be the whole
    // screen's.
    if (m_window && !IsRectEmpty(&rect))
        InvalidateRect(m_window, &rect, erase);
}

void FormWindow::BeginModal() { m_modal.Begin(Window()); }

void FormWindow::RunModalLoop() { m_modal.Run(m_platform.Loop()); }

void FormWindow::ExitModalLoop() { m_modal.Exit(m_platform.Loop()); }

void FormWindow::EndModal()
{
    const FormWindow* main = Of(m_application.MainForm());
    m_modal.End(m_window, main ? main->Handle() : nullptr);
    m_showing = false;
}

// A window not made yet is not on the screen, where the picture would go.
void FormWindow::DrawUnretained(int x, int y, const Bitmap& picture)
{
    if (!m_window)
        return;
    HDC dc = GetDC(m_window);
    DeviceBitmap(picture).Draw(dc, x, y);
    ReleaseDC(m_window, dc);
}

void FormWindow::DrawListImage(int x, int y, const TImageList& list, int index)
{
    if (!m_window)
        return;
    HDC dc = GetDC(m_window);
    m_imageLists.Draw(dc, x, y, list, index);
    ReleaseDC(m_window, dc);
}

HWND FormWindow::WindowAfter(const ControlView& view) const
{
    bool after = false;
    for (const auto& other : m_views) {
        if (after && other->Handle())
            return other->Handle();
        after = after || other.get() == &view;
    }
    return nullptr;
}

ControlView* FormWindow::ViewOf(HWND child) const
{
    for (const auto& view : m_views)
        if (view->Handle() == child)
            return view.get();
    return nullptr;
}

void FormWindow::FocusControl()
{
    HWND target = nullptr;
    if (m_focus && IsChild(m_window, m_focus) && IsWindowVisible(m_focus) && IsWindowEnabled(m_focus))
        target = m_focus;
    for (auto view = m_views.begin(); !target && view != m_views.end(); ++view) {
        const TControl& control = (*view)->Control();
        if ((*view)->Handle() && control.CanFocus() && control.Visible())
            target = (*view)->Handle();
    }
    if (target)
        SetFocus(target);
}

POINT FormWindow::ScrollPosition() const { return m_scroller->Position(); }

bool FormWindow::ScrollsAutomatically() const { return m_form.AutoScroll(); }

SIZE FormWindow::ControlsExtent() const
{
    const POINT scroll = ScrollPosition();
    SIZE extent{0, 0};
    for (const auto& view : m_views) {
        if (!view->Control().Visible())
            continue;
        const RECT rect = view->ClientRect();
        extent.cx = std::max<LONG>(extent.cx, rect.right + scroll.x);
        extent.cy = std::max<LONG>(extent.cy, rect.bottom + scroll.y);
    }
    return extent;
}

void FormWindow::PlaceControls() const
{
    for (const auto& view : m_views)
        view->Place();
}

void FormWindow::ExtentChanged() { m_scroller->Update(); }

void FormWindow::Erase(HDC dc) const
{
    // Labels fill their own rectangles: leaving them out keeps them from
    // flickering through the window's colour first.
    const int saved = SaveDC(dc);
    for (const auto& view : m_views) {
        if (!view->Handle() && view->PaintsOpaque()) {
            const RECT rect = view->ClientRect();
            ExcludeClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
        }
    }
    RECT client;
    GetClientRect(m_window, &client);
    FillRect(dc, &client, Background());
    RestoreDC(dc, saved);
}

void FormWindow::PrintClient(HDC dc, POINT at) const
{
    if (!m_window)
        return;
    const int saved = SaveDC(dc);
    RECT client;
    GetClientRect(m_window, &client);
    SetViewportOrgEx(dc, at.x, at.y, nullptr);
    IntersectClipRect(dc, 0, 0, client.right, client.bottom);
    Erase(dc);
    for (const auto& view : m_views)
        if (!view->Handle())
            view->Paint(dc);
    // The child windows from the bottom of their stacking order up, each
    // drawing itself as it paints, at its place.
    HWND first = GetWindow(m_window, GW_CHILD);
    for (HWND child = first ? GetWindow(first, GW_HWNDLAST) : nullptr; child;
         child = GetWindow(child, GW_HWNDPREV)) {
        if (!(GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
            continue;
        RECT place;
        GetWindowRect(child, &place);
        MapWindowPoints(nullptr, m_window, reinterpret_cast<POINT*>(&place), 2);
        const int beforeChild = SaveDC(dc);
        SetViewportOrgEx(dc, at.x + place.left, at.y + place.top, nullptr);
        IntersectClipRect(dc, 0, 0, place.right - place.left, place.bottom - place.top);
        SendMessageW(child, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc), PRF_CLIENT | PRF_ERASEBKGND);
        RestoreDC(dc, beforeChild);
    }
    RestoreDC(dc, saved);
}

void FormWindow::Paint()
{
    // What the taskbar shows of the program changes with it.
    m_platform.AppWindow().PicturesChanged();
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(m_window, &paint);
    for (const auto& view : m_views) {
        if (view->Handle())
            continue;
        const RECT rect = view->ClientRect();
        RECT overlap;
        if (IntersectRect(&overlap, &rect, &paint.rcPaint))
            Guarded([&] { view->Paint(dc); });
    }
    EndPaint(m_window, &paint);
}

LRESULT FormWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_ERASEBKGND: Erase(reinterpret_cast<HDC>(wParam)); return 1;
    case WM_PAINT: Paint(); return 0;
    case WM_PRINTCLIENT: {
        // A themed button draws its parent's background behind its
        // rounded corners this way.
        HDC dc = reinterpret_cast<HDC>(wParam);
        Erase(dc);
        for (const auto& view : m_views)
            if (!view->Handle())
                view->Paint(dc);
        return 0;
    }
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORSTATIC: return reinterpret_cast<LRESULT>(Background());
    case WM_COMMAND:
        if (lParam)
            if (ControlView* view = ViewOf(reinterpret_cast<HWND>(lParam)))
                Guarded([&] { view->Command(HIWORD(wParam)); });
        return 0;
    case WM_DRAWITEM:
        m_platform.AppWindow().PicturesChanged();
        if (ControlView* view = ViewOf(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem)) {
            view->DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_CLOSE:
        // Every close request, from the close box, the system menu or
        // Alt+F4, is the form's: it never destroys the window.
        Guarded([&] { m_form.Close(); });
        return 0;
    case WM_ACTIVATE:
        if (LOWORD(wParam) != WA_INACTIVE && !HIWORD(wParam)) {
            FocusControl();
        } else if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(m_window, focus))
                m_focus = focus;
        }
        return 0;
    case WM_SETFOCUS: FocusControl(); return 0;
    case WM_SYSCOMMAND:
        // Minimising the main window minimises the program to its entry.
        if (m_isMain && (wParam & 0xFFF0) == SC_MINIMIZE) {
            m_platform.AppWindow().Minimize();
            return 0;
        }
        break;
    case WM_SIZE: m_scroller->Update(); break;
    case WM_GETDPISCALEDSIZE: return ScaledSize(int(wParam), *reinterpret_cast<SIZE*>(lParam));
    case WM_DPICHANGED: DensityChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam)); return 0;
    case WM_HSCROLL:
    case WM_VSCROLL:
        if (!lParam) {
            m_scroller->Scroll(message == WM_HSCROLL ? SB_HORZ : SB_VERT, LOWORD(wParam));
            return 0;
        }
        break;
    }
    return DefWindowProcW(m_window, message, wParam, lParam);
}

LRESULT CALLBACK FormWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* self = static_cast<FormWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        self->m_window = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    if (auto* self = reinterpret_cast<FormWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA)))
        return self->Handle(message, wParam, lParam);
    return DefWindowProcW(window, message, wParam, lParam);
}
