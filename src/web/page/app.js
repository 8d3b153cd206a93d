// The window's sections in a browser. Every caption, word and step comes from
// texts.json, which the build writes from the window's control table and the core;
// every command goes to the bridge, whose rules decide. Nothing here tests a value.
'use strict';

(() => {
  const $ = (id) => document.getElementById(id);
  const store = (() => {
    try {
      return window.localStorage;
    } catch (e) {
      return null;
    }
  })();
  const boxKey = (id) => 'glimmora.box.' + id;
  const History = 50;

  let T = null;            // texts.json
  let lang = 'de';
  let state = {id: '', clocks: [], boxes: {}};
  let ws = null;
  let wsDelay = 500;
  let pingTimer = 0;
  let pongTimer = 0;
  let keyHeld = false;
  let hilfeColour = 'red';
  let boxesFromBridge = false;
  let hilfeInitial = true;               // the window's first text, until something is said
  const farbIdx = [0, 0];                 // the colour of the time and date display
  const farbStep = [false, false];        // stepped since the page opened
  const stellenIdx = [0, 0, 0, 0, 0, 0];  // the colour of each digit position
  const stellenStep = [false, false, false, false, false, false];
  let impZeiten = [];                     // the pulse times the arrows step
  const controls = new Map();             // id -> its row of texts.json

  const pick = (v) => (Array.isArray(v) ? v[lang === 'en' ? 1 : 0] : (v === undefined ? '' : v));

  // --- building the sections ---

  function element(c) {
    let e;
    if (c.k === 'b') {
      e = document.createElement('button');
      e.type = 'button';
    } else if (c.k === 'l') {
      e = document.createElement('div');
      e.className = 'label';
    } else if (c.id === 'Lampe1') {
      e = document.createElement('output');
      e.className = 'lamp';
    } else {
      e = document.createElement('input');
      e.type = 'text';
      e.autocomplete = 'off';
      e.spellcheck = false;
      e.setAttribute('autocapitalize', 'off');
      e.maxLength = T.boxMax;
      e.className = c.k === 'd' ? 'box display' : 'box';
      if (c.id.startsWith('TxDat')) {
        e.classList.add('left');
      }
    }
    e.id = c.id;
    return e;
  }

  function build() {
    const main = $('Sections');
    for (const s of T.sections) {
      const set = document.createElement('fieldset');
      set.id = s.id;
      const legend = document.createElement('legend');
      set.append(legend);
      let line = null;
      let lineNo = -1;
      let cells = null;
      let cell = {};
      for (const c of s.controls) {
        controls.set(c.id, c);
        const e = element(c);
        if (c.col !== undefined) {
          // A column of the window (a box over its buttons) stays together.
          if (!cells) {
            cells = document.createElement('div');
            cells.className = 'cells';
            set.append(cells);
            cell = {};
          }
          if (!cell[c.col]) {
            cell[c.col] = document.createElement('div');
            cell[c.col].className = 'cell';
            cells.append(cell[c.col]);
          }
          cell[c.col].append(e);
          lineNo = -1;
        } else {
          if (c.r !== lineNo) {
            line = document.createElement('div');
            line.className = 'line';
            set.append(line);
            lineNo = c.r;
            cells = null;
          }
          line.append(e);
        }
        if (c.id === 'Lampe1') {
          const text = document.createElement('span');
          text.id = 'LampeText';
          line.append(text);
        }
        if (c.id === 'Hilfe') {
          e.setAttribute('role', 'status');
          e.setAttribute('aria-live', 'polite');
          line.classList.add('wide');
        }
        if (c.id === 'TxKontrolle') {
          line.classList.add('wide');
        }
        if (c.k === 'b') {
          wire(e, c);
        } else if (e.tagName === 'INPUT') {
          e.addEventListener('input', () => store && store.setItem(boxKey(c.id), e.value));
        }
      }
      main.append(set);
    }
    $('Hilfe').classList.add('red');
  }

  // The box texts: typed in this browser, else the bridge's, else the window's.
  function fillBoxes() {
    for (const c of controls.values()) {
      const e = $(c.id);
      if (e.tagName !== 'INPUT' || c.k === 'd') {
        continue;
      }
      const kept = store && store.getItem(boxKey(c.id));
      const given = state.boxes && typeof state.boxes[c.id] === 'string' ? state.boxes[c.id] : null;
      e.value = kept !== null && kept !== undefined ? kept : (given !== null ? given : pick(c.c));
    }
    impZeiten = T.pulses.presets.slice();
    for (let k = 0; k < impZeiten.length; ++k) {
      const given = state.boxes && state.boxes['ms(' + k + ')'];
      if (typeof given === 'string' && /^\d+$/.test(given.trim())) {
        impZeiten[k] = Number(given.trim());
      }
    }
    impAnzeigen();
    for (let k = 0; k < stellenIdx.length; ++k) {
      showDigit(k);
    }
  }

  // Captions, tool tips and the page's own words in the chosen language.
  function speak() {
    document.documentElement.lang = lang;
    document.title = pick(T.title);
    $('Form1').textContent = pick(T.title);
    for (const s of T.sections) {
      $(s.id).firstChild.textContent = pick(s.c);
    }
    if (hilfeInitial) {
      $('Hilfe').textContent = pick(controls.get('Hilfe').c);
    }
    for (const c of controls.values()) {
      const e = $(c.id);
      if (c.t) {
        e.title = pick(c.t);
      }
      if (c.k === 'b' || (c.k === 'l' && c.id !== 'Hilfe' && c.id !== 'TxKontrolle')) {
        e.textContent = pick(c.c);
      }
    }
    for (let d = 0; d < 2; ++d) {
      if (farbStep[d]) {
        $('A_FSet(' + d + ')').textContent = pick(T.colours.caption).split('|')[farbIdx[d]];
      }
    }
    for (let k = 0; k < stellenIdx.length; ++k) {
      showDigit(k);
    }
    const p = T.page;
    $('Sprache').textContent = pick(p.language);
    $('UhrWahlText').textContent = pick(p.clock);
    $('VerlaufText').textContent = pick(p.history);
    $('VZeit').textContent = pick(p.time);
    $('VVon').textContent = pick(p.source);
    $('VBefehl').textContent = pick(p.words);
    $('VBytes').textContent = pick(p.bytes);
    $('VStatus').textContent = pick(p.status);
    $('PasswortText').textContent = pick(p.password);
    $('Anmelden').textContent = pick(p.login);
    $('Verbindung').textContent = pick(p.offline);
    showClocks();
  }

  // --- what a button does ---

  function boxText(id) {
    return $(id).value;
  }

  function wire(e, c) {
    if (c.do && c.do[0] === 'key') {
      wireKey(e);
      return;
    }
    e.addEventListener('click', () => act(c));
  }

  function act(c) {
    if (c.w) {
      send(c.box ? c.w + ' ' + boxText(c.box) : c.w);
      return;
    }
    const [what, a, b] = c.do;
    const colours = T.colours;
    if (what === 'colour') {
      farbIdx[a] = colours[b > 0 ? 'up' : 'down'][farbIdx[a]];
      farbStep[a] = true;
      $('A_FSet(' + a + ')').textContent = pick(colours.caption).split('|')[farbIdx[a]];
    } else if (what === 'colourSet') {
      send(b + ' ' + colours.word[farbIdx[a]]);
    } else if (what === 'digit') {
      stellenIdx[a] = colours[b > 0 ? 'up' : 'down'][stellenIdx[a]];
      stellenStep[a] = true;
      showDigit(a);
    } else if (what === 'digits') {
      send(a + ' ' + stellenIdx.map((i) => colours.word[i]).join(' '));
    } else if (what === 'pulse') {
      pulseStep(a, b);
    } else if (what === 'preset') {
      impZeiten = T.pulses.presets.slice();
      impAnzeigen();
    } else if (what === 'upload') {
      const texts = impZeiten.map((v, k) => boxText('ms(' + k + ')'));
      send(a + ' ' + texts.join(' '));
    }
  }

  function showDigit(k) {
    const box = $('A_FIdxDat(' + k + ')');
    box.value = stellenStep[k] ? pick(T.colours.name).split('|')[stellenIdx[k]]
                               : pick(controls.get(box.id).c);
  }

  function impAnzeigen() {
    impZeiten.forEach((v, k) => { $('ms(' + k + ')').value = String(v); });
  }

  const byteAt = (hex, v) => parseInt(hex.substr(2 * v, 2), 16);

  // The arrows of the pulse times: the core's step for this value, and its text.
  function pulseStep(k, dir) {
    const p = T.pulses;
    const v = impZeiten[k];
    if (dir > 0) {
      impZeiten[k] = byteAt(p.up, v);
      impAnzeigen();
      setHilfeText(pick(p.say[Number(p.upSay[v])]));
      return;
    }
    const said = pick(p.say[Number(p.downSay[k][v])]);
    if (p.refused[k][v] === '1') {
      setHilfeText(said);
      return;
    }
    impZeiten[k] = byteAt(p.down[k], v);
    impAnzeigen();
    setHilfeText(said);
  }

  // --- the key "Ta": held while pressed, released on every way out ---

  function wireKey(e) {
    e.setAttribute('aria-pressed', 'false');
    const down = (ev) => {
      if (ev.button !== undefined && ev.button !== 0) {
        return;
      }
      if (ev.pointerId !== undefined && e.setPointerCapture) {
        try { e.setPointerCapture(ev.pointerId); } catch (err) { /* not captured */ }
      }
      ev.preventDefault();
      pressKey();
    };
    e.addEventListener('pointerdown', down);
    for (const name of ['pointerup', 'pointercancel', 'lostpointercapture']) {
      e.addEventListener(name, releaseKey);
    }
    e.addEventListener('keydown', (ev) => {
      if ((ev.key === ' ' || ev.key === 'Enter') && !ev.repeat) {
        ev.preventDefault();
        pressKey();
      }
    });
    e.addEventListener('keyup', (ev) => {
      if (ev.key === ' ' || ev.key === 'Enter') {
        releaseKey();
      }
    });
    e.addEventListener('blur', releaseKey);
    e.addEventListener('contextmenu', (ev) => ev.preventDefault());
  }

  function pressKey() {
    if (keyHeld || !wsOpen()) {
      return;
    }
    keyHeld = true;
    $('Ta').classList.add('held');
    $('Ta').setAttribute('aria-pressed', 'true');
    ws.send(JSON.stringify({type: 'key', down: true}));
  }

  function releaseKey() {
    if (!keyHeld) {
      return;
    }
    keyHeld = false;
    $('Ta').classList.remove('held');
    $('Ta').setAttribute('aria-pressed', 'false');
    if (wsOpen()) {
      ws.send(JSON.stringify({type: 'key', down: false}));
    }
  }

  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      releaseKey();
    }
  });
  window.addEventListener('pagehide', releaseKey);
  window.addEventListener('blur', releaseKey);

  // --- commands and answers ---

  function target() {
    return $('Uhr').value || '';
  }

  function send(command) {
    const clock = target();
    const message = JSON.stringify({type: 'command', command, clock});
    // The bridge closes a socket on a message above 1024 bytes; such a command goes by
    // HTTP, where the bridge answers it.
    if (wsOpen() && new TextEncoder().encode(message).length <= 1024) {
      ws.send(message);
      return;
    }
    fetch('/api/befehl', {
      method: 'POST',
      headers: {'Content-Type': 'application/json'},
      body: JSON.stringify({command, clock}),
      credentials: 'same-origin',
    }).then((r) => r.json()).then((a) => {
      if (a && a.queued) {
        setHilfeText(pick(T.page.queued));
      } else if (a && a.command !== undefined && !wsOpen()) {
        answered(a, clock);
      }
    }).catch(() => offline(!wsOpen()));
  }

  function setHilfeText(text) {
    hilfeInitial = false;
    $('Hilfe').textContent = text;
  }

  function setHilfeColour(colour) {
    if (colour === 'red' || colour === 'black' || colour === 'green') {
      hilfeColour = colour;
    }
    const h = $('Hilfe');
    h.classList.remove('red', 'black', 'green');
    h.classList.add(hilfeColour);
  }

  // The status and echo lines as the window shows them after this answer.
  function showAnswer(a) {
    const frames = Array.isArray(a.frames) ? a.frames : [];
    const last = frames.length ? frames[frames.length - 1] : null;
    if (a.refusal) {
      setHilfeText(a.refusal);
      setHilfeColour(a.color);
    } else if (last) {
      setHilfeText(last.status || '');
      setHilfeColour(last.color);
    }
    if (last && typeof last.echo === 'string') {
      $('TxKontrolle').textContent = last.echo;
    }
  }

  function mine(clock) {
    const t = target();
    if (t === 'alle') {
      return true;
    }
    return t ? clock === t : (!clock || clock === state.id);
  }

  function answered(a, clock) {
    if (mine(clock)) {
      showAnswer(a);
    }
    remember(a, clock);
  }

  function remember(a, clock) {
    const frames = Array.isArray(a.frames) ? a.frames : [];
    const last = frames.length ? frames[frames.length - 1] : null;
    const when = a.time ? new Date(a.time) : new Date();
    const row = document.createElement('tr');
    // Long topics may break after each slash.
    const from = ((clock && clock !== state.id ? clock + ': ' : '') + (a.topic || ''))
      .replace(/\//g, '/\u200b');
    const bytes = frames.map((f) => (f.bytes || []).join(' ')).join(' | ');
    const status = a.refusal || (last && last.status) || '';
    const cells = [isNaN(when) ? '' : when.toLocaleTimeString(lang), from, a.command || '', bytes, status];
    for (const text of cells) {
      const td = document.createElement('td');
      td.textContent = text;
      row.append(td);
    }
    if (a.refusal) {
      row.className = 'refused';
    }
    const body = $('VerlaufZeilen');
    body.prepend(row);
    while (body.rows.length > History) {
      body.deleteRow(body.rows.length - 1);
    }
  }

  // The lamp: the adapter's state as the bridge says it.
  function showAdapter(adapter) {
    const lamp = $('Lampe1');
    const a = adapter || {};
    let s = a.open ? 'open' : (a.reason || 'closed');
    if (a.busy) {
      s = 'busy';
    }
    if (a.reconnecting) {
      s = 'reconnecting';
    }
    lamp.dataset.state = s;
    lamp.textContent = a.port ? String(a.port) : '';
    const text = a.text || (a.open ? (a.device || '') : (a.reason || ''));
    lamp.title = a.details ? text + '\n' + a.details : text;
    $('LampeText').textContent = text;
  }

  function showClocks() {
    const select = $('Uhr');
    const clocks = Array.isArray(state.clocks) ? state.clocks : [];
    const chosen = select.value;
    select.textContent = '';
    const add = (value, text) => {
      const o = document.createElement('option');
      o.value = value;
      o.textContent = text;
      select.append(o);
    };
    add('', pick(T.page.thisClock) + (state.id ? ' (' + state.id + ')' : ''));
    for (const id of clocks) {
      if (id !== state.id) {
        add(id, id);
      }
    }
    add('alle', pick(T.page.allClocks));
    select.value = [...select.options].some((o) => o.value === chosen) ? chosen : '';
    $('UhrWahl').hidden = clocks.length === 0;
  }

  // --- the connection ---

  function wsOpen() {
    return ws !== null && ws.readyState === WebSocket.OPEN;
  }

  function offline(yes) {
    $('Verbindung').hidden = !yes;
    document.body.classList.toggle('offline', yes);
  }

  function connect() {
    const url = (location.protocol === 'https:' ? 'wss://' : 'ws://') + location.host + '/api/ws';
    const socket = new WebSocket(url);
    ws = socket;
    socket.onopen = () => {
      wsDelay = 500;
      offline(false);
      pingTimer = setInterval(ping, 25000);
      loadState().then(ready);
    };
    socket.onmessage = (ev) => {
      let m;
      try {
        m = JSON.parse(ev.data);
      } catch (e) {
        return;
      }
      if (m.type === 'answer' && m.answer) {
        answered(m.answer, m.clock || '');
      } else if (m.type === 'adapter') {
        state.adapter = m.adapter;
        showAdapter(m.adapter);
      } else if (m.type === 'clocks') {
        state.clocks = m.clocks;
        showClocks();
      } else if (m.type === 'pong') {
        clearTimeout(pongTimer);
      }
    };
    socket.onclose = () => {
      if (ws !== socket) {
        return;
      }
      clearInterval(pingTimer);
      clearTimeout(pongTimer);
      ws = null;
      // The bridge lets the key go when the socket goes; the page shows it released.
      keyHeld = false;
      $('Ta').classList.remove('held');
      $('Ta').setAttribute('aria-pressed', 'false');
      // A session that ended needs the login again; anything else is tried again.
      fetch('/api/state', {credentials: 'same-origin', cache: 'no-store'}).then((r) => {
        if (r.status === 401) {
          needLogin();
        } else {
          retry();
        }
      }, retry);
    };
  }

  function retry() {
    offline(true);
    setTimeout(connect, wsDelay);
    wsDelay = Math.min(wsDelay * 2, 10000);
  }

  function needLogin() {
    offline(false);
    $('Login').hidden = false;
    $('Passwort').focus();
  }

  // A connection that no longer answers is closed, and so the key let go.
  function ping() {
    if (!wsOpen()) {
      return;
    }
    ws.send(JSON.stringify({type: 'ping'}));
    clearTimeout(pongTimer);
    pongTimer = setTimeout(() => ws && ws.close(), 10000);
  }

  function loadState() {
    return fetch('/api/state', {credentials: 'same-origin', cache: 'no-store'}).then((r) => {
      if (r.status === 401) {
        needLogin();
        return null;
      }
      return r.json();
    }).then((s) => {
      if (!s) {
        return;
      }
      $('Login').hidden = true;
      state = Object.assign({clocks: [], boxes: {}}, s);
      if (!boxesFromBridge) {
        boxesFromBridge = true;
        fillBoxes();
      }
      showAdapter(state.adapter);
      showClocks();
      const answers = Array.isArray(state.answers) ? state.answers : [];
      $('VerlaufZeilen').textContent = '';
      for (const a of answers) {
        remember(a, a.clock || '');
      }
      if (answers.length) {
        showAnswer(answers[answers.length - 1]);
      }
    });
  }

  function ready() {
    document.body.dataset.ready = '1';
    if (performance.mark) {
      performance.mark('glimmora-ready');
    }
  }

  function chooseLanguage(s) {
    const asked = new URLSearchParams(location.search).get('lang');
    const kept = store && store.getItem('glimmora.lang');
    const l = asked || kept || (s && s.language) || 'de';
    lang = l === 'en' ? 'en' : 'de';
  }

  $('Sprache').addEventListener('click', () => {
    lang = lang === 'en' ? 'de' : 'en';
    if (store) {
      store.setItem('glimmora.lang', lang);
    }
    const url = new URL(location.href);
    url.searchParams.set('lang', lang);
    history.replaceState(null, '', url);
    speak();
  });

  $('Login').addEventListener('submit', (ev) => {
    ev.preventDefault();
    fetch('/api/login', {
      method: 'POST',
      headers: {'Content-Type': 'application/json'},
      body: JSON.stringify({password: $('Passwort').value}),
      credentials: 'same-origin',
    }).then((r) => {
      $('Passwort').value = '';
      if (r.ok) {
        $('Login').hidden = true;
        if (ws) {
          ws.close();
        } else {
          connect();
        }
      } else {
        $('Passwort').focus();
      }
    });
  });

  let loginNeeded = false;
  Promise.all([
    fetch('texts.json').then((r) => r.json()),
    fetch('/api/state', {credentials: 'same-origin', cache: 'no-store'}).then((r) => {
      loginNeeded = r.status === 401;
      return r.ok ? r.json() : null;
    }).catch(() => null),
  ]).then(([texts, s]) => {
    T = texts;
    chooseLanguage(s);
    build();
    speak();
    if (s) {
      state = Object.assign({clocks: [], boxes: {}}, s);
      showAdapter(state.adapter);
    }
    fillBoxes();
    boxesFromBridge = s !== null;
    if (loginNeeded) {
      needLogin();
    } else {
      connect();
    }
  });
})();
