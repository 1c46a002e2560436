#pragma once
#include "FormOwner.h"
#include "TForm.h"

#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QApplication;
class SessionEndNotice;

// How the launcher asked for the program to start.
enum class TShowRequest { Normal, Maximized, MinimizedNoActivate };

// The application: one per process. It owns every window created through
// it, makes the first of them the main window, runs the message loop until
// the main window closes, reports errors from event handlers, and destroys
// the windows when it goes.
class TApplication : public FormOwner {
public:
    // The command line is not the program's: Qt is given only its name.
    explicit TApplication(char* programPath);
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
            throw;
        }
    }

    // Shows the main window and handles messages until Terminate.
    void Run();
    // Asks the message loop to end; it does so once it takes the request.
    void Terminate() override;
    bool Terminated() const override { return m_terminated; }

    TForm* MainForm() const override { return m_mainForm; }
    QString Title() const { return m_title; }

    // The error box: an error icon, the title as caption and the message,
    // ended by a full stop.
    void ShowException(const QString& message);
    // Shows an error from outside an event handler's message once the
    // current message has been handled.
    void ShowExceptionLater(const QString& message);

    // Where the launcher's show request comes from: the start-up
    // information on Windows; X11 and Wayland launchers make none. Tests
    // replace it; nullptr puts the launcher back.
    static void SetShowRequestSource(std::function<TShowRequest()> source);

    // Ends the program at once through the exit clean-up, as logging off
    // does: no close requests, the loops just stop.
    void EndSession();

private:
    void SetIcon();
    TForm& Adopt(std::unique_ptr<TForm> form, std::function<void()> clearReference);
    void Abandon(TForm& form);
    void FinishCreation(TForm& form);

    std::unique_ptr<QApplication> m_qt;
    std::unique_ptr<SessionEndNotice> m_sessionEnd;
    struct Owned {
        std::unique_ptr<TForm> form;
        std::function<void()> clearReference; // empties the window's global reference
    };
    std::vector<Owned> m_forms;
    TForm* m_mainForm = nullptr;
    QString m_title;
    bool m_terminated = false;
    bool m_quitPosted = false;
};

extern TApplication* Application;

// The title rule: the program file's name without its folder, cut at the
// first full stop, with every character after the first in lower case.
QString ApplicationTitleFor(const QString& programPath);
// The error box's text: a full stop is added when the last character sorts
// after one, as letters and digits do.
QString ErrorBoxText(const QString& message);
