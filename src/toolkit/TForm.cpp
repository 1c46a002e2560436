#include "TForm.h"
#include "ComponentClasses.h"
#include "ControlProperties.h"
#include "Exception.h"
#include "FormClient.h"
#include "FormResource.h"
#include "TApplication.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace {

// The frame a window of each border style had around its client area at
// 96 pixels per inch: the resources give the outer size of sizeable
// windows, so the client size is what is left inside this frame.
QSize DesignedFrame(TBorderStyle style)
{
    switch (style) {
    case TBorderStyle::bsNone: return {0, 0};
    case TBorderStyle::bsSizeable: return {2 * 4, 2 * 4 + 19};
    case TBorderStyle::bsSingle:
    case TBorderStyle::bsDialog: return {2 * 3, 2 * 3 + 19};
    }
    return {0, 0};
}

[[noreturn]] void BadValue(const FormValue& value, const QString& property)
{
    throw EReadError(QStringLiteral("Error reading form resource, line %1: invalid value for %2")
                         .arg(value.line).arg(property));
}

} // namespace

TForm::TForm(const QString& resource, const QString& className)
    : QWidget(nullptr), m_resource(resource), m_className(className),
      m_scroll(new QScrollArea(this)), m_client(new FormClient(m_scroll)), m_canvas(*m_client)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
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
    QFile file(QStringLiteral(":/forms/%1.form").arg(m_resource));
    if (!file.open(QIODevice::ReadOnly))
        throw EReadError(QStringLiteral("Resource %1 not found").arg(m_resource));
    LoadFromText(file.readAll());
}

void TForm::LoadFromText(const QByteArray& text)
{
    const FormObject root = ParseFormResource(text);
    if (root.className != m_className)
        throw EReadError(QStringLiteral("Error reading form resource, line %1: %2 is not a %3")
                             .arg(root.line).arg(root.className, m_className));
    SetName(root.name);
    setObjectName(root.name);
    for (const FormProperty& property : root.properties)
        ReadProperty(property.name, property.value, *this);

    for (const FormObject& child : root.children) {
        if (!child.children.isEmpty())
            throw EReadError(QStringLiteral("Error reading form resource, line %1: %2 cannot hold components")
                                 .arg(child.line).arg(child.name));
        const auto bind = m_fields.constFind(child.name);
        if (bind == m_fields.constEnd())
            throw EReadError(QStringLiteral("Error reading form resource, line %1: field %2 not found")
                                 .arg(child.line).arg(child.name));
        TComponent* component = CreateComponent(child.className, *this, child.line);
        component->SetName(child.name);
        if (auto* object = dynamic_cast<QObject*>(component))
            object->setObjectName(child.name);
        if (!(*bind)(component))
            throw EReadError(QStringLiteral("Error reading form resource, line %1: %2 is not a %3")
                                 .arg(child.line).arg(child.name, child.className));
        for (const FormProperty& property : child.properties)
            component->ReadProperty(property.name, property.value, *this);
        component->Loaded();
    }
    for (auto field = m_fields.cbegin(); field != m_fields.cend(); ++field) {
        bool found = false;
        for (const FormObject& child : root.children)
            found = found || child.name == field.key();
        if (!found)
            throw EReadError(QStringLiteral("Error reading form resource: component %1 is missing")
                                 .arg(field.key()));
    }
    Loaded();
}

void TForm::ReadProperty(const QString& property, const FormValue& value, FormReader& reader)
{
    auto ident = [&] { return value.AsIdentifier(property); };
    if (property == QLatin1String("Left")) {
        m_designedPosition.setX(value.AsInteger(property));
    } else if (property == QLatin1String("Top")) {
        m_designedPosition.setY(value.AsInteger(property));
    } else if (property == QLatin1String("Width")) {
        m_clientSize.setWidth(qMax(0, value.AsInteger(property) - DesignedFrame(m_borderStyle).width()));
    } else if (property == QLatin1String("Height")) {
        m_clientSize.setHeight(qMax(0, value.AsInteger(property) - DesignedFrame(m_borderStyle).height()));
    } else if (property == QLatin1String("ClientWidth")) {
        m_clientSize.setWidth(qMax(0, value.AsInteger(property)));
    } else if (property == QLatin1String("ClientHeight")) {
        m_clientSize.setHeight(qMax(0, value.AsInteger(property)));
    } else if (property == QLatin1String("Caption")) {
        SetCaption(value.AsString(property));
    } else if (property == QLatin1String("Color")) {
        SetColor(ReadColor(property, value));
    } else if (property == QLatin1String("BorderStyle")) {
        const QString style = ident();
        if (style == QLatin1String("bsSizeable")) m_borderStyle = TBorderStyle::bsSizeable;
        else if (style == QLatin1String("bsDialog")) m_borderStyle = TBorderStyle::bsDialog;
        else if (style == QLatin1String("bsSingle")) m_borderStyle = TBorderStyle::bsSingle;
        else if (style == QLatin1String("bsNone")) m_borderStyle = TBorderStyle::bsNone;
        else BadValue(value, property);
    } else if (property == QLatin1String("BorderIcons")) {
        m_systemMenu = m_minimizeBox = m_maximizeBox = false;
        for (const QString& icon : value.AsSet(property)) {
            if (icon == QLatin1String("biSystemMenu")) m_systemMenu = true;
            else if (icon == QLatin1String("biMinimize")) m_minimizeBox = true;
            else if (icon == QLatin1String("biMaximize")) m_maximizeBox = true;
            else if (icon != QLatin1String("biHelp")) BadValue(value, property);
        }
    } else if (property == QLatin1String("Position")) {
        const QString position = ident();
        if (position == QLatin1String("poDesigned")) m_position = TPosition::poDesigned;
        else if (position == QLatin1String("poDesktopCenter")) m_position = TPosition::poDesktopCenter;
        else if (position == QLatin1String("poScreenCenter")) m_position = TPosition::poScreenCenter;
        else BadValue(value, property);
    } else if (property == QLatin1String("WindowState")) {
        const QString state = ident();
        if (state == QLatin1String("wsNormal")) m_windowState = TWindowState::wsNormal;
        else if (state == QLatin1String("wsMinimized")) m_windowState = TWindowState::wsMinimized;
        else if (state == QLatin1String("wsMaximized")) m_windowState = TWindowState::wsMaximized;
        else BadValue(value, property);
    } else if (property == QLatin1String("AutoScroll")) {
        m_autoScroll = value.AsBoolean(property);
    } else if (property == QLatin1String("Visible")) {
        if (value.AsBoolean(property)) // windows are created hidden and shown by the program
            BadValue(value, property);
    } else if (property == QLatin1String("OnCreate")) {
        OnCreate = reader.Event(ident(), value.line);
    } else if (property == QLatin1String("PixelsPerInch") || property == QLatin1String("TextHeight")) {
        // The layout is designed for 96 pixels per inch; Qt's device pixel
        // ratio scales it on denser screens, and pictures are drawn in
        // device pixels, so they never scale.
        if (value.AsInteger(property) <= 0)
            BadValue(value, property);
    } else if (property == QLatin1String("Scaled") || property == QLatin1String("OldCreateOrder")) {
        value.AsBoolean(property);
    } else if (!m_font.Read(property, value)) {
        UnknownProperty(m_className, property, value);
    }
}

void TForm::Loaded()
{
    setFont(m_font.ToQFont());
    ApplyWindowFlags();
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
    if (m_borderStyle == TBorderStyle::bsSizeable)
        resize(m_clientSize);
    else
        setFixedSize(m_clientSize);
}

void TForm::ApplyWindowFlags()
{
    Qt::WindowFlags flags = m_borderStyle == TBorderStyle::bsDialog ? Qt::Dialog : Qt::Window;
    if (m_borderStyle == TBorderStyle::bsNone) {
        flags |= Qt::FramelessWindowHint;
    } else {
        // Only what is asked for: the window manager leaves out every box
        // that is not named here, the close box included.
        flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (m_systemMenu) {
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
            if (m_minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
            if (m_maximizeBox) flags |= Qt::WindowMaximizeButtonHint;
        }
    }
    setWindowFlags(flags);
}

FormReader::Handler TForm::Event(const QString& handler, int line)
{
    const auto found = m_events.constFind(handler);
    if (found == m_events.constEnd())
        throw EReadError(QStringLiteral("Error reading form resource, line %1: handler %2 not found")
                             .arg(line).arg(handler));
    return *found;
}

QMargins TForm::ExpectedFrame() const
{
    // Before a window is first mapped its frame is unknown; another
    // window of the program already on screen has the same decorations.
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other != this && other->isVisible() && other->windowHandle()) {
            const QMargins margins = other->windowHandle()->frameMargins();
            if (!margins.isNull())
                return margins;
        }
    }
    return {};
}

QPoint TForm::PlaceFor(const QMargins& frame) const
{
    if (m_position == TPosition::poDesigned)
        return m_designedPosition;
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = m_position == TPosition::poDesktopCenter ? screen->virtualGeometry()
                                                                : screen->geometry();
    const QSize outer = size().grownBy(frame);
    return QPoint(qMax(0, (area.width() - outer.width()) / 2) + area.x(),
                  qMax(0, (area.height() - outer.height()) / 2) + area.y());
}

void TForm::PlaceOnFirstShow()
{
    if (m_placed)
        return;
    m_placed = true;
    create();
    m_expectedFrame = ExpectedFrame();
    const QPoint place = PlaceFor(m_expectedFrame);
    // The place is that of the frame's top-left corner. With the frame
    // known, the client area goes inside it; otherwise the window manager
    // is asked to put the frame there.
    if (!m_expectedFrame.isNull())
        windowHandle()->setPosition(place + QPoint(m_expectedFrame.left(), m_expectedFrame.top()));
    else
        windowHandle()->setFramePosition(place);
    m_checkFrame = m_position != TPosition::poDesigned;
}

void TForm::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // A centred window was placed with the frame it was expected to get;
    // once the window manager has framed it, it is centred once more if
    // the real frame differs. The frame comes a moment after the window
    // is mapped, and no event tells of it.
    if (m_checkFrame)
        QTimer::singleShot(60, this, [this] { RecentreForRealFrame(); });
}

void TForm::RecentreForRealFrame()
{
    if (!m_checkFrame || !windowHandle() || !isVisible())
        return;
    m_checkFrame = false;
    const QMargins frame = windowHandle()->frameMargins();
    if (!frame.isNull() && frame != m_expectedFrame)
        windowHandle()->setFramePosition(PlaceFor(frame));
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
    PlaceOnFirstShow();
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
        throw EInvalidOperation(QStringLiteral("Cannot make a visible window modal"));
    QPointer<QWidget> previouslyActive = QApplication::activeWindow();
    m_modalResult = mrNone;
    setWindowModality(Qt::ApplicationModal);
    // The window manager keeps a modal window above, and with, the
    // window it belongs to: the main window.
    create();
    if (Application && Application->MainForm() && Application->MainForm() != this)
        windowHandle()->setTransientParent(Application->MainForm()->windowHandle());
    Show();

    QEventLoop loop;
    m_modalLoop = &loop;
    if (!Application->Terminated())
        loop.exec(QEventLoop::DialogExec);
    m_modalLoop = nullptr;
    // A quit request ends every loop at once; the display then ends as
    // if it had been cancelled.
    if (m_modalResult == mrNone)
        m_modalResult = mrCancel;

    hide();
    setWindowModality(Qt::NonModal);
    if (previouslyActive) {
        // Asked for once the window system has taken the hiding in: until
        // then the window manager would pass the activation on to this
        // window, which is still its modal child.
        QTimer::singleShot(0, previouslyActive, [previouslyActive] {
            if (previouslyActive && previouslyActive->isVisible())
                previouslyActive->activateWindow();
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
    if (Application && Application->MainForm() == this)
        Application->Terminate();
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
