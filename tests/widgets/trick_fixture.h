#pragma once
#include "Boi.h"
#include "Main.h"
#include "core/TApplication.h"
#include "widget_of.h"

#include <QImage>
#include <gtest/gtest.h>
#include <cstdint>
#include <memory>

// Reads the wait dialog's private counters, and sets them for a test that
// shows who set them.
struct TForm2Probe {
    static std::int32_t FrameIndex(const TForm2& form) { return form.FrameIndex; }
    static std::int32_t TickNumber(const TForm2& form) { return form.TickNumber; }
    static void SetCounters(TForm2& form, std::int32_t frameIndex, std::int32_t tickNumber)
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
    static QImage Grab(const TForm* form) { return Grab(WidgetOf(form)); }
    // Lets queued paints and posted events happen.
    static void Settle();
    // Presses Button1 with a real key event, as the keyboard does.
    static void PressButton();
    // Dismisses the next error box and returns its caption and text.
    static void AnswerNextErrorBox(String* caption, String* text);

    std::unique_ptr<TApplication> app;
};
