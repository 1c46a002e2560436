#include "Boi.h"

TForm2* Form2 = nullptr;

TForm2::TForm2() : TForm("Boi", "TForm2")
{
    Publish("ImageList1", ImageList1);
    Publish("Timer1", Timer1);
    Publish("Label1", Label1);
    Publish("FormCreate", &TForm2::FormCreate);
    Publish("Timer1Timer", &TForm2::Timer1Timer);
}

void TForm2::FormCreate(TObject*)
{
    FrameIndex = 0;
    TickNumber = 0;
}

// One tick of the script. The spinner advances before it is drawn, so
// tick k shows frame (k + 1) mod 4. The frame goes straight to the
// window's pixels: every change of the dialog's color repaints the whole
// client area and wipes it out, which is why no spinner shows around the
// two flashes.
void TForm2::Timer1Timer(TObject*)
{
    if (FrameIndex < 3)
        FrameIndex = FrameIndex + 1;
    else
        FrameIndex = 0;
    ImageList1->Draw(Canvas(), 1, 1, FrameIndex);

    if (TickNumber == 0)
        Label1->SetCaption("Идет считывание твоего биополя...");
    if (TickNumber == 70) {
        SetColor(clYellow);
        Label1->SetColor(clYellow);
        Label1->SetCaption("Обработка информации...");
    }
    if (TickNumber == 71) {
        Label1->SetColor(clBlack);
        SetColor(clBlack);
    }
    if (TickNumber == 100) {
        SetColor(clYellow);
        Label1->SetColor(clYellow);
        Label1->SetCaption("Определяю твою карту...");
    }
    if (TickNumber == 101) {
        Label1->SetColor(clBlack);
        SetColor(clBlack);
    }
    if (TickNumber == 110)
        Close(); // shown modally, so this only ends the display
    TickNumber = TickNumber + 1;
}
