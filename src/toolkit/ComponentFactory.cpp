/*
 * Maps a class name to a new component, with the caller supplying the client area and the owner.
 */
#include "ComponentFactory.h"
#include "TButton.h"
#include "TImage.h"
#include "TImageList.h"
#include "TLabel.h"
#include "TTimer.h"
#include "core/FormValue.h"

TComponent* CreateComponent(const String& className, QWidget& clientArea, QObject& owner, int line)
{
    if (className == "TImage") return new TImage(&clientArea);
    if (className == "TButton") return new TButton(&clientArea);
    if (className == "TLabel") return new TLabel(&clientArea);
    if (className == "TImageList") return new TImageList(&owner);
    if (className == "TTimer") return new TTimer(&owner);
    // Any name not matched exactly goes to ThrowFormError together with the resource line.
    ThrowFormError(line, Concat("class ", className, " not found"));
}
