#pragma once

class TForm;

// A window's client area scrolls, with the page's scroll bars, where its
// controls reach beyond it and the form scrolls (AutoScroll); the page
// keeps the scroll bars up to date as the controls move.
class ClientScroller {
public:
    static void Follow(const TForm& form, int window);
};
