// Velmarin: the presenter reads the card you thought of, and keeps it.
#include "Boi.h"
#include "Main.h"
#include "core/TApplication.h"

int main(int, char* argv[])
{
    TApplication application(argv[0]);
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->Run();
    return 0;
}
