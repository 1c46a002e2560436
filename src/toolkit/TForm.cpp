#include "TForm.h"
#include "AccessibilityBus.h"
#include "ClientAreaWidget.h"
#include "ClientScroller.h"
#include "FormOwner.h"
#include "QtConversion.h"
#include "TitleStrip.h"
#include "WindowFocus.h"
#include "core/CompactForm.h"
#include "core/Exception.h"
#include "core/FormTree.h"
#include "core/FormValue.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QPointer>
#include <QResource>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

constexpr std::pair<const char*, TBorderStyle> kBorderStyles[] = {
    {"bsSizeable", TBorderStyle::bsSizeable}, {"bsDialog", TBorderStyle::bsDialog},
    {"bsSingle", TBorderStyle::bsSingle},     {"bsNone", TBorderStyle::bsNone},
};
constexpr std::pair<const char*, TPosition> kPositions[] = {
    {"poDesigned", TPosition::poDesigned},
    {"poDesktopCenter", TPosition::poDesktopCenter},
    {"poScreenCenter", TPosition::poScreenCenter},
};
constexpr std::pair<const char*, TWindowState> kWindowStates[] = {
    {"wsNormal", TWindowState::wsNormal},
    {"wsMinimized", TWindowState::wsMinimized},
    {"wsMaximized", TWindowState::wsMaximized},
};

} // namespace

TForm::TForm(String resource, String className)
    : QWidget(nullptr), m_resource(std::move(resource)), m_className(std::move(className)),
      m_scroll(new ClientScroller(this)), m_client(new ClientAreaWidget(m_scroll)), m_canvas(*m_client)
{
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

TForm::~TForm() = default;

QWidget* TForm::ClientArea() const { return m_client; }

TColor TForm::Color() const { return m_client->Color(); }

void TForm::SetColor(TColor color) { m_client->SetColor(color); }

void TForm::SetWindowState(TWindowState state)
{
    m_windowState = state;
    if (!isVisible())
        return;
    switch (state) {
    case TWindowState::wsNormal: showNormal(); break;
    case TWindowState::wsMinimized: showMinimized(); break;
    case TWindowState::wsMaximized: showMaximized(); break;
    }
}

void TForm::LoadFromResource()
{
    // The build stores the compact form uncompressed, so it is read where
    // the program holds it, and the pictures stay there too, uncopied.
    const QResource resource(QStringLiteral(":/forms/%1.cform").arg(ToQString(m_resource)));
    if (!resource.isValid())
        throw EReadError(Concat("Resource ", m_resource, " not found"));
    const bool inPlace = resource.compressionAlgorithm() == QResource::NoCompression;
    const QByteArray unpacked = inPlace ? QByteArray() : resource.uncompressedData();
    const ByteView data = inPlace ? ByteView(resource.data(), std::size_t(resource.size()))
                                  : ByteView(reinterpret_cast<const std::uint8_t*>(unpacked.constData()),
                                             std::size_t(unpacked.size()));
    // A text the build could not parse is embedded as it is, so that the
    // program reports it as it would any other malformed resource.
    if (!IsCompactForm(data))
        LoadFromText(AsChars(data));
    else if (inPlace)
        m_binding.Load(ReadCompactFormInPlace(data), m_className, {*this, *this, *m_client});
    else
        LoadFromCompact(data);
}

void TForm::LoadFromText(std::string_view text)
{
    m_binding.Load(ParseFormResource(text), m_className, {*this, *this, *m_client});
}

void TForm::LoadFromCompact(ByteView data)
{
    m_binding.Load(ReadCompactForm(data), m_className, {*this, *this, *m_client});
}

void TForm::ReadProperty(const String& property, const FormValue& value, PublishedHandlers& handlers)
{
    if (property == "Left") {
        m_placement.SetDesignedLeft(value.AsInteger(property, kPosition));
    } else if (property == "Top") {
        m_placement.SetDesignedTop(value.AsInteger(property, kPosition));
    } else if (property == "Width") {
        m_clientSize.setWidth(qMax(0, value.AsInteger(property, kExtent) - m_frame.Designed().width()));
    } else if (property == "Height") {
        m_clientSize.setHeight(qMax(0, value.AsInteger(property, kExtent) - m_frame.Designed().height()));
    } else if (property == "ClientWidth") {
        m_clientSize.setWidth(value.AsInteger(property, kExtent));
    } else if (property == "ClientHeight") {
        m_clientSize.setHeight(value.AsInteger(property, kExtent));
    } else if (property == "Caption") {
        SetCaption(ToQString(value.AsString(property)));
    } else if (property == "Color") {
        SetColor(ReadColor(property, value));
    } else if (property == "BorderStyle") {
        m_frame.BorderStyle = value.AsOneOf(property, kBorderStyles);
    } else if (property == "BorderIcons") {
        m_frame.SystemMenu = m_frame.MinimizeBox = m_frame.MaximizeBox = false;
        for (const String& icon : value.AsSet(property)) {
            if (icon == "biSystemMenu") m_frame.SystemMenu = true;
            else if (icon == "biMinimize") m_frame.MinimizeBox = true;
            else if (icon == "biMaximize") m_frame.MaximizeBox = true;
            else if (icon != "biHelp") InvalidValue(property, value);
        }
    } else if (property == "Position") {
        m_placement.SetPosition(value.AsOneOf(property, kPositions));
    } else if (property == "WindowState") {
        m_windowState = value.AsOneOf(property, kWindowStates);
    } else if (property == "AutoScroll") {
        m_autoScroll = value.AsBoolean(property);
    } else if (property == "Visible") {
        if (value.AsBoolean(property)) // windows are created hidden and shown by the program
            InvalidValue(property, value);
    } else if (property == "OnCreate") {
        OnCreate = handlers.Event(value.AsIdentifier(property), value.line);
    } else if (property == "PixelsPerInch") {
        // The layout is designed for 96 pixels per inch; Qt's device pixel
        // ratio scales it on denser screens, and pictures are drawn in
        // device pixels, so they never scale.
        value.AsInteger(property, kPixelsPerInch);
    } else if (property == "TextHeight") {
        value.AsInteger(property, kTextHeight);
    } else if (property == "Scaled" || property == "OldCreateOrder") {
        value.AsBoolean(property);
    } else if (!m_font.Read(property, value)) {
        UnknownProperty(m_className, property, value);
    }
}

void TForm::Loaded()
{
    setFont(ToQFont(m_font));
    QSize size = m_clientSize;
    if (TitleStrip::Needed(m_frame)) {
        setWindowFlags(m_frame.Flags() | Qt::FramelessWindowHint);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, new TitleStrip(this));
        size.rheight() += TitleStrip::kHeight;
    } else {
        setWindowFlags(m_frame.Flags());
    }
    if (m_autoScroll) {
        QRect extent;
        for (QWidget* control : m_client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            extent |= control->geometry();
        m_client->setMinimumSize(extent.united(QRect(0, 0, 1, 1)).bottomRight().x() + 1,
                                 extent.united(QRect(0, 0, 1, 1)).bottomRight().y() + 1);
    } else {
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    if (m_frame.BorderStyle == TBorderStyle::bsSizeable)
        resize(size);
    else
        setFixedSize(size);
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_placement.AfterShow(*this);
    if (!event->spontaneous()) // shown by the program, not brought back from the taskbar
        AccessibilityBus::WindowCreated(*this);
}

void TForm::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        m_narration.WindowHidden();
}

void TForm::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_narration.WindowActivated();
}

QAccessible::Role TForm::AccessibleRole() const
{
    return m_frame.BorderStyle == TBorderStyle::bsDialog ? QAccessible::Dialog : QAccessible::Window;
}

void TForm::AdjustAccessibleState(QAccessible::State& state) const
{
    state.modal = m_modalLoop != nullptr || windowModality() != Qt::NonModal;
}

void TForm::FocusFirstControl()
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

void TForm::Show()
{
    m_placement.BeforeFirstShow(*this);
    switch (m_windowState) {
    case TWindowState::wsNormal: show(); break;
    case TWindowState::wsMinimized: showMinimized(); break;
    case TWindowState::wsMaximized: showMaximized(); break;
    }
    FocusFirstControl();
    if (m_windowState != TWindowState::wsMinimized) {
        raise();
        activateWindow();
    }
}

int TForm::ShowModal()
{
    if (isVisible() || m_modalLoop)
        throw EInvalidOperation("Cannot make a visible window modal");
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    // The window manager keeps a modal window above, and with, the
    // window it belongs to: the main window.
    create();
    if (m_owner && m_owner->MainForm() && m_owner->MainForm() != this)
        windowHandle()->setTransientParent(m_owner->MainForm()->windowHandle());
    Show();

    QEventLoop loop;
    m_modalLoop = &loop;
    if (!m_owner || !m_owner->Terminated())
        loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
    // A quit request ends every loop at once; the display then ends as
    // if it had been cancelled.
    if (m_modalResult == mrNone)
        m_modalResult = mrCancel;

    // The activation goes back only if this window still has it: a user
    // who went over to another program meanwhile stays there, and the keys
    // typed there go on reaching that program.
    const bool wasActive = isActiveWindow();
    hide();
    setWindowModality(Qt::NonModal);
    if (previouslyActive && wasActive) {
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
    return m_modalResult;
}

void TForm::SetModalResult(int result)
{
    m_modalResult = result;
    // The loop ends once the message that set the result has been
    // handled, before it takes another one.
    if (result != mrNone && m_modalLoop)
        m_modalLoop->exit(result);
}

void TForm::Close()
{
    if (m_modalLoop) {
        SetModalResult(mrCancel);
        return;
    }
    if (m_owner && m_owner->MainForm() == this)
        m_owner->Terminate();
    else
        hide();
}

void TForm::closeEvent(QCloseEvent* event)
{
    // The window system's close request goes the same way as Close():
    // the window decides whether and how it goes, never Qt.
    event->ignore();
    Close();
}
