#include "DisplayDensity.h"
#include "QtConvert.h"
#include "trick_fixture.h"

#include <QFontMetrics>
#include <QTest>

namespace {

TImage* Layer(int step)
{
    TImage* layers[] = {Form1->Image1, Form1->Image2, Form1->Image3, Form1->Image4};
    return layers[step];
}

// The windows on the screens these tests run on. The window font is 11
// pixels times the density over 96, in Liberation Sans, which stands for
// the windows' face; the height of "0" in it (its ascent and descent,
// rounded up) is 13 at 96, 16 at 120 (a 14-pixel font) and 25 at 192 (a
// 22-pixel one), and every length and control font is the designed one
// times that height over 13, rounded.
struct Layout {
    int pixelsPerInch;
    QSize client;      // 721 x 541 designed
    QRect button;      // (12, 500) 105 x 29
    int buttonFont;    // 13 pixels
    QSize dialog;      // 427 x 117
    QPoint label;      // (8, 84)
    int labelFont;     // 16 pixels
};
const Layout kLayouts[] = {
    {96, {721, 541}, {12, 500, 105, 29}, 13, {427, 117}, {8, 84}, 16},
    {120, {887, 666}, {15, 615, 129, 36}, 16, {526, 144}, {10, 103}, 20},
    {192, {1387, 1040}, {23, 962, 202, 56}, 25, {821, 225}, {15, 162}, 31},
};

const Layout* LayoutAt(int pixelsPerInch)
{
    for (const Layout& layout : kLayouts)
        if (layout.pixelsPerInch == pixelsPerInch)
            return &layout;
    return nullptr;
}

} // namespace

using Layers = TrickTest;

// Each step shows its picture pixel for pixel, unscaled at the top-left
// corner, with the window color in the rest of the layer: its last
// column and row where it is as designed, more on a denser screen.
TEST_F(Layers, EachStepShowsItsPictureUnscaledWithAStripOfWindowColor)
{
    Form1->Show();
    const QRgb windowColor = ToQColor(clBtnFace).rgb();
    // Qt scales nothing: a window pixel is a screen pixel.
    EXPECT_EQ(WidgetOf(Form1)->devicePixelRatioF(), 1.0);
    const QRect button = WidgetOf(Form1->Button1)->geometry();
    for (int step = 0; step < 4; ++step) {
        SCOPED_TRACE(testing::Message() << "step " << step + 1);
        for (int other = 0; other < 4; ++other)
            Layer(other)->SetVisible(other == step);
        const QImage screen = Grab(Form1);
        const Bitmap decoded = Layer(step)->Picture()->Bitmap();
        const QImage picture = ToQImage(decoded).convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(picture.size(), QSize(720, 540));
        int wrong = 0;
        for (int y = 0; y < 540; ++y)
            for (int x = 0; x < 720; ++x)
                if (!button.contains(x, y) && screen.pixel(x, y) != picture.pixel(x, y))
                    ++wrong;
        EXPECT_EQ(wrong, 0) << "pixels that differ from the picture";
        // What the picture does not cover of the layer shows the window
        // color.
        const QRect layer = WidgetOf(Layer(step))->geometry();
        for (int y = 0; y <= layer.bottom(); y += 7)
            for (int x : {720, layer.right()})
                if (!button.contains(x, y))
                    EXPECT_EQ(screen.pixel(x, y), windowColor) << "x " << x << ", y " << y;
        for (int x = 0; x <= layer.right(); x += 7)
            for (int y : {540, layer.bottom()})
                if (!button.contains(x, y))
                    EXPECT_EQ(screen.pixel(x, y), windowColor) << "x " << x << ", y " << y;
    }
}

// The greeting's picture is decoded while the windows are made, so that
// the first frame need not wait for it; every other picture when its layer
// is shown. Repaints reuse the pixels; a layer that is hidden lets them go.
TEST_F(Layers, APictureIsDecodedForItsLayerWhileShownTheGreetingAheadOfTheFirstFrame)
{
    EXPECT_TRUE(Form1->Image1->Picture()->IsDecodingAhead() || Form1->Image1->Picture()->IsDecoded());
    for (int step = 1; step < 4; ++step) {
        EXPECT_FALSE(Layer(step)->Picture()->IsDecodingAhead()) << "step " << step + 1;
        EXPECT_FALSE(Layer(step)->Picture()->IsDecoded()) << "loading reads only the headers";
    }
    Form1->Show();
    Settle();
    EXPECT_TRUE(Form1->Image1->Picture()->IsDecoded());
    EXPECT_FALSE(Form1->Image1->Picture()->IsDecodingAhead());
    const int shown = TJPEGImage::DecodeCount();
    WidgetOf(Form1)->repaint();
    EXPECT_EQ(TJPEGImage::DecodeCount(), shown) << "a repaint reuses the decoded pixels";

    QTest::keyClick(WidgetOf(Form1->Button1), Qt::Key_Return);
    Settle();
    EXPECT_EQ(TJPEGImage::DecodeCount(), shown + 1);
    EXPECT_TRUE(Form1->Image2->Picture()->IsDecoded());
    EXPECT_FALSE(Form1->Image1->Picture()->IsDecoded()) << "the hidden greeting lets its pixels go";
    WidgetOf(Form1)->repaint();
    EXPECT_EQ(TJPEGImage::DecodeCount(), shown + 1);

    // Shown again, a layer decodes its picture again.
    Form1->Image2->SetVisible(false);
    Form1->Image1->SetVisible(true);
    Settle();
    EXPECT_EQ(TJPEGImage::DecodeCount(), shown + 2);
    EXPECT_TRUE(Form1->Image1->Picture()->IsDecoded());
    EXPECT_FALSE(Form1->Image2->Picture()->IsDecoded());
    EXPECT_FALSE(Form1->Image3->Picture()->IsDecoded());
}

// Minimized and restored, the window keeps the pixels of the layer it
// shows: only a layer hidden itself lets them go.
TEST_F(Layers, AWindowMinimizedAndRestoredKeepsThePixelsOfItsLayer)
{
    Form1->Show();
    Settle();
    const int shown = TJPEGImage::DecodeCount();
    WidgetOf(Form1)->showMinimized();
    Settle();
    WidgetOf(Form1)->showNormal();
    Settle();
    EXPECT_TRUE(Form1->Image1->Picture()->IsDecoded());
    EXPECT_EQ(TJPEGImage::DecodeCount(), shown);
}

// The designed geometry, scaled by the density rule on a denser screen.
TEST_F(Layers, TheLayoutFollowsTheDesignedGeometryAtTheScreensDensity)
{
    Form1->Show();
    Settle();
    const int pixelsPerInch = DisplayDensity::PixelsPerInch(*WidgetOf(Form1));
    const Layout* layout = LayoutAt(pixelsPerInch);
    ASSERT_TRUE(layout) << "no layout for " << pixelsPerInch << " dots per inch";
    EXPECT_EQ(WidgetOf(Form1)->ClientArea()->size(), layout->client);
    for (int step = 0; step < 4; ++step)
        EXPECT_EQ(WidgetOf(Layer(step))->geometry(), QRect(QPoint(0, 0), layout->client));
    QWidget* button = WidgetOf(Form1->Button1);
    EXPECT_EQ(button->geometry(), layout->button);
    EXPECT_EQ(button->font().pixelSize(), layout->buttonFont);
    EXPECT_TRUE(button->font().bold());
    EXPECT_TRUE(button->hasFocus()) << "the button has the keyboard focus from the start";
    EXPECT_TRUE(Form1->Caption().starts_with("Velmarin.       ")) << Form1->Caption();
    EXPECT_NE(Form1->Caption().at(16), ' ') << "seven spaces, then the credit";

    Form2->Show();
    Settle();
    FormWindow* dialog = WidgetOf(Form2);
    EXPECT_EQ(dialog->size(), layout->dialog);
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "the dialog cannot be resized";
    EXPECT_EQ(Form2->Caption(), "Подождите...");
    QWidget* label = WidgetOf(Form2->Label1);
    EXPECT_EQ(label->pos(), layout->label);
    EXPECT_EQ(label->font().pixelSize(), layout->labelFont);
    EXPECT_TRUE(label->font().bold());
    // It takes the size of its text in that font, on one line.
    const QFontMetrics metrics(label->font());
    EXPECT_EQ(label->size(), QSize(metrics.horizontalAdvance(QStringLiteral("Label1")), metrics.height()));
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowSystemMenuHint);
}
