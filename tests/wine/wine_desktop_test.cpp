// The program in Wine's own desktop, where Wine draws the windows' frames
// and a taskbar as Windows does: the wait dialog's title bar with its
// caption and nothing else, neither box nor window menu; the main
// window's title bar with its caption, the icon and the boxes; the
// taskbar's one entry, the application's window titled after the program
// file and carrying the icon; and the main window back from that entry
// after a minimise. The pixels are the screen's; the styles, owners,
// boxes and taskbar buttons are what Windows tells another program (the
// window probe), and the icons what the window's own process draws of
// them for the probe's hook.
#include "artefacts.h"
#include "file_bytes.h"
#include "ico_reader.h"
#include "pictures.h"
#include "velmarin_run.h"
#include "waiting.h"
#include "wine_desktop_run.h"

#include <gtest/gtest.h>
#include <map>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr std::uint32_t kCaption = 0x00C00000;     // WS_CAPTION
constexpr std::uint32_t kSystemMenu = 0x00080000;  // WS_SYSMENU
constexpr std::uint32_t kMinimiseBox = 0x00020000; // WS_MINIMIZEBOX
constexpr std::uint32_t kMaximiseBox = 0x00010000; // WS_MAXIMIZEBOX
constexpr std::uint32_t kMinimised = 0x20000000;   // WS_MINIMIZE
constexpr std::uint32_t kInvisible = 0x8000;       // STATE_SYSTEM_INVISIBLE
const std::string kMenuClass = "#32768";           // a pop-up menu's window
const QRgb iconYellow = 0xFFFFFF00u;

// The title bar the system draws: inside the frame, above the client area
// and the line that parts it from the bar.
QRect TitleBand(const ProbedWindow& window)
{
    const int border = window.client.left() - window.outer.left();
    return QRect(QPoint(window.client.left(), window.outer.top() + border),
                 QPoint(window.client.right(), window.client.top() - 2));
}

// A title bar's two ends: where the boxes go on the right and where the
// icon goes on the left; rows of the bar's edges aside.
QRect RightEnd(const QImage& bar) { return {bar.width() - 56, 2, 56, bar.height() - 4}; }
QRect LeftEnd(const QImage& bar) { return {0, 1, 20, bar.height() - 2}; }

// The bar's own colour: the one most of its pixels have.
QRgb BarColour(const QImage& bar)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < bar.height(); ++y)
        for (int x = 0; x < bar.width(); ++x)
            ++counts[bar.pixel(x, y)];
    return std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
}

int Count(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& wanted)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += wanted(image.pixel(x, y));
    return count;
}

// The first column of the bar with anything but the bar's colour.
int FirstMarkedColumn(const QImage& bar)
{
    const QRgb colour = BarColour(bar);
    for (int x = 0; x < bar.width(); ++x)
        for (int y = 2; y < bar.height() - 2; ++y)
            if (bar.pixel(x, y) != colour)
                return x;
    return bar.width();
}

// The columns of the bar's right part that hold anything but the bar's
// colour, as runs from left to right: the boxes.
std::vector<std::pair<int, int>> BoxRuns(const QImage& bar)
{
    const QRgb colour = BarColour(bar);
    std::vector<std::pair<int, int>> runs;
    for (int x = bar.width() / 2; x < bar.width(); ++x) {
        bool other = false;
        for (int y = 2; y < bar.height() - 2; ++y)
            other = other || bar.pixel(x, y) != colour;
        if (other && (runs.empty() || runs.back().second != x - 1))
            runs.push_back({x, x});
        else if (other)
            runs.back().second = x;
    }
    return runs;
}

// The icon's pixels that differ from the icon file's own image, the
// transparent ones included.
int DifferingFromTheIconFile(const QImage& icon)
{
    const Ico file = readIco(readFileBytes(VELMARIN_ASSETS "/icon/mainicon.ico"));
    if (icon.size() != QSize(file.image.side(), file.image.side()))
        return icon.width() * icon.height();
    int differing = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb expected =
                file.image.isTransparent(x, y) ? 0u : (0xFF000000u | file.image.palette[file.image.indexAt(x, y)]);
            differing += icon.pixel(x, y) != expected;
        }
    return differing;
}

// Whether the image shows the icon, its opaque pixels exactly, somewhere
// inside the area.
bool ShowsIcon(const QImage& image, const QRect& area, const QImage& icon)
{
    for (int top = area.top(); top + icon.height() <= area.bottom() + 1; ++top)
        for (int left = area.left(); left + icon.width() <= area.right() + 1; ++left) {
            bool same = true;
            for (int y = 0; same && y < icon.height(); ++y)
                for (int x = 0; same && x < icon.width(); ++x)
                    same = qAlpha(icon.pixel(x, y)) == 0 || image.pixel(left + x, top + y) == icon.pixel(x, y);
            if (same)
                return true;
        }
    return false;
}

// The mean difference per channel of two images of one size, 0 to 255.
double MeanDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.isNull())
        return 255;
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    return sum / (3.0 * a.width() * a.height());
}

// The pixels of a scaled picture that are not within the colours of the
// source pixels they stand for (with a pixel more around them, for the
// filters that reach that far), in any channel: 0 for a picture scaled
// from the source, whether each pixel is one of them or their average.
int OutsideTheirSourcePixels(const QImage& scaled, const QImage& source)
{
    int outside = 0;
    for (int y = 0; y < scaled.height(); ++y)
        for (int x = 0; x < scaled.width(); ++x) {
            const int left = std::max(0, x * source.width() / scaled.width() - 1);
            const int right = std::min(source.width() - 1, ((x + 1) * source.width() - 1) / scaled.width() + 1);
            const int top = std::max(0, y * source.height() / scaled.height() - 1);
            const int bottom = std::min(source.height() - 1, ((y + 1) * source.height() - 1) / scaled.height() + 1);
            int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
            for (int v = top; v <= bottom; ++v)
                for (int u = left; u <= right; ++u) {
                    const QRgb c = source.pixel(u, v);
                    const int channels[3] = {qRed(c), qGreen(c), qBlue(c)};
                    for (int i = 0; i < 3; ++i) {
                        low[i] = std::min(low[i], channels[i]);
                        high[i] = std::max(high[i], channels[i]);
                    }
                }
            const QRgb c = scaled.pixel(x, y);
            const int channels[3] = {qRed(c), qGreen(c), qBlue(c)};
            bool within = true;
            for (int i = 0; i < 3; ++i)
                within = within && channels[i] >= low[i] - 2 && channels[i] <= high[i] + 2;
            outside += !within;
        }
    return outside;
}

// The pixels of a picture the window manager would let through: any
// alpha but opaque.
int Translucent(const QImage& picture)
{
    return Count(picture, picture.rect(), [](QRgb c) { return qAlpha(c) != 255; });
}

// The same picture without its alpha, as the screen's pixels have none.
QImage Opaque(const QImage& picture) { return picture.convertToFormat(QImage::Format_RGB32); }

class InWineDesktop : public ::testing::Test {
protected:
    // The main window, once it shows the greeting.
    ProbedWindow MainWindow()
    {
        const auto found = run.WaitFor([](const ProbedDesktop& now) { return now.TitleStartingWith("Velmarin.").has_value(); });
        if (!found)
            throw std::runtime_error("no main window; " + run.Describe());
        const ProbedWindow main = *found->TitleStartingWith("Velmarin.");
        EXPECT_TRUE(WaitUntil([&] { return Pictures::Committed().Recognise(run.Grab(main.client)) == Layer::Greeting; },
                              20s, 50ms))
            << "no greeting: " << NameOf(Pictures::Committed().Recognise(run.Grab(main.client)));
        return main;
    }
    // The window is Wine's active one, and Wine's desktop has the
    // keyboard: keys go to the window.
    bool Active(const ProbedWindow& window)
    {
        return run.HasKeyboard()
               && run.WaitFor([&](const ProbedDesktop& now) { return now.foreground == window.handle; }, 10s);
    }
    bool MenuShown(std::chrono::milliseconds within)
    {
        return run.WaitFor([](const ProbedDesktop& now) { return now.OfClass(kMenuClass).has_value(); }, within)
            .has_value();
    }

    Desktop desktop;
    WinePrefix prefix;
    WineDesktopRun run{desktop, prefix, VELMARIN_WINE_PROGRAM};
};

} // namespace

TEST_F(InWineDesktop, TheTaskbarsOneEntryIsTheApplicationsWindowTitledAfterTheProgramFile)
{
    const ProbedWindow main = MainWindow();
    const std::vector<ProbedWindow> entries = run.Last().TaskbarWindows();
    ASSERT_EQ(entries.size(), 1u) << run.Describe();
    const ProbedWindow& entry = entries.front();
    EXPECT_EQ(entry.title, entryTitle);
    EXPECT_EQ(entry.process, main.process);
    // It has no size, so it is never seen itself; the main window belongs
    // to it and so has no entry of its own.
    EXPECT_TRUE(entry.outer.isEmpty()) << entry.outer.width() << "x" << entry.outer.height();
    EXPECT_EQ(main.owner, entry.handle);

    // The icons a taskbar takes for it: the icon file's 32 x 32 image,
    // pixel for pixel, and the system's 16 x 16 drawing of it, the
    // question mark.
    const ProbedIcons icons = run.Icons(entry.handle);
    ASSERT_FALSE(icons.big.image.isNull()) << "the entry has no icon";
    EXPECT_EQ(DifferingFromTheIconFile(icons.big.image), 0) << "pixels of the icon differ from the file's";
    ASSERT_EQ(icons.small.image.size(), QSize(16, 16)) << "the entry has no small icon";
    EXPECT_GT(Count(icons.small.image, icons.small.image.rect(), [](QRgb c) { return c == iconYellow; }), 12);

    // Wine's taskbar shows a button for it, with its title (and no icon:
    // Wine 8's draws none).
    const auto tray = run.Last().OfClass("Shell_TrayWnd");
    ASSERT_TRUE(tray) << run.Describe();
    const auto button = std::find_if(tray->children.begin(), tray->children.end(),
                                     [&](const ProbedChild& child) { return child.id == entry.handle; });
    ASSERT_NE(button, tray->children.end()) << "no taskbar button for the entry; " << run.Describe();
    KeepScreenshot(desktop, "taskbar");
    const QImage shown = run.Grab(button->place);
    EXPECT_GT(Count(shown, shown.rect().adjusted(3, 3, -3, -3), [](QRgb c) { return qGray(c) < 80; }), 20)
        << "no title on the taskbar button";
}

TEST_F(InWineDesktop, TheWaitDialogsTitleBarHasItsCaptionAndNeitherBoxNorWindowMenu)
{
    const ProbedWindow main = MainWindow();
    ASSERT_TRUE(Active(main)) << run.Describe();
    run.Keyboard().Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return Pictures::Committed().Recognise(run.Grab(main.client)) == Layer::Choice; }, 10s,
                          50ms));
    run.Keyboard().Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return Pictures::Committed().Recognise(run.Grab(main.client)) == Layer::Naming; }, 10s,
                          50ms));
    run.Keyboard().Key("Return");
    const auto found = run.WaitFor([](const ProbedDesktop& now) { return now.Titled(waitTitle).has_value(); }, 10s);
    ASSERT_TRUE(found) << "no wait dialog; " << run.Describe();
    const ProbedWindow dialog = *found->Titled(waitTitle);
    ASSERT_TRUE(Active(dialog)) << run.Describe();

    // What Windows tells: a title bar, and no window menu, minimise box or
    // maximise box on it; no box at all that is there.
    EXPECT_TRUE(dialog.Has(kCaption));
    EXPECT_FALSE(dialog.style & kSystemMenu);
    EXPECT_FALSE(dialog.style & kMinimiseBox);
    EXPECT_FALSE(dialog.style & kMaximiseBox);
    for (const auto& box : {dialog.minimiseBox, dialog.maximiseBox, dialog.closeBox})
        if (box)
            EXPECT_TRUE(*box & kInvisible) << "a box is there, state " << std::hex << *box;

    // What the user sees: the bar's right end in the bar's colour alone,
    // no icon at its left end, the caption's letters on it.
    KeepScreenshot(desktop, "wait-dialog");
    const QImage bar = run.Grab(TitleBand(dialog));
    const QRgb colour = BarColour(bar);
    EXPECT_EQ(Count(bar, RightEnd(bar), [&](QRgb c) { return c != colour; }), 0) << "something at the right end";
    EXPECT_EQ(Count(bar, bar.rect(), [](QRgb c) { return c == iconYellow; }), 0) << "the icon on the bar";
    EXPECT_GT(Count(bar, bar.rect(), [&](QRgb c) { return c != colour; }), 40) << "no caption on the bar";
    // The caption begins at the bar's left edge, where the icon would be.
    EXPECT_LT(FirstMarkedColumn(bar), 8);

    // Alt+Space's command, which opens a window menu, opens none.
    run.OpenWindowMenu(dialog.handle);
    EXPECT_FALSE(MenuShown(1500ms)) << run.Describe();
    EXPECT_TRUE(Active(dialog)) << run.Describe();
    EXPECT_EQ(run.Grab(TitleBand(dialog)), bar) << "the bar changed";
}

TEST_F(InWineDesktop, TheMainWindowsTitleBarHasItsCaptionTheIconAndTheBoxes)
{
    const ProbedWindow main = MainWindow();
    ASSERT_TRUE(Active(main)) << run.Describe();
    EXPECT_TRUE(main.title.ends_with("© команда Velmarin")) << main.title;
    EXPECT_TRUE(main.Has(kCaption | kSystemMenu | kMinimiseBox | kMaximiseBox)) << std::hex << main.style;
    for (const auto& box : {main.minimiseBox, main.maximiseBox, main.closeBox})
        if (box)
            EXPECT_FALSE(*box & kInvisible) << "a box is missing, state " << std::hex << *box;

    // The icon at the bar's left end, and only there: the small icon the
    // window has, as its process draws it; the boxes at the bar's right
    // end; the caption in between.
    KeepScreenshot(desktop, "main-window");
    const QImage bar = run.Grab(TitleBand(main));
    const ProbedIcons icons = run.Icons(main.handle);
    EXPECT_EQ(DifferingFromTheIconFile(icons.big.image), 0) << "the window's icon differs from the file's";
    ASSERT_FALSE(icons.small.image.isNull()) << "no small icon";
    EXPECT_TRUE(ShowsIcon(bar, LeftEnd(bar), icons.small.image)) << "the bar does not show the small icon";
    const QRgb colour = BarColour(bar);
    const int yellow = Count(bar, bar.rect(), [](QRgb c) { return c == iconYellow; });
    EXPECT_GT(yellow, 12) << "no icon on the bar"; // the question mark, some two dozen pixels at 16 x 16
    EXPECT_EQ(Count(bar, LeftEnd(bar), [](QRgb c) { return c == iconYellow; }), yellow) << "yellow beside the icon";
    EXPECT_GT(Count(bar, RightEnd(bar), [&](QRgb c) { return c != colour; }), 100) << "no boxes";
    EXPECT_GT(Count(bar, QRect(LeftEnd(bar).right() + 1, 2, bar.width() - 100, bar.height() - 4),
                    [&](QRgb c) { return c != colour; }),
              100)
        << "no caption";

    // Alt+Space's command opens its window menu, and Escape closes it.
    run.OpenWindowMenu(main.handle);
    EXPECT_TRUE(MenuShown(5s)) << run.Describe();
    run.Keyboard().Key("Escape");
    EXPECT_TRUE(run.WaitFor([](const ProbedDesktop& now) { return !now.OfClass(kMenuClass).has_value(); }, 5s)) << run.Describe();
}

TEST_F(InWineDesktop, TheTaskbarEntryBringsTheMainWindowBackAfterAMinimise)
{
    const ProbedWindow main = MainWindow();
    ASSERT_TRUE(Active(main)) << run.Describe();
    // The minimise box: the first of the boxes, which sits beside the
    // maximise box, left of the close box.
    const QRect band = TitleBand(main);
    const auto runs = BoxRuns(run.Grab(band));
    ASSERT_GE(runs.size(), 2u) << "no boxes found";
    const auto& pair = runs[runs.size() - 2];
    run.Click(band.topLeft() + QPoint(pair.first + (pair.second - pair.first + 1) / 4, band.height() / 2));

    const auto minimised = run.WaitFor([&](const ProbedDesktop& now) {
        const auto shown = now.TitleStartingWith("Velmarin.");
        const auto entry = now.Titled(entryTitle);
        return (!shown || (shown->style & kMinimised)) && entry && (entry->style & kMinimised);
    }, 10s);
    ASSERT_TRUE(minimised) << "not minimised; " << run.Describe();
    KeepScreenshot(desktop, "minimised");
    EXPECT_NE(Pictures::Committed().Recognise(run.Grab(main.client)), Layer::Greeting) << "the greeting still shows";

    const auto tray = minimised->OfClass("Shell_TrayWnd");
    ASSERT_TRUE(tray);
    const std::uint64_t entry = minimised->Titled(entryTitle)->handle;
    const auto button = std::find_if(tray->children.begin(), tray->children.end(),
                                     [&](const ProbedChild& child) { return child.id == entry; });
    ASSERT_NE(button, tray->children.end()) << "no taskbar button; " << run.Describe();
    run.Click(button->place.center());

    const auto back = run.WaitFor([](const ProbedDesktop& now) {
        const auto shown = now.TitleStartingWith("Velmarin.");
        return shown && !(shown->style & kMinimised) && now.foreground == shown->handle;
    }, 10s);
    ASSERT_TRUE(back) << "not back; " << run.Describe();
    const ProbedWindow again = *back->TitleStartingWith("Velmarin.");
    EXPECT_EQ(again.client, main.client);
    EXPECT_TRUE(WaitUntil([&] { return Pictures::Committed().Recognise(run.Grab(again.client)) == Layer::Greeting; },
                          10s, 50ms));
}

// The taskbar's thumbnail and live preview of the program's entry, the
// application's window, which has no size: the main window's pixels as
// the screen shows them, at the size the window manager asks for, and
// the step the trick is at, not the first.
TEST_F(InWineDesktop, TheTaskbarsPicturesOfTheEntryAreTheMainWindowsCurrentPixels)
{
    const ProbedWindow main = MainWindow();
    const auto entry = run.Last().Titled(entryTitle);
    ASSERT_TRUE(entry) << run.Describe();
    ASSERT_TRUE(Active(main)) << run.Describe();
    run.Keyboard().Key("Return");
    ASSERT_TRUE(WaitUntil([&] { return Pictures::Committed().Recognise(run.Grab(main.client)) == Layer::Choice; }, 10s,
                          50ms));
    const QImage shown = run.Grab(main.client);
    const QRgb windowColour = shown.pixel(shown.width() - 1, 0);
    const QImage greeting = LayerAt(shown.size(), Layer::Greeting, windowColour);

    // At most the size asked for, the shape kept: the client area is
    // 721 x 541.
    struct Asked {
        QSize largest, given;
    };
    for (const Asked& asked : {Asked{shown.size(), shown.size()}, Asked{{200, 200}, {200, 150}},
                               Asked{{300, 100}, {133, 100}}, Asked{{1000, 1000}, {1000, 750}}}) {
        SCOPED_TRACE(std::to_string(asked.largest.width()) + " x " + std::to_string(asked.largest.height()));
        const ProbedPicture thumbnail = run.Thumbnail(entry->handle, asked.largest);
        ASSERT_FALSE(thumbnail.image.isNull()) << "no thumbnail";
        EXPECT_EQ(thumbnail.image.size(), asked.given);
        EXPECT_EQ(Translucent(thumbnail.image), 0);
        EXPECT_EQ(OutsideTheirSourcePixels(thumbnail.image, shown), 0) << "not the window's pixels";
        EXPECT_GT(MeanDifference(Opaque(thumbnail.image),
                                 greeting.scaled(asked.given, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)),
                  20)
            << "the greeting, not the step the window is at";
        if (asked.given == shown.size())
            EXPECT_EQ(DifferenceBox(Opaque(thumbnail.image), shown, 0), QRect()) << "not pixel for pixel";
    }

    // The live preview: the client area at its own size, pixel for
    // pixel, where it lies in the main window's frame.
    const ProbedPicture preview = run.LivePreview(entry->handle);
    ASSERT_FALSE(preview.image.isNull()) << "no live preview";
    EXPECT_EQ(Translucent(preview.image), 0);
    EXPECT_EQ(DifferenceBox(Opaque(preview.image), shown, 0), QRect());
    EXPECT_EQ(preview.offset, main.client.topLeft() - main.outer.topLeft());
}

// While the wait dialog is shown, the thumbnail shows its client area
// over the main window's where it is on the screen: the dialog's black
// and its message, then the naming picture around it. (Its frame is the
// system's, which neither client area has; the spinner is drawn
// straight on the window, which keeps no picture of it.)
TEST_F(InWineDesktop, TheTaskbarsThumbnailShowsTheWaitDialogOverTheMainWindow)
{
    const ProbedWindow main = MainWindow();
    const auto entry = run.Last().Titled(entryTitle);
    ASSERT_TRUE(entry) << run.Describe();
    ASSERT_TRUE(Active(main)) << run.Describe();
    for (Layer next : {Layer::Choice, Layer::Naming}) {
        run.Keyboard().Key("Return");
        ASSERT_TRUE(WaitUntil([&] { return Pictures::Committed().Recognise(run.Grab(main.client)) == next; }, 10s,
                              50ms));
    }
    run.Keyboard().Key("Return");
    const auto found = run.WaitFor([](const ProbedDesktop& now) { return now.Titled(waitTitle).has_value(); }, 10s);
    ASSERT_TRUE(found) << "no wait dialog; " << run.Describe();
    const ProbedWindow dialog = *found->Titled(waitTitle);
    // Message 1, once it is there, in the dialog's own pixels.
    ASSERT_TRUE(WaitUntil([&] {
        const QImage line = run.Grab(dialog.client).copy(0, 60, dialog.client.width(), dialog.client.height() - 60);
        return Count(line, line.rect(), [](QRgb c) { return qRed(c) > 160 && qGreen(c) > 160 && qBlue(c) < 96; })
               > 100;
    }, 5s, 50ms));
    const ProbedPicture thumbnail = run.Thumbnail(entry->handle, main.client.size());
    const QImage shown = run.Grab(main.client);
    ASSERT_FALSE(thumbnail.image.isNull()) << "no thumbnail";
    ASSERT_EQ(thumbnail.image.size(), shown.size());

    const QRect inside = dialog.client.translated(-main.client.topLeft()).intersected(shown.rect());
    const QRect frame = dialog.outer.translated(-main.client.topLeft());
    ASSERT_FALSE(inside.isEmpty()) << "the dialog is not over the main window";
    const QRect spinner = QRect(inside.topLeft() + QPoint(1, 1), QSize(50, 50));
    int differing = 0, differingInside = 0;
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x) {
            const QPoint at(x, y);
            if (spinner.contains(at) || (frame.contains(at) && !inside.contains(at)))
                continue;
            const bool differs = thumbnail.image.pixel(at) != (shown.pixel(at) | 0xFF000000u);
            differing += differs;
            differingInside += differs && inside.contains(at);
        }
    EXPECT_EQ(differing, 0) << differingInside << " of them in the dialog's client area";
}
