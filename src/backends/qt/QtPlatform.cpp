#include "QtPlatform.h"
#include "ScreenReaderInterface.h"
#include "DisplayCheck.h"
#include "DisplayDensity.h"
#include "core/EmbeddedResource.h"
#include "core/Exception.h"
#include "FontConfigWarmUp.h"
#include "core/IconFile.h"
#include "PlatformChoice.h"
#include "PushButton.h"
#include "QtConvert.h"
#include "ImageLayer.h"
#include "TextLabel.h"
#include "FormWindow.h"
#include "SessionEndNotice.h"
#include "core/TApplication.h"
#include "core/TButton.h"
#include "core/TImage.h"
#include "core/TLabel.h"

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// The program file as the system knows it, wherever it was started from.
String OwnPath(const char* programPath)
{
    std::error_code error;
    const std::filesystem::path own = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? String(programPath) : own.string();
}

const PlatformRegistration g_registration([](TApplication& application, const char* programPath) {
    return std::unique_ptr<Platform>(std::make_unique<QtPlatform>(application, OwnPath(programPath)));
});

} // namespace

QtPlatform::QtPlatform(TApplication& application, String programPath)
    : m_application(application), m_programPath(std::move(programPath))
{
    static int argc = 1;
    static std::string argv0 = m_programPath;
    static char* argv[] = {argv0.data(), nullptr};
#ifdef __GLIBC__
    // The main thread's heap, and one that all other threads share: they
    // allocate little (the start-up's helpers, Qt's X event reader), and
    // glibc would give each of them a heap of its own, which keeps its
    // pages however little of it is in use.
    mallopt(M_ARENA_MAX, 2);
#endif
    ChoosePlatform();
    DisplayDensity::TakeOverFromQt();
    // Without a display there is nothing to show the error box on.
    if (const auto error = DisplayOpenError()) {
        std::fprintf(stderr, "%s: %s\n", ApplicationTitleFor(m_programPath).c_str(), qPrintable(*error));
        std::exit(1);
    }
    FontConfigWarmUp fonts; // read while Qt connects to the display
    m_qt = std::make_unique<QApplication>(argc, argv);
    fonts.Finish(); // before the first window asks for a font
    InstallScreenReaderInterfaces();
    QApplication::setQuitOnLastWindowClosed(false);
    // Lets the desktop match the windows to the installed desktop entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.velmarin.Velmarin"));
    // The windows name the classic Windows face; this free face has close
    // metrics and is what Linux desktops have.
    QFont::insertSubstitution(QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"));
    SetIcon();
    m_sessionEnd = std::make_unique<SessionEndNotice>([this] { m_application.EndSession(); });
}

QtPlatform::~QtPlatform()
{
    m_sessionEnd.reset();
    m_qt.reset();
}

void QtPlatform::TitleKnown(const String& title) { QCoreApplication::setApplicationName(ToQString(title)); }

// The icon is read by the toolkit, not by Qt's image plugins, which it
// would look up and load at start-up for it. A program whose icon cannot
// be read goes on without one, as the window system's default.
void QtPlatform::SetIcon()
{
    const std::optional<ByteView> data = EmbeddedResource("MAINICON");
    if (!data)
        return;
    try {
        QIcon icon;
        for (const Bitmap& image : ReadIconFile(*data))
            icon.addPixmap(QPixmap::fromImage(ToQImage(image)));
        QApplication::setWindowIcon(icon);
    } catch (const EInvalidGraphic&) {
    }
}

std::unique_ptr<WindowPeer> QtPlatform::Realise(TForm& form)
{
    auto window = std::make_unique<FormWindow>(m_application, form);
    QWidget* client = window->ClientArea();
    const Density& density = window->Layout();
    for (TControl* control : form.Controls()) {
        ControlPeer* peer = nullptr;
        if (auto* image = dynamic_cast<TImage*>(control))
            peer = new ImageLayer(*image, density, m_application, client);
        else if (auto* button = dynamic_cast<TButton*>(control))
            peer = new PushButton(*button, density, client);
        else if (auto* label = dynamic_cast<TLabel*>(control))
            peer = new TextLabel(*label, density, client);
        control->AttachPeer(peer); // the client area owns the widget
    }
    window->Build();
    return window;
}

void QtPlatform::RunMessageLoop() { QApplication::exec(); }

void QtPlatform::PostQuitRequest()
{
    // Taken by the loop in its turn, after what was posted before it.
    QMetaObject::invokeMethod(
        m_qt.get(), [this] { m_application.QuitRequestTaken(); }, Qt::QueuedConnection);
}

void QtPlatform::EndLoops() { QCoreApplication::exit(0); }

void QtPlatform::ShowErrorBox(const String& caption, const String& text)
{
    QMessageBox box(QMessageBox::Critical, ToQString(caption), ToQString(text), QMessageBox::Ok);
    box.exec();
}

void QtPlatform::Post(std::function<void()> task) { QTimer::singleShot(0, m_qt.get(), std::move(task)); }

void QtPlatform::HideOwnedPopups()
{
    // Every window of the program leaves the screen with the forms: an
    // error box still open when the session ended, or a window Qt made on
    // its own, would otherwise stay mapped until Qt itself goes.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && !dynamic_cast<FormWindow*>(window))
            window->hide();
}
