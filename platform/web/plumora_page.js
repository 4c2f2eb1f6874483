// The page's side of the web host (linked with --js-library): the query string, the
// console, the exit dialog overlay, links in a new tab, the page's local storage and
// the sound through Web Audio. The C++ side is in platform/web/*.cpp.
var plumoraPage = {
  $PlumoraPage: {
    // Web Audio: decoded buffers by path, and what plays by the engine's effect id.
    ctx: null,
    buffers: {},      // path -> AudioBuffer; null while decoding, false when it failed
    waiting: {},      // path -> [functions to run once decoded]
    effects: {},      // id -> {path, loop, source, startedAt, offset, paused, done}
    music: null,      // {path, loop, source, startedAt, offset, paused}
    musicGain: null,
    effectGain: null,

    audioRunning: function() { return PlumoraPage.ctx && PlumoraPage.ctx.state === 'running'; },

    // Starts `buffer` from `offset` seconds into `gain`; calls `ended` when it ends by itself.
    start: function(buffer, loop, offset, gain, ended) {
      var ctx = PlumoraPage.ctx;
      var source = ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = !!loop;
      source.connect(gain);
      source.onended = function() { if (source.plumoraStopped !== true) ended(); };
      source.start(0, buffer.duration > 0 ? offset % buffer.duration : 0);
      return source;
    },

    stop: function(source) {
      if (!source) return;
      source.plumoraStopped = true;
      try { source.stop(); } catch (e) {}
      source.disconnect();
    },

    // Runs `run` with the decoded sound, now or once it is; never for one that failed.
    whenDecoded: function(path, run) {
      if (PlumoraPage.buffers[path]) { run(PlumoraPage.buffers[path]); return; }
      if (PlumoraPage.waiting[path]) PlumoraPage.waiting[path].push(run);
    },

    startEffect: function(id) {
      var e = PlumoraPage.effects[id];
      if (!e || e.done || e.paused || e.source) return;
      PlumoraPage.whenDecoded(e.path, function(buffer) {
        if (e.done || e.paused || e.source || PlumoraPage.effects[id] !== e) return;
        e.startedAt = PlumoraPage.ctx.currentTime - e.offset;
        e.source = PlumoraPage.start(buffer, e.loop, e.offset, PlumoraPage.effectGain, function() {
          e.done = true;
          e.source = null;
        });
      });
    },

    startMusic: function() {
      var m = PlumoraPage.music;
      if (!m || m.paused || m.source) return;
      PlumoraPage.whenDecoded(m.path, function(buffer) {
        if (PlumoraPage.music !== m || m.paused || m.source) return;
        m.startedAt = PlumoraPage.ctx.currentTime - m.offset;
        m.source = PlumoraPage.start(buffer, m.loop, m.offset, PlumoraPage.musicGain, function() {
          m.source = null;
          m.done = true;
        });
      });
    },

    // Where a playing sound is, in seconds from its start; it stops there.
    halt: function(sound) {
      if (sound.source) {
        sound.offset = PlumoraPage.ctx.currentTime - sound.startedAt;
        PlumoraPage.stop(sound.source);
        sound.source = null;
      }
    },
  },

  plumora_query: function() {
    return allocateUTF8(window.location.search || '');
  },

  plumora_console_line: function(line) {
    console.log(UTF8ToString(line));
  },

  plumora_canvas_origin: function(xPtr, yPtr) {
    var r = document.getElementById('canvas').getBoundingClientRect();
    HEAPF64[xPtr >> 3] = r.left;
    HEAPF64[yPtr >> 3] = r.top;
  },

  // The exit dialog is the page's overlay; its buttons call back into the game.
  plumora_show_exit_dialog: function() {
    var box = document.getElementById('exit-dialog');
    box.hidden = false;
    document.getElementById('keep-playing').focus();
  },
  plumora_hide_exit_dialog: function() {
    document.getElementById('exit-dialog').hidden = true;
  },
  plumora_show_goodbye: function() {
    document.getElementById('exit-dialog').hidden = true;
    document.getElementById('goodbye').hidden = false;
  },

  // A checked http(s) address, after the parents' gate: a new tab that cannot reach
  // back into the game's page.
  plumora_open_link: function(url) {
    window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
  },

  // Local storage may be switched off (private modes, a full quota): then nothing is
  // kept and the game plays with its defaults.
  plumora_storage_get: function(key) {
    try {
      var v = window.localStorage.getItem(UTF8ToString(key));
      return v === null ? 0 : allocateUTF8(v);
    } catch (e) { return 0; }
  },
  plumora_storage_set: function(key, value) {
    try {
      window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
      return 1;
    } catch (e) { return 0; }
  },

  plumora_audio_init: function() {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    var ctx = new Ctx();
    PlumoraPage.ctx = ctx;
    PlumoraPage.musicGain = ctx.createGain();
    PlumoraPage.musicGain.connect(ctx.destination);
    PlumoraPage.effectGain = ctx.createGain();
    PlumoraPage.effectGain.connect(ctx.destination);
    // Browsers start sound only from a player's gesture: the first touch, click or key
    // (the events that count as one; a touch counts when it ends).
    var unlock = function(event) {
      if (ctx.state !== 'suspended' || (event.type === 'keydown' && event.key === 'Escape')) return;
      ctx.resume();
    };
    ['mousedown', 'touchend', 'keydown'].forEach(function(kind) {
      window.addEventListener(kind, unlock, true);
    });
    // For tests: 'suspended' until the first gesture, then 'running'.
    window.plumoraSoundState = function() { return ctx.state; };
    return 1;
  },

  // Hands the bytes of a sound to the browser to decode, once per path.
  plumora_audio_load: function(path, data, size) {
    var p = UTF8ToString(path);
    if (p in PlumoraPage.buffers) return;
    PlumoraPage.buffers[p] = null;
    PlumoraPage.waiting[p] = [];
    var bytes = HEAPU8.slice(data, data + size).buffer;
    PlumoraPage.ctx.decodeAudioData(bytes, function(buffer) {
      PlumoraPage.buffers[p] = buffer;
      var runs = PlumoraPage.waiting[p];
      delete PlumoraPage.waiting[p];
      runs.forEach(function(run) { run(buffer); });
    }, function() {
      console.error('error sound ' + p + ': the browser cannot decode it');
      // What waits for it is over: it will never sound.
      PlumoraPage.buffers[p] = false;
      delete PlumoraPage.waiting[p];
      for (var id in PlumoraPage.effects) {
        if (PlumoraPage.effects[id].path === p) PlumoraPage.effects[id].done = true;
      }
    });
  },

  plumora_audio_play_effect: function(id, path, loop) {
    // A one-shot asked for before the first gesture would only play late, in a heap
    // with all the others, once sound is allowed: it is over at once instead. Loops
    // start with the sound.
    var p = UTF8ToString(path);
    var e = {path: p, loop: !!loop, source: null, startedAt: 0, offset: 0,
             paused: false, done: (!loop && !PlumoraPage.audioRunning()) || PlumoraPage.buffers[p] === false};
    PlumoraPage.effects[id] = e;
    PlumoraPage.startEffect(id);
  },
  plumora_audio_stop_effect: function(id) {
    var e = PlumoraPage.effects[id];
    if (!e) return;
    PlumoraPage.stop(e.source);
    delete PlumoraPage.effects[id];
  },
  plumora_audio_pause_effect: function(id) {
    var e = PlumoraPage.effects[id];
    if (!e || e.done) return;
    PlumoraPage.halt(e);
    e.paused = true;
  },
  plumora_audio_resume_effect: function(id) {
    var e = PlumoraPage.effects[id];
    if (!e || !e.paused) return;
    e.paused = false;
    PlumoraPage.startEffect(id);
  },
  plumora_audio_effect_active: function(id) {
    var e = PlumoraPage.effects[id];
    if (!e) return 0;
    if (e.done) { delete PlumoraPage.effects[id]; return 0; }
    return 1;
  },

  plumora_audio_play_music: function(path, loop) {
    if (PlumoraPage.music) PlumoraPage.stop(PlumoraPage.music.source);
    PlumoraPage.music = {path: UTF8ToString(path), loop: !!loop, source: null, startedAt: 0, offset: 0,
                         paused: false};
    PlumoraPage.startMusic();
  },
  plumora_audio_stop_music: function() {
    if (PlumoraPage.music) PlumoraPage.stop(PlumoraPage.music.source);
    PlumoraPage.music = null;
  },
  plumora_audio_music_volume: function(volume) {
    PlumoraPage.musicGain.gain.value = volume;
  },
  plumora_audio_pause_music: function() {
    var m = PlumoraPage.music;
    if (!m || m.paused) return;
    PlumoraPage.halt(m);
    m.paused = true;
  },
  plumora_audio_resume_music: function() {
    var m = PlumoraPage.music;
    if (!m || !m.paused) return;
    m.paused = false;
    PlumoraPage.startMusic();
  },
};

// Every function reaches the page's state and may hand strings back.
Object.keys(plumoraPage).forEach(function(name) {
  if (name.charAt(0) !== '$') plumoraPage[name + '__deps'] = ['$PlumoraPage'];
});
mergeInto(LibraryManager.library, plumoraPage);
