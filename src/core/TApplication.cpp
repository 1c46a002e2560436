#include "core/TApplication.h"
#include "core/Exception.h"

#include <cstdlib>
#include <exception>

TApplication* Application = nullptr;

namespace {

// The last chance for an error that escapes start-up: the box, then exit
// code 1. Nothing is unwound, so the windows are still there to show it.
[[noreturn]] void ReportFatalError()
{
    if (const std::exception_ptr error = std::current_exception(); error && Application)
        Application->ShowException(MessageOf(error));
    std::_Exit(1);
}

} // namespace

String ApplicationTitleFor(const String& programPath)
{
    String name = programPath.substr(programPath.find_last_of("/\\") + 1);
    name = name.substr(0, name.find('.'));
    // The letters that have a lower case all lie in UTF-16's first plane.
    const std::u16string characters = Utf16(name);
    if (characters.size() <= 1)
        return name;
    std::u16string title(1, characters[0]);
    for (std::size_t i = 1; i < characters.size(); ++i)
        title += char16_t(LowerCase(characters[i]));
    return Utf8(title);
}

String ErrorBoxText(const String& message)
{
    // Every byte of a character beyond ASCII sorts after the full stop,
    // as the character itself does.
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.')
        return message + '.';
    return message;
}

TApplication::TApplication(const char* programPath)
{
    Application = this;
    std::set_terminate(ReportFatalError);
    m_platform = CreatePlatform(*this, programPath ? programPath : "");
    m_title = ApplicationTitleFor(m_platform->ProgramPath());
    m_platform->TitleKnown(m_title);
}

TApplication::~TApplication()
{
    m_platform->HideOwnedPopups();
    while (!m_forms.empty()) {
        Owned owned = std::move(m_forms.back());
        m_forms.pop_back();
        owned.clearReference();
        owned.form.reset();
    }
    m_mainForm = nullptr;
    m_platform.reset();
    Application = nullptr;
}

TimerService& TApplication::Timers() { return standIns.timers ? *standIns.timers : m_platform->Timers(); }

TForm* TApplication::ModalForm() const
{
    for (const Owned& owned : m_forms)
        if (owned.form->InModalDisplay())
            return owned.form.get();
    return nullptr;
}

TForm& TApplication::Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference)
{
    TForm& adopted = *form;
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
    form.Realise();
    // An error of OnCreate is an error of the window's creation: it goes to
    // CreateForm's caller, at start-up to the last-chance handler (the box,
    // then exit code 1).
    if (form.OnCreate)
        form.OnCreate(&form);
    // The main window stands for the application: its taskbar entry
    // carries the application's title, while its title bar keeps the
    // window's own caption.
    if (&form == m_mainForm && form.Peer())
        form.Peer()->BecomeMainWindow(m_title);
}

void TApplication::Run()
{
    if (!m_mainForm)
        return;
    const TShowRequest request = standIns.showRequest ? standIns.showRequest() : m_platform->LauncherShowRequest();
    switch (request) {
    case TShowRequest::Normal: break;
    case TShowRequest::Maximized: m_mainForm->SetWindowState(TWindowState::wsMaximized); break;
    case TShowRequest::MinimizedNoActivate: m_mainForm->SetWindowState(TWindowState::wsMinimized); break;
    }
    m_mainForm->Show();
    // The platform's loop may also end on a request of the platform's own;
    // the program's loop ends only on its terminate flag.
    while (!m_terminated)
        m_platform->RunMessageLoop();
}

void TApplication::Terminate()
{
    if (m_quitPosted)
        return;
    m_quitPosted = true;
    m_platform->PostQuitRequest();
}

void TApplication::EndSession()
{
    m_terminated = true;
    m_platform->EndLoops(); // ends the modal loop too, if one runs
}

void TApplication::ShowException(const String& message)
{
    if (standIns.errorBox)
        standIns.errorBox(m_title, ErrorBoxText(message));
    else
        m_platform->ShowErrorBox(m_title, ErrorBoxText(message));
}

void TApplication::ShowExceptionLater(const String& message)
{
    m_platform->Post([this, message] { ShowException(message); });
}

void CallHandler(const TNotifyEvent& handler, TObject* sender)
{
    if (!handler)
        return;
    try {
        handler(sender);
    } catch (...) {
        if (Application)
            Application->ShowException(MessageOf(std::current_exception()));
    }
}
