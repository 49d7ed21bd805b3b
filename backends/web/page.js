// The page's side of the browser backend, built into zorvela.js ahead of the
// program: the windows as elements of the page, each drawn on a canvas of its
// own; the memo's text elements; the queue of input, wake-ups and animation
// frames that the program's message loop takes one at a time; and the one
// place where that loop waits (Asyncify suspends the program there).
var ZorvelaPage = (function () {
  'use strict';

  // Kinds of queued events, as the backend reads them.
  var TIMER = 1, FRAME = 2, POINTER_DOWN = 3, POINTER_UP = 4, POINTER_MOVE = 5, POINTER_LEAVE = 6, KEY = 7;

  var desktop = null;
  var windows = {};
  var images = {};
  var texts = {};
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
    }
    return desktop;
  }

  function ratio() { return window.devicePixelRatio || 1; }

  function css(rgb) {
    return 'rgb(' + (rgb & 255) + ',' + ((rgb >> 8) & 255) + ',' + ((rgb >> 16) & 255) + ')';
  }

  // Where a pointer event lies in its window, frame included.
  function windowPoint(w, event) {
    var r = w.element.getBoundingClientRect();
    return [Math.floor(event.clientX - r.left), Math.floor(event.clientY - r.top)];
  }

  channel.port1.onmessage = function () { finishWait(); };
  function finishWait() {
    if (wake.deadline < 0) return;
    if (performance.now() >= wake.deadline) {
      wake.deadline = -1;
      push([TIMER]);
    } else {
      channel.port2.postMessage(null);
    }
  }

  document.addEventListener('keydown', function (event) {
    var shift = (event.shiftKey ? 1 : 0) | (event.altKey ? 2 : 0) | (event.ctrlKey ? 4 : 0);
    if (event.target && event.target.tagName === 'TEXTAREA' && event.key !== 'Escape') return;
    push([KEY, event.keyCode, shift]);
    if (event.key === 'Escape' || event.key === 'Enter' || event.key === ' ') event.preventDefault();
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
      for (var i = 1; i < 4; ++i) HEAP32[(out >> 2) + i - 1] = event[i] | 0;
      return event[0];
    },

    armWakeUp: function (deadline) {
      clearTimeout(wake.timeout);
      wake.deadline = deadline;
      if (deadline < 0) return;
      var wait = deadline - performance.now() - WAKE_EARLY_MS;
      if (wait > 0) wake.timeout = setTimeout(finishWait, wait);
      else finishWait();
    },
    requestFrame: function () {
      if (frameRequested) return;
      frameRequested = true;
      requestAnimationFrame(function () {
        frameRequested = false;
        push([FRAME]);
      });
    },

    viewportWidth: function () { return document.documentElement.clientWidth || window.innerWidth; },
    viewportHeight: function () { return document.documentElement.clientHeight || window.innerHeight; },
    ratio: ratio,

    measure: function (font, text, out) {
      if (!measureContext) measureContext = document.createElement('canvas').getContext('2d');
      measureContext.font = font;
      var m = measureContext.measureText(text);
      HEAP32[out >> 2] = Math.round(m.width);
      HEAP32[(out >> 2) + 1] = Math.round(m.fontBoundingBoxAscent) + Math.round(m.fontBoundingBoxDescent);
      HEAP32[(out >> 2) + 2] = Math.round(m.fontBoundingBoxAscent);
    },

    // --- windows
    createWindow: function (id, role) {
      var element = document.createElement('div');
      element.className = 'zv-window';
      element.setAttribute('role', role);
      element.style.position = 'absolute';
      element.style.display = 'none';
      var canvas = document.createElement('canvas');
      canvas.style.position = 'absolute';
      canvas.style.left = '0';
      canvas.style.top = '0';
      canvas.style.touchAction = 'none';
      element.appendChild(canvas);
      desktopElement().appendChild(element);
      var w = { element: element, canvas: canvas, context: canvas.getContext('2d'), width: 0, height: 0, ratio: 0 };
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
    },
    destroyWindow: function (id) {
      var w = windows[id];
      if (!w) return;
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
    showWindow: function (id, shown) {
      windows[id].element.style.display = shown ? 'block' : 'none';
    },
    raiseWindow: function (id) {
      windows[id].element.style.zIndex = String(++stack);
    },
    setModal: function (id, modal) {
      if (modal) windows[id].element.setAttribute('aria-modal', 'true');
      else windows[id].element.removeAttribute('aria-modal');
    },
    setInert: function (id, inert) { windows[id].element.inert = !!inert; },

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
      var element = document.createElement('textarea');
      element.readOnly = true;
      element.className = 'zv-text';
      element.style.position = 'absolute';
      element.style.resize = 'none';
      element.style.overflow = 'hidden';
      element.style.boxSizing = 'border-box';
      element.style.margin = '0';
      element.style.outline = 'none';
      element.spellcheck = false;
      windows[windowId].element.appendChild(element);
      texts[id] = element;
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
    setText: function (id, text, font, lineHeight, rgb, background, border, wrap) {
      var e = texts[id];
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
