// Feeds arbitrary bytes to the form resource reader and applies what it
// reads to a window, as each window's resource is read at start-up. The
// two windows here publish the same names as the program's main window
// and wait dialog, so mutations of the real resources reach every
// component class. A malformed resource must end in an error of the
// toolkit's own kind; anything else (a crash, an exit, a hang, a leak,
// another exception) is a finding.
#include "Exception.h"
#include "FormTree.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TImageList.h"
#include "TLabel.h"
#include "TTimer.h"

#include <QApplication>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

class StageWindow : public TForm {
public:
    StageWindow() : TForm(QStringLiteral("fuzz"), QStringLiteral("TForm1"))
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
    WaitWindow() : TForm(QStringLiteral("fuzz"), QStringLiteral("TForm2"))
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

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Widgets need an application; the offscreen platform needs no display.
    // Qt is given only a program name, not libFuzzer's options.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "form_fuzzer";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const FormObject root = ParseFormResource(text);
        std::unique_ptr<TForm> window;
        if (root.className == QLatin1String("TForm2"))
            window = std::make_unique<WaitWindow>();
        else
            window = std::make_unique<StageWindow>();
        window->LoadFromText(text);
    } catch (const Exception&) {
    }
    // What the window left for the event loop (layout requests, deferred
    // deletions) is handled now, so that each input starts afresh.
    QCoreApplication::sendPostedEvents();
    return 0;
}
