/*
 * Turns a form's border style and border icons into the window styles its native window is made
 * with.
 */
#include "FormFrame.h"
#include "core/TForm.h"

FormFrame FormFrame::Of(const TForm& form)
{
    FormFrame frame;
    // Every frame clips its child windows, so the form's own painting does not draw over them.
    frame.style = WS_CLIPCHILDREN;
    bool boxes = true;
    switch (form.BorderStyle()) {
    case TBorderStyle::bsSizeable: frame.style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
    case TBorderStyle::bsSingle: frame.style |= WS_OVERLAPPED | WS_CAPTION; break;
    case TBorderStyle::bsDialog:
        frame.style |= WS_POPUP | WS_CAPTION;
        frame.exStyle |= WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE;
        boxes = false;
        break;
    // A borderless form returns here, so its icons add no system menu or boxes.
    case TBorderStyle::bsNone: frame.style |= WS_POPUP; return frame;
    }
    const TBorderIcons icons = form.BorderIcons();
    if (icons.systemMenu)
        frame.style |= WS_SYSMENU;
    if (boxes && icons.minimize)
        frame.style |= WS_MINIMIZEBOX;
    if (boxes && icons.maximize)
        frame.style |= WS_MAXIMIZEBOX;
    return frame;
}
