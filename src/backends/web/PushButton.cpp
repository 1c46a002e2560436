/*
 * Creates the page's button with its caption, CSS font and tab stop, then places it. Page presses
 * call the button's Click.
 */
#include "PushButton.h"
#include "CssStyle.h"
#include "FormWindow.h"
#include "PageCalls.h"
#include "core/TButton.h"

PushButton::PushButton(FormWindow& window, TButton& button) : ControlView(window, button), m_button(button)
{
    velmarin_button_create(window.Id(), m_id, button.Caption().c_str(), CssFont(button.Font()).c_str(),
                           button.TabStop());
    Place();
}

void PushButton::CaptionChanged() { velmarin_button_caption(m_id, m_button.Caption().c_str()); }

void PushButton::Pressed() { m_button.Click(); }
