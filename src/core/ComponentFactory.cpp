/*
 * Maps a class name from a form resource to a new, default-built component, comparing names
 * exactly.
 */
#include "core/ComponentFactory.h"
#include "core/FormValue.h"
#include "core/TButton.h"
#include "core/TImage.h"
#include "core/TImageList.h"
#include "core/TLabel.h"
#include "core/TTimer.h"

std::unique_ptr<TComponent> CreateComponent(const String& className, int line)
{
    if (className == "TImage")
        return std::make_unique<TImage>();
    if (className == "TButton")
        return std::make_unique<TButton>();
    if (className == "TLabel")
        return std::make_unique<TLabel>();
    if (className == "TImageList")
        return std::make_unique<TImageList>();
    if (className == "TTimer")
        return std::make_unique<TTimer>();
    // Any other name is reported with the resource line where it appeared.
    ThrowFormError(line, "class " + className + " not found");
}
