/*
 * Maps a class name from a resource to a new component, with controls and other components given
 * different parents.
 */
#include "ComponentClasses.h"
#include "Exception.h"
#include "TButton.h"
#include "TForm.h"
#include "TImage.h"
#include "TImageList.h"
#include "TLabel.h"
#include "TTimer.h"

TComponent* CreateComponent(const QString& className, TForm& owner, int line)
{
    // TImage, TButton and TLabel take the form's client area as parent, while TImageList and
    // TTimer take the form itself.
    if (className == QLatin1String("TImage")) return new TImage(owner.ClientArea());
    if (className == QLatin1String("TButton")) return new TButton(owner.ClientArea());
    if (className == QLatin1String("TLabel")) return new TLabel(owner.ClientArea());
    if (className == QLatin1String("TImageList")) return new TImageList(&owner);
    if (className == QLatin1String("TTimer")) return new TTimer(&owner);
    // line is used only in the message, to locate the unknown name.
    throw EReadError(QStringLiteral("Error reading form resource, line %1: class %2 not found")
                         .arg(line).arg(className));
}
