#pragma once
#include "Boi.h"
#include "Main.h"
#include "TApplication.h"

#include <QImage>
#include <QString>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

// Reads the wait dialog's private counters, and sets them for a test that
// shows who set them.
struct TForm2Probe {
    static qint32 FrameIndex(const TForm2& form) { return form.FrameIndex; }
    static qint32 TickNumber(const TForm2& form) { return form.TickNumber; }
    static void SetCounters(TForm2& form, qint32 frameIndex, qint32 tickNumber)
    {
        form.FrameIndex = frameIndex;
        form.TickNumber = tickNumber;
    }
};

// The program as its entry builds it: the application, then the main
// window, then the wait dialog. Torn down through the exit clean-up.
class TrickTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The window's pixels as they are on screen, in device pixels.
    static QImage Grab(QWidget* window);
    // Lets queued paints and posted events happen.
    static void Settle();
    // Presses Button1 with a real key event, as the keyboard does.
    static void PressButton();
    // Dismisses the next error box and returns its caption and text.
    static void AnswerNextErrorBox(QString* caption, QString* text);

    std::unique_ptr<TApplication> app;
};
