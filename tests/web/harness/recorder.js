// The tests' recorder, put into the page before its own scripts run: it
// keeps what a user could see change, and when by the page's own clock,
// without touching the page. "change": the state right after the page
// changed it; "frame": the state as a frame was about to be drawn after a
// change, which is what reached the screen. Nothing runs while nothing
// changes.
(() => {
  const record = [];
  const last = {};
  const style = (selector, property) => {
    const element = document.querySelector(selector);
    return element ? getComputedStyle(element)[property] : null;
  };
  // The message line as drawn: what the dialog's client area shows as
  // text, its live region (what a screen reader is told) apart.
  const messageLine = () => {
    const client = document.querySelector('#Form2 .client');
    if (!client)
      return null;
    for (const child of client.children)
      if (!child.matches('[aria-live], canvas') && child.textContent.trim())
        return child;
    return null;
  };
  const spoken = () => {
    const live = document.querySelector('#Form2 [aria-live]');
    return live ? live.textContent.trim() : null;
  };
  // The picture on show: the one image of the main window that is laid
  // out and visible, by the words it is named with.
  const picture = () => {
    for (const image of document.querySelectorAll('#Form1 .client [role=img]'))
      if (image.getClientRects().length && getComputedStyle(image).visibility === 'visible')
        return image.getAttribute('aria-label');
    return null;
  };
  const state = () => {
    const root = document.documentElement;
    const dialog = document.querySelector('#Form2');
    const line = messageLine();
    const button = document.querySelector('#Form1 .client button');
    const focus = document.activeElement;
    return {
      velmarin: root ? root.dataset.velmarin || null : null,
      exitCode: root ? root.dataset.exitCode || null : null,
      dialogOpen: !!(dialog && dialog.open),
      dialogColor: style('#Form2 .client', 'backgroundColor'),
      message: line ? line.textContent.trim() : null,
      messageColor: line ? getComputedStyle(line).backgroundColor : null,
      spoken: spoken(),
      button: button ? button.textContent.trim() : null,
      picture: picture(),
      focus: !focus ? null : focus === button ? 'button' : focus.closest && focus.closest('#Form2') ? 'dialog'
             : focus === document.body ? 'body' : focus.tagName.toLowerCase(),
    };
  };
  const keep = (why) => {
    const now = state();
    const text = JSON.stringify(now);
    if (last[why] === text)
      return;
    last[why] = text;
    record.push(Object.assign({t: performance.now(), why}, now));
  };
  let frameAsked = false;
  const changed = () => {
    keep('change');
    if (!frameAsked) {
      frameAsked = true;
      requestAnimationFrame(() => { frameAsked = false; keep('frame'); });
    }
  };
  new MutationObserver(changed).observe(document,
      {subtree: true, childList: true, attributes: true, characterData: true});
  document.addEventListener('focusin', changed, true);
  Object.defineProperty(window, 'velmarinTestRecord', {value: () => JSON.stringify(record)});
})();
