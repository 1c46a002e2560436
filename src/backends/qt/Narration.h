#pragma once
#include <QPointer>
#include <QString>
#include <QStringList>

class QWidget;

// What a screen reader hears of a window besides its controls.
//
// The picture on view: its words become the description of the control
// that has, or is to get, the keyboard focus, which a screen reader speaks
// with that control. In the active window the new words are told once the
// picture has been painted, so they come with what is on screen; in any
// other window they are set at once, to be spoken when the focus comes.
//
// Live text, such as a label's new caption: announced once, as a change of
// the window's description that lasts only as long as the announcement,
// so that a screen reader presenting the window later does not read it
// again. A window not yet active keeps its announcements until it is,
// since a screen reader follows only the active window.
class Narration {
public:
    explicit Narration(QWidget& window) : m_window(window) {}

    // The narration of the window a control is on, if that window has one.
    static Narration* Of(QWidget& control);

    void PictureShown(QWidget& picture, const QString& words);
    void PicturePainted(QWidget& picture);
    void PictureHidden(QWidget& picture);

    void Announce(const QString& text);
    void WindowActivated();
    // What a hidden window had to announce is no longer news.
    void WindowHidden() { m_untold.clear(); }

private:
    QWidget* Describer() const;
    void Describe(const QString& words);
    void Tell(const QString& text);

    QWidget& m_window;
    QPointer<QWidget> m_unpainted; // shown in the active window, not painted yet
    QString m_unpaintedWords;
    QStringList m_untold;
};
