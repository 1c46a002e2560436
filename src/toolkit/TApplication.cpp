#include "TApplication.h"
#include "ControlAccessible.h"
#include "DisplayCheck.h"
#include "ErrorReport.h"
#include "FontConfigWarmUp.h"
#include "IconName.h"
#include "PlatformChoice.h"
#include "QtConversion.h"
#include "SessionEndNotice.h"
#include "core/Exception.h"
#include "core/IconFile.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QResource>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <exception>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#ifdef _WIN32
#include <windows.h>
#endif

TApplication* Application = nullptr;

namespace {

// What the launcher asked for. Windows passes it in the start-up
// information; X11 and Wayland launchers have no such request.
TShowRequest LauncherShowRequest()
{
#ifdef _WIN32
    STARTUPINFOW info = {};
    info.cb = sizeof info;
    GetStartupInfoW(&info);
    if (info.dwFlags & STARTF_USESHOWWINDOW) {
        if (info.wShowWindow == SW_SHOWMAXIMIZED)
            return TShowRequest::Maximized;
        if (info.wShowWindow == SW_SHOWMINNOACTIVE)
            return TShowRequest::MinimizedNoActivate;
    }
#endif
    return TShowRequest::Normal;
}

std::function<TShowRequest()> g_showRequestSource = LauncherShowRequest;

const QEvent::Type QuitRequest = QEvent::Type(QEvent::registerEventType());

// The last chance for an error that escapes start-up: the box, then exit
// code 1. Nothing is unwound, so the windows and Qt are still there to
// show it.
[[noreturn]] void ReportFatalError()
{
    if (const std::exception_ptr error = std::current_exception(); error && Application)
        Application->ShowException(ToQString(MessageOf(error)));
    std::_Exit(1);
}

} // namespace

// Qt's application, which takes the program's quit request. Errors of event
// handlers never reach it: they are caught and shown where the toolkit
// calls the handler (CallHandler), since an error unwinding through Qt's
// own code is undefined. Anything else escaping an event reaches
// ReportFatalError.
class Dispatcher : public QApplication {
public:
    Dispatcher(int& argc, char** argv, TApplication& owner)
        : QApplication(argc, argv), m_owner(owner) {}

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (event->type() == QuitRequest) {
            m_owner.EndSession(); // the loop takes the quit request: every loop ends
            return true;
        }
        return QApplication::notify(receiver, event);
    }

private:
    TApplication& m_owner;
};

QString ApplicationTitleFor(const QString& programPath)
{
    QString name = QFileInfo(programPath).fileName();
    name = name.left(name.indexOf(QLatin1Char('.')));
    if (name.size() > 1)
        name = name.left(1) + name.mid(1).toLower();
    return name;
}

QString ErrorBoxText(const QString& message)
{
    if (!message.isEmpty() && message.back() > QLatin1Char('.'))
        return message + QLatin1Char('.');
    return message;
}

TApplication::TApplication(char* programPath)
{
    static int argc = 1;
    static char* argv[] = {programPath, nullptr};
    Application = this;
    std::set_terminate(ReportFatalError);

#ifdef __GLIBC__
    // The main thread's heap, and one that all other threads share: they
    // allocate little (the start-up's helpers, Qt's X event reader), and
    // glibc would give each of them a heap of its own, which keeps its
    // pages however little of it is in use.
    mallopt(M_ARENA_MAX, 2);
#endif
    ChoosePlatform();
    // Without a display there is nothing to show the error box on.
    if (const auto error = DisplayOpenError()) {
        std::fprintf(stderr, "%s: %s\n", qPrintable(ApplicationTitleFor(QString::fromLocal8Bit(programPath))),
                     qPrintable(*error));
        std::exit(1);
    }
    FontConfigWarmUp fonts; // read while Qt connects to the display
    m_qt = std::make_unique<Dispatcher>(argc, argv, *this);
    fonts.Finish(); // before the first window asks for a font
    InstallAccessibleControls();
    QApplication::setQuitOnLastWindowClosed(false);
    m_title = ApplicationTitleFor(QCoreApplication::applicationFilePath());
    QCoreApplication::setApplicationName(m_title);
    // Lets the desktop match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmarin.Velmarin"));
    // The windows name the classic Windows face; this free face has close
    // metrics and is what Linux desktops have.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    SetIcon();
    SetErrorReport([this](const QString& message) { ShowException(message); });
    SetLateErrorReport([this](const QString& message) { ShowExceptionLater(message); });
    m_sessionEnd = std::make_unique<SessionEndNotice>([this] { EndSession(); });
}

// The icon is read by the toolkit, not by Qt's image plugins, which it
// would look up and load at start-up for it. A program whose icon cannot
// be read goes on without one, as the window system's default.
void TApplication::SetIcon()
{
    const QResource resource(QStringLiteral(":/MAINICON"));
    if (!resource.isValid())
        return;
    try {
        const QByteArray file = resource.uncompressedData();
        QIcon icon;
        for (const Bitmap& image : ReadIconFile(ByteView(
                 reinterpret_cast<const std::uint8_t*>(file.constData()), std::size_t(file.size()))))
            icon.addPixmap(QPixmap::fromImage(ToQImage(image)));
        QApplication::setWindowIcon(icon);
    } catch (const EInvalidGraphic&) {
    }
}

TApplication::~TApplication()
{
    // Every window of the program leaves the screen with the forms: an
    // error box still open when the session ended, or a window Qt made on
    // its own, would otherwise stay mapped until Qt itself goes.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !dynamic_cast<TForm*>(window))
            window->hide();
    while (!m_forms.empty()) {
        Owned owned = std::move(m_forms.back());
        m_forms.pop_back();
        owned.clearReference();
        owned.form.reset();
    }
    m_mainForm = nullptr;
    SetErrorReport({});
    SetLateErrorReport({});
    m_sessionEnd.reset();
    m_qt.reset();
    Application = nullptr;
}

TForm& TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference)
{
    TForm& adopted = *form;
    adopted.SetOwner(this);
    m_forms.push_back({std::move(form), std::move(clearReference)});
    if (!m_mainForm)
        m_mainForm = &adopted;
    return adopted;
}

void TApplication::Abandon(TForm& form)
{
    if (m_mainForm == &form)
        m_mainForm = nullptr;
    for (auto owned = m_forms.begin(); owned != m_forms.end(); ++owned) {
        if (owned->form.get() == &form) {
            Owned abandoned = std::move(*owned);
            m_forms.erase(owned);
            abandoned.clearReference();
            return; // the window goes with abandoned
        }
    }
}

void TApplication::FinishCreation(TForm& form)
{
    // An error of OnCreate is an error of the window's creation: it goes to
    // CreateForm's caller, at start-up to the last-chance handler (the box,
    // then exit code 1). No Qt code lies in between.
    if (form.OnCreate)
        form.OnCreate(&form);
    if (&form == m_mainForm) {
        form.winId(); // the main window's native window exists, hidden
        // The main window stands for the application: its taskbar entry
        // carries the application's title, while its title bar keeps the
        // window's own caption.
        SetIconName(form, m_title);
    }
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    switch (g_showRequestSource()) {
    case TShowRequest::Normal: break;
    case TShowRequest::Maximized: m_mainForm->SetWindowState(TWindowState::wsMaximized); break;
    case TShowRequest::MinimizedNoActivate: m_mainForm->SetWindowState(TWindowState::wsMinimized); break;
    }
    m_mainForm->Show();
    // Qt's loop also ends when Qt itself is asked to quit, by a quit event
    // from the platform for one; the program's loop ends only on its own
    // terminate flag, so it goes back into Qt's.
    while (!m_terminated)
        QApplication::exec();
}

void TApplication::Terminate()
{
    if (m_quitPosted)
        return;
    m_quitPosted = true;
    QCoreApplication::postEvent(m_qt.get(), new QEvent(QuitRequest));
}

void TApplication::EndSession()
{
    m_terminated = true;
    QCoreApplication::exit(0); // ends the modal loop too, if one runs
}

void TApplication::ShowException(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, m_title, ErrorBoxText(message), QMessageBox::Ok);
    box.exec();
}

void TApplication::ShowExceptionLater(const QString& message)
{
    QTimer::singleShot(0, m_qt.get(), [this, message] { ShowException(message); });
}

void TApplication::SetShowRequestSource(std::function<TShowRequest()> source)
{
    g_showRequestSource = source ? std::move(source) : LauncherShowRequest;
}
