/*
 * Holds what a screen reader hears of one window besides its controls. A picture shown in the
 * active window waits in m_unpainted until its own paint, then, from the next pass of the event
 * loop, its words become the description of the control Describer picks. Announcements queue in
 * m_untold while the window is inactive or older text still waits, and each is told as a brief
 * change of the window's description.
 */
#include "Narration.h"
#include "AccessibilityBus.h"
#include "ScreenReaderFacts.h"

#include <QTimer>
#include <QWidget>
#include <utility>

Narration* Narration::Of(QWidget& control)
{
    auto* window = dynamic_cast<ScreenReaderFacts*>(control.window());
    return window ? window->AccessibleNarration() : nullptr;
}

void Narration::PictureShown(QWidget& picture, const QString& words)
{
    if (m_window.isActiveWindow()) {
        m_unpainted = &picture;
        m_unpaintedWords = words;
    } else {
        // A picture still waiting in this window would otherwise overwrite these words once
        // painted.
        m_unpainted.clear();
        Describe(words);
    }
}

void Narration::PicturePainted(QWidget& picture)
{
    if (m_unpainted != &picture)
        return;
    // Told back in the event loop, once the paint has gone to the screen.
    QTimer::singleShot(0, &m_window, [this, painted = QPointer<QWidget>(&picture)] {
        // The picture may have been deleted, hidden, or replaced by a newer one before this runs;
        // only the latest shown picture is told.
        if (!painted || m_unpainted != painted)
            return;
        m_unpainted.clear();
        Describe(m_unpaintedWords);
    });
}

void Narration::PictureHidden(QWidget& picture)
{
    if (m_unpainted == &picture)
        m_unpainted.clear();
}

// The control with the focus, or the first that takes it from the keyboard.
QWidget* Narration::Describer() const
{
    if (QWidget* focus = m_window.focusWidget())
        return focus;
    for (QWidget* control : m_window.findChildren<QWidget*>())
        if (control->isVisibleTo(&m_window) && (control->focusPolicy() & Qt::TabFocus))
            return control;
    return nullptr;
}

void Narration::Describe(const QString& words)
{
    QWidget* describer = Describer();
    // Unchanged words send no second change event.
    if (!describer || describer->accessibleDescription() == words)
        return;
    describer->setAccessibleDescription(words);
    AccessibilityBus::DescriptionChanged(*describer, words);
}

void Narration::Announce(const QString& text)
{
    // Once anything waits, new text joins the queue behind it, so announcements keep their order.
    if (m_window.isActiveWindow() && m_untold.isEmpty())
        Tell(text);
    else
        m_untold.append(text);
}

void Narration::WindowActivated()
{
    const QStringList untold = std::exchange(m_untold, {});
    for (const QString& text : untold)
        Tell(text);
}

void Narration::Tell(const QString& text)
{
    AccessibilityBus::DescriptionChanged(m_window, text);
    // Putting the lasting description straight back makes the text news for that moment only.
    AccessibilityBus::DescriptionChanged(m_window, m_window.accessibleDescription());
}
