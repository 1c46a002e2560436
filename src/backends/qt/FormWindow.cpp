#include "FormWindow.h"
#include "AccessibilityBus.h"
#include "BoxlessFrame.h"
#include "ClientAreaWidget.h"
#include "ClientScroller.h"
#include "DisplayDensity.h"
#include "IconName.h"
#include "QtConvert.h"
#include "core/TApplication.h"
#include "core/TControl.h"
#include "core/TForm.h"
#include "TitleStrip.h"
#include "WindowFocus.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <utility>

namespace {

// The window flags that ask for exactly this frame.
Qt::WindowFlags FlagsFor(TBorderStyle style, TBorderIcons icons)
{
    Qt::WindowFlags flags = style == TBorderStyle::bsDialog ? Qt::Dialog : Qt::Window;
    if (style == TBorderStyle::bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // Only what is asked for: the window manager leaves out every box
        // that is not named here, the close box included.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (icons.systemMenu) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (icons.minimize)
                flags |= Qt::WindowMinimizeButtonHint;
            if (icons.maximize)
                flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    return flags;
}

} // namespace

FormWindow::FormWindow(TApplication& application, TForm& form)
    : QWidget(nullptr), m_application(application), m_form(form), m_density(DisplayDensity::For(form, *this)),
      m_scroll(new ClientScroller(this)), m_client(new ClientAreaWidget(m_scroll))
{
    setObjectName(ToQString(form.Name()));
    setWindowTitle(ToQString(form.Caption()));
    m_client->SetColor(form.Color());
    m_placement.SetPosition(form.Position());
    m_placement.SetDesignedLeft(form.DesignedLeft());
    m_placement.SetDesignedTop(form.DesignedTop());

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0); // a title bar of its own lies right on the client area
    layout->addWidget(m_scroll);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus); // a click on a layer leaves the focus on the button
    m_scroll->setWidgetResizable(true);
    m_scroll->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setWidget(m_client);
    m_scroll->viewport()->setAutoFillBackground(false);
}

FormWindow::~FormWindow() = default;

QWidget* FormWindow::ClientArea() const { return m_client; }

void FormWindow::Build()
{
    setFont(ToQFont(m_density.FormFont()));
    QSize size(m_density.Length(m_form.ClientSize().width), m_density.Length(m_form.ClientSize().height));
    const Qt::WindowFlags flags = FlagsFor(m_form.BorderStyle(), m_form.BorderIcons());
    if (TitleStrip::Needed(m_form.BorderStyle(), m_form.BorderIcons())) {
        setWindowFlags(flags | Qt::FramelessWindowHint);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, new TitleStrip(this));
        size.rheight() += TitleStrip::kHeight;
        m_placement.SetOwnTitleBar(true);
    } else {
        setWindowFlags(flags);
    }
    if (m_form.AutoScroll()) {
        QRect extent(0, 0, 1, 1);
        for (const TControl* control : m_form.Controls())
            extent |= QRect(m_density.Length(control->Left()), m_density.Length(control->Top()),
                            m_density.Length(control->Width()), m_density.Length(control->Height()));
        m_client->setMinimumSize(extent.bottomRight().x() + 1, extent.bottomRight().y() + 1);
    } else {
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    if (m_form.BorderStyle() == TBorderStyle::bsSizeable)
        resize(size);
    else
        setFixedSize(size);
}

void FormWindow::BecomeMainWindow(const String& title)
{
    winId(); // the main window's native window exists, hidden
    SetIconName(*this, ToQString(title));
}

void FormWindow::CaptionChanged() { setWindowTitle(ToQString(m_form.Caption())); }

void FormWindow::ColorChanged() { m_client->SetColor(m_form.Color()); }

void FormWindow::WindowStateChanged()
{
    if (!isVisible())
        return;
    switch (m_form.WindowState()) {
    case TWindowState::wsNormal: showNormal(); break;
    case TWindowState::wsMinimized: showMinimized(); break;
    case TWindowState::wsMaximized: showMaximized(); break;
    }
}

void FormWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_placement.AfterShow(*this);
    if (!event->spontaneous()) // shown by the program, not brought back from the taskbar
        AccessibilityBus::WindowCreated(*this);
}

void FormWindow::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_narration.WindowHidden();
}

void FormWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::ActivationChange)
        return;
    if (isActiveWindow()) {
        // The focus comes before what the window has to announce: a
        // screen reader presents the window it is in, and takes the
        // announcements as news of that window. The window activation
        // alone does not do: a screen reader takes one that follows a key
        // it consumed itself (its flat review's, say) for a side effect of
        // its own key grab and leaves its focus where it was.
        if (HoldsFocusItself()) {
            m_toldFocused = true;
            QAccessibleEvent focus(this, QAccessible::Focus);
            QAccessible::updateAccessibility(&focus);
        }
        m_narration.WindowActivated();
    } else if (std::exchange(m_toldFocused, false)) {
        AccessibilityBus::FocusedChanged(*this, false);
    }
}

QAccessible::Role FormWindow::AccessibleRole() const
{
    return m_form.BorderStyle() == TBorderStyle::bsDialog ? QAccessible::Dialog : QAccessible::Window;
}

void FormWindow::AdjustAccessibleState(QAccessible::State& state) const
{
    state.modal = m_modalLoop != nullptr || windowModality() != Qt::NonModal;
    if (HoldsFocusItself())
        state.focusable = state.focused = true;
}

// Qt gives the keys of an active window without a focused control to the
// window itself. A window whose controls take the focus has one of them
// focused from its first display on (FocusFirstControl), so the window
// never holds the focus on the way to giving it to a control.
bool FormWindow::HoldsFocusItself() const { return isActiveWindow() && !focusWidget(); }

void FormWindow::FocusFirstControl()
{
    if (QApplication::focusWidget() && QApplication::focusWidget()->window() == this)
        return;
    for (QWidget* control : m_client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (control->isVisibleTo(m_client) && control->focusPolicy() & Qt::TabFocus) {
            control->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
}

void FormWindow::Show()
{
    m_placement.BeforeFirstShow(*this);
    if (TitleStrip::Needed(m_form.BorderStyle(), m_form.BorderIcons()))
        AskForBoxlessFrame(*this);
    switch (m_form.WindowState()) {
    case TWindowState::wsNormal: show(); break;
    case TWindowState::wsMinimized: showMinimized(); break;
    case TWindowState::wsMaximized: showMaximized(); break;
    }
    FocusFirstControl();
    if (m_form.WindowState() != TWindowState::wsMinimized) {
        raise();
        activateWindow();
    }
}

void FormWindow::BeginModal()
{
    m_activeBeforeModal = QApplication::activeWindow();
    setWindowModality(Qt::ApplicationModal);
    // The window manager keeps a modal window above, and with, the
    // window it belongs to: the main window.
    create();
    TForm* main = m_application.MainForm();
    if (main && main != &m_form)
        if (auto* mainWindow = dynamic_cast<FormWindow*>(main->Peer()))
            windowHandle()->setTransientParent(mainWindow->windowHandle());
}

void FormWindow::RunModalLoop()
{
    QEventLoop loop;
    m_modalLoop = &loop;
    loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
}

void FormWindow::ExitModalLoop()
{
    if (m_modalLoop)
        m_modalLoop->exit(0);
}

void FormWindow::EndModal()
{
    // The activation goes back only if this window still has it: a user
    // who went over to another program meanwhile stays there, and the keys
    // typed there go on reaching that program. A window manager may also
    // have minimized this window or the one it belongs to meanwhile,
    // whatever the window asked for (KWin gives a modal dialog a minimize
    // box and minimizes the main window with it; a pager can minimize the
    // main window): that only put the wait out of the way, and once it is
    // over the window that was active before comes back and takes the
    // activation again.
    const bool wasActive = isActiveWindow();
    QPointer<QWidget> previouslyActive = m_activeBeforeModal;
    m_activeBeforeModal.clear();
    const bool minimized = isMinimized() || (previouslyActive && previouslyActive->isMinimized());
    hide();
    setWindowModality(Qt::NonModal);
    if (previouslyActive && previouslyActive->isMinimized())
        previouslyActive->setWindowState(previouslyActive->windowState() & ~Qt::WindowMinimized);
    if (previouslyActive && (wasActive || minimized)) {
        // Asked for once the window system has taken the hiding in: until
        // then the window manager would pass the activation on to this
        // window, which is still its modal child.
        QTimer::singleShot(0, previouslyActive, [previouslyActive] {
            if (!previouslyActive || !previouslyActive->isVisible())
                return;
            previouslyActive->activateWindow();
            // A click on it during the display may have given it the
            // window manager's focus already.
            CatchUpWithSystemFocus(*previouslyActive);
        });
    }
}

void FormWindow::DrawUnretained(int x, int y, const Bitmap& picture)
{
    m_client->DrawUnretained(QPoint(x, y), ToQImage(picture));
}

void FormWindow::closeEvent(QCloseEvent* event)
{
    // The window system's close request goes the same way as the
    // program's: the window decides whether and how it goes, never Qt.
    event->ignore();
    m_form.Close();
}
