/*
 * Builds the application and both forms in the same order as the program's entry. On teardown it
 * expects that dropping the application has cleared both form pointers. The helpers drive tests
 * through Qt, and AnswerNextErrorBox must be called before the press that opens the box, because
 * its answer waits in the event queue.
 */
#include "trick_fixture.h"
#include "QtConvert.h"
#include "test_application.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

void TrickTest::SetUp()
{
    app = MakeTestApplication();
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
}

void TrickTest::TearDown()
{
    app.reset();
    EXPECT_EQ(Form1, nullptr);
    EXPECT_EQ(Form2, nullptr);
}

QImage TrickTest::Grab(QWidget* window)
{
    Settle();
    // The whole screen, from the windows' backing stores, cut to the
    // window's client area in device pixels.
    const QImage screen = window->screen()->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    // With a ratio of 2, a window at (10, 20) of 100 by 50 is cut from (20, 40) and is 200 by 100.
    const qreal ratio = screen.devicePixelRatio();
    const QRect area(QPointF(window->mapToGlobal(QPoint(0, 0)) * ratio).toPoint(),
                     (QSizeF(window->size()) * ratio).toSize());
    QImage client = screen.copy(area);
    client.setDevicePixelRatio(1);
    return client;
}

void TrickTest::Settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void TrickTest::PressButton()
{
    QTest::keyClick(WidgetOf(Form1->Button1), Qt::Key_Return);
}

void TrickTest::AnswerNextErrorBox(String* caption, String* text)
{
    QTimer::singleShot(0, [caption, text] {
        // The zero-delay shot runs inside the box's own modal loop; when no modal message box is
        // active, it leaves both strings unchanged.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        *caption = FromQString(box->windowTitle());
        *text = FromQString(box->text());
        box->accept();
    });
}
