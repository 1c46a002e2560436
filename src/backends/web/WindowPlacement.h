#pragma once

class TForm;

// Where a window goes on the page the first time it is shown: where its
// form asks, from the page's top-left corner, or centred in the page's
// viewport by its outer size, title bar and frame included, whatever the
// page has been scrolled to.
class WindowPlacement {
public:
    static bool Centred(const TForm& form);
    static void PlaceFirstTime(const TForm& form, int window);
};
