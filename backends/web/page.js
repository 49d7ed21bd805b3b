// The page's side of the browser backend, built into zorvela.js ahead of the
// program: the windows as elements of the page, each drawn on a canvas of its
// own; the memo's text elements; the queue of input, wake-ups and animation
// frames that the program's message loop takes one at a time; and the one
// place where that loop waits (Asyncify suspends the program there).
var ZorvelaPage = (function () {
  'use strict';

  // Kinds of queued events, as the backend reads them.
  var TIMER = 1, FRAME = 2, POINTER_DOWN = 3, POINTER_UP = 4, POINTER_MOVE = 5, POINTER_LEAVE = 6, KEY = 7;
  var RESIZE = 8, BACK = 9, FULL_SCREEN_LEFT = 10;
  // A screen reader's press of a control, and its focus moved to one.
  var PRESS = 11, FOCUS = 12;
  // A finger's drag or a wheel over a window: its content scrolled.
  var SCROLL = 13;
  // How far a finger moves before its touch is a drag, not a press (CSS px).
  var DRAG_SLOP = 8;

  var desktop = null;
  var windows = {};
  var images = {};
  var texts = {};
  var accessibles = {};
  var nextAccessible = 1;
  // A label's new text is heard at most this often: a counter changes at
  // every tick, and a screen reader would queue every value.
  var ANNOUNCE_EVERY_MS = 1000;
  var nextImage = 1;
  var events = [];
  var resume = null;
  var stack = 0;
  var measureContext = null;
  // How long before a deadline the timeout is aimed: setTimeout is late by
  // up to a few milliseconds, so MessageChannel turns finish the wait.
  var WAKE_EARLY_MS = 3;
  var wake = { deadline: -1, timeout: 0 };
  var channel = new MessageChannel();
  var frameRequested = false;
  // The room the program's framed windows need: a viewport smaller than
  // that shows the whole desktop scaled down to fit it.
  var fit = { width: 0, height: 0 };
  var scale = 1;

  // A window that had the keyboard focus went: the focus goes to the
  // topmost window that takes input, once the windows under it are no
  // longer inert, as a desktop gives it back to the owner.
  var focusLost = false;
  function noteFocusLeaving(element) {
    if (element.contains(document.activeElement)) focusLost = true;
  }
  function giveFocusBack() {
    if (!focusLost) return;
    if (document.activeElement && document.activeElement !== document.body) {
      focusLost = false;
      return;
    }
    var top = null;
    for (var id in windows) {
      var e = windows[id].element;
      if (e.style.display === 'none' || e.inert) continue;
      if (!top || Number(e.style.zIndex) > Number(top.style.zIndex)) top = e;
    }
    if (!top) return;
    focusLost = false;
    // Back to the control the keys left the focus on in that window.
    var target = top.zvFocus;
    if (target && target.isConnected && target.getClientRects().length) target.focus({ preventScroll: true });
    else top.focus({ preventScroll: true });
  }

  function push(event) {
    events.push(event);
    if (resume) {
      var wakeUp = resume;
      resume = null;
      wakeUp();
    }
  }

  function desktopElement() {
    if (!desktop) {
      desktop = document.getElementById('zorvela-desktop');
      if (!desktop) {
        desktop = document.createElement('div');
        desktop.id = 'zorvela-desktop';
        document.body.appendChild(desktop);
      }
      desktop.style.transformOrigin = '0 0';
      layOutDesktop();
    }
    return desktop;
  }

  // The viewport, in CSS pixels; pinch zoom leaves it as it is.
  function viewport() {
    return [document.documentElement.clientWidth || window.innerWidth,
            document.documentElement.clientHeight || window.innerHeight];
  }

  // The desktop is the viewport in the layouts' pixels: the viewport itself,
  // or more of them scaled down where the framed windows would not fit.
  function layOutDesktop() {
    var v = viewport();
    var s = 1;
    if (fit.width > 0 && fit.height > 0) s = Math.min(1, v[0] / fit.width, v[1] / fit.height);
    scale = s > 0 ? s : 1;
    if (!desktop) return;
    desktop.style.width = Math.ceil(v[0] / scale) + 'px';
    desktop.style.height = Math.ceil(v[1] / scale) + 'px';
    desktop.style.transform = scale === 1 ? '' : 'scale(' + scale + ')';
  }

  // Device pixels per layout pixel: what the canvases are sized by.
  function ratio() { return (window.devicePixelRatio || 1) * scale; }

  var faces = {};
  var FACE_SIZE = 1000;
  function faceMetrics(font) {
    var size = /(\d+(?:\.\d+)?)px/.exec(font);
    var px = size ? Number(size[1]) : 16;
    var key = font.replace(/\d+(?:\.\d+)?px/, FACE_SIZE + 'px');
    var face = faces[key];
    if (!face) {
      measureContext.font = key;
      var m = measureContext.measureText('Ag');
      face = faces[key] = { ascent: m.fontBoundingBoxAscent / FACE_SIZE, descent: m.fontBoundingBoxDescent / FACE_SIZE };
      measureContext.font = font;
    }
    return { ascent: face.ascent * px, descent: face.descent * px };
  }

  function css(rgb) {
    return 'rgb(' + (rgb & 255) + ',' + ((rgb >> 8) & 255) + ',' + ((rgb >> 16) & 255) + ')';
  }

  // Where a pointer event lies in its window, frame included.
  function windowPoint(w, event) {
    var r = w.element.getBoundingClientRect();
    return [Math.floor((event.clientX - r.left) / scale), Math.floor((event.clientY - r.top) / scale)];
  }

  var TOUCH_ACTIONS = ['manipulation', 'pinch-zoom', 'none'];
  // A text box lets the browser scroll it where the window leaves drags to
  // the browser; elsewhere the window's drag scrolls what holds it.
  function textTouchAction(w) { return w.touch === 1 ? 'pinch-zoom' : w.touch === 2 ? 'none' : 'pan-y'; }

  // A finger that moves past the slop on a window that scrolls by drags
  // (touch mode 1) drags: the press it began is let go away from every
  // control, and each move scrolls the content under it by as much,
  // whether it began on the canvas or on a text box. A wheel over the
  // window scrolls it too. Taken in the capture phase, before the canvas's
  // own listeners.
  function followDrags(w, id) {
    var drag = null;
    w.element.addEventListener('pointerdown', function (event) {
      drag = w.touch === 1 && event.pointerType !== 'mouse'
        ? { pointer: event.pointerId, startY: event.clientY, lastY: event.clientY, dragging: false, carried: 0 } : null;
    }, true);
    w.element.addEventListener('pointermove', function (event) {
      if (!drag || event.pointerId !== drag.pointer) return;
      if (!drag.dragging) {
        if (Math.abs(event.clientY - drag.startY) < DRAG_SLOP) return;
        drag.dragging = true;
        drag.lastY = event.clientY;
        push([POINTER_UP, id, -1, -1]);
      }
      event.stopPropagation();
      // The content follows the finger: a move up shows what lies below.
      drag.carried += (drag.lastY - event.clientY) / scale;
      drag.lastY = event.clientY;
      var whole = drag.carried < 0 ? Math.ceil(drag.carried) : Math.floor(drag.carried);
      if (whole === 0) return;
      drag.carried -= whole;
      var p = windowPoint(w, event);
      push([SCROLL, id, p[0], p[1], whole]);
    }, true);
    var end = function (event) {
      if (!drag || event.pointerId !== drag.pointer) return;
      if (drag.dragging) event.stopPropagation();
      drag = null;
    };
    w.element.addEventListener('pointerup', end, true);
    w.element.addEventListener('pointercancel', end, true);
    w.element.addEventListener('wheel', function (event) {
      var dy = event.deltaY * (event.deltaMode === 1 ? 16 : event.deltaMode === 2 ? w.height : 1) / scale;
      if (Math.round(dy) === 0) return;
      var p = windowPoint(w, event);
      push([SCROLL, id, p[0], p[1], Math.round(dy)]);
    }, { passive: true });
  }

  // --- the program's clock: performance.now() less the time the page was
  // hidden. It stands still while the page is hidden (another tab or app in
  // front, the phone locked), so a lesson pauses where it is, runs no tick
  // unseen, and goes on at its own intervals when shown again.
  var clock = { hiddenAt: -1, hiddenFor: 0, shownAt: -Infinity };
  function now() { return (clock.hiddenAt >= 0 ? clock.hiddenAt : performance.now()) - clock.hiddenFor; }
  function pageHidden() { return document.visibilityState === 'hidden'; }
  if (pageHidden()) clock.hiddenAt = performance.now();
  document.addEventListener('visibilitychange', function () {
    if (pageHidden()) {
      if (clock.hiddenAt < 0) clock.hiddenAt = performance.now();
      clearTimeout(wake.timeout);
    } else if (clock.hiddenAt >= 0) {
      clock.shownAt = performance.now();
      clock.hiddenFor += clock.shownAt - clock.hiddenAt;
      clock.hiddenAt = -1;
      armWakeUp(wake.deadline);
    }
  });

  function armWakeUp(deadline) {
    clearTimeout(wake.timeout);
    wake.deadline = deadline;
    if (deadline < 0 || clock.hiddenAt >= 0) return;
    var wait = deadline - now() - WAKE_EARLY_MS;
    if (wait > 0) wake.timeout = setTimeout(finishWait, wait);
    else finishWait();
  }

  channel.port1.onmessage = function () { finishWait(); };
  function finishWait() {
    if (wake.deadline < 0 || clock.hiddenAt >= 0) return;
    if (now() >= wake.deadline) {
      wake.deadline = -1;
      push([TIMER]);
    } else {
      channel.port2.postMessage(null);
    }
  }

  // A rotated phone, a resized browser window, full screen entered or left.
  var lastViewport = '';
  window.addEventListener('resize', function () {
    var v = viewport().join('x') + '@' + (window.devicePixelRatio || 1);
    if (v === lastViewport) return;
    lastViewport = v;
    layOutDesktop();
    push([RESIZE]);
  });

  // --- full screen and the wake lock, for the window that covers the page
  var fullScreen = { window: 0, leaving: false, lock: null, granted: false, settling: 0 };
  // A switch to another tab or app leaves the browser's full screen too:
  // Firefox leaves it just before the page is hidden, Chromium just after
  // the page is shown again. Full screen left this close to either is the
  // switch's, not the person's.
  var SWITCH_MS = 600;
  function lockScreenAwake() {
    if (!fullScreen.window || fullScreen.lock || !navigator.wakeLock || document.visibilityState !== 'visible') return;
    fullScreen.lock = 'asking';
    navigator.wakeLock.request('screen').then(function (lock) {
      if (!fullScreen.window) {
        lock.release();
        fullScreen.lock = null;
        return;
      }
      fullScreen.lock = lock;
      // The browser lets the lock go when the page is hidden.
      lock.addEventListener('release', function () { if (fullScreen.lock === lock) fullScreen.lock = null; });
    }, function () { fullScreen.lock = null; });
  }
  function askFullScreen() {
    var root = document.documentElement;
    if (!document.fullscreenElement && root.requestFullscreen)
      root.requestFullscreen({ navigationUI: 'hide' }).catch(function () {});
  }

  // Full screen lost to a switch is asked for again at the first touch,
  // click or key (browsers grant it only within one), with a hint until then.
  var hint = null;
  function showHint(shown) {
    if (shown && !hint) {
      hint = document.createElement('div');
      hint.id = 'zorvela-full-screen-hint';
      hint.setAttribute('role', 'status');
      hint.textContent = 'Коснитесь экрана или нажмите клавишу, чтобы вернуть полный экран';
      var style = hint.style;
      style.position = 'fixed';
      style.left = '50%';
      style.top = '12px';
      style.transform = 'translateX(-50%)';
      style.zIndex = '2147483647';
      style.pointerEvents = 'none';
      style.padding = '8px 14px';
      style.borderRadius = '6px';
      style.background = 'rgba(0,0,0,.8)';
      style.color = '#fff';
      // In the user's own text size.
      style.font = '1rem "DejaVu Sans", sans-serif';
      style.maxWidth = 'calc(100vw - 48px)';
      style.textAlign = 'center';
      document.body.appendChild(hint);
    } else if (!shown && hint) {
      hint.remove();
      hint = null;
    }
  }
  function fullScreenLostToSwitch() {
    return fullScreen.window && fullScreen.granted && !document.fullscreenElement;
  }
  function offerFullScreen() { showHint(fullScreenLostToSwitch() && !pageHidden()); }
  function gesture() { if (fullScreenLostToSwitch() && !pageHidden()) askFullScreen(); }
  ['pointerdown', 'pointerup', 'keydown'].forEach(function (kind) {
    window.addEventListener(kind, gesture, true);
  });
  document.addEventListener('visibilitychange', function () {
    if (pageHidden()) {
      // Full screen left a moment ago was the switch's.
      clearTimeout(fullScreen.settling);
      fullScreen.settling = 0;
    } else {
      lockScreenAwake();
    }
    offerFullScreen();
  });
  document.addEventListener('fullscreenchange', function () {
    if (document.fullscreenElement) {
      // Granted after its window closed: not wanted any more.
      if (!fullScreen.window) {
        if (document.exitFullscreen) document.exitFullscreen().catch(function () {});
        return;
      }
      fullScreen.granted = true;
      offerFullScreen();
      return;
    }
    var leaving = fullScreen.leaving;
    fullScreen.leaving = false;
    if (!fullScreen.window || leaving) return;
    if (pageHidden() || performance.now() - clock.shownAt < SWITCH_MS) {
      offerFullScreen();
      return;
    }
    // Left by the browser's own means (its Escape, a back gesture): the
    // window goes, as its own way out would close it; unless the page is
    // hidden within a moment, as Firefox does after leaving for a switch.
    var id = fullScreen.window;
    clearTimeout(fullScreen.settling);
    fullScreen.settling = setTimeout(function () {
      fullScreen.settling = 0;
      if (fullScreen.window === id && !document.fullscreenElement && !pageHidden()) push([FULL_SCREEN_LEFT, id]);
    }, SWITCH_MS);
  });

  // Leaving or reloading the page while the exercise screen is up asks first.
  window.addEventListener('beforeunload', function (event) {
    if (!fullScreen.window) return;
    event.preventDefault();
    event.returnValue = '';
  });

  // --- the browser's back button closes the topmost window, so that one
  // history entry stands for "a window is open above the first".
  // A step back is asynchronous, and the browser takes it to the entry it
  // aims at when asked: an entry pushed before it is taken would be stepped
  // over, and the next step back would leave the page. So while one is
  // under way the page only notes whether windows are open, and settles the
  // history once its popstate has come.
  var back = { entry: false, wanted: false, stepping: false };
  function settleHistory() {
    if (back.stepping) return;
    if (back.wanted && !back.entry) {
      back.entry = true;
      history.pushState({ zorvela: 'window' }, '');
    } else if (!back.wanted && back.entry) {
      back.entry = false;
      back.stepping = true;
      history.back();
    }
  }
  window.addEventListener('popstate', function () {
    if (back.stepping) {
      back.stepping = false;
      settleHistory();
      return;
    }
    if (!back.entry) return;
    back.entry = false;
    push([BACK]);
  });
  function writeCaption(a) {
    a.written = performance.now();
    var caption = a.element.firstChild;
    if (!caption || caption.nodeType !== Node.ELEMENT_NODE || !caption.classList.contains('zv-caption')) {
      caption = document.createElement('span');
      caption.className = 'zv-caption';
      a.element.insertBefore(caption, a.element.firstChild);
    }
    if (caption.textContent !== a.text) caption.textContent = a.text;
  }

  document.addEventListener('keydown', function (event) {
    var shift = (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
    // A text box keeps its keys, but for those that leave it.
    if (event.target && event.target.tagName === 'TEXTAREA' && event.key !== 'Escape' && event.key !== 'Tab') return;
    push([KEY, event.keyCode, shift]);
    // The program moves the focus round its window's controls (Tab).
    if (event.key === 'Escape' || event.key === 'Enter' || event.key === ' ' || event.key === 'Tab')
      event.preventDefault();
  });

  return {
    hasEvent: function () { return events.length > 0; },
    // The message loop's one suspension point.
    waitForEvent: function (wakeUp) {
      if (events.length) wakeUp();
      else resume = wakeUp;
    },
    nextEvent: function (out) {
      var event = events.shift();
      if (!event) return 0;
      for (var i = 1; i < 5; ++i) HEAP32[(out >> 2) + i - 1] = event[i] | 0;
      return event[0];
    },

    now: now,
    armWakeUp: armWakeUp,
    requestFrame: function () {
      if (frameRequested) return;
      frameRequested = true;
      requestAnimationFrame(function () {
        frameRequested = false;
        giveFocusBack();
        push([FRAME]);
      });
    },

    // Whether the page's main pointer is a finger's.
    coarsePointer: function () { return !!(window.matchMedia && matchMedia('(pointer: coarse)').matches); },
    // The viewport in CSS pixels, whatever the desktop's scale; and the
    // device's pixels per CSS pixel (the browser's zoom included).
    cssViewportWidth: function () { return Math.round(viewport()[0]); },
    cssViewportHeight: function () { return Math.round(viewport()[1]); },
    devicePixelRatio: function () { return window.devicePixelRatio || 1; },
    viewportWidth: function () { desktopElement(); return Math.ceil(viewport()[0] / scale); },
    viewportHeight: function () { desktopElement(); return Math.ceil(viewport()[1] / scale); },
    ratio: ratio,
    fitDesktop: function (width, height) {
      if (width === fit.width && height === fit.height) return;
      fit.width = width;
      fit.height = height;
      layOutDesktop();
    },

    // The window that covers the page asks for the browser's full screen
    // (granted within the click that opened it) and keeps the screen awake.
    setFullScreen: function (id, on) {
      if (on) {
        fullScreen.window = id;
        fullScreen.granted = false;
        askFullScreen();
        lockScreenAwake();
      } else if (fullScreen.window === id) {
        fullScreen.window = 0;
        clearTimeout(fullScreen.settling);
        fullScreen.settling = 0;
        showHint(false);
        if (document.fullscreenElement && document.exitFullscreen) {
          fullScreen.leaving = true;
          document.exitFullscreen().catch(function () { fullScreen.leaving = false; });
        }
        var lock = fullScreen.lock;
        fullScreen.lock = null;
        if (lock && lock !== 'asking') lock.release();
      }
    },
    // How many windows lie open above the first; one history entry stands
    // for them while there are any.
    setWindowsAbove: function (count) {
      back.wanted = count > 0;
      settleHistory();
    },

    // A text's width, and its face's line height and ascent. Engines round
    // a face's ascent and descent each their own way (Liberation Sans at
    // 15 px: 17 px in Chromium, 18 in Firefox), so those are read at
    // 1000 px and scaled: one line height on every engine.
    measure: function (font, text, out) {
      if (!measureContext) measureContext = document.createElement('canvas').getContext('2d');
      measureContext.font = font;
      HEAP32[out >> 2] = Math.round(measureContext.measureText(text).width);
      var face = faceMetrics(font);
      HEAP32[(out >> 2) + 1] = Math.round(face.ascent + face.descent);
      HEAP32[(out >> 2) + 2] = Math.round(face.ascent);
    },

    // --- windows
    createWindow: function (id, role) {
      var element = document.createElement('div');
      element.className = 'zv-window';
      element.setAttribute('role', role);
      // Focusable by script: the focus comes back to it from a box it owned.
      element.tabIndex = -1;
      element.style.outline = 'none';
      element.style.position = 'absolute';
      element.style.display = 'none';
      var canvas = document.createElement('canvas');
      canvas.style.position = 'absolute';
      canvas.style.left = '0';
      canvas.style.top = '0';
      canvas.style.touchAction = 'manipulation';
      // Screen readers read the controls' own elements laid over it.
      canvas.setAttribute('aria-hidden', 'true');
      element.appendChild(canvas);
      desktopElement().appendChild(element);
      var w = { element: element, canvas: canvas, context: canvas.getContext('2d'), width: 0, height: 0, ratio: 0,
                touch: 0 };
      windows[id] = w;
      canvas.addEventListener('pointerdown', function (event) {
        if (event.button !== 0) return;
        canvas.setPointerCapture(event.pointerId);
        var p = windowPoint(w, event);
        push([POINTER_DOWN, id, p[0], p[1]]);
        event.preventDefault();
      });
      canvas.addEventListener('pointerup', function (event) {
        if (event.button !== 0) return;
        var p = windowPoint(w, event);
        push([POINTER_UP, id, p[0], p[1]]);
      });
      canvas.addEventListener('pointermove', function (event) {
        var p = windowPoint(w, event);
        push([POINTER_MOVE, id, p[0], p[1]]);
      });
      canvas.addEventListener('pointerleave', function () { push([POINTER_LEAVE, id]); });
      followDrags(w, id);
      // The browser took the touch over (a pan, a pinch): the press ends
      // away from every control.
      canvas.addEventListener('pointercancel', function () { push([POINTER_UP, id, -1, -1]); });
    },
    // A window's element, for what looks at the page from the program's side.
    windowElement: function (id) { return windows[id] ? windows[id].element : null; },
    destroyWindow: function (id) {
      var w = windows[id];
      if (!w) return;
      noteFocusLeaving(w.element);
      w.element.remove();
      delete windows[id];
    },
    placeWindow: function (id, x, y, width, height, title) {
      var w = windows[id];
      w.element.style.left = x + 'px';
      w.element.style.top = y + 'px';
      w.element.style.width = width + 'px';
      w.element.style.height = height + 'px';
      w.element.setAttribute('aria-label', title);
      w.element.dataset.title = title;
      var r = ratio();
      if (w.width !== width || w.height !== height || w.ratio !== r) {
        w.width = width;
        w.height = height;
        w.ratio = r;
        w.canvas.style.width = width + 'px';
        w.canvas.style.height = height + 'px';
        w.canvas.width = Math.max(1, Math.round(width * r));
        w.canvas.height = Math.max(1, Math.round(height * r));
        return 1;  // the canvas was cleared: all of it is to be drawn
      }
      return 0;
    },
    // What a touch on the window does: 0, the browser's own (a pan, a
    // pinch, a double tap); 1, a drag is the window's to scroll its content,
    // two fingers still zoom; 2, every touch is the window's.
    setTouch: function (id, mode) {
      var w = windows[id];
      w.touch = mode;
      w.canvas.style.touchAction = TOUCH_ACTIONS[mode] || 'manipulation';
      var inside = w.element.querySelectorAll('.zv-text');
      for (var i = 0; i < inside.length; ++i) inside[i].style.touchAction = textTouchAction(w);
    },
    showWindow: function (id, shown) {
      if (!shown) noteFocusLeaving(windows[id].element);
      windows[id].element.style.display = shown ? 'block' : 'none';
    },
    raiseWindow: function (id) {
      windows[id].element.style.zIndex = String(++stack);
    },
    setModal: function (id, modal) {
      if (modal) windows[id].element.setAttribute('aria-modal', 'true');
      else windows[id].element.removeAttribute('aria-modal');
    },
    setInert: function (id, inert) {
      var e = windows[id].element;
      // The focus leaves a window under a modal one, and comes back to the
      // control it was on once that one goes.
      if (inert ? e.contains(document.activeElement) : !!e.zvFocus) focusLost = true;
      e.inert = !!inert;
    },

    // --- drawing, in a window's layout pixels
    begin: function (id, x, y, width, height) {
      var w = windows[id];
      var c = w.context;
      c.save();
      c.setTransform(w.ratio, 0, 0, w.ratio, 0, 0);
      c.beginPath();
      c.rect(x, y, width, height);
      c.clip();
      c.textBaseline = 'alphabetic';
      w.drawing = c;
    },
    end: function (id) {
      windows[id].context.restore();
    },
    clip: function (id, x, y, width, height) {
      var c = windows[id].context;
      c.save();
      c.beginPath();
      c.rect(x, y, width, height);
      c.clip();
    },
    unclip: function (id) { windows[id].context.restore(); },
    fill: function (id, x, y, width, height, rgb) {
      var c = windows[id].context;
      c.fillStyle = css(rgb);
      c.fillRect(x, y, width, height);
    },
    text: function (id, x, y, text, font, rgb) {
      var c = windows[id].context;
      c.font = font;
      c.fillStyle = css(rgb);
      c.fillText(text, x, y);
    },
    line: function (id, x0, y0, x1, y1, width, rgb) {
      var c = windows[id].context;
      c.strokeStyle = css(rgb);
      c.lineWidth = width;
      c.beginPath();
      c.moveTo(x0, y0);
      c.lineTo(x1, y1);
      c.stroke();
    },
    // A picture (0xAARRGGBB pixels), kept as a canvas of its own.
    addImage: function (pixels, width, height) {
      var canvas = document.createElement('canvas');
      canvas.width = width;
      canvas.height = height;
      var c = canvas.getContext('2d');
      var data = c.createImageData(width, height);
      var source = HEAPU32.subarray(pixels >> 2, (pixels >> 2) + width * height);
      var target = data.data;
      for (var i = 0, j = 0; i < source.length; ++i, j += 4) {
        var p = source[i];
        target[j] = (p >>> 16) & 255;
        target[j + 1] = (p >>> 8) & 255;
        target[j + 2] = p & 255;
        target[j + 3] = p >>> 24;
      }
      c.putImageData(data, 0, 0);
      var id = nextImage++;
      images[id] = canvas;
      return id;
    },
    removeImage: function (id) { delete images[id]; },
    image: function (id, image, x, y, width, height) {
      var picture = images[image];
      if (picture) windows[id].context.drawImage(picture, x, y, width, height);
    },

    // --- read-only texts laid over their place
    createText: function (id, windowId) {
      if (!document.getElementById('zv-text-style')) {
        // Engines without scrollbar-width leave the bar out by this rule.
        var rule = document.createElement('style');
        rule.id = 'zv-text-style';
        rule.textContent = '.zv-no-bar::-webkit-scrollbar { display: none; }';
        document.head.appendChild(rule);
      }
      var element = document.createElement('textarea');
      element.readOnly = true;
      element.className = 'zv-text';
      element.style.position = 'absolute';
      element.style.resize = 'none';
      // What does not fit is scrolled to by a finger or the wheel; a box
      // that fits shows as it is.
      element.style.overflowX = 'hidden';
      element.style.overflowY = 'auto';
      element.style.overscrollBehavior = 'contain';
      element.style.boxSizing = 'border-box';
      element.style.margin = '0';
      element.style.outline = 'none';
      element.spellcheck = false;
      element.style.touchAction = textTouchAction(windows[windowId]);
      windows[windowId].element.appendChild(element);
      texts[id] = element;
      // The ring the keys give it goes when it loses the focus.
      element.addEventListener('blur', function () { element.style.outline = 'none'; });
    },
    // The keys moved the focus to a text box, with the class library's ring
    // (rgb, or -1 for none) drawn by the page around it.
    focusText: function (id, ring) {
      var e = texts[id];
      if (!e) return;
      e.parentNode.zvFocus = e;
      e.style.outline = ring >= 0 ? '2px solid ' + css(ring) : 'none';
      e.style.outlineOffset = '-2px';
      if (document.activeElement !== e) e.focus({ preventScroll: true });
    },
    destroyText: function (id) {
      if (texts[id]) texts[id].remove();
      delete texts[id];
    },
    placeText: function (id, x, y, width, height, shown) {
      var e = texts[id];
      e.style.left = x + 'px';
      e.style.top = y + 'px';
      e.style.width = width + 'px';
      e.style.height = height + 'px';
      e.style.display = shown ? 'block' : 'none';
    },
    // The element keeps its size (its lines wrap as they would); what lies
    // outside its window's client area is not drawn and takes no pointer.
    clipText: function (id, left, top, right, bottom) {
      var e = texts[id];
      var width = parseFloat(e.style.width) || 0;
      var height = parseFloat(e.style.height) || 0;
      var whole = left <= 0 && top <= 0 && right >= width && bottom >= height;
      e.style.clipPath = whole ? '' : 'inset(' + top + 'px ' + (width - right) + 'px ' + (height - bottom) + 'px ' + left + 'px)';
    },
    // `scrollBar`: the box shows a scroll bar of its own; without one it is
    // scrolled all the same, the bar left out (a phone's browser draws its
    // own while a finger scrolls).
    setText: function (id, text, font, lineHeight, rgb, background, border, wrap, scrollBar) {
      var e = texts[id];
      e.style.scrollbarWidth = scrollBar ? 'auto' : 'none';
      e.classList.toggle('zv-no-bar', !scrollBar);
      e.style.font = font;
      e.style.lineHeight = lineHeight + 'px';
      e.style.color = css(rgb);
      e.style.background = css(background);
      e.style.border = border ? '1px solid rgb(128,128,128)' : 'none';
      // No margin on the right: the launcher's longest line fills its box to
      // the pixel, and a browser's unhinted advances are a little wider.
      e.style.padding = '1px 0 0 1px';
      e.style.whiteSpace = wrap ? 'pre-wrap' : 'pre';
      if (e.value !== text) {
        e.value = text;
        e.scrollTop = 0;
      }
    },

    // --- the accessibility tree: an element per control a screen reader
    // reads, at the control's place inside its window's element (so that
    // inert covers it), taking no pointer: the canvas under it takes that.
    createAccessible: function (kind, windowId, parentId) {
      var element = document.createElement(kind === 'boxbutton' || kind === 'close' ? 'button' : 'div');
      var style = element.style;
      style.position = 'absolute';
      style.boxSizing = 'border-box';
      style.margin = '0';
      style.padding = '0';
      style.border = 'none';
      style.background = 'transparent';
      style.color = 'transparent';
      style.overflow = 'hidden';
      style.whiteSpace = 'pre';
      style.pointerEvents = 'none';
      // The canvas draws the focus where the desktop shows it.
      style.outline = 'none';
      style.display = 'none';
      element.className = 'zv-a-' + kind;
      var id = nextAccessible++;
      element.id = 'zv-a' + id;
      var a = { element: element, kind: kind, windowId: windowId, text: null, written: -Infinity, timer: 0 };
      if (kind === 'button') {
        element.setAttribute('role', 'button');
        element.tabIndex = -1;
      } else if (kind === 'boxbutton') {
        element.type = 'button';
      } else if (kind === 'close') {
        element.type = 'button';
        element.setAttribute('aria-label', 'Закрыть');
        element.tabIndex = -1;
      } else if (kind === 'label') {
        element.setAttribute('aria-live', 'polite');
        element.setAttribute('aria-atomic', 'true');
      } else if (kind === 'image') {
        element.setAttribute('role', 'img');
      }
      if (kind === 'button' || kind === 'boxbutton' || kind === 'close') {
        // A click here comes from assistive technology (or a script): the
        // pointer's own go to the canvas beneath.
        element.addEventListener('click', function (event) {
          event.preventDefault();
          push([PRESS, windowId, id]);
        });
        element.addEventListener('focus', function () { push([FOCUS, windowId, id]); });
        element.addEventListener('keydown', function (event) {
          if (kind === 'button' && (event.key === 'Enter' || event.key === ' ')) {
            event.preventDefault();
            event.stopPropagation();
            push([PRESS, windowId, id]);
          } else if (event.key === 'Tab') {
            // The program moves the focus among its buttons, as the desktop does.
            event.preventDefault();
          }
        });
      }
      var parent = parentId ? accessibles[parentId].element : windows[windowId].element;
      parent.appendChild(element);
      accessibles[id] = a;
      return id;
    },
    destroyAccessible: function (id) {
      var a = accessibles[id];
      if (!a) return;
      clearTimeout(a.timer);
      a.element.remove();
      delete accessibles[id];
    },
    placeAccessible: function (id, x, y, width, height, shown) {
      var style = accessibles[id].element.style;
      style.left = x + 'px';
      style.top = y + 'px';
      style.width = width + 'px';
      style.height = height + 'px';
      style.display = shown ? 'block' : 'none';
    },
    // The control's caption, as the element's own text (its name for a
    // button), in the face it is drawn in.
    setAccessibleText: function (id, text, font) {
      var a = accessibles[id];
      if (font) a.element.style.font = font;
      if (a.text === text) return;
      a.text = text;
      if (a.kind !== 'label') {
        writeCaption(a);
        return;
      }
      // A live label writes the latest text at most once a period, so that
      // a counter is heard now and then, never falling behind.
      var wait = a.written + ANNOUNCE_EVERY_MS - performance.now();
      if (wait <= 0) writeCaption(a);
      else if (!a.timer) a.timer = setTimeout(function () { a.timer = 0; writeCaption(a); }, wait);
    },
    setAccessibleEnabled: function (id, enabled) {
      var element = accessibles[id].element;
      if (enabled) element.removeAttribute('aria-disabled');
      else element.setAttribute('aria-disabled', 'true');
    },
    // Children are read in the order they lie: the last raised goes last.
    raiseAccessible: function (id) {
      var element = accessibles[id].element;
      element.parentNode.appendChild(element);
    },
    focusAccessible: function (id) {
      var a = accessibles[id];
      var element = a && a.element;
      if (!element) return;
      if (windows[a.windowId]) windows[a.windowId].element.zvFocus = element;
      if (document.activeElement !== element) element.focus({ preventScroll: true });
    },
    describeWindow: function (windowId, id) {
      windows[windowId].element.setAttribute('aria-describedby', accessibles[id].element.id);
    },
    nameText: function (id, name) { texts[id].setAttribute('aria-label', name); },

    setIcon: function (pixels, width, height) {
      var id = this.addImage(pixels, width, height);
      var link = document.querySelector('link[rel=icon]') || document.createElement('link');
      link.rel = 'icon';
      link.href = images[id].toDataURL('image/png');
      document.head.appendChild(link);
      delete images[id];
    },
    ended: function () {
      document.documentElement.dataset.zorvela = 'ended';
      if (typeof Module.onProgramEnded === 'function') Module.onProgramEnded();
    },
    painted: function () {
      document.documentElement.dataset.zorvela = 'running';
    },

    // The benchmark's record (bench/web), kept only when the page set
    // window.zorvelaTickTrace = { ticks: [], paints: [] } before the program
    // started: each tick's deadline and wake-up, and each painted frame's
    // time with the number of ticks run by then.
    tracing: function () { return !!window.zorvelaTickTrace; },
    traceTick: function (deadline, woke) {
      window.zorvelaTickTrace.ticks.push([deadline, woke, performance.now()]);
    },
    tracePainted: function () {
      var trace = window.zorvelaTickTrace;
      trace.paints.push([document.timeline.currentTime, performance.now(), trace.ticks.length]);
    },
  };
})();
