// The page around the game: the loading bar, the language, the canvas, sound after the
// first touch, and the persistent data folder kept in IndexedDB.
'use strict';

(function () {
  const PERSIST_DIR = '/persist';
  const PERSIST_EVERY_MS = 3000;

  // The page speaks the browser's language (the game itself reads the same list).
  const lang = (navigator.languages && navigator.languages[0]) || navigator.language || 'en';
  const chinese = /^zh\b/i.test(lang);
  document.documentElement.lang = chinese ? 'zh-CN' : 'en';
  const words = chinese
    ? { loading: '正在加载…', failed: '无法启动游戏：' }
    : { loading: 'Loading…', failed: 'The game could not start: ' };

  const loader = document.getElementById('loader');
  const statusText = document.getElementById('status');
  const fill = document.getElementById('fill');
  statusText.textContent = words.loading;

  function showProgress(fraction) {
    const pct = Math.max(0, Math.min(100, Math.round(fraction * 100)));
    fill.style.width = pct + '%';
    loader.setAttribute('aria-valuenow', String(pct));
  }

  function fail(why) {
    loader.classList.remove('gone');
    loader.classList.add('failed');
    statusText.textContent = words.failed + why;
    console.error('quillet: ' + why);
  }

  // ---- the persistent data folder: in memory while the game runs, copied to IndexedDB
  // after every save the game announces, every few seconds, and when the tab is hidden.
  let persistBusy = false;
  let persistAgain = false;
  function persist() {
    if (!persistReady) return;
    if (persistBusy) {
      persistAgain = true;
      return;
    }
    persistBusy = true;
    FS.syncfs(false, function (err) {
      persistBusy = false;
      if (err) console.warn('quillet: could not keep the saved data: ' + err);
      if (persistAgain) {
        persistAgain = false;
        persist();
      }
    });
  }
  let persistReady = false;

  function mountPersistentFolder() {
    FS.mkdir(PERSIST_DIR);
    FS.mount(FS.filesystems.IDBFS, {}, PERSIST_DIR);
    Module.addRunDependency('persist');
    FS.syncfs(true, function (err) {
      // A browser without IndexedDB (a private window of some) still plays, without memory.
      if (err) console.warn('quillet: no saved data to read: ' + err);
      persistReady = !err;
      Module.removeRunDependency('persist');
    });
  }

  // ---- sound: browsers start audio only after a gesture; SDL's context is resumed then.
  function resumeAudio() {
    const sdl = Module.SDL2;
    const ctx = sdl && sdl.audioContext;
    if (ctx && ctx.state === 'suspended') ctx.resume();
    if (ctx && ctx.state === 'running') {
      for (const type of ['pointerdown', 'touchend', 'keydown']) window.removeEventListener(type, resumeAudio, true);
    }
  }
  for (const type of ['pointerdown', 'touchend', 'keydown']) window.addEventListener(type, resumeAudio, true);

  const canvas = document.getElementById('canvas');
  canvas.addEventListener('webglcontextlost', function (e) {
    e.preventDefault();
    fail('the graphics context was lost; reload the page');
  });

  // A link may start the bot (a demo, or a test's adviser), and nothing else: the other
  // options name folders and servers that a page's visitor must not have chosen for them.
  const args = ['--data-dir', PERSIST_DIR];
  const FROM_LINK = { '--verbose': 0, '--autoplay': 0, '--advise': 0, '--seed': 1, '--print-boards': 0, '--report': 1 };
  const given = new URLSearchParams(location.search).getAll('arg');
  for (let i = 0; i < given.length; ++i) {
    const name = given[i];
    if (!(name in FROM_LINK)) {
      console.warn('quillet: option ' + name + ' is not taken from a link');
      continue;
    }
    args.push(name);
    if (FROM_LINK[name] && i + 1 < given.length) args.push(given[++i]);
  }

  // The content store is the deployer's setting on the page itself, on the page's origin.
  const store = document.body.dataset.contentStore;
  if (store) {
    const url = new URL(store, location.href);
    if (url.origin === location.origin) args.push('--content-url', url.href);
    else console.warn('quillet: the content store must be on the page\'s origin: ' + url.href);
  }

  window.Module = {
    canvas: canvas,
    arguments: args,
    preRun: [mountPersistentFolder],
    print: function (text) {
      console.log(text);
    },
    // The game's own lines carry their level; only errors are errors to the page.
    printErr: function (text) {
      if (/^\[error\]/.test(text)) console.error(text);
      else console.warn(text);
    },
    setStatus: function (text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m && Number(m[2]) > 0) showProgress(Number(m[1]) / Number(m[2]));
    },
    monitorRunDependencies: function (left) {
      if (left === 0) showProgress(1);
    },
    onRuntimeInitialized: function () {
      loader.classList.add('gone');
      setInterval(persist, PERSIST_EVERY_MS);
    },
    onAbort: function (what) {
      fail(String(what));
    },
    quilletPersist: persist,
  };

  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') persist();
  });
  window.addEventListener('pagehide', persist);
  window.addEventListener('error', function (e) {
    if (e && e.message) fail(e.message);
  });
})();
