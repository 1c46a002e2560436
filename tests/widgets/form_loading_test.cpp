/*
 * Tests how a window is built from its resource. CreateForm builds a TProbeForm, fills its
 * published fields with the components the resource names, binds the handlers named there, and
 * makes the first form created the main one. A form with no resource throws EReadError. With no
 * application, LoadFromText only reads: it creates no peers and starts no timer. The parameterised
 * cases give malformed text to LoadFromText and check that the exception message contains a given
 * phrase.
 */
#include "core/Exception.h"
#include "core/TApplication.h"
#include "core/TButton.h"
#include "core/TImage.h"
#include "core/TLabel.h"
#include "core/TTimer.h"
#include "test_application.h"
#include "widget_of.h"

#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window with one component of each visible kind, read from its own
// resource, or from text given by a test.
class TProbeForm : public TForm {
public:
    // The names published here are the only ones a resource may use. An object or handler name not
    // in this list is refused, as the "unpublished name" and "unknown handler" cases show.
    TProbeForm() : TForm("Probe", "TProbeForm")
    {
        Publish("Note", Note);
        Publish("Push", Push);
        Publish("Ticker", Ticker);
        Publish("Scene", Scene);
        Publish("ProbeCreate", &TProbeForm::ProbeCreate);
        Publish("PushClick", &TProbeForm::PushClick);
        Publish("TickerTimer", &TProbeForm::TickerTimer);
    }
    TLabel* Note = nullptr;
    TButton* Push = nullptr;
    TTimer* Ticker = nullptr;
    TImage* Scene = nullptr;
    // Counters the bound handlers raise, so a test can see that the resource bound each handler.
    // lastSender records which object fired the last create or click.
    int created = 0, clicks = 0, ticks = 0;
    TObject* lastSender = nullptr;

    void ProbeCreate(TObject* sender) { ++created; lastSender = sender; }
    void PushClick(TObject* sender) { ++clicks; lastSender = sender; }
    void TickerTimer(TObject*) { ++ticks; }
};

// A form class whose resource is not in the program.
class TLostForm : public TForm {
public:
    // No resource exists for this form, so CreateForm must fail, and the reference it was given
    // stays null.
    TLostForm() : TForm("Nowhere", "TLostForm") {}
};

class FormLoading : public ::testing::Test {
protected:
    // Each test gets its own application, which is destroyed with the fixture. FormReadingAlone is
    // outside the fixture and asserts that no application is left.
    void SetUp() override { app = MakeTestApplication(); }
    std::unique_ptr<TApplication> app;
};

} // namespace

TEST_F(FormLoading, BuildsTheComponentsIntoThePublishedFieldsAndBindsTheHandlers)
{
    // CreateForm fills probe through the reference. As the first form created, it becomes
    // MainForm, and ProbeCreate runs once with the form itself as sender.
    TProbeForm* probe = nullptr;
    Application->CreateForm(probe);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(Application->MainForm(), probe);
    EXPECT_EQ(probe->created, 1);
    EXPECT_EQ(probe->lastSender, probe);
    EXPECT_EQ(probe->Caption(), "Проба");
    EXPECT_EQ(probe->Color(), clYellow);
    FormWindow* window = WidgetOf(probe);
    ASSERT_NE(window, nullptr);
    // Both limits equal the size, so the window cannot be resized.
    EXPECT_EQ(window->size(), QSize(200, 100)); // a dialog's client size, fixed
    EXPECT_EQ(window->minimumSize(), window->maximumSize());
    EXPECT_FALSE(window->isVisible());

    ASSERT_NE(probe->Note, nullptr);
    EXPECT_EQ(probe->Note->Caption(), "Метка");
    QWidget* note = WidgetOf(probe->Note);
    EXPECT_EQ(note->pos(), QPoint(5, 6));
    // The label's height comes from its font's line height, not from a height in the resource.
    EXPECT_EQ(note->height(), QFontMetrics(note->font()).height()) << "sized to its text";
    EXPECT_EQ(note->font().pixelSize(), 16);
    EXPECT_TRUE(note->font().bold());

    ASSERT_NE(probe->Push, nullptr);
    EXPECT_EQ(WidgetOf(probe->Push)->geometry(), QRect(10, 60, 80, 25));
    // The form is shown first so that the simulated click reaches a visible button.
    probe->Show();
    QTest::mouseClick(WidgetOf(probe->Push), Qt::LeftButton);
    EXPECT_EQ(probe->clicks, 1);
    EXPECT_EQ(probe->lastSender, probe->Push);

    ASSERT_NE(probe->Scene, nullptr);
    EXPECT_EQ(WidgetOf(probe->Scene)->geometry(), QRect(100, 10, 40, 30));

    ASSERT_NE(probe->Ticker, nullptr);
    EXPECT_FALSE(probe->Ticker->Enabled());
    EXPECT_EQ(probe->Ticker->Interval(), 50);
    // With a 50 ms interval, 300 ms allows about six ticks. Expecting at least 2 leaves slack for
    // a slow machine. The later 150 ms wait spans three intervals, in which any tick would show
    // the timer still running.
    probe->Ticker->SetEnabled(true);
    QTest::qWait(300);
    EXPECT_GE(probe->ticks, 2);
    probe->Ticker->SetEnabled(false);
    const int stopped = probe->ticks;
    QTest::qWait(150);
    EXPECT_EQ(probe->ticks, stopped) << "no tick once the timer is off";
}

TEST_F(FormLoading, AMissingResourceFailsCreationAndClearsTheReference)
{
    TLostForm* lost = nullptr;
    // The failed creation leaves no half-built form behind: the reference stays null and no main
    // form remains.
    EXPECT_THROW(Application->CreateForm(lost), EReadError);
    EXPECT_EQ(lost, nullptr);
    EXPECT_EQ(Application->MainForm(), nullptr) << "a failed window does not stay the main window";
}

// Where there is no application, as in the fuzzers and the build's tools,
// a resource is only read: no window is realized, and a timer that the
// resource switches on keeps its settings without asking a system for a
// timer there is none of.
TEST(FormReadingAlone, RealizesNothingAndStartsNoTimer)
{
    // Precondition: no fixture application, so the loader runs in read-only mode.
    ASSERT_EQ(Application, nullptr);
    TProbeForm probe;
    // This text sets no Enabled on the timer, yet the timer reads as enabled afterwards. Changing
    // its interval and switching it off and on must still ask for no system timer, so ticks stays
    // 0.
    probe.LoadFromText(AsBytes("object P: TProbeForm\n"
                               "  object Note: TLabel\n  end\n  object Push: TButton\n  end\n"
                               "  object Ticker: TTimer\n    Interval = 50\n    OnTimer = TickerTimer\n  end\n"
                               "  object Scene: TImage\n  end\nend\n"));
    ASSERT_NE(probe.Ticker, nullptr);
    EXPECT_TRUE(probe.Ticker->Enabled());
    EXPECT_EQ(probe.Ticker->Interval(), 50);
    probe.Ticker->SetInterval(80);
    probe.Ticker->SetEnabled(false);
    probe.Ticker->SetEnabled(true);
    EXPECT_EQ(probe.Peer(), nullptr);
    EXPECT_EQ(probe.Note->Peer(), nullptr);
    // Without a peer, Show has nothing to display, so Visible stays false.
    probe.Show();
    EXPECT_FALSE(probe.Visible());
    EXPECT_EQ(probe.ticks, 0);
}

struct BadForm {
    const char* what;
    const char* text;
    const char* message;
};
void PrintTo(const BadForm& c, std::ostream* os) { *os << c.what; }

class FormLoadingRefuses : public FormLoading, public ::testing::WithParamInterface<BadForm> {};

TEST_P(FormLoadingRefuses, WithAClearError)
{
    const BadForm& c = GetParam();
    // FormLoadingRefuses inherits FormLoading, so an application exists here. Only a substring of
    // the message is checked. FAIL catches text that loads without throwing.
    TProbeForm probe;
    try {
        probe.LoadFromText(AsBytes(c.text));
        FAIL() << c.what << ": no error";
    } catch (const Exception& error) {
        EXPECT_NE(error.Message.find(c.message), String::npos) << c.what << ": " << error.Message;
    }
}

// All four published components, so a case that adds one fault to these parts is refused for that
// fault alone, not for a missing component.
#define PROBE_PARTS                                                                 \
    "  object Note: TLabel\n  end\n  object Push: TButton\n  end\n"                \
    "  object Ticker: TTimer\n  end\n  object Scene: TImage\n  end\n"

INSTANTIATE_TEST_SUITE_P(Cases, FormLoadingRefuses, ::testing::Values(
    BadForm{"another class", "object P: TOther\n" PROBE_PARTS "end\n", "is not a TProbeForm"},
    BadForm{"unknown property", "object P: TProbeForm\n  Shape = 1\n" PROBE_PARTS "end\n", "has no property Shape"},
    BadForm{"unknown colour", "object P: TProbeForm\n  Color = clPink\n" PROBE_PARTS "end\n", "invalid value for Color"},
    BadForm{"unknown handler", "object P: TProbeForm\n  OnCreate = Nothing\n" PROBE_PARTS "end\n", "handler Nothing not found"},
    BadForm{"unknown class", "object P: TProbeForm\n  object Note: TGauge\n  end\nend\n", "class TGauge not found"},
    BadForm{"unpublished name", "object P: TProbeForm\n" PROBE_PARTS "  object Extra: TLabel\n  end\nend\n", "field Extra not found"},
    BadForm{"wrong class for a field", "object P: TProbeForm\n  object Note: TButton\n  end\nend\n", "Note is not a TButton"},
    BadForm{"component left out", "object P: TProbeForm\n  object Note: TLabel\n  end\n  object Push: TButton\n  end\n  object Scene: TImage\n  end\nend\n", "component Ticker is missing"},
    BadForm{"nested components", "object P: TProbeForm\n  object Note: TLabel\n    object Push: TButton\n    end\n  end\nend\n", "cannot hold components"},
    BadForm{"caption of the wrong kind", "object P: TProbeForm\n  object Note: TLabel\n    Caption = 1\n  end\nend\n", "Caption must be a string"},
    // A picture stream of the right class whose JPEG data is not a JPEG.
    BadForm{"bad picture", "object P: TProbeForm\n  object Scene: TImage\n    Picture.Data = {\n"
                           "      0A544A504547496D616765 0A000000 6E6F742061206A706567 }\n  end\nend\n", "Not a JPEG file"},
    // Numbers past what any window could use, which the window's own
    // arithmetic would overflow on.
    BadForm{"font size past any character height", "object P: TProbeForm\n  object Note: TLabel\n    Font.Size = 1610612736\n  end\nend\n", "line 3: Font.Size must be from -750 to 750"},
    BadForm{"font height past the largest", "object P: TProbeForm\n  Font.Height = -1001\n" PROBE_PARTS "end\n", "line 2: Font.Height must be from -1000 to 1000"},
    BadForm{"window width most negative", "object P: TProbeForm\n  Width = -2147483647\n" PROBE_PARTS "end\n", "line 2: Width must be from 0 to 32767"},
    BadForm{"client height past the coordinates", "object P: TProbeForm\n  ClientHeight = 32768\n" PROBE_PARTS "end\n", "line 2: ClientHeight must be from 0 to 32767"},
    BadForm{"window left before the coordinates", "object P: TProbeForm\n  Left = -32769\n" PROBE_PARTS "end\n", "line 2: Left must be from -32768 to 32767"},
    BadForm{"control edge at the largest int", "object P: TProbeForm\n  object Note: TLabel\n  end\n  object Push: TButton\n    Left = 2147483647\n    Width = 1\n  end\nend\n", "line 5: Left must be from -32768 to 32767"},
    BadForm{"control reaching past the coordinates", "object P: TProbeForm\n  object Note: TLabel\n  end\n  object Push: TButton\n    Top = 32000\n    Height = 768\n  end\nend\n", "line 4: Push reaches past 32767"},
    BadForm{"negative control size", "object P: TProbeForm\n  object Note: TLabel\n    Width = -1\n  end\nend\n", "line 3: Width must be from 0 to 32767"},
    BadForm{"negative interval", "object P: TProbeForm\n  object Note: TLabel\n  end\n  object Push: TButton\n  end\n  object Ticker: TTimer\n    Interval = -2147483647\n  end\nend\n", "line 7: Interval must be from 0 to 2147483647"},
    BadForm{"no pixels per inch", "object P: TProbeForm\n  PixelsPerInch = 0\n" PROBE_PARTS "end\n", "line 2: PixelsPerInch must be from 1 to 4800"}));
