#include "core/Exception.h"
#include "test_application.h"
#include "trick_fixture.h"

#include <QEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>

struct TitleCase {
    const char* path;
    const char* title;
};
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.path; }

class TitleRule : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleRule, IsTheFileNameUpToItsFirstFullStopLowerCasedAfterTheFirstCharacter)
{
    EXPECT_EQ(ApplicationTitleFor(GetParam().path), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleRule, ::testing::Values(
    TitleCase{"/usr/bin/velmarin", "velmarin"},
    TitleCase{"C:/Games/VELMARIN.EXE", "Velmarin"},
    TitleCase{"/opt/VelMarin.test.bin", "Velmarin"},
    TitleCase{"/tmp/x", "x"},
    TitleCase{"/tmp/.hidden", ""},
    // Each script the rule lower-cases, with the letters it leaves alone.
    TitleCase{"C:/Games/ÉTÉ×2.EXE", "Été×2"},
    TitleCase{"/usr/games/ŁÓDŹ", "Łódź"},
    TitleCase{"/opt/ĀĒŸİ", "Āēÿİ"},
    TitleCase{"/opt/ΑΘΗΝΑ", "Αθηνα"},
    TitleCase{"/opt/ЖЁЛТЫЙ.exe", "Жёлтый"}));

struct BoxTextCase {
    const char* message;
    const char* shown;
};
void PrintTo(const BoxTextCase& c, std::ostream* os) { *os << '"' << c.message << '"'; }

class ErrorBoxTextRule : public ::testing::TestWithParam<BoxTextCase> {};

TEST_P(ErrorBoxTextRule, EndsWithAFullStopWhenTheLastCharacterSortsAfterOne)
{
    EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorBoxTextRule, ::testing::Values(
    BoxTextCase{"Not enough timers available", "Not enough timers available."},
    BoxTextCase{"Stream read error 42", "Stream read error 42."},
    BoxTextCase{"Сбой", "Сбой."},
    BoxTextCase{"Already ends.", "Already ends."},
    BoxTextCase{"Why?", "Why?."},
    BoxTextCase{"In brackets (x)", "In brackets (x)"},
    BoxTextCase{"", ""}));

using StartUp = TrickTest;

TEST_F(StartUp, CreatesTheMainWindowFirstAndTheDialogHidden)
{
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_NE(Form2, nullptr);
    EXPECT_FALSE(WidgetOf(Form1)->isVisible());
    EXPECT_FALSE(WidgetOf(Form2)->isVisible());
    EXPECT_TRUE(WidgetOf(Form1)->testAttribute(Qt::WA_WState_Created)) << "the main window's native window exists";
    EXPECT_FALSE(Form2->Timer1->Enabled());
    // The title comes from the program file, this test executable.
    EXPECT_EQ(Application->Title(), "widget_tests");
}

namespace {

// Counts the times a window is shown.
class ShowCounter : public QObject {
public:
    int shows = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        shows += event->type() == QEvent::Show;
        return false;
    }
};

// The wait dialog with counters that its FormCreate never leaves, and the
// handler that its resource names, FormCreate, watched: what had been
// built when it ran, and whether the main window had been on screen.
const ShowCounter* g_mainWindow = nullptr;

class TWatchedForm2 : public TForm2 {
public:
    TWatchedForm2()
    {
        TForm2Probe::SetCounters(*this, 3, 55);
        Publish("FormCreate", &TWatchedForm2::WatchedCreate);
    }

    int calls = 0;
    bool layoutDone = false;
    int mainWindowShows = -1;

private:
    void WatchedCreate(TObject* sender)
    {
        ++calls;
        // The last component the resource builds, and what the window
        // does once all of them are in: its fixed size.
        layoutDone = ImageList1 && ImageList1->Count() == 4 && Timer1 && Timer1->Interval() == 100
                     && Label1 && Label1->Caption() == "Label1" && WidgetOf(this)
                     && WidgetOf(this)->size() == QSize(427, 117)
                     && WidgetOf(this)->minimumSize() == WidgetOf(this)->maximumSize();
        mainWindowShows = g_mainWindow ? g_mainWindow->shows : -1;
        FormCreate(sender);
    }
};

} // namespace

// Created as the program's entry creates it: FormCreate, bound by the
// dialog's resource, runs once, when the whole dialog has been built and
// before the main window is first shown; it is not run again when the
// dialog is shown.
TEST(StartUpOrder, RunsTheDialogsFormCreateOnceAfterItsLayoutBeforeTheMainWindowShows)
{
    ShowCounter mainWindow;
    TWatchedForm2* dialog = nullptr; // outlives the application, which clears it
    const auto application = MakeTestApplication();
    Application->Initialize();
    Application->CreateForm(Form1);
    WidgetOf(Form1)->installEventFilter(&mainWindow);
    g_mainWindow = &mainWindow;
    Application->CreateForm(dialog);
    g_mainWindow = nullptr;
    ASSERT_NE(dialog, nullptr);
    Form2 = dialog;

    EXPECT_EQ(dialog->calls, 1);
    EXPECT_TRUE(dialog->layoutDone) << "FormCreate ran before the whole dialog was built";
    EXPECT_EQ(dialog->mainWindowShows, 0) << "FormCreate ran after the main window was shown";
    EXPECT_EQ(TForm2Probe::FrameIndex(*dialog), 0);
    EXPECT_EQ(TForm2Probe::TickNumber(*dialog), 0);

    int ticks = -1;
    QTimer::singleShot(0, [&] {
        EXPECT_EQ(mainWindow.shows, 1) << "the loop shows the main window";
        QTimer::singleShot(350, [] { Form2->Close(); });
        Form2->Timer1->SetEnabled(true);
        Form2->ShowModal();
        Form2->Timer1->SetEnabled(false);
        ticks = TForm2Probe::TickNumber(*Form2);
        Application->EndSession();
    });
    Application->Run();
    EXPECT_EQ(dialog->calls, 1) << "showing the dialog runs no FormCreate";
    EXPECT_GT(ticks, 0);
    EXPECT_LT(ticks, 10) << "the ticks counted from 0";
    Form2 = nullptr; // the application destroys the dialog through its own reference
}

using HandlerErrors = TrickTest;

// A click's error is caught where the button calls its handler: the
// signal it came by reaches its other receivers as usual, which it would
// not if the error unwound through Qt's signal code.
TEST_F(HandlerErrors, OfAClickAreShownInTheErrorBoxAndTheLoopGoesOn)
{
    Form1->Show();
    const auto step = Form1->Button1->OnClick;
    Form1->Button1->OnClick = [](TObject*) { throw EInvalidOperation("Boom"); };
    int laterReceivers = 0;
    QObject::connect(ButtonOf(Form1->Button1), &QPushButton::clicked, [&laterReceivers] { ++laterReceivers; });
    String caption, text;
    AnswerNextErrorBox(&caption, &text);
    PressButton();
    EXPECT_EQ(caption, Application->Title());
    EXPECT_EQ(text, "Boom.");
    EXPECT_EQ(laterReceivers, 1) << "the click's signal went on to its next receiver";
    EXPECT_TRUE(Form1->Image1->Visible()) << "the failed press changed nothing";

    Form1->Button1->OnClick = step;
    PressButton();
    EXPECT_TRUE(Form1->Image2->Visible()) << "the next press works";
}

// A tick's error is caught where the timer calls its handler: the box
// shows, that tick's handler stops there, and the timer goes on ticking.
// Nothing around Qt's event delivery would catch it otherwise: it would
// unwind through Qt's timer code and out of the test.
TEST_F(HandlerErrors, OfATickAreShownInTheErrorBoxAndTheTimerGoesOn)
{
    String caption, text;
    int ticks = 0, finished = 0;
    Form2->Timer1->OnTimer = [&](TObject*) {
        if (++ticks == 1) {
            AnswerNextErrorBox(&caption, &text);
            throw EOutOfResources("Tick failed");
        }
        ++finished;
    };
    Form2->Timer1->SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ticks >= 3; }, 5000)) << "the timer kept ticking after the error";
    Form2->Timer1->SetEnabled(false);
    EXPECT_EQ(caption, Application->Title());
    EXPECT_EQ(text, "Tick failed.");
    EXPECT_EQ(finished, ticks - 1) << "only the failed tick stopped short";
}
