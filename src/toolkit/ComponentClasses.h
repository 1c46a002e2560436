#pragma once
#include <QString>

class TComponent;
class TForm;

// Makes a component of a class that form resources may name (TButton,
// TImage, TImageList, TLabel, TTimer), owned by the window. Throws
// EReadError for any other class.
TComponent* CreateComponent(const QString& className, TForm& owner, int line);
