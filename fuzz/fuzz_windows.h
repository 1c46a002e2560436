#pragma once
// The two windows the form fuzzers read resources into: they publish the
// same names as the program's main window and wait dialog, so mutations of
// the real resources reach every component class.
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TImageList.h"
#include "TLabel.h"
#include "TTimer.h"
#include "core/String.h"

#include <QApplication>
#include <memory>

namespace fuzz {

class StageWindow : public TForm {
public:
    StageWindow() : TForm("fuzz", "TForm1")
    {
        Publish("Image1", Image1);
        Publish("Button1", Button1);
        Publish("Image2", Image2);
        Publish("Image3", Image3);
        Publish("Image4", Image4);
        Publish("Button1Click", &StageWindow::Button1Click);
    }
    TImage* Image1 = nullptr;
    TButton* Button1 = nullptr;
    TImage* Image2 = nullptr;
    TImage* Image3 = nullptr;
    TImage* Image4 = nullptr;
    void Button1Click(TObject*) {}
};

class WaitWindow : public TForm {
public:
    WaitWindow() : TForm("fuzz", "TForm2")
    {
        Publish("ImageList1", ImageList1);
        Publish("Timer1", Timer1);
        Publish("Label1", Label1);
        Publish("FormCreate", &WaitWindow::FormCreate);
        Publish("Timer1Timer", &WaitWindow::Timer1Timer);
    }
    TImageList* ImageList1 = nullptr;
    TTimer* Timer1 = nullptr;
    TLabel* Label1 = nullptr;
    void FormCreate(TObject*) {}
    void Timer1Timer(TObject*) {}
};

// The window whose class the resource's root names, the main window's
// for any other.
inline std::unique_ptr<TForm> WindowFor(const String& className)
{
    if (className == "TForm2")
        return std::make_unique<WaitWindow>();
    return std::make_unique<StageWindow>();
}

// Widgets need an application; the offscreen platform needs no display.
// Qt is given only a program name, not libFuzzer's options.
inline void StartApplication()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "form_fuzzer";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

} // namespace fuzz
