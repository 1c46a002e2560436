#pragma once
// What the backend asks of the page it runs in (page_calls.js, which
// hands each call to the page's own script, page.js). Windows and
// controls are named by the ids the backend gives them (PageIds.h);
// texts are UTF-8, lengths CSS pixels, colours and fonts CSS values.
#include <cstdint>

extern "C" {

// The page's one wait: returns the next event of the page's queue
// (PageEvent.h), the page running on meanwhile. Every event of the page
// comes through here, so that the program handles them one at a time, in
// the order they came, in whichever loop waits.
void velmarin_page_wait(int* record);
// Puts an event of the program's own at the end of the queue.
void velmarin_page_post(int kind, int target);
// The path of the program's script on its server, and the program's end.
int velmarin_page_program_path(char* buffer, int size);
void velmarin_page_title(const char* title);
void velmarin_page_first_frame();
void velmarin_page_ended(int exitCode);

// A form's window, hidden. Flags: PageWindowFlags below.
void velmarin_window_create(int window, const char* name, const char* caption, int clientWidth, int clientHeight,
                            int flags);
void velmarin_window_destroy(int window);
void velmarin_window_place(int window, int left, int top);
void velmarin_window_scrolls(int window, int scrolls);
void velmarin_window_show(int window, int modal);
void velmarin_window_hide(int window);
int velmarin_window_active(int window);
void velmarin_window_activate(int window);
void velmarin_window_caption(int window, const char* caption);
void velmarin_window_color(int window, const char* color);
// Straight to the window's pixels at (x, y) of its client area, unkept.
void velmarin_window_draw(int window, int x, int y, int width, int height, const std::uint8_t* rgba);

void velmarin_image_create(int window, int control, const char* words);
void velmarin_image_paint(int control, int width, int height, const std::uint8_t* rgba);
void velmarin_image_release(int control);
void velmarin_button_create(int window, int control, const char* caption, const char* font, int tabStop);
void velmarin_button_caption(int control, const char* caption);
void velmarin_label_create(int window, int control, const char* font);
void velmarin_label_text(int control, const char* caption, const char* background, const char* color);
void velmarin_label_announce(int control, const char* text);
void velmarin_control_bounds(int control, int left, int top, int width, int height);
void velmarin_control_visible(int control, int visible);
void velmarin_control_focus(int control);
void velmarin_control_destroy(int control);
int velmarin_text_width(const char* font, const char* text);
int velmarin_text_height(const char* font);

void velmarin_timer_start(int timer, int intervalMs);
void velmarin_timer_stop(int timer);

int velmarin_error_box_show(const char* caption, const char* text);
void velmarin_error_boxes_hide();
}

// What a window's frame is (velmarin_window_create).
enum PageWindowFlags {
    kPageDialogFrame = 1, // a dialog's frame, which the page can show modally
    kPageCloseBox = 2,    // a close box on the title bar
    kPageCentred = 4,     // centred in the viewport rather than placed
};
