#pragma once
#include "core/TButton.h"
#include "core/TForm.h"
#include "core/TImage.h"

// The stage of the trick: four picture layers, one visible at a time, and
// the button that moves the trick on.
class TForm1 : public TForm {
public:
    TForm1();

    TImage* Image1; // greeting
    TButton* Button1;
    TImage* Image2; // choice: six cards
    TImage* Image3; // naming
    TImage* Image4; // reveal: five cards

    void Button1Click(TObject* Sender);
};

extern TForm1* Form1;
