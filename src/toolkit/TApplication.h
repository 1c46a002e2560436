#pragma once
#include "TForm.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

class QApplication;
class SignalBridge;

// How the launcher asked for the program to start.
enum class TShowRequest { Normal, Maximized, MinimizedNoActivate };

// The application: one per process. It owns every window created through
// it, makes the first of them the main window, runs the message loop until
// the main window closes, reports errors from event handlers, and destroys
// the windows when it goes.
class TApplication {
public:
    // The command line is not the program's: Qt is given only its name.
    explicit TApplication(char* programPath);
    ~TApplication(); // the exit clean-up: destroys every window

    void Initialize() {}

    // Creates a window into its global reference, which is valid while the
    // window reads its resource and cleared again if that fails.
    template <class Form>
    void CreateForm(Form*& reference)
    {
        auto* form = new Form();
        reference = form;
        try {
            Adopt(form, [&reference] { reference = nullptr; });
            form->LoadFromResource();
            FinishCreation(form);
        } catch (...) {
            Abandon(form);
            reference = nullptr;
            delete form;
            throw;
        }
    }

    // Shows the main window and handles messages until Terminate.
    void Run();
    // Asks the message loop to end; it does so once it takes the request.
    void Terminate();
    bool Terminated() const { return m_terminated; }

    TForm* MainForm() const { return m_mainForm; }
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
    void Adopt(TForm* form, std::function<void()> clearReference);
    void Abandon(TForm* form);
    void FinishCreation(TForm* form);

    std::unique_ptr<QApplication> m_qt;
    std::unique_ptr<SignalBridge> m_signals;
    struct Owned { TForm* form; std::function<void()> clearReference; };
    QList<Owned> m_forms;
    TForm* m_mainForm = nullptr;
    QString m_title;
    bool m_terminated = false;
    bool m_quitPosted = false;

    friend class Dispatcher;
};

extern TApplication* Application;

// The title rule: the program file's name without its folder, cut at the
// first full stop, with every character after the first in lower case.
QString ApplicationTitleFor(const QString& programPath);
// The error box's text: a full stop is added when the last character sorts
// after one, as letters and digits do.
QString ErrorBoxText(const QString& message);
