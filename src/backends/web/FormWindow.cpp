/*
 * Builds a form's window on the page with one view per supported control. It tracks whether the
 * window is showing, modal and main. A modal form runs a nested page loop until ExitModalLoop sets
 * its flag. The order of calls is BeginModal, Show, RunModalLoop, ExitModalLoop, then EndModal.
 */
#include "FormWindow.h"
#include "CanvasPixels.h"
#include "ClientScroller.h"
#include "ControlView.h"
#include "CssStyle.h"
#include "ImageLayer.h"
#include "PageCalls.h"
#include "PageIds.h"
#include "PushButton.h"
#include "TextLabel.h"
#include "WebPlatform.h"
#include "WindowPlacement.h"
#include "core/TApplication.h"
#include "core/TButton.h"
#include "core/TForm.h"
#include "core/TImage.h"
#include "core/TLabel.h"

#include <map>

namespace {

// This maps page ids to live windows, so a close request naming an id finds its window.
std::map<int, FormWindow*> g_windows;

// The frame a form's border style and border icons ask for: a dialog's
// frame has no box but the close box, and that only with the system menu.
int FrameFlags(const TForm& form)
{
    // For example, a dialog with a system menu that is not centred gives 1 | 2 = 3.
    int flags = 0;
    if (form.BorderStyle() == TBorderStyle::bsDialog)
        flags |= kPageDialogFrame;
    if (form.BorderStyle() != TBorderStyle::bsNone && form.BorderIcons().systemMenu)
        flags |= kPageCloseBox;
    if (WindowPlacement::Centred(form))
        flags |= kPageCentred;
    return flags;
}

} // namespace

FormWindow::FormWindow(WebPlatform& platform, TForm& form) : m_platform(platform), m_form(form), m_id(NextPageId())
{
    g_windows[m_id] = this;
    // The window counts as main when no main form is set yet, or when this is the main form.
    const TForm* main = Application ? Application->MainForm() : nullptr;
    m_isMain = !main || main == &form;
    // The window is created hidden and at the designed client size.
    velmarin_window_create(m_id, form.Name().c_str(), form.Caption().c_str(), form.ClientSize().width,
                           form.ClientSize().height, FrameFlags(form));
    velmarin_window_color(m_id, CssColor(form.Color()).c_str());
    ClientScroller::Follow(form, m_id);
    // The views come last, as each one creates its element inside this window.
    CreateViews();
}

FormWindow::~FormWindow()
{
    // The views are destroyed first, so each element is removed while its window still exists.
    m_views.clear();
    velmarin_window_destroy(m_id);
    g_windows.erase(m_id);
}

FormWindow* FormWindow::Of(int id)
{
    const auto found = g_windows.find(id);
    return found == g_windows.end() ? nullptr : found->second;
}

FormWindow* FormWindow::Of(const TForm* form) { return form ? dynamic_cast<FormWindow*>(form->Peer()) : nullptr; }

void FormWindow::CreateViews()
{
    // Only images, buttons and labels get views; other controls have no element.
    for (TControl* control : m_form.Controls()) {
        std::unique_ptr<ControlView> view;
        if (auto* image = dynamic_cast<TImage*>(control))
            view = std::make_unique<ImageLayer>(*this, *image);
        else if (auto* button = dynamic_cast<TButton*>(control))
            view = std::make_unique<PushButton>(*this, *button);
        else if (auto* label = dynamic_cast<TLabel*>(control))
            view = std::make_unique<TextLabel>(*this, *label);
        if (view)
            m_views.push_back(std::move(view));
    }
    // The peers are attached only once every view has been built.
    for (const auto& view : m_views)
        view->Control().AttachPeer(view.get());
}

void FormWindow::BecomeMainWindow(const String&) { m_isMain = true; }

void FormWindow::Show()
{
    // The window is placed only on its first showing, so a later Show keeps it where it was.
    if (!m_placed) {
        WindowPlacement::PlaceFirstTime(m_form, m_id);
        m_placed = true;
    }
    // The modal flag set by BeginModal makes the page show the window as a modal dialog.
    velmarin_window_show(m_id, m_modal);
    m_showing = true;
    for (const auto& view : m_views)
        view->WindowShown();
    // This comes after the window is marked showing, because FocusControl does nothing unless
    // IsActive.
    FocusControl();
    // The page's first frame holds the main window with its pictures.
    if (m_isMain)
        velmarin_page_first_frame();
}

void FormWindow::Hide()
{
    velmarin_window_hide(m_id);
    m_showing = false;
}

// A hidden window is never active, whatever the page says.
bool FormWindow::IsActive() const { return m_showing && velmarin_window_active(m_id); }

void FormWindow::Activate()
{
    if (!m_showing)
        return;
    velmarin_window_activate(m_id);
    FocusControl();
}

void FormWindow::CloseRequested() { m_form.Close(); }

void FormWindow::CaptionChanged() { velmarin_window_caption(m_id, m_form.Caption().c_str()); }

// The whole client area in the new colour: whatever was drawn straight on
// it goes.
void FormWindow::ColorChanged() { velmarin_window_color(m_id, CssColor(m_form.Color()).c_str()); }

void FormWindow::BeginModal()
{
    m_modal = true;
    m_modalDone = false;
}

// The loop returns when m_modalDone is set or every loop has ended.
void FormWindow::RunModalLoop() { m_platform.Loop().Run(&m_modalDone); }

void FormWindow::ExitModalLoop()
{
    m_modalDone = true;
    // Waking the loop is needed, because the loop only re-checks the flag after an event.
    m_platform.Loop().Wake();
}

void FormWindow::EndModal()
{
    // This is read before hiding, since afterwards IsActive is false.
    const bool wasActive = IsActive();
    velmarin_window_hide(m_id);
    m_showing = false;
    m_modal = false;
    // Only a window that held the activation hands it back to the main form's window, and never to
    // itself.
    if (wasActive)
        if (FormWindow* main = Of(Application ? Application->MainForm() : nullptr); main && main != this)
            main->Activate();
}

// A window not on the page has no pixels for the picture to go to.
void FormWindow::DrawUnretained(int x, int y, const Bitmap& picture)
{
    if (!m_showing)
        return;
    const CanvasPixels pixels(picture);
    velmarin_window_draw(m_id, x, y, pixels.Width(), pixels.Height(), pixels.Data());
}

void FormWindow::FocusControl()
{
    if (!IsActive())
        return;
    // Focus goes to the first view, in the form's control order, whose control can take focus and
    // is visible.
    for (const auto& view : m_views) {
        const TControl& control = view->Control();
        if (control.CanFocus() && control.Visible()) {
            view->Focus();
            return;
        }
    }
}
