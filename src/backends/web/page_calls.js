// The calls the backend's C++ makes into the page (PageCalls.h), each
// handed to the page's script (page.js); linked in with --js-library.
mergeInto(LibraryManager.library, {
  velmarin_page_wait__deps: ['$Asyncify'],
  velmarin_page_wait: function (record) {
    return Asyncify.handleSleep(function (wakeUp) { VelmarinPage.wait(record, wakeUp); });
  },
  velmarin_page_post: function (kind, target) { VelmarinPage.post(kind, target); },
  velmarin_page_program_path: function (buffer, size) {
    var path = VelmarinPage.programPath();
    stringToUTF8(path, buffer, size);
    return lengthBytesUTF8(path);
  },
  velmarin_page_title: function (title) { document.title = UTF8ToString(title); },
  velmarin_page_first_frame: function () { VelmarinPage.firstFrame(); },
  velmarin_page_ended: function (code) { VelmarinPage.programEnded(code); },

  velmarin_window_create: function (id, name, caption, width, height, flags) {
    VelmarinPage.createWindow(id, UTF8ToString(name), UTF8ToString(caption), width, height, flags);
  },
  velmarin_window_destroy: function (id) { VelmarinPage.destroyWindow(id); },
  velmarin_window_place: function (id, left, top) { VelmarinPage.placeWindow(id, left, top); },
  velmarin_window_scrolls: function (id, scrolls) { VelmarinPage.scrolls(id, scrolls); },
  velmarin_window_show: function (id, modal) { VelmarinPage.showWindow(id, modal); },
  velmarin_window_hide: function (id) { VelmarinPage.hideWindow(id); },
  velmarin_window_active: function (id) { return VelmarinPage.isActive(id) ? 1 : 0; },
  velmarin_window_activate: function (id) { VelmarinPage.activate(id); },
  velmarin_window_caption: function (id, caption) { VelmarinPage.setCaption(id, UTF8ToString(caption)); },
  velmarin_window_color: function (id, color) { VelmarinPage.setColor(id, UTF8ToString(color)); },
  velmarin_window_draw: function (id, x, y, width, height, rgba) { VelmarinPage.draw(id, x, y, width, height, rgba); },

  velmarin_image_create: function (window, id, words) { VelmarinPage.createImage(window, id, UTF8ToString(words)); },
  velmarin_image_paint: function (id, width, height, rgba) { VelmarinPage.paintImage(id, width, height, rgba); },
  velmarin_image_release: function (id) { VelmarinPage.releaseImage(id); },
  velmarin_button_create: function (window, id, caption, font, tabStop) {
    VelmarinPage.createButton(window, id, UTF8ToString(caption), UTF8ToString(font), tabStop);
  },
  velmarin_button_caption: function (id, caption) { VelmarinPage.buttonCaption(id, UTF8ToString(caption)); },
  velmarin_label_create: function (window, id, font) { VelmarinPage.createLabel(window, id, UTF8ToString(font)); },
  velmarin_label_text: function (id, caption, background, color) {
    VelmarinPage.labelText(id, UTF8ToString(caption), UTF8ToString(background), UTF8ToString(color));
  },
  velmarin_label_announce: function (id, text) { VelmarinPage.announce(id, UTF8ToString(text)); },
  velmarin_control_bounds: function (id, left, top, width, height) {
    VelmarinPage.setBounds(id, left, top, width, height);
  },
  velmarin_control_visible: function (id, visible) { VelmarinPage.setVisible(id, visible); },
  velmarin_control_focus: function (id) { VelmarinPage.focusControl(id); },
  velmarin_control_destroy: function (id) { VelmarinPage.destroyControl(id); },
  velmarin_text_width: function (font, text) { return VelmarinPage.textWidth(UTF8ToString(font), UTF8ToString(text)); },
  velmarin_text_height: function (font) { return VelmarinPage.textHeight(UTF8ToString(font)); },

  velmarin_timer_start: function (id, interval) { VelmarinPage.startTimer(id, interval); },
  velmarin_timer_stop: function (id) { VelmarinPage.stopTimer(id); },

  velmarin_error_box_show: function (caption, text) {
    return VelmarinPage.showErrorBox(UTF8ToString(caption), UTF8ToString(text));
  },
  velmarin_error_boxes_hide: function () { VelmarinPage.hideErrorBoxes(); }
});
