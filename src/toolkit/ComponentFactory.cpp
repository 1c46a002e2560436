#include "ComponentFactory.h"
#include "FormError.h"
#include "TButton.h"
#include "TImage.h"
#include "TImageList.h"
#include "TLabel.h"
#include "TTimer.h"

TComponent* CreateComponent(const QString& className, QWidget& clientArea, QObject& owner, int line)
{
    if (className == QLatin1String("TImage")) return new TImage(&clientArea);
    if (className == QLatin1String("TButton")) return new TButton(&clientArea);
    if (className == QLatin1String("TLabel")) return new TLabel(&clientArea);
    if (className == QLatin1String("TImageList")) return new TImageList(&owner);
    if (className == QLatin1String("TTimer")) return new TTimer(&owner);
    ThrowFormError(line, QStringLiteral("class %1 not found").arg(className));
}
