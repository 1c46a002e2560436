#pragma once
#include "core/Platform.h"

#include <memory>
#include <vector>

class ControlView;
class TForm;
class WebPlatform;

// A form's window on the page: its frame of the page's own (a title bar
// with the caption, a close box when the form has one), its client area
// of the designed size, its controls' elements, its colour, its canvas
// and its modal display, which is the page's (a <dialog> shown modally:
// the rest of the page inert).
class FormWindow final : public WindowPeer {
public:
    FormWindow(WebPlatform& platform, TForm& form);
    ~FormWindow() override;
    FormWindow(const FormWindow&) = delete;
    FormWindow& operator=(const FormWindow&) = delete;

    // The window the page knows by id, and that of a form; nullptr for none.
    static FormWindow* Of(int id);
    static FormWindow* Of(const TForm* form);

    int Id() const { return m_id; }
    // The title bar's close box was pressed: the form's close request.
    void CloseRequested();
    // Takes the activation, the first control that can the focus.
    void Activate();

    void BecomeMainWindow(const String& title) override;
    void Show() override;
    void Hide() override;
    bool IsShowing() const override { return m_showing; }
    bool IsActive() const override;
    void CaptionChanged() override;
    void ColorChanged() override;
    void WindowStateChanged() override {}
    void BeginModal() override;
    void RunModalLoop() override;
    void ExitModalLoop() override;
    void EndModal() override;
    void DrawUnretained(int x, int y, const Bitmap& picture) override;

private:
    void CreateViews();
    void FocusControl();

    WebPlatform& m_platform;
    TForm& m_form;
    const int m_id;
    bool m_isMain = false;
    std::vector<std::unique_ptr<ControlView>> m_views;
    bool m_placed = false;
    bool m_showing = false;
    bool m_modal = false;
    bool m_modalDone = false;
};
