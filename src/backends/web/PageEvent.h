#pragma once

// An event of the page's queue, as velmarin_page_wait hands it out; the
// kinds are page.js's own numbers.
struct PageEvent {
    enum Kind : int {
        None = 0,
        Press = 1,        // a button pressed (click, tap, Enter, Space): target is the control
        CloseRequest = 2, // a title bar's close box: target is the window
        Tick = 3,         // a timer's tick: target is the timer
        Task = 4,         // a posted task's turn
        Quit = 5,         // the quit request
        Dismissed = 6,    // an error box dismissed: target is the box
        Wake = 7,         // nothing but a look at a loop's flag
    };
    int kind = None;
    int target = 0;
};
