#include "Main.h"
#include "Boi.h"

TForm1* Form1 = nullptr;

TForm1::TForm1() : TForm("Main", "TForm1")
{
    Publish("Image1", Image1);
    Publish("Button1", Button1);
    Publish("Image2", Image2);
    Publish("Image3", Image3);
    Publish("Image4", Image4);
    Publish("Button1Click", &TForm1::Button1Click);
}

// The whole step sequence. The current step is whichever layer is
// visible; each branch sets all four, so exactly one stays visible.
void TForm1::Button1Click(TObject*)
{
    if (Image1->Visible()) { // greeting -> choice
        Image1->SetVisible(false);
        Image2->SetVisible(true);
        Image3->SetVisible(false);
        Image4->SetVisible(false);
    } else if (Image2->Visible()) { // choice -> naming
        Image1->SetVisible(false);
        Image2->SetVisible(false);
        Image3->SetVisible(true);
        Image4->SetVisible(false);
    } else if (Image3->Visible()) { // naming -> the wait -> reveal
        Form2->Timer1->SetEnabled(true);
        Form2->ShowModal(); // returns when the dialog has closed itself
        Form2->Timer1->SetEnabled(false);
        Image1->SetVisible(false);
        Image2->SetVisible(false);
        Image3->SetVisible(false);
        Image4->SetVisible(true);
        Button1->SetCaption(QStringLiteral("Закрыть"));
    } else if (Image4->Visible()) { // reveal -> the end
        Close();
    }
}
