#pragma once
#include "core/TForm.h"
#include "core/TImageList.h"
#include "core/TLabel.h"
#include "core/TTimer.h"

#include <cstdint>

// The wait dialog: a spinner, three messages and two yellow flashes on
// the ticks of Timer1, and at the 111th tick it closes itself.
class TForm2 : public TForm {
public:
    TForm2();

    TImageList* ImageList1;
    TTimer* Timer1;
    TLabel* Label1;

    void FormCreate(TObject* Sender);
    void Timer1Timer(TObject* Sender);

private:
    std::int32_t FrameIndex; // the spinner frame the latest tick drew, 0 to 3
    std::int32_t TickNumber; // ticks handled since the dialog was created

    friend struct TForm2Probe; // lets the tests read the two counters
};

extern TForm2* Form2;
