#pragma once
#include "TComponent.h"

#include <functional>

// The event handlers a window publishes, as a component asks for them by
// the name its resource gives, such as OnClick = Button1Click.
class PublishedHandlers {
public:
    using Handler = std::function<void(TObject*)>;

    // The handler of that name. Throws EReadError when the window has none.
    virtual Handler Event(const String& handler, int line) = 0;

protected:
    ~PublishedHandlers() = default;
};
