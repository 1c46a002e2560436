#include "QtConvert.h"
#include "trick_fixture.h"

namespace {

const char* const kMessage1 = "Идет считывание твоего биополя...";
const char* const kMessage2 = "Обработка информации...";
const char* const kMessage3 = "Определяю твою карту...";

// The spinner's 50 x 50 cell at (1, 1), in device pixels: it never scales.
QImage SpinnerCell(const QImage& screen) { return screen.copy(1, 1, 50, 50); }

bool IsPlain(const QImage& image, QRgb color)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != color)
                return false;
    return true;
}

QImage LabelArea(const QImage& screen)
{
    const qreal ratio = WidgetOf(Form2)->devicePixelRatioF();
    const QRect area = WidgetOf(Form2->Label1)->geometry();
    return screen.copy(QRectF(area.topLeft() * ratio, area.size() * ratio).toRect());
}

// Yellow letters on black can be read; yellow on yellow cannot.
bool Readable(const QImage& label)
{
    bool black = false, yellow = false;
    for (int y = 0; y < label.height(); ++y)
        for (int x = 0; x < label.width(); ++x) {
            black = black || label.pixel(x, y) == qRgb(0, 0, 0);
            yellow = yellow || label.pixel(x, y) == qRgb(255, 255, 0);
        }
    return black && yellow;
}

struct Tick {
    int number;
    int frame; // the frame the cell shows afterwards, or -1 when it is erased
    const char* caption;
    TColor color; // of the label and of the dialog
};

const Tick kTimeline[] = {
    {0, 1, kMessage1, clBlack},    {1, 2, kMessage1, clBlack},
    {69, 2, kMessage1, clBlack},   {70, -1, kMessage2, clYellow},
    {71, -1, kMessage2, clBlack},  {72, 1, kMessage2, clBlack},
    {99, 0, kMessage2, clBlack},   {100, -1, kMessage3, clYellow},
    {101, -1, kMessage3, clBlack}, {102, 3, kMessage3, clBlack},
    {109, 2, kMessage3, clBlack},
};

} // namespace

using TimedScript = TrickTest;

// Tick by tick through Timer1Timer, reading back what the screen shows.
TEST_F(TimedScript, FollowsTheTimelineTickByTick)
{
    Form2->Show();
    QImage screen = Grab(Form2);
    EXPECT_EQ(Form2->Label1->Caption(), "Label1");
    EXPECT_TRUE(IsPlain(SpinnerCell(screen), qRgb(0, 0, 0))) << "no spinner before tick 0";
    EXPECT_TRUE(Readable(LabelArea(screen)));

    const Tick* row = kTimeline;
    for (int k = 0; k <= 109; ++k) {
        Form2->Timer1Timer(Form2->Timer1);
        if (row == std::end(kTimeline) || row->number != k)
            continue;
        SCOPED_TRACE(testing::Message() << "tick " << k);
        screen = Grab(Form2);
        EXPECT_EQ(TForm2Probe::FrameIndex(*Form2), (k + 1) % 4);
        EXPECT_EQ(Form2->Label1->Caption(), row->caption);
        EXPECT_EQ(Form2->Label1->Color(), row->color);
        EXPECT_EQ(Form2->Color(), row->color);
        if (row->frame >= 0)
            EXPECT_EQ(SpinnerCell(screen), ToQImage(Form2->ImageList1->Frame(row->frame))) << "the spinner shows";
        else
            EXPECT_TRUE(IsPlain(SpinnerCell(screen), ToQColor(row->color).rgb())) << "the spinner is erased";
        EXPECT_EQ(Readable(LabelArea(screen)), row->color == clBlack);
        ++row;
    }
    EXPECT_EQ(row, std::end(kTimeline));

    Form2->Timer1Timer(Form2->Timer1); // tick 110: frame 3, then the close request
    EXPECT_EQ(TForm2Probe::FrameIndex(*Form2), 3);
    EXPECT_EQ(TForm2Probe::TickNumber(*Form2), 111) << "the close request does not cut the tick short";
}

TEST_F(TimedScript, AnyOtherRepaintWipesTheSpinnerUntilTheNextTick)
{
    Form2->Show();
    Settle(); // the dialog's first paint, before tick 0
    Form2->Timer1Timer(Form2->Timer1);
    ASSERT_EQ(SpinnerCell(Grab(Form2)), ToQImage(Form2->ImageList1->Frame(1)));

    WidgetOf(Form2)->ClientArea()->repaint(); // as when another window passes over the dialog
    EXPECT_TRUE(IsPlain(SpinnerCell(Grab(Form2)), qRgb(0, 0, 0)));

    Form2->Timer1Timer(Form2->Timer1);
    EXPECT_EQ(SpinnerCell(Grab(Form2)), ToQImage(Form2->ImageList1->Frame(2)));
}
