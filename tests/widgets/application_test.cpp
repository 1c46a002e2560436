#include "Exception.h"
#include "trick_fixture.h"

#include <QPushButton>
#include <QTest>

struct TitleCase {
    const char* path;
    const char* title;
};
void PrintTo(const TitleCase& c, std::ostream* os) { *os << c.path; }

class TitleRule : public ::testing::TestWithParam<TitleCase> {};

TEST_P(TitleRule, IsTheFileNameUpToItsFirstFullStopLowerCasedAfterTheFirstCharacter)
{
    EXPECT_EQ(ApplicationTitleFor(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().title));
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleRule, ::testing::Values(
    TitleCase{"/usr/bin/velmarin", "velmarin"},
    TitleCase{"C:/Games/VELMARIN.EXE", "Velmarin"},
    TitleCase{"/opt/VelMarin.test.bin", "Velmarin"},
    TitleCase{"/tmp/x", "x"},
    TitleCase{"/tmp/.hidden", ""}));

struct BoxTextCase {
    const char* message;
    const char* shown;
};
void PrintTo(const BoxTextCase& c, std::ostream* os) { *os << '"' << c.message << '"'; }

class ErrorBoxTextRule : public ::testing::TestWithParam<BoxTextCase> {};

TEST_P(ErrorBoxTextRule, EndsWithAFullStopWhenTheLastCharacterSortsAfterOne)
{
    EXPECT_EQ(ErrorBoxText(QString::fromUtf8(GetParam().message)), QString::fromUtf8(GetParam().shown));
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

TEST_F(StartUp, CreatesTheMainWindowFirstAndTheHiddenDialogWithItsCountersSet)
{
    EXPECT_EQ(Application->MainForm(), Form1);
    EXPECT_NE(Form2, nullptr);
    EXPECT_FALSE(Form1->isVisible());
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_TRUE(Form1->testAttribute(Qt::WA_WState_Created)) << "the main window's native window exists";
    EXPECT_EQ(TForm2Probe::TickNumber(*Form2), 0);
    EXPECT_EQ(TForm2Probe::FrameIndex(*Form2), 0);
    EXPECT_FALSE(Form2->Timer1->Enabled());
    // The title comes from the program file, this test executable.
    EXPECT_EQ(Application->Title(), "widget_tests");
}

using HandlerErrors = TrickTest;

// A click's error is caught where the button calls its handler: the
// signal it came by reaches its other receivers as usual, which it would
// not if the error unwound through Qt's signal code.
TEST_F(HandlerErrors, OfAClickAreShownInTheErrorBoxAndTheLoopGoesOn)
{
    Form1->Show();
    const auto step = Form1->Button1->OnClick;
    Form1->Button1->OnClick = [](TObject*) { throw EInvalidOperation(QStringLiteral("Boom")); };
    int laterReceivers = 0;
    QObject::connect(Form1->Button1, &QPushButton::clicked, [&laterReceivers] { ++laterReceivers; });
    QString caption, text;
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
    QString caption, text;
    int ticks = 0, finished = 0;
    Form2->Timer1->OnTimer = [&](TObject*) {
        if (++ticks == 1) {
            AnswerNextErrorBox(&caption, &text);
            throw EOutOfResources(QStringLiteral("Tick failed"));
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
