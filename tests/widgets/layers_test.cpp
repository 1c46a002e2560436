#include "QtConvert.h"
#include "trick_fixture.h"

#include <QTest>

namespace {

TImage* Layer(int step)
{
    TImage* layers[] = {Form1->Image1, Form1->Image2, Form1->Image3, Form1->Image4};
    return layers[step];
}

} // namespace

using Layers = TrickTest;

// Each step shows its picture pixel for pixel, unscaled at the top-left
// corner, with the window colour in the layer's last column and row.
TEST_F(Layers, EachStepShowsItsPictureUnscaledWithAStripOfWindowColour)
{
    Form1->Show();
    const QRgb windowColour = ToQColor(clBtnFace).rgb();
    const qreal ratio = WidgetOf(Form1)->devicePixelRatioF();
    const QRect button(QPointF(WidgetOf(Form1->Button1)->pos() * ratio).toPoint(),
                       (QSizeF(WidgetOf(Form1->Button1)->size()) * ratio).toSize());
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
        // The layer is 721 x 541 at the window's density; what the picture
        // does not cover shows the window colour.
        const int right = int(721 * ratio), bottom = int(541 * ratio);
        for (int y = 0; y < bottom; y += 7)
            EXPECT_EQ(screen.pixel(720, y), windowColour) << "y " << y;
        for (int x = 0; x < right; x += 7)
            if (!button.contains(x, 540))
                EXPECT_EQ(screen.pixel(x, 540), windowColour) << "x " << x;
        EXPECT_EQ(screen.pixel(right - 1, bottom - 1), windowColour);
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

// Minimised and restored, the window keeps the pixels of the layer it
// shows: only a layer hidden itself lets them go.
TEST_F(Layers, AWindowMinimisedAndRestoredKeepsThePixelsOfItsLayer)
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

TEST_F(Layers, TheLayoutFollowsTheDesignedGeometry)
{
    Form1->Show();
    Settle();
    EXPECT_EQ(WidgetOf(Form1)->ClientArea()->size(), QSize(721, 541));
    for (int step = 0; step < 4; ++step)
        EXPECT_EQ(WidgetOf(Layer(step))->geometry(), QRect(0, 0, 721, 541));
    QWidget* button = WidgetOf(Form1->Button1);
    EXPECT_EQ(button->geometry(), QRect(12, 500, 105, 29));
    EXPECT_EQ(button->font().pixelSize(), 13);
    EXPECT_TRUE(button->font().bold());
    EXPECT_TRUE(button->hasFocus()) << "the button has the keyboard focus from the start";
    EXPECT_TRUE(Form1->Caption().starts_with("Velmarin.       ")) << Form1->Caption();
    EXPECT_NE(Form1->Caption().at(16), ' ') << "seven spaces, then the credit";

    Form2->Show();
    Settle();
    QtWindow* dialog = WidgetOf(Form2);
    EXPECT_EQ(dialog->size(), QSize(427, 117));
    EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize()) << "the dialog cannot be resized";
    EXPECT_EQ(Form2->Caption(), "Подождите...");
    EXPECT_EQ(WidgetOf(Form2->Label1)->pos(), QPoint(8, 84));
    EXPECT_EQ(WidgetOf(Form2->Label1)->font().pixelSize(), 16);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(dialog->windowFlags() & Qt::WindowSystemMenuHint);
}
