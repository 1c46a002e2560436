// The page's side of the web backend: the desktop the program's windows
// live on, its event queue, its timers, its error boxes and the program's
// end. The backend's C++ reaches it through page_calls.js; the build puts
// this file at the head of the program's script (--pre-js).
//
// What a test or a host can rely on (kept stable):
// - index.html loads only its own files, by relative URLs, from any static
//   root: its style sheet, the program's script and WebAssembly, the icon.
// - document.documentElement.dataset.velmarin is "loading" until the main
//   window's first frame is on the page, then "running", and "ended" once
//   the program has ended; dataset.exitCode is then its exit code, "0" or
//   "1".
// - #Form1 is the main window's outer element (title bar and client area);
//   "#Form1 .caption" its title bar, "#Form1 .close" the title bar's close
//   box (a <button>), "#Form1 .client" its client area, 721 x 541 CSS
//   pixels as designed. The step button is the one <button> in
//   "#Form1 .client".
// - #Form2 is the wait dialog, a <dialog> shown modally;
//   "#Form2 .caption" its title bar, "#Form2 .client" its client area,
//   427 x 117.
// - An error box is an element with role="alertdialog", with its
//   ".caption", its ".text" and its OK button (".ok").
// - Each test build with a broken resource is a page of its own, in the
//   web tree's variants/<build>/index.html, its script named as the
//   program is (variants/velmarin-broken-picture/Velmarin-Broken-Picture.bin.js),
//   so that its title is the desktop program's.
//
// Every event of the page (a press, a close box, a timer's tick, a box
// dismissed) goes into one queue, which the program's loop takes one at a
// time: while the program waits in a modal display, the page's calls into
// it could not return, so nothing calls it but the queue.
var VelmarinPage = (function () {
  'use strict';

  var root = document.documentElement;
  var kinds = { press: 1, close: 2, tick: 3, task: 4, quit: 5, dismissed: 6, wake: 7 };
  var frames = {
    sizeable: { border: 4, caption: 19 },
    dialog: { border: 3, caption: 19 }
  };

  // --- the queue
  var queue = [];
  var waiting = null; // the program's wait, when it waits
  var timers = {};
  var ended = false;

  function post(kind, target) {
    if (ended)
      return;
    queue.push([kind, target | 0]);
    if (waiting) {
      var deliver = waiting;
      waiting = null;
      deliver();
    }
  }

  // The program's wait: its record gets the next event, now if one waits.
  function wait(record, wakeUp) {
    var deliver = function () {
      var event = queue.shift();
      if (event[0] === kinds.tick && timers[event[1]])
        timers[event[1]].queued = false;
      HEAP32[record >> 2] = event[0];
      HEAP32[(record >> 2) + 1] = event[1];
      try {
        wakeUp(1);
      } catch (e) {
        // The program's exit unwinds the whole stack as an exception.
        if (!(e instanceof ExitStatus))
          throw e;
      }
    };
    if (queue.length)
      deliver();
    else
      waiting = deliver;
  }

  // --- the timers
  // Each tick aimed at start + k * interval; the deadlines missed while the
  // page was held up are skipped, and a tick already waiting in the queue
  // is not queued twice.
  function startTimer(id, interval) {
    var timer = { start: performance.now(), interval: interval, next: 1, handle: 0, queued: false };
    timers[id] = timer;
    arm(id, timer);
  }

  function arm(id, timer) {
    var due = timer.start + timer.next * timer.interval;
    timer.handle = setTimeout(function () {
      var now = performance.now();
      timer.next = Math.max(timer.next + 1, Math.floor((now - timer.start) / timer.interval) + 1);
      arm(id, timer);
      if (!timer.queued) {
        timer.queued = true;
        post(kinds.tick, id);
      }
    }, Math.max(0, due - performance.now()));
  }

  function stopTimer(id) {
    var timer = timers[id];
    if (!timer)
      return;
    clearTimeout(timer.handle);
    delete timers[id];
    for (var i = queue.length - 1; i >= 0; --i)
      if (queue[i][0] === kinds.tick && queue[i][1] === id)
        queue.splice(i, 1);
  }

  // --- the desktop and its windows
  var desktop = null;
  var windows = {};
  var controls = {};
  var activeWindow = 0;
  var modalWindows = [];

  function element(tag, className, parent) {
    var made = document.createElement(tag);
    if (className)
      made.className = className;
    if (parent)
      parent.appendChild(made);
    return made;
  }

  function theDesktop() {
    if (!desktop) {
      desktop = document.getElementById('desktop') || element('div', '', document.body);
      desktop.id = 'desktop';
      window.addEventListener('resize', fitDesktop);
    }
    return desktop;
  }

  function createWindow(id, name, caption, clientWidth, clientHeight, flags) {
    var dialogFrame = (flags & 1) !== 0;
    var frame = dialogFrame ? frames.dialog : frames.sizeable;
    var outer = element(dialogFrame ? 'dialog' : 'div', 'window ' + (dialogFrame ? 'dialog-frame' : 'sizeable-frame'));
    outer.id = name;
    outer.hidden = !dialogFrame; // a dialog is hidden until it is opened
    if (flags & 4)
      outer.classList.add('centred');
    var bar = element('div', 'caption', outer);
    bar.id = name + '-caption';
    var title = element('span', 'title', bar);
    title.textContent = caption;
    if (flags & 2) {
      var close = element('button', 'close', bar);
      close.type = 'button';
      close.tabIndex = -1;
      close.setAttribute('aria-label', 'Закрыть');
      close.addEventListener('click', function () { post(kinds.close, id); });
    }
    var client = element('div', 'client', outer);
    client.style.width = clientWidth + 'px';
    client.style.height = clientHeight + 'px';
    if (dialogFrame) {
      outer.setAttribute('aria-labelledby', bar.id);
      // Esc closes no window of the program's.
      outer.addEventListener('cancel', function (event) { event.preventDefault(); });
      outer.addEventListener('keydown', function (event) {
        if (event.key === 'Escape')
          event.preventDefault();
      });
      // Should the browser close the modal display all the same, it opens
      // again: only the program ends it.
      outer.addEventListener('close', function () {
        if (modalWindows.indexOf(id) >= 0 && !ended)
          outer.showModal();
      });
    }
    outer.addEventListener('pointerdown', function () {
      if (!modalWindows.length || modalWindows[modalWindows.length - 1] === id)
        activeWindow = id;
    });
    // A click on a window's picture, label or frame takes no focus, as a
    // desktop's static windows take none: the control that had it keeps
    // it, and a window activated so gives it back to its first control.
    outer.addEventListener('mousedown', function (event) {
      if (event.target.closest('button'))
        return;
      event.preventDefault();
      if (!outer.contains(document.activeElement)) {
        var first = client.querySelector('button:not([hidden]):not([tabindex="-1"])');
        if (first)
          first.focus({ preventScroll: true });
      }
    });
    windows[id] = {
      outer: outer, client: client, title: title, surface: null,
      width: clientWidth + 2 * frame.border, height: clientHeight + 2 * frame.border + frame.caption,
      left: 0, top: 0, placed: false, dialog: dialogFrame
    };
    theDesktop().appendChild(outer);
  }

  function destroyWindow(id) {
    var win = windows[id];
    if (!win)
      return;
    hideWindow(id);
    win.outer.remove();
    delete windows[id];
  }

  function placeWindow(id, left, top) {
    var win = windows[id];
    win.left = left;
    win.top = top;
    win.placed = true;
    win.outer.style.left = left + 'px';
    win.outer.style.top = top + 'px';
    fitDesktop();
  }

  function showWindow(id, modal) {
    var win = windows[id];
    if (win.dialog) {
      if (modal) {
        modalWindows.push(id);
        if (!win.outer.open)
          win.outer.showModal();
      } else if (!win.outer.open) {
        win.outer.show();
      }
    } else {
      win.outer.hidden = false;
    }
    activeWindow = id;
  }

  function hideWindow(id) {
    var win = windows[id];
    var modal = modalWindows.indexOf(id);
    if (modal >= 0)
      modalWindows.splice(modal, 1);
    if (win.dialog) {
      if (win.outer.open)
        win.outer.close();
    } else {
      win.outer.hidden = true;
    }
    if (activeWindow === id)
      activeWindow = 0;
  }

  function setColor(id, color) {
    var win = windows[id];
    win.client.style.backgroundColor = color;
    // A change of colour repaints the whole client area: what was drawn
    // straight on it goes.
    if (win.surface)
      win.surface.getContext('2d').clearRect(0, 0, win.surface.width, win.surface.height);
  }

  // The window's own pixels under its controls, where the program draws
  // what it does not keep.
  function draw(id, x, y, width, height, rgba) {
    var win = windows[id];
    if (!win.surface) {
      win.surface = element('canvas', 'surface');
      win.surface.setAttribute('aria-hidden', 'true');
      win.surface.width = parseInt(win.client.style.width, 10);
      win.surface.height = parseInt(win.client.style.height, 10);
      win.client.insertBefore(win.surface, win.client.firstChild);
    }
    if (width > 0 && height > 0)
      win.surface.getContext('2d').putImageData(pixels(rgba, width, height), x, y);
  }

  function pixels(rgba, width, height) {
    return new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4).slice(), width, height);
  }

  // --- controls
  function addControl(windowId, id, made) {
    windows[windowId].client.appendChild(made);
    controls[id] = made;
    return made;
  }

  function createImage(windowId, id, words) {
    var layer = element('div', 'image');
    layer.setAttribute('role', 'img');
    layer.setAttribute('aria-label', words);
    var canvas = element('canvas', '', layer);
    canvas.setAttribute('aria-hidden', 'true'); // the layer's words say what it shows
    canvas.width = 0;
    canvas.height = 0;
    addControl(windowId, id, layer);
  }

  function paintImage(id, width, height, rgba) {
    var canvas = controls[id].firstChild;
    canvas.width = width;
    canvas.height = height;
    canvas.getContext('2d').putImageData(pixels(rgba, width, height), 0, 0);
  }

  function releaseImage(id) {
    var canvas = controls[id].firstChild;
    canvas.width = 0;
    canvas.height = 0;
  }

  function createButton(windowId, id, caption, font, tabStop) {
    var button = element('button', 'button');
    button.type = 'button';
    button.textContent = caption;
    button.style.font = font;
    if (!tabStop)
      button.tabIndex = -1;
    button.addEventListener('click', function () { post(kinds.press, id); });
    addControl(windowId, id, button);
  }

  function createLabel(windowId, id, font) {
    var label = element('div', 'label');
    label.style.font = font;
    // What a screen reader hears of the label is told by its live region.
    label.setAttribute('aria-hidden', 'true');
    addControl(windowId, id, label);
    var live = element('div', 'live', windows[windowId].client);
    live.setAttribute('aria-live', 'polite');
    live.setAttribute('aria-atomic', 'true');
    label.live = live;
  }

  function labelText(id, caption, background, color) {
    var label = controls[id];
    label.textContent = caption;
    label.style.backgroundColor = background;
    label.style.color = color;
  }

  function setBounds(id, left, top, width, height) {
    var style = controls[id].style;
    style.left = left + 'px';
    style.top = top + 'px';
    style.width = width + 'px';
    style.height = height + 'px';
  }

  function setVisible(id, visible) {
    controls[id].hidden = !visible;
  }

  function focusControl(id) {
    controls[id].focus({ preventScroll: true });
  }

  function destroyControl(id) {
    var made = controls[id];
    if (!made)
      return;
    if (made.live)
      made.live.remove();
    made.remove();
    delete controls[id];
  }

  var measure = null;
  function textMetrics(font, text) {
    if (!measure)
      measure = document.createElement('canvas').getContext('2d');
    measure.font = font;
    return measure.measureText(text);
  }

  // --- error boxes
  var boxes = {};
  var lastBox = 0;

  function showErrorBox(caption, text) {
    var id = ++lastBox;
    var box = element('dialog', 'window dialog-frame error-box centred');
    box.setAttribute('role', 'alertdialog');
    box.setAttribute('aria-modal', 'true');
    var bar = element('div', 'caption', box);
    bar.id = 'error-box-' + id + '-caption';
    element('span', 'title', bar).textContent = caption;
    var client = element('div', 'client', box);
    element('div', 'icon', client).setAttribute('aria-hidden', 'true');
    var message = element('p', 'text', client);
    message.id = 'error-box-' + id + '-text';
    message.textContent = text;
    var ok = element('button', 'ok', client);
    ok.type = 'button';
    ok.textContent = 'OK';
    box.setAttribute('aria-labelledby', bar.id);
    box.setAttribute('aria-describedby', message.id);
    var dismiss = function () {
      if (!boxes[id])
        return;
      delete boxes[id];
      if (box.open)
        box.close();
      box.remove();
      post(kinds.dismissed, id);
    };
    ok.addEventListener('click', dismiss);
    // Esc dismisses the box, as it does a message box with one button.
    box.addEventListener('cancel', function (event) {
      event.preventDefault();
      dismiss();
    });
    boxes[id] = box;
    theDesktop().appendChild(box);
    box.showModal();
    ok.focus();
    return id;
  }

  function hideErrorBoxes() {
    Object.keys(boxes).forEach(function (id) {
      var box = boxes[id];
      delete boxes[id];
      if (box.open)
        box.close();
      box.remove();
    });
  }

  // --- the desktop's size on a small screen
  // Where the viewport is narrower or lower than the desktop's windows (a
  // phone), the whole desktop is scaled down to fit it, dialogs and boxes
  // with it; where it has room, nothing is scaled.
  function fitDesktop() {
    if (!desktop)
      return;
    var width = 0;
    var height = 0;
    Object.keys(windows).forEach(function (id) {
      var win = windows[id];
      width = Math.max(width, (win.placed ? win.left : 0) + win.width);
      height = Math.max(height, (win.placed ? win.top : 0) + win.height);
    });
    var room = root.clientWidth;
    var roomHeight = root.clientHeight;
    var scale = Math.min(1, width ? room / width : 1, height ? roomHeight / height : 1);
    desktop.style.zoom = scale < 1 ? String(scale) : '';
  }

  // --- the program's start and end
  function programPath() {
    return scriptPath;
  }

  function firstFrame() {
    if (!ended)
      root.dataset.velmarin = 'running';
  }

  // The program has ended: its windows leave the page, and the page says so.
  function programEnded(code) {
    if (ended)
      return;
    ended = true;
    Object.keys(timers).forEach(function (id) { stopTimer(+id); });
    queue = [];
    waiting = null;
    hideErrorBoxes();
    Object.keys(windows).forEach(function (id) { destroyWindow(+id); });
    var notice = element('main', 'ended', document.body);
    notice.setAttribute('role', 'status');
    element('p', '', notice).textContent = 'Программа завершена.';
    element('p', '', notice).textContent = 'Чтобы запустить её снова, обновите страницу.';
    root.dataset.exitCode = String(code);
    root.dataset.velmarin = 'ended';
  }

  var scriptPath = document.currentScript ? new URL(document.currentScript.src, location.href).pathname : '';

  return {
    kinds: kinds, post: post, wait: wait,
    startTimer: startTimer, stopTimer: stopTimer,
    createWindow: createWindow, destroyWindow: destroyWindow, placeWindow: placeWindow,
    scrolls: function (id, scrolls) { windows[id].client.classList.toggle('scrolls', !!scrolls); },
    showWindow: showWindow, hideWindow: hideWindow,
    isActive: function (id) { return activeWindow === id; },
    activate: function (id) { activeWindow = id; },
    setCaption: function (id, caption) { windows[id].title.textContent = caption; },
    setColor: setColor, draw: draw,
    createImage: createImage, paintImage: paintImage, releaseImage: releaseImage,
    createButton: createButton,
    buttonCaption: function (id, caption) { controls[id].textContent = caption; },
    createLabel: createLabel, labelText: labelText,
    announce: function (id, text) { controls[id].live.textContent = text; },
    setBounds: setBounds, setVisible: setVisible, focusControl: focusControl, destroyControl: destroyControl,
    textWidth: function (font, text) { return Math.ceil(textMetrics(font, text).width); },
    textHeight: function (font) {
      var metrics = textMetrics(font, '0');
      return Math.ceil(metrics.fontBoundingBoxAscent + metrics.fontBoundingBoxDescent);
    },
    showErrorBox: showErrorBox, hideErrorBoxes: hideErrorBoxes,
    programPath: programPath, firstFrame: firstFrame, programEnded: programEnded
  };
})();

// The program starts once its WebAssembly is ready; its exit ends the page's
// program (the exit code of a start-up error, std::_Exit).
Module['noInitialRun'] = true;
Module['onRuntimeInitialized'] = function () {
  try {
    Module['_velmarin_start']();
  } catch (e) {
    if (!(e instanceof ExitStatus))
      throw e;
  }
};
Module['quit'] = function (code, toThrow) {
  // Called too when the program's stack is first put aside to wait, which
  // is no end.
  if (!Asyncify.currData)
    VelmarinPage.programEnded(code);
  throw toThrow;
};
