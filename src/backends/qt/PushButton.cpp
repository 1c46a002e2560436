/*
 * Shows a form's button as a Qt push button, placed and sized by the form's density, and passes
 * every click on to the button.
 */
#include "PushButton.h"
#include "QtConvert.h"
#include "core/TButton.h"

#include <QKeyEvent>

PushButton::PushButton(TButton& button, const Density& density, QWidget* clientArea)
    : QPushButton(clientArea), m_button(button), m_density(density)
{
    setObjectName(ToQString(button.Name()));
    // Only a tab stop takes the focus, so FocusFirstControl and Describer, which look for
    // TabFocus, pass over the others.
    setFocusPolicy(button.TabStop() ? Qt::StrongFocus : Qt::NoFocus);
    setAutoDefault(false);
    setFont(ToQFont(density.ControlFont(button.Font())));
    setText(ToQString(button.Caption()));
    BoundsChanged();
    setVisible(button.Visible());
    connect(this, &QPushButton::clicked, this, [this] { m_button.Click(); });
}

void PushButton::BoundsChanged()
{
    setGeometry(m_density.Length(m_button.Left()), m_density.Length(m_button.Top()),
                m_density.Length(m_button.Width()), m_density.Length(m_button.Height()));
}

void PushButton::VisibleChanged() { setVisible(m_button.Visible()); }

void PushButton::CaptionChanged() { setText(ToQString(m_button.Caption())); }

void PushButton::keyPressEvent(QKeyEvent* event)
{
    // A focused push button takes Enter, every press of it, repeats too.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // The clicked signal runs the constructor's connection, which calls m_button.Click().
        click();
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        // Accepted, the key goes no further to the widgets beneath.
        event->accept(); // the button has no Cancel role
        return;
    }
    QPushButton::keyPressEvent(event);
}
