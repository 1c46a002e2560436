#pragma once
#include "ControlView.h"
#include "DeviceFont.h"

#include <memory>

class TButton;

// A push button: the system's own button window, so that it looks, takes
// the focus and speaks to screen readers as every push button does. A
// click or Space presses it, as the system's button has it; Enter while
// it has the focus presses it too. Esc does nothing.
class PushButton final : public ControlView {
public:
    PushButton(FormWindow& window, TButton& button, int id);
    ~PushButton() override;

    HWND Handle() const override { return m_child; }
    void CreateChild() override;
    void Command(WORD code) override;
    void CaptionChanged() override;
    void DensityChanged() override;

private:
    static LRESULT CALLBACK KeyFilter(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR id,
                                      DWORD_PTR self);

    TButton& m_button;
    std::unique_ptr<DeviceFont> m_font;
    int m_id;
    HWND m_child = nullptr;
};
