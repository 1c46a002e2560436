// The program as a launcher starts it with a show request: the same
// start-up as the real entry, with the request put in through the
// toolkit's seam before Run applies it.
#include "Boi.h"
#include "Main.h"
#include "core/TApplication.h"

int main(int, char* argv[])
{
    TApplication application(argv[0]);
    application.standIns.showRequest = [] { return VELMARIN_SHOW_REQUEST; };
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->Run();
    return 0;
}
