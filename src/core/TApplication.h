#pragma once
#include "core/Platform.h"
#include "core/TForm.h"

#include <exception>
#include <functional>
#include <memory>
#include <vector>

// The application: one per process. It owns every window created through
// it, makes the first of them the main window, runs the message loop until
// the main window closes, reports errors from event handlers, and destroys
// the windows when it goes (the exit clean-up).
class TApplication {
public:
    // The command line is not the program's: the platform is given only
    // the program's own path, as the system started it.
    explicit TApplication(const char* programPath);
    ~TApplication(); // the exit clean-up: destroys every window, the last created first

    void Initialize() {}

    // Creates a window into its global reference, which is valid while the
    // window reads its resource and cleared again if that fails.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        reference = new Form();
        TForm& form = Adopt(std::unique_ptr<TForm>(reference), [&reference] { reference = nullptr; });
        try {
            form.LoadFromResource();
            FinishCreation(form);
        } catch (...) {
            Abandon(form); // destroys the window and clears the reference
            // Thrown anew rather than with "throw;": with Windows' table-based
            // unwinding (mingw-w64), a rethrow that nothing catches aborts
            // without calling the terminate handler, which is where the
            // start-up error gets its box and exit code 1.
            std::rethrow_exception(std::current_exception());
        }
    }

    // Shows the main window and handles messages until the terminate flag
    // is set.
    void Run();
    // Asks the message loop to end; it does so once it takes the request.
    void Terminate();
    bool Terminated() const { return m_terminated; }
    // The message loop took the quit request: every loop ends.
    void QuitRequestTaken() { EndSession(); }
    // Ends the program at once through the exit clean-up, as logging off
    // does: no close requests, the loops just stop.
    void EndSession();

    TForm* MainForm() const { return m_mainForm; }
    // The window shown modally just now, if any.
    TForm* ModalForm() const;
    const String& Title() const { return m_title; }

    // The error box: an error icon, the title as caption and the message,
    // ended by a full stop (ErrorBoxText).
    void ShowException(const String& message);
    // The same once the current message has been handled, for an error
    // found where it cannot be raised, such as inside a paint.
    void ShowExceptionLater(const String& message);

    Platform& GetPlatform() { return *m_platform; }
    TimerService& Timers();

    // What a test puts in place of the platform's own: its timers, the
    // launcher's show request, the error box. What is left empty is the
    // platform's.
    struct StandIns {
        TimerService* timers = nullptr;
        std::function<TShowRequest()> showRequest;
        std::function<void(const String& caption, const String& text)> errorBox;
    };
    StandIns standIns;

private:
    TForm& Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference);
    void Abandon(TForm& form);
    void FinishCreation(TForm& form);

    std::unique_ptr<Platform> m_platform;
    struct Owned {
        std::unique_ptr<TForm> form;
        std::function<void()> clearReference; // empties the window's global reference
    };
    std::vector<Owned> m_forms;
    TForm* m_mainForm = nullptr;
    String m_title;
    bool m_terminated = false;
    bool m_quitPosted = false;
};

extern TApplication* Application;

// Calls an event handler from where the platform raises the event. An
// error the handler raises is caught here and shown in the application's
// error box; the rest of the handler is skipped, and the platform goes on
// as if the handler had returned, so no error ever unwinds through the
// platform's own code. An empty handler is not called.
void CallHandler(const TNotifyEvent& handler, TObject* sender);

// The title rule: the program file's name without its folder, cut at the
// first full stop, with every character after the first in lower case.
String ApplicationTitleFor(const String& programPath);
// The error box's text: a full stop is added when the last character sorts
// after one, as letters and digits do.
String ErrorBoxText(const String& message);
