<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>AdapterFrames</name>
    <message>
        <source>%1 gesetzt.</source>
        <translation>%1 set.</translation>
    </message>
    <message>
        <source>%1 gesendet.</source>
        <translation>%1 sent.</translation>
    </message>
    <message>
        <source>Impuls 1000 ms</source>
        <translation>Pulse 1000 ms</translation>
    </message>
    <message>
        <source>Impuls 200 ms</source>
        <translation>Pulse 200 ms</translation>
    </message>
    <message>
        <source>Startimpuls 60 ms</source>
        <translation>Start pulse 60 ms</translation>
    </message>
    <message>
        <source>Taste gedrückt</source>
        <translation>Key pressed</translation>
    </message>
    <message>
        <source>Taste losgelassen</source>
        <translation>Key released</translation>
    </message>
</context>
<context>
    <name>CommandMeaningText</name>
    <message>
        <source>Zähler</source>
        <translation>Counter</translation>
    </message>
    <message>
        <source>Stoppuhr</source>
        <translation>Stopwatch</translation>
    </message>
    <message>
        <source>Timer</source>
        <translation>Timer</translation>
    </message>
    <message>
        <source>Daten</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Anzeige</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>Farbindex</source>
        <translation>Colour index</translation>
    </message>
    <message>
        <source>Wecker</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>Uhr stellen</source>
        <translation>Set clock</translation>
    </message>
    <message>
        <source>Zufallszahlen</source>
        <translation>Random numbers</translation>
    </message>
    <message>
        <source>Helligkeitssensor</source>
        <translation>Brightness sensor</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
    <message>
        <source>Zähler: wiederholen</source>
        <translation>Counter: repeat</translation>
    </message>
    <message>
        <source>Zähler: zählen, Schritt </source>
        <translation>Counter: count, step </translation>
    </message>
    <message>
        <source>Stoppuhr: Startzeit </source>
        <translation>Stopwatch: start time </translation>
    </message>
    <message>
        <source>Timer: Ablaufzeit </source>
        <translation>Timer: run time </translation>
    </message>
    <message>
        <source>leer</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>Timer: Alarm in </source>
        <translation>Timer: alarm in </translation>
    </message>
    <message>
        <source>Daten: </source>
        <translation>Data: </translation>
    </message>
    <message>
        <source>Zufallszahlen: Muster </source>
        <translation>Random numbers: pattern </translation>
    </message>
    <message>
        <source>Anzeige: Helligkeit </source>
        <translation>Display: brightness </translation>
    </message>
    <message>
        <source>Zeitanzeige</source>
        <translation>time display</translation>
    </message>
    <message>
        <source>Datumsanzeige</source>
        <translation>date display</translation>
    </message>
    <message>
        <source>Anzeige: Farbe </source>
        <translation>Display: colour </translation>
    </message>
    <message>
        <source>Anzeige: RGB-Farbe Ziffernstelle %1: </source>
        <translation>Display: RGB colour of digit %1: </translation>
    </message>
    <message>
        <source>Farbindex je Ziffernstelle: </source>
        <translation>Colour index per digit: </translation>
    </message>
    <message>
        <source>Wecker: Weckzeit </source>
        <translation>Alarm: alarm time </translation>
    </message>
    <message>
        <source>Uhr stellen: </source>
        <translation>Set clock: </translation>
    </message>
    <message>
        <source>Uhr stellen: Sekunden </source>
        <translation>Set clock: seconds </translation>
    </message>
    <message>
        <source> (keine gültige Uhrzeit)</source>
        <translation> (not a valid time)</translation>
    </message>
    <message>
        <source>Uhr stellen: Datum </source>
        <translation>Set clock: date </translation>
    </message>
    <message>
        <source> (kein gültiges Datum)</source>
        <translation> (not a valid date)</translation>
    </message>
    <message>
        <source>Upload Impulszeiten: </source>
        <translation>Upload pulse durations: </translation>
    </message>
    <message>
        <source>: unbekannter Parameter </source>
        <translation>: unknown parameter </translation>
    </message>
    <message>
        <source>Unbekanntes Kommando </source>
        <translation>Unknown command </translation>
    </message>
    <message>
        <source> oder </source>
        <translation> or </translation>
    </message>
    <message>
        <source>Kein Rahmen: </source>
        <translation>No frame: </translation>
    </message>
    <message>
        <source>Kommando ohne die zwei Abschlusszeichen %1</source>
        <translation>command without the two terminators %1</translation>
    </message>
    <message>
        <source>Kommando mit mehr als %1 Zeichen</source>
        <translation>command of more than %1 characters</translation>
    </message>
    <message>
        <source>Upload mit weniger als 5 Werten</source>
        <translation>upload with fewer than 5 values</translation>
    </message>
    <message>
        <source>Upload ohne Abschlussbyte %1</source>
        <translation>upload without the closing byte %1</translation>
    </message>
    <message>
        <source>Impuls ohne Abschlusszeichen %1</source>
        <translation>pulse without the terminator %1</translation>
    </message>
    <message>
        <source>unbekannte Bytes</source>
        <translation>unknown bytes</translation>
    </message>
</context>
<context>
    <name>CommandRules</name>
    <message>
        <source>Format Weckzeit: [hmm] oder [hhmm]!</source>
        <translation>Alarm time format: [hmm] or [hhmm]!</translation>
    </message>
    <message>
        <source>Alarmzeit max. 9 Stunden später!</source>
        <translation>Alarm time at most 9 hours ahead!</translation>
    </message>
    <message>
        <source>Alarmzeit verstrichen!</source>
        <translation>Alarm time has passed!</translation>
    </message>
    <message>
        <source>Format Uhr: [ss], [hhmm] Datum: [ddmmjj]!</source>
        <translation>Clock format: [ss], [hhmm], date: [ddmmyy]!</translation>
    </message>
    <message>
        <source> rt  or  ge  gn gnblblgnhlbl vi  rs  ws   @  @@ dIDX1RGBdRGB</source>
        <translation> rd  or  ye  gn gnblblgnltbl vi  pk  wh   @  @@ dIDX1RGBdRGB</translation>
    </message>
    <message>
        <source>Funktion noch nicht verfügbar!</source>
        <translation>Function not available yet!</translation>
    </message>
    <message>
        <source>Zählbereich -32786  ... +32767!</source>
        <translation>Count range -32786  ... +32767!</translation>
    </message>
    <message>
        <source>Startzeit 00000...90000!</source>
        <translation>Start time 00000...90000!</translation>
    </message>
    <message>
        <source>Startzeitbereich 00000...90000!</source>
        <translation>Start time range 00000...90000!</translation>
    </message>
    <message>
        <source>Fehler! 1...6 Ziffern eingeben!</source>
        <translation>Error! Enter 1...6 digits!</translation>
    </message>
    <message>
        <source>Fehler! 1...6 Zeichen eingeben!</source>
        <translation>Error! Enter 1...6 characters!</translation>
    </message>
    <message>
        <source>Fehler! RGB-Werte 000...999!</source>
        <translation>Error! RGB values 000...999!</translation>
    </message>
</context>
<context>
    <name>CommandWordsText</name>
    <message>
        <source> fehlt oder passt nicht</source>
        <translation> is missing or does not fit</translation>
    </message>
    <message>
        <source>eine Farbe (Name, 0...14, &lt; oder &gt;)</source>
        <translation>a colour (name, 0...14, &lt; or &gt;)</translation>
    </message>
    <message>
        <source> fehlt.</source>
        <translation> is missing.</translation>
    </message>
    <message>
        <source>der Schritt (eine Zahl)</source>
        <translation>the step (a number)</translation>
    </message>
    <message>
        <source>die Startzeit (eine Zahl)</source>
        <translation>the start time (a number)</translation>
    </message>
    <message>
        <source>die Uhrzeit HHMM</source>
        <translation>the time HHMM</translation>
    </message>
    <message>
        <source>die Stufe (</source>
        <translation>the level (</translation>
    </message>
    <message>
        <source>die Ziffernstelle (1...6)</source>
        <translation>the digit place (1...6)</translation>
    </message>
    <message>
        <source>der RGB-Wert (eine Zahl)</source>
        <translation>the RGB value (a number)</translation>
    </message>
    <message>
        <source>eine von sechs Farben (Name oder 0...14)</source>
        <translation>one of six colours (name or 0...14)</translation>
    </message>
    <message>
        <source>kdo: der Kommandotext fehlt.</source>
        <translation>kdo: the command text is missing.</translation>
    </message>
    <message>
        <source>impulse: fünf Werte (START BASIS ZIFFER TRENN ENDE) oder keiner, nicht %1.</source>
        <translation>impulse: five values (START BASE DIGIT SEP END) or none, not %1.</translation>
    </message>
    <message>
        <source>die Haltezeit in ms (0...%1)</source>
        <translation>the hold time in ms (0...%1)</translation>
    </message>
    <message>
        <source>Unbekanntes Kommando: </source>
        <translation>Unknown command: </translation>
    </message>
    <message>
        <source>; gemeint ist: </source>
        <translation>; meant is: </translation>
    </message>
    <message>
        <source>Optionen stehen vor den Kommandos: </source>
        <translation>Options come before the commands: </translation>
    </message>
    <message>
        <source>ORDNER</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>Ordner von tavello.ini, Tavello.imp und den COM&lt;N&gt;-Links
(Vorgabe: der aktuelle Ordner); schreibt nichts</source>
        <translation>folder of tavello.ini, Tavello.imp and the COM&lt;N&gt; links
(default: the current folder); writes nothing</translation>
    </message>
    <message>
        <source>der Ordner der Dateien des Fensters aus dem Menü:
$XDG_CONFIG_HOME/glimmora, meist ~/.config/glimmora</source>
        <translation>the folder of the files of the window from the menu:
$XDG_CONFIG_HOME/glimmora, mostly ~/.config/glimmora</translation>
    </message>
    <message>
        <source>die Ports zeigen, die es im Ordner und auf dem Rechner
gibt, je Zeile: PORT ZUSTAND GERÄT BY-ID ADAPTER
(mit Tabulatoren; ZUSTAND frei, belegt, verweigert,
fehlt, fremd oder fehler); öffnet jedes Gerät kurz</source>
        <translation>show the ports in the folder and on the computer, one
a line: PORT STATE DEVICE BY-ID ADAPTER (with tabs;
STATE frei (free), belegt (busy), verweigert (denied),
fehlt (missing), fremd (foreign) or fehler (error));
opens every device briefly</translation>
    </message>
</context>
<context>
    <name>Encoder</name>
    <message>
        <source>Zu viele Parameter (%1), maximal 7!</source>
        <translation>Too many parameters (%1), at most 7!</translation>
    </message>
    <message>
        <source> Fehler! Nur Zeichen 0...9 und -  zugelassen!</source>
        <translation> Error! Only characters 0...9 and -  allowed!</translation>
    </message>
    <message>
        <source> Kdo. &quot;%1&quot; gesendet.</source>
        <translation> Cmd. &quot;%1&quot; sent.</translation>
    </message>
    <message>
        <source> Keine Daten eingegeben!</source>
        <translation> No data entered!</translation>
    </message>
</context>
<context>
    <name>ErrnoText</name>
    <message>
        <source>nicht gefunden</source>
        <translation>not found</translation>
    </message>
    <message>
        <source>Zugriff verweigert</source>
        <translation>permission denied</translation>
    </message>
    <message>
        <source>belegt</source>
        <translation>busy</translation>
    </message>
    <message>
        <source>Ein-/Ausgabefehler</source>
        <translation>input/output error</translation>
    </message>
    <message>
        <source>kein Gerät oder keine Gegenstelle dahinter</source>
        <translation>no device or no peer behind it</translation>
    </message>
    <message>
        <source>Gerät nicht vorhanden</source>
        <translation>no such device</translation>
    </message>
    <message>
        <source>kein Ordner</source>
        <translation>not a folder</translation>
    </message>
    <message>
        <source>ist ein Ordner</source>
        <translation>is a folder</translation>
    </message>
    <message>
        <source>Datenträger voll</source>
        <translation>disk full</translation>
    </message>
    <message>
        <source>Speicherkontingent erschöpft</source>
        <translation>disk quota exceeded</translation>
    </message>
    <message>
        <source>Dateigrößen-Grenze erreicht</source>
        <translation>file size limit reached</translation>
    </message>
    <message>
        <source>Datenträger schreibgeschützt</source>
        <translation>read-only file system</translation>
    </message>
    <message>
        <source>zu viele Verknüpfungen</source>
        <translation>too many levels of links</translation>
    </message>
    <message>
        <source>Name zu lang</source>
        <translation>name too long</translation>
    </message>
    <message>
        <source>keine serielle Schnittstelle</source>
        <translation>not a serial port</translation>
    </message>
    <message>
        <source>vorübergehend nicht verfügbar</source>
        <translation>temporarily unavailable</translation>
    </message>
    <message>
        <source>der Leser hat geschlossen</source>
        <translation>the reader has closed</translation>
    </message>
    <message>
        <source>existiert schon</source>
        <translation>already exists</translation>
    </message>
    <message>
        <source>nicht geöffnet</source>
        <translation>not open</translation>
    </message>
    <message>
        <source>unterbrochen</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>ungültiger Wert</source>
        <translation>invalid value</translation>
    </message>
    <message>
        <source>zu viele offene Dateien</source>
        <translation>too many open files</translation>
    </message>
    <message>
        <source>zu viele offene Dateien im System</source>
        <translation>too many open files in the system</translation>
    </message>
    <message>
        <source>zu wenig Speicher</source>
        <translation>out of memory</translation>
    </message>
    <message>
        <source>keine Sperre verfügbar</source>
        <translation>no lock available</translation>
    </message>
    <message>
        <source>Zeitüberschreitung</source>
        <translation>timed out</translation>
    </message>
    <message>
        <source>anderes Dateisystem</source>
        <translation>another file system</translation>
    </message>
    <message>
        <source>veraltete Netzwerkdatei</source>
        <translation>stale network file</translation>
    </message>
    <message>
        <source>Datei in Benutzung</source>
        <translation>file in use</translation>
    </message>
    <message>
        <source>Systemfehler %1 (%2)</source>
        <translation>system error %1 (%2)</translation>
    </message>
</context>
<context>
    <name>FileAccess</name>
    <message>
        <source>Ziel ist ein Ordner</source>
        <translation>target is a folder</translation>
    </message>
    <message>
        <source>Ziel ist ein Gerät</source>
        <translation>target is a device</translation>
    </message>
    <message>
        <source>Ziel ist eine Pipe</source>
        <translation>target is a pipe</translation>
    </message>
    <message>
        <source>Ziel ist ein Socket</source>
        <translation>target is a socket</translation>
    </message>
    <message>
        <source>Ziel ist keine normale Datei</source>
        <translation>target is not a regular file</translation>
    </message>
</context>
<context>
    <name>FixedCommands</name>
    <message>
        <source>Zähler: zurücksetzen</source>
        <translation>Counter: reset</translation>
    </message>
    <message>
        <source>Zähler: anzeigen</source>
        <translation>Counter: show</translation>
    </message>
    <message>
        <source>Stoppuhr: starten/anzeigen</source>
        <translation>Stopwatch: start/show</translation>
    </message>
    <message>
        <source>Stoppuhr: anhalten</source>
        <translation>Stopwatch: stop</translation>
    </message>
    <message>
        <source>Stoppuhr: zurücksetzen</source>
        <translation>Stopwatch: reset</translation>
    </message>
    <message>
        <source>Timer: starten/anzeigen</source>
        <translation>Timer: start/show</translation>
    </message>
    <message>
        <source>Timer: anhalten</source>
        <translation>Timer: stop</translation>
    </message>
    <message>
        <source>Wecker: Weckzeit anzeigen</source>
        <translation>Alarm: show alarm time</translation>
    </message>
    <message>
        <source>Wecker: ausschalten</source>
        <translation>Alarm: switch off</translation>
    </message>
    <message>
        <source>Uhr stellen: Zeitzeichen :00</source>
        <translation>Set clock: time signal :00</translation>
    </message>
    <message>
        <source>Anzeige: Uhrzeit</source>
        <translation>Display: time</translation>
    </message>
    <message>
        <source>Anzeige: Datum</source>
        <translation>Display: date</translation>
    </message>
    <message>
        <source>Zufallszahlen: automatisch kurz</source>
        <translation>Random numbers: automatic, short</translation>
    </message>
    <message>
        <source>Zufallszahlen: automatisch lang</source>
        <translation>Random numbers: automatic, long</translation>
    </message>
    <message>
        <source>Zufallszahlen: Dauerlauf</source>
        <translation>Random numbers: continuous</translation>
    </message>
    <message>
        <source>Zufallszahlen: Anzeige stoppen</source>
        <translation>Random numbers: stop display</translation>
    </message>
    <message>
        <source>Helligkeitssensor anzeigen</source>
        <translation>Show brightness sensor</translation>
    </message>
</context>
<context>
    <name>Form1</name>
    <message>
        <source>Dateien tavello.ini und Tavello.imp im Ordner %1</source>
        <translation>Files tavello.ini and Tavello.imp in the folder %1</translation>
    </message>
    <message>
        <source>zu sendendes Kommando</source>
        <translation>command to send</translation>
    </message>
    <message>
        <source>Ablaufzeit [(m)m], [((h)m)mss] oder Alarmzeit [hhmm]</source>
        <translation>run time [(m)m], [((h)m)mss] or alarm time [hhmm]</translation>
    </message>
    <message>
        <source>Interface</source>
        <translation>Interface</translation>
    </message>
    <message>
        <source>Ein</source>
        <translation>On</translation>
    </message>
    <message>
        <source>Aus</source>
        <translation>Off</translation>
    </message>
    <message>
        <source>COM-Port: DTR/RTS ein</source>
        <translation>COM port: DTR/RTS on</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source> Zuerst COM-Port einschalten!</source>
        <translation> Switch on the COM port first!</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>nur Startimpuls</source>
        <translation>start pulse only</translation>
    </message>
    <message>
        <source>Impuls 200 ms</source>
        <translation>Pulse 200 ms</translation>
    </message>
    <message>
        <source>Impuls 1000 ms</source>
        <translation>Pulse 1000 ms</translation>
    </message>
    <message>
        <source>Ta</source>
        <translation>Ta</translation>
    </message>
    <message>
        <source>Glimmora-Taste direkt drücken</source>
        <translation>press the Glimmora key directly</translation>
    </message>
    <message>
        <source>LDR</source>
        <translation>LDR</translation>
    </message>
    <message>
        <source>Helligkeitssensor anzeigen</source>
        <translation>show brightness sensor</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Datum anzeigen</source>
        <translation>show date</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Uhrzeit anzeigen</source>
        <translation>show time</translation>
    </message>
    <message>
        <source>0  Zähler/Counter</source>
        <translation>0  Counter</translation>
    </message>
    <message>
        <source>Zählbetrag [-32786  ... +32767]</source>
        <translation>count step [-32786  ... +32767]</translation>
    </message>
    <message>
        <source>Zählen</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>zurücksetzen &quot;0&quot;</source>
        <translation>reset to &quot;0&quot;</translation>
    </message>
    <message>
        <source>Anzeigen</source>
        <translation>Show</translation>
    </message>
    <message>
        <source>nur anzeigen</source>
        <translation>show only</translation>
    </message>
    <message>
        <source>1  Stoppuhr</source>
        <translation>1  Stopwatch</translation>
    </message>
    <message>
        <source>Startzeit Stoppuhr [(h(m))mss] oder [mm]</source>
        <translation>stopwatch start time [(h(m))mss] or [mm]</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>Set</translation>
    </message>
    <message>
        <source>Anfangszeit setzen &amp; Start</source>
        <translation>set start time &amp; start</translation>
    </message>
    <message>
        <source>Rücksetzen 0</source>
        <translation>reset to 0</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Stop!</source>
        <translation>Stop!</translation>
    </message>
    <message>
        <source>Stopuhr starten/anzeigen</source>
        <translation>start/show stopwatch</translation>
    </message>
    <message>
        <source>2  Timer</source>
        <translation>2  Timer</translation>
    </message>
    <message>
        <source>als Ablaufzeit setzen</source>
        <translation>set as run time</translation>
    </message>
    <message>
        <source>&gt;Alarm</source>
        <translation>&gt;Alarm</translation>
    </message>
    <message>
        <source>als Weckzeit  [hhmm]  setzen</source>
        <translation>set as alarm time  [hhmm]</translation>
    </message>
    <message>
        <source>Timer starten/anzeigen</source>
        <translation>start/show timer</translation>
    </message>
    <message>
        <source>3  Daten</source>
        <translation>3  Data</translation>
    </message>
    <message>
        <source>Senden</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>4  Anzeige</source>
        <translation>4  Display</translation>
    </message>
    <message>
        <source>Auto mit Mindesthelligkeit</source>
        <translation>auto with least brightness</translation>
    </message>
    <message>
        <source>automatische Regelung nach Umgebungshelligkeit</source>
        <translation>automatic control by the ambient brightness</translation>
    </message>
    <message>
        <source>Helligkeit %</source>
        <translation>Brightness %</translation>
    </message>
    <message>
        <source>Set: rt</source>
        <translation>Set: rd</translation>
    </message>
    <message>
        <source>Farbe Zeitanzeige</source>
        <translation>Colour of time display</translation>
    </message>
    <message>
        <source>Farbe Datumsanzeige</source>
        <translation>Colour of date display</translation>
    </message>
    <message>
        <source>Set 1</source>
        <translation>Set 1</translation>
    </message>
    <message>
        <source>Set 2</source>
        <translation>Set 2</translation>
    </message>
    <message>
        <source>Set 3</source>
        <translation>Set 3</translation>
    </message>
    <message>
        <source>Set 4</source>
        <translation>Set 4</translation>
    </message>
    <message>
        <source>Set 5</source>
        <translation>Set 5</translation>
    </message>
    <message>
        <source>Set 6</source>
        <translation>Set 6</translation>
    </message>
    <message>
        <source>RGB-Farbe pro Ziffernstelle</source>
        <translation>RGB colour per digit</translation>
    </message>
    <message>
        <source>5  Farbindex</source>
        <translation>5  Colour index</translation>
    </message>
    <message>
        <source>6  Alarm/Wecker</source>
        <translation>6  Alarm</translation>
    </message>
    <message>
        <source>Weckzeit: [(h)hmm]</source>
        <translation>alarm time: [(h)hmm]</translation>
    </message>
    <message>
        <source>Wecker stellen</source>
        <translation>set alarm</translation>
    </message>
    <message>
        <source>Wecker ausschalten</source>
        <translation>switch alarm off</translation>
    </message>
    <message>
        <source>Weckzeit anzeigen</source>
        <translation>show alarm time</translation>
    </message>
    <message>
        <source>7  Uhr stellen</source>
        <translation>7  Set clock</translation>
    </message>
    <message>
        <source>Uhr stellen: [ss], [hhmm]00, Datum: [ddmmjj]</source>
        <translation>set clock: [ss], [hhmm]00, date: [ddmmyy]</translation>
    </message>
    <message>
        <source>Uhr</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Uhrzeit mit PC synchronisieren</source>
        <translation>synchronise time with the PC</translation>
    </message>
    <message>
        <source>Dat.</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Datum mit PC synchronisieren</source>
        <translation>synchronise date with the PC</translation>
    </message>
    <message>
        <source>Zeitzeichen :00</source>
        <translation>time signal :00</translation>
    </message>
    <message>
        <source>9  Zufallszahlen</source>
        <translation>9  Random numbers</translation>
    </message>
    <message>
        <source>Zufallszahlen nach Muster erzeugen: 0=leer, 1=sofort, , 2...8=Laufzeit, 9=Dauer, -=Chaos</source>
        <translation>random numbers by pattern: 0=blank, 1=at once, , 2...8=run time, 9=lasting, -=chaos</translation>
    </message>
    <message>
        <source>automatsich kurz</source>
        <translation>automatic, short</translation>
    </message>
    <message>
        <source>automatsich lang</source>
        <translation>automatic, long</translation>
    </message>
    <message>
        <source>Zufall</source>
        <translation>Rand.</translation>
    </message>
    <message>
        <source>Dauerlauf Zufall</source>
        <translation>continuous random run</translation>
    </message>
    <message>
        <source>Anzeige stoppen</source>
        <translation>stop display</translation>
    </message>
    <message>
        <source>Direktkommandos</source>
        <translation>Direct commands</translation>
    </message>
    <message>
        <source>Set Ta</source>
        <translation>Set Ta</translation>
    </message>
    <message>
        <source>Tasten belegen</source>
        <translation>assign keys</translation>
    </message>
    <message>
        <source>Einstellung Impulszeiten</source>
        <translation>Pulse durations</translation>
    </message>
    <message>
        <source>/Start</source>
        <translation>/Start</translation>
    </message>
    <message>
        <source>\Basis</source>
        <translation>\Base</translation>
    </message>
    <message>
        <source>@Ziffer/</source>
        <translation>@Digit/</translation>
    </message>
    <message>
        <source>Trenn\</source>
        <translation>Sep\</translation>
    </message>
    <message>
        <source>Ende\</source>
        <translation>End\</translation>
    </message>
    <message>
        <source>Preset</source>
        <translation>Preset</translation>
    </message>
    <message>
        <source>Standardwerte </source>
        <translation>default values </translation>
    </message>
    <message>
        <source>TALU Glimmora Fernsteuerung V.5</source>
        <translation>TALU Glimmora Remote Control V.5</translation>
    </message>
    <message>
        <source>Fehler!</source>
        <translation>Error!</translation>
    </message>
    <message>
        <source>rt</source>
        <translation>rd</translation>
    </message>
</context>
<context>
    <name>Frame</name>
    <message>
        <source> Kein COM-Port aktiviert!</source>
        <translation> No COM port active!</translation>
    </message>
</context>
<context>
    <name>FrameReport</name>
    <message>
        <source>Zusammenfassung: Rahmen %1, Bytes %2, fehlerhaft %3</source>
        <translation>Summary: frames %1, bytes %2, malformed %3</translation>
    </message>
</context>
<context>
    <name>LineSettingsText</name>
    <message>
        <source>%1 Baud</source>
        <translation>%1 baud</translation>
    </message>
    <message>
        <source>unbekannte Baudrate</source>
        <translation>unknown baud rate</translation>
    </message>
    <message>
        <source>keine Parität</source>
        <translation>no parity</translation>
    </message>
    <message>
        <source>Parität gerade</source>
        <translation>even parity</translation>
    </message>
    <message>
        <source>Parität ungerade</source>
        <translation>odd parity</translation>
    </message>
    <message>
        <source>1 Stoppbit</source>
        <translation>1 stop bit</translation>
    </message>
    <message>
        <source>2 Stoppbits</source>
        <translation>2 stop bits</translation>
    </message>
    <message>
        <source>roh</source>
        <translation>raw</translation>
    </message>
    <message>
        <source>nicht roh (</source>
        <translation>not raw (</translation>
    </message>
    <message>
        <source>, %1 Datenbits, </source>
        <translation>, %1 data bits, </translation>
    </message>
</context>
<context>
    <name>MonitorLineText</name>
    <message>
        <source>Die Ausgabe ist geschlossen.</source>
        <translation>The output is closed.</translation>
    </message>
    <message>
        <source>Die Ausgabe ist geschlossen: </source>
        <translation>The output is closed: </translation>
    </message>
    <message>
        <source>Die Leitung ist getrennt.</source>
        <translation>The line is disconnected.</translation>
    </message>
    <message>
        <source>Die Leitung ist verloren: </source>
        <translation>The line is lost: </translation>
    </message>
    <message>
        <source>Leitung wieder wie erwartet: </source>
        <translation>Line as expected again: </translation>
    </message>
    <message>
        <source>Achtung: Der Sender hat die Leitung anders eingestellt: </source>
        <translation>Attention: the sender has set the line differently: </translation>
    </message>
    <message>
        <source>; erwartet: </source>
        <translation>; expected: </translation>
    </message>
</context>
<context>
    <name>MonitorText</name>
    <message>
        <source>Aufruf: glimmora-monitor [--dir ORDNER] [--port N] [--json]
        glimmora-monitor --device GERÄT [--json]

Ein virtueller Adapter für die Glimmora-Fernsteuerung: zeigt jeden Rahmen, der
ankommt, mit Zeit, Bytes und Bedeutung.

Ohne --device legt er ein Pseudo-Terminal an und im ORDNER den Link COM&lt;N&gt; darauf,
so dass Port N des Fensters ihn erreicht. Beim Beenden (Strg+C, SIGTERM) wird der
Link wieder entfernt. Eine Datei oder ein Link namens COM&lt;N&gt;, in welcher
Schreibweise auch immer, bleibt unberührt: dann startet er nicht.

  --dir ORDNER    Ordner für den Link (Vorgabe: der aktuelle Ordner)
  --port N        Port 1 bis 32 (Vorgabe: 1)
  --device GERÄT  statt dessen eine echte serielle Leitung mitlesen
                  (9600 Baud, 8N1, roh, nur lesen)
  --json          je Zeile ein JSON-Objekt: time, bytes, kind, fields
  --sprache de|en Sprache der Texte: de (Deutsch) oder en (Englisch); sonst
                  nach der Umgebung (LANGUAGE, LC_ALL, LANG)
  -h, --help      diese Hilfe
  -v, --version   die Version

Rückgabewert: 0 nach Strg+C, SIGTERM oder SIGHUP; 1 wenn die Leitung nicht zu
öffnen ist, verloren ging oder die Ausgabe geschlossen oder voll ist; 2 bei
falschem Aufruf (auch ein ORDNER, der keiner ist, oder ein GERÄT, das kein
Terminal ist), wenn COM&lt;N&gt; schon existiert oder Hilfe oder Version nicht
auszugeben sind.
</source>
        <translation>Usage: glimmora-monitor [--dir FOLDER] [--port N] [--json]
       glimmora-monitor --device DEVICE [--json]

A virtual adapter for the Glimmora remote control: shows every frame that
arrives, with time, bytes and meaning.

Without --device it makes a pseudo-terminal and in FOLDER the link COM&lt;N&gt; to it,
so that port N of the window reaches it. On the end (Ctrl+C, SIGTERM) the link
is removed again. A file or link named COM&lt;N&gt;, in whatever letter case, is left
alone: then it does not start.

  --dir FOLDER    folder for the link (default: the current folder)
  --port N        port 1 to 32 (default: 1)
  --device DEVICE read a real serial line instead
                  (9600 baud, 8N1, raw, read only)
  --json          one JSON object a line: time, bytes, kind, fields
  --sprache de|en language of the texts: de (German) or en (English); else
                  as the environment says (LANGUAGE, LC_ALL, LANG)
  -h, --help      this help
  -v, --version   the version

Exit status: 0 after Ctrl+C, SIGTERM or SIGHUP; 1 when the line cannot be
opened or was lost, or the output is closed or full; 2 on a wrong call (also a
FOLDER that is none, or a DEVICE that is no terminal), when COM&lt;N&gt; exists
already, or when help or version cannot be written.
</translation>
    </message>
    <message>
        <source>1 Zeile</source>
        <translation>1 line</translation>
    </message>
    <message>
        <source>%1 Zeilen</source>
        <translation>%1 lines</translation>
    </message>
    <message>
        <source>Nicht ausgegeben: %1; die Ausgabe nahm sie nicht an.</source>
        <translation>Not written: %1; the output did not take them.</translation>
    </message>
    <message>
        <source>„%1“ ist nicht zu öffnen: </source>
        <translation>“%1” cannot be opened: </translation>
    </message>
    <message>
        <source>„%1“ ist keine serielle Leitung (kein Terminal).</source>
        <translation>“%1” is no serial line (not a terminal).</translation>
    </message>
    <message>
        <source>„%1“ ist nicht einzustellen: </source>
        <translation>“%1” cannot be set up: </translation>
    </message>
    <message>
        <source>[--dir ORDNER] [--port N] [--json] | --device GERÄT [--json]</source>
        <translation>[--dir FOLDER] [--port N] [--json] | --device DEVICE [--json]</translation>
    </message>
    <message>
        <source>ORDNER</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>einen Ordner</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>eine Portnummer</source>
        <translation>a port number</translation>
    </message>
    <message>
        <source>GERÄT</source>
        <translation>DEVICE</translation>
    </message>
    <message>
        <source>ein Gerät</source>
        <translation>a device</translation>
    </message>
    <message>
        <source>--device liest eine echte Leitung; --dir und --port gelten dann nicht.</source>
        <translation>--device reads a real line; --dir and --port do not apply then.</translation>
    </message>
    <message>
        <source>Der Port muss eine Zahl von 1 bis %1 sein, nicht %2.</source>
        <translation>The port must be a number from 1 to %1, not %2.</translation>
    </message>
    <message>
        <source>„%1“ ist kein Ordner.</source>
        <translation>“%1” is not a folder.</translation>
    </message>
    <message>
        <source>Der Ordner „%1“ existiert nicht.</source>
        <translation>The folder “%1” does not exist.</translation>
    </message>
    <message>
        <source>Lese die Leitung „%1“ mit (%2, nur lesen). Ende mit Strg+C.</source>
        <translation>Reading the line “%1” (%2, read only). End with Ctrl+C.</translation>
    </message>
    <message>
        <source>Virtueller Adapter bereit: „%1“ → %2. Im Fenster %3 wählen und „Ein“ drücken; Ende mit Strg+C.</source>
        <translation>Virtual adapter ready: “%1” → %2. In the window choose %3 and press “On”; end with Ctrl+C.</translation>
    </message>
</context>
<context>
    <name>PortNames</name>
    <message>
        <source>Erst COM-Port auswählen!</source>
        <translation>Choose a COM port first!</translation>
    </message>
</context>
<context>
    <name>PortText</name>
    <message>
        <source>COM%1 ist </source>
        <translation>COM%1 is </translation>
    </message>
    <message>
        <source> %1 nicht gefunden! Adapter angeschlossen?</source>
        <translation> %1 not found! Adapter plugged in?</translation>
    </message>
    <message>
        <source>Dieses Gerät gibt es nicht. Adapter anschließen</source>
        <translation>This device does not exist. Plug in the adapter</translation>
    </message>
    <message>
        <source> oder einen Link COM%1 im Ordner der Dateien anlegen (ln -s /dev/ttyUSB0 COM%1)</source>
        <translation> or make a link COM%1 in the folder of the files (ln -s /dev/ttyUSB0 COM%1)</translation>
    </message>
    <message>
        <source>; welche Geräte es gibt, zeigt ls -l /dev/serial/by-id/.</source>
        <translation>; ls -l /dev/serial/by-id/ shows which devices there are.</translation>
    </message>
    <message>
        <source> %1 ist belegt! Anderes Programm beenden.</source>
        <translation> %1 is busy! Quit the other program.</translation>
    </message>
    <message>
        <source>Ein anderes Programm hat das Gerät geöffnet; es zeigt z. B. fuser -v %1.</source>
        <translation>Another program has opened the device; fuser -v %1, for example, shows it.</translation>
    </message>
    <message>
        <source> %1: Zugriff verweigert! Rechte prüfen.</source>
        <translation> %1: permission denied! Check the rights.</translation>
    </message>
    <message>
        <source>Es gehört der Gruppe %1. Benutzer in die Gruppe aufnehmen: sudo usermod -aG %1 $USER, dann neu anmelden.</source>
        <translation>It belongs to the group %1. Add the user to the group: sudo usermod -aG %1 $USER, then log in again.</translation>
    </message>
    <message>
        <source>Nur %1 darf es benutzen (Gruppe %2 ohne Lese- und Schreibrecht). Zugriff z. B. mit einer udev-Regel geben: SUBSYSTEM==&quot;tty&quot;, KERNEL==&quot;%3&quot;, GROUP=&quot;dialout&quot;, MODE=&quot;0660&quot; in /etc/udev/rules.d/50-glimmora.rules, dann sudo udevadm trigger und den Benutzer in die Gruppe dialout aufnehmen (sudo usermod -aG dialout $USER, neu anmelden).</source>
        <translation>Only %1 may use it (group %2 without read and write rights). Give access with a udev rule, for example: SUBSYSTEM==&quot;tty&quot;, KERNEL==&quot;%3&quot;, GROUP=&quot;dialout&quot;, MODE=&quot;0660&quot; in /etc/udev/rules.d/50-glimmora.rules, then sudo udevadm trigger, and add the user to the group dialout (sudo usermod -aG dialout $USER, log in again).</translation>
    </message>
    <message>
        <source> %1 lässt sich nicht öffnen!</source>
        <translation> %1 cannot be opened!</translation>
    </message>
    <message>
        <source>Grund: </source>
        <translation>Reason: </translation>
    </message>
    <message>
        <source> %1: fremde Verknüpfung, nicht geöffnet!</source>
        <translation> %1: foreign link, not opened!</translation>
    </message>
    <message>
        <source>Ein Link auf dem Weg zum Gerät liegt in einem Ordner, in den alle schreiben dürfen (Sticky-Bit, wie /tmp), und gehört weder dir noch dem Besitzer des Ordners. Ihm wird nicht gefolgt, damit kein anderer Benutzer die Befehle auf ein anderes Gerät lenkt. </source>
        <translation>A link on the way to the device lies in a folder that everyone may write to (sticky bit, like /tmp), and belongs neither to you nor to the owner of the folder. It is not followed, so that no other user can steer the commands to another device. </translation>
    </message>
    <message>
        <source>Das Gerät ohne diesen Link angeben.</source>
        <translation>Name the device without this link.</translation>
    </message>
    <message>
        <source>Den Link selbst anlegen (ln -s /dev/ttyUSB0 COM%1) oder einen eigenen Ordner nehmen.</source>
        <translation>Make the link yourself (ln -s /dev/ttyUSB0 COM%1) or use a folder of your own.</translation>
    </message>
    <message>
        <source> Verbindung zu %1 verloren! Adapter prüfen.</source>
        <translation> Connection to %1 lost! Check the adapter.</translation>
    </message>
    <message>
        <source>. Adapter prüfen, dann &quot;Ein&quot; drücken.</source>
        <translation>. Check the adapter, then press &quot;On&quot;.</translation>
    </message>
    <message>
        <source>. Adapter prüfen, dann das Kommando wiederholen.</source>
        <translation>. Check the adapter, then repeat the command.</translation>
    </message>
    <message>
        <source>: %1 Byte nicht gesendet (abgebrochen).</source>
        <translation>: %1 bytes not sent (stopped).</translation>
    </message>
    <message>
        <source>: %1 Byte nicht gesendet, das Gerät nimmt nichts an.</source>
        <translation>: %1 bytes not sent, the device takes nothing.</translation>
    </message>
    <message>
        <source> Verbindung zu %1 wiederhergestellt.</source>
        <translation> Connection to %1 restored.</translation>
    </message>
    <message>
        <source>Der Adapter ist wieder da; der Port wurde von selbst wieder geöffnet. &quot;Aus&quot; schaltet das ab.</source>
        <translation>The adapter is back; the port was opened again by itself. &quot;Off&quot; switches that off.</translation>
    </message>
</context>
<context>
    <name>ProgramOptions</name>
    <message>
        <source>Sprache der Texte: de (Deutsch) oder en
(Englisch); sonst nach der Umgebung</source>
        <translation>language of the texts: de (German) or en
(English); else as the environment says</translation>
    </message>
    <message>
        <source>de oder en</source>
        <translation>de or en</translation>
    </message>
    <message>
        <source>Aufruf: %1 %2; mehr unter „%1 --help“.</source>
        <translation>Usage: %1 %2; more with “%1 --help”.</translation>
    </message>
    <message>
        <source>Schreiben auf die Standardausgabe fehlgeschlagen: %1</source>
        <translation>writing to standard output failed: %1</translation>
    </message>
    <message>
        <source>einen Wert</source>
        <translation>a value</translation>
    </message>
    <message>
        <source>„%1“</source>
        <translation>“%1”</translation>
    </message>
</context>
<context>
    <name>PulseRules</name>
    <message>
        <source>max. Einzelimpulslänge 198 ms!</source>
        <translation>single pulse at most 198 ms!</translation>
    </message>
    <message>
        <source>Fehler! Startimpuls mindestens 16 ms!</source>
        <translation>Error! Start pulse at least 16 ms!</translation>
    </message>
    <message>
        <source>Fehler! Impulszeit %1: nur 0...255 ms!</source>
        <translation>Error! Pulse time %1: 0...255 ms only!</translation>
    </message>
    <message>
        <source>Upload Impulszeiten </source>
        <translation>Upload pulse durations </translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Basis</source>
        <translation>Base</translation>
    </message>
    <message>
        <source>Ziffer</source>
        <translation>Digit</translation>
    </message>
    <message>
        <source>Trenn/Weiter</source>
        <translation>Separator/Next</translation>
    </message>
    <message>
        <source>Ende</source>
        <translation>End</translation>
    </message>
</context>
<context>
    <name>SendText</name>
    <message>
        <source>serieller Port N (1...32) wie COM01...COM32 im Fenster:
ein Link COM&lt;N&gt; im Ordner, sonst /dev/ttyUSB&lt;N-1&gt;,
/dev/ttyACM&lt;N-1&gt; oder /dev/ttyS&lt;N-1&gt;. Ohne --port und
--device: der Port aus Zeile 1 von tavello.ini im Ordner</source>
        <translation>serial port N (1...32) as COM01...COM32 in the window:
a link COM&lt;N&gt; in the folder, else /dev/ttyUSB&lt;N-1&gt;,
/dev/ttyACM&lt;N-1&gt; or /dev/ttyS&lt;N-1&gt;. Without --port and
--device: the port from line 1 of tavello.ini in the folder</translation>
    </message>
    <message>
        <source>PFAD</source>
        <translation>PATH</translation>
    </message>
    <message>
        <source>dieses Gerät statt eines Ports, z. B. /dev/ttyUSB0; ein
Name ohne / im aktuellen Ordner, sonst unter /dev</source>
        <translation>this device instead of a port, e.g. /dev/ttyUSB0; a
name without / in the current folder, else under /dev</translation>
    </message>
    <message>
        <source>nichts senden, nur die Echozeilen zeigen, zu denselben
Zeiten; braucht kein Gerät</source>
        <translation>send nothing, only show the echo lines, at the same
times; needs no device</translation>
    </message>
    <message>
        <source>Pause zwischen zwei Kommandos in ms (Vorgabe: 2000)</source>
        <translation>pause between two commands in ms (default: 2000)</translation>
    </message>
    <message>
        <source>keine Echozeilen</source>
        <translation>no echo lines</translation>
    </message>
    <message>
        <source>ZEIT</source>
        <translation>TIME</translation>
    </message>
    <message>
        <source>diese Hilfe zeigen</source>
        <translation>show this help</translation>
    </message>
    <message>
        <source>die Version zeigen</source>
        <translation>show the version</translation>
    </message>
    <message>
        <source>Der Wert zu %1 fehlt.</source>
        <translation>The value of %1 is missing.</translation>
    </message>
    <message>
        <source>%1 nimmt keinen Wert.</source>
        <translation>%1 takes no value.</translation>
    </message>
    <message>
        <source>%1 nur einmal angeben.</source>
        <translation>Give %1 only once.</translation>
    </message>
    <message>
        <source>[OPTIONEN] KOMMANDO...</source>
        <translation>[OPTIONS] COMMAND...</translation>
    </message>
    <message>
        <source>--jetzt: das Jahr %1 liegt nicht in 1...9999.</source>
        <translation>--jetzt: the year %1 is not in 1...9999.</translation>
    </message>
    <message>
        <source>--jetzt: %1 gibt es in der Zeitzone dieses Rechners nicht (Zeitumstellung).</source>
        <translation>--jetzt: %1 does not exist in this computer&apos;s time zone (clock change).</translation>
    </message>
    <message>
        <source>--jetzt: eine Zeit JJJJ-MM-TTThh:mm:ss, nicht %1.</source>
        <translation>--jetzt: a time YYYY-MM-DDThh:mm:ss, not %1.</translation>
    </message>
    <message>
        <source>--port: eine Portnummer 1...%1, nicht %2.</source>
        <translation>--port: a port number 1...%1, not %2.</translation>
    </message>
    <message>
        <source>--device: der Pfad des Geräts fehlt.</source>
        <translation>--device: the path of the device is missing.</translation>
    </message>
    <message>
        <source>--port und --device schließen einander aus.</source>
        <translation>--port and --device exclude each other.</translation>
    </message>
    <message>
        <source>--dir: der Ordner fehlt.</source>
        <translation>--dir: the folder is missing.</translation>
    </message>
    <message>
        <source>--dir und --user-config schließen einander aus.</source>
        <translation>--dir and --user-config exclude each other.</translation>
    </message>
    <message>
        <source>--pause: eine ganze Zahl 0...%1 (ms), nicht %2.</source>
        <translation>--pause: a whole number 0...%1 (ms), not %2.</translation>
    </message>
    <message>
        <source>Kein Kommando angegeben.</source>
        <translation>No command given.</translation>
    </message>
    <message>
        <source>Aufruf: </source>
        <translation>Usage: </translation>
    </message>
    <message>
        <source>
Optionen (vor den Kommandos):
</source>
        <translation>
Options (before the commands):
</translation>
    </message>
    <message>
        <source>nur für Tests: die Uhr des PCs beginnt bei ZEIT
(JJJJ-MM-TTThh:mm:ss, Jahr 1...9999) und läuft von dort
weiter</source>
        <translation>for tests only: the PC&apos;s clock begins at TIME
(YYYY-MM-DDThh:mm:ss, year 1...9999) and runs on from
there</translation>
    </message>
    <message>
        <source>alle Kommandowörter zeigen, eines je Zeile, wie sie
getippt werden (für die Vervollständigung der Shell)</source>
        <translation>show all command words, one a line, as they are
typed (for the shell&apos;s completion)</translation>
    </message>
    <message>
        <source> [OPTIONEN] KOMMANDO [KOMMANDO...]

Sendet Kommandos an die Glimmora-Uhr über den seriellen Adapter (9600 Baud,
8N1), mit denselben Regeln, Bytes und Meldungen wie das Fenster glimmora.
Braucht keine Anzeige; für Skripte und cron.

Kommandos (Wörter in beliebiger Schreibweise, unter jedem der Knopf des
Fensters, für den es steht; Ablehnungen mit dessen Texten):
</source>
        <translation> [OPTIONS] COMMAND [COMMAND...]

Sends commands to the Glimmora clock through the serial adapter (9600 baud,
8N1), with the same rules, bytes and messages as the window glimmora.
Needs no display; for scripts and cron.

Commands (words in any letter case, under each the button of the window it
stands for; refusals with that button&apos;s texts; the words are German):
</translation>
    </message>
    <message>
        <source>Unbekannte Option: „%2“ (ein Kommandotext, der mit - beginnt, braucht -- davor)</source>
        <translation>Unknown option: “%2” (a command text that begins with - needs -- before it)</translation>
    </message>
    <message>
        <source>--ports zeigt alle Ports: ohne --port, --device und Kommandos.</source>
        <translation>--ports shows all ports: without --port, --device and commands.</translation>
    </message>
    <message>
        <source>
Ausgabe:
  Jeder gesendete Rahmen zeigt seine Echozeile auf der Standardausgabe, wie
  das Fenster sie zeigt. Ablehnungen und Fehler stehen mit den Texten der
  Statuszeile des Fensters auf der Standardfehlerausgabe, ein Fehler des
  Ports mit der ganzen Erklärung in der Zeile darunter. Alle Kommandos
  werden vor dem Öffnen des Ports geprüft; ein abgelehntes sendet nichts.
  Vor dem Ende gehen alle Bytes an das Gerät, außer nach einem Abbruch:
  dann wird verworfen und genannt, was noch wartet.

Exit-Status:
  0  alles gesendet
  1  ein Kommando von der Regel seines Knopfs abgelehnt (nichts gesendet)
  2  Aufruf fehlerhaft: unbekannte Option oder unbekanntes Kommando, ein Wert
     falsch geschrieben oder außerhalb seines Bereichs, eine Option doppelt;
     auch wenn Hilfe oder Version nicht auszugeben sind
  3  Port fehlt oder ist belegt, ging verloren, oder das Gerät nimmt die
     Bytes nicht an: später noch einmal versuchen
  4  kein Port bekannt: der Ordner fehlt (bei --user-config: das Fenster
     wurde noch nie aus dem Menü gestartet), oder kein Port angegeben und
     keiner in tavello.ini
  5  kein Zugriff auf den Port (Rechte, ein fremder Link)
  129, 130, 143  abgebrochen (SIGHUP, Strg+C, SIGTERM); eine gedrückte
                 Taste wird vorher losgelassen

Beispiele:
  glimmora-send -p 3 uhr                     die Uhrzeit des PCs an COM03
  glimmora-send uhr datum                    Uhrzeit, danach das Datum
  glimmora-send --pause 500 05 0             Zähler: Schritt 5, dann weiter
  glimmora-send zaehlen 5 helligkeit 75      um 5 zählen, Helligkeit 75 %
  glimmora-send farbe zeit gn rgb 3 777      Farbe und RGB-Wert setzen
  glimmora-send -p 1 impulse 60 50 30 50 80  Impulszeiten laden
  glimmora-send -n kdo 6-                    zeigt nur [54] [45] [43]
  glimmora-send --ports                      welche Ports es gibt
</source>
        <translation>
Output:
  Every frame sent shows its echo line on standard output, as the window
  shows it. Refusals and errors go to standard error with the texts of the
  window&apos;s status line, a port error with the whole explanation in the line
  below. All commands are checked before the port is opened; a refused one
  sends nothing. Before the end all bytes go to the device, except after a
  stop: then what still waits is dropped and named.

Exit status:
  0  everything sent
  1  a command refused by the rule of its button (nothing sent)
  2  wrong call: unknown option or unknown command, a value written wrongly
     or out of its range, an option given twice; also when help or version
     cannot be written
  3  port missing or busy, lost, or the device does not take the bytes: try
     again later
  4  no port known: the folder is missing (with --user-config: the window
     was never started from the menu), or no port given and none in
     tavello.ini
  5  no access to the port (rights, a foreign link)
  129, 130, 143  stopped (SIGHUP, Ctrl+C, SIGTERM); a key that is down is
                 released first

Examples:
  glimmora-send -p 3 uhr                     the PC&apos;s time to COM03
  glimmora-send uhr datum                    time, then the date
  glimmora-send --pause 500 05 0             counter: step 5, then next
  glimmora-send zaehlen 5 helligkeit 75      count by 5, brightness 75 %
  glimmora-send farbe zeit gn rgb 3 777      set colour and RGB value
  glimmora-send -p 1 impulse 60 50 30 50 80  load pulse durations
  glimmora-send -n kdo 6-                    shows only [54] [45] [43]
  glimmora-send --ports                      which ports there are
</translation>
    </message>
</context>
<context>
    <name>SenderText</name>
    <message>
        <source>Nicht ausgegeben: %1; die Ausgabe nahm sie nicht an.</source>
        <translation>Not written: %1; the output did not take them.</translation>
    </message>
    <message>
        <source>1 Zeile</source>
        <translation>1 line</translation>
    </message>
    <message>
        <source>%1 Zeilen</source>
        <translation>%1 lines</translation>
    </message>
    <message>
        <source>kein Konfigurationsordner bekannt (HOME nicht gesetzt)</source>
        <translation>no configuration folder known (HOME not set)</translation>
    </message>
    <message>
        <source>kein Ordner „%1“</source>
        <translation>no folder “%1”</translation>
    </message>
    <message>
        <source> Port mit --port N oder --device PFAD angeben, oder in Zeile 1 von tavello.ini in </source>
        <translation> Give the port with --port N or --device PATH, or in line 1 of tavello.ini in </translation>
    </message>
</context>
<context>
    <name>UsageTexts</name>
    <message>
        <source>unbekannte Option „%1“</source>
        <translation>unknown option “%1”</translation>
    </message>
    <message>
        <source>„%1“ braucht %2</source>
        <translation>“%1” needs %2</translation>
    </message>
    <message>
        <source>„%1“ nimmt keinen Wert</source>
        <translation>“%1” takes no value</translation>
    </message>
    <message>
        <source>%1 nur einmal angeben</source>
        <translation>give %1 only once</translation>
    </message>
    <message>
        <source>unerwartetes Argument „%1“</source>
        <translation>unexpected argument “%1”</translation>
    </message>
    <message>
        <source>„--sprache“ nimmt de oder en, nicht %1</source>
        <translation>“--sprache” takes de or en, not %1</translation>
    </message>
</context>
<context>
    <name>VirtualPortText</name>
    <message>
        <source>Kein Pseudo-Terminal verfügbar: </source>
        <translation>No pseudo-terminal available: </translation>
    </message>
    <message>
        <source>Pseudo-Terminal nicht zu öffnen: </source>
        <translation>Pseudo-terminal cannot be opened: </translation>
    </message>
    <message>
        <source>Pseudo-Terminal nicht einzustellen: </source>
        <translation>Pseudo-terminal cannot be set up: </translation>
    </message>
    <message>
        <source>Der Weg zum Ordner „%1“ führt über eine fremde Verknüpfung in einem für alle beschreibbaren Ordner; ihr folgt glimmora-monitor nicht.</source>
        <translation>The way to the folder “%1” leads through a foreign link in a folder that everyone may write to; glimmora-monitor does not follow it.</translation>
    </message>
    <message>
        <source>Der Ordner „%1“ existiert nicht.</source>
        <translation>The folder “%1” does not exist.</translation>
    </message>
    <message>
        <source>Der Ordner „%1“ ist nicht zu öffnen: </source>
        <translation>The folder “%1” cannot be opened: </translation>
    </message>
    <message>
        <source>Im Ordner „%1“ gibt es schon „%2“. glimmora-monitor ersetzt keine Datei und keinen Link, den es nicht selbst angelegt hat: bitte „%2“ entfernen oder mit --port einen anderen Port wählen.</source>
        <translation>The folder “%1” already holds “%2”. glimmora-monitor replaces no file and no link that it has not made itself: please remove “%2” or choose another port with --port.</translation>
    </message>
    <message>
        <source>Im Ordner „%1“ ist eben „%2“ entstanden; es bleibt unberührt.</source>
        <translation>“%2” has just appeared in the folder “%1”; it is left alone.</translation>
    </message>
    <message>
        <source>Link „%1“ nicht anzulegen: </source>
        <translation>Link “%1” cannot be made: </translation>
    </message>
    <message>
        <source>Der Link „%1“ ist schon entfernt.</source>
        <translation>The link “%1” is already removed.</translation>
    </message>
    <message>
        <source>„%1“ wurde inzwischen ersetzt und bleibt stehen.</source>
        <translation>“%1” has been replaced meanwhile and stays.</translation>
    </message>
    <message>
        <source>Link „%1“ nicht zu entfernen: </source>
        <translation>Link “%1” cannot be removed: </translation>
    </message>
    <message>
        <source>Link „%1“ entfernt.</source>
        <translation>Link “%1” removed.</translation>
    </message>
</context>
<context>
    <name>WindowCommandLine</name>
    <message>
        <source>Aufruf: glimmora [OPTION]
Fernsteuerung für die Glimmora-Uhr: ein Fenster, das die Befehle über den
seriellen Adapter (9600 Baud, 8N1) an die Uhr sendet.

Die Dateien tavello.ini und Tavello.imp und die Links COM&lt;n&gt; liegen im
aktuellen Ordner, mit --dir oder --user-config in dem dort genannten.

Optionen:
  --dir ORDNER     Dateien und Links COM&lt;n&gt; in ORDNER; wird bei Bedarf angelegt.
  --user-config    Dateien und Links COM&lt;n&gt; im Konfigurationsordner des
                   Benutzers (%1); wird bei Bedarf angelegt.
  --sprache de|en  Sprache der Texte: de (Deutsch) oder en (Englisch);
                   sonst nach der Umgebung (LANGUAGE, LC_ALL, LANG)
  -h, --help       diese Hilfe zeigen und beenden
  -v, --version    die Version zeigen und beenden

Rückgabewert: 0 nach „Ende“, 1 bei einem Fehler, 2 bei falschem Aufruf oder
wenn Hilfe oder Version nicht auszugeben sind.
</source>
        <translation>Usage: glimmora [OPTION]
Remote control for the Glimmora clock: a window that sends the commands to the
clock through the serial adapter (9600 baud, 8N1).

The files tavello.ini and Tavello.imp and the links COM&lt;n&gt; lie in the current
folder, with --dir or --user-config in the one named there.

Options:
  --dir FOLDER     files and links COM&lt;n&gt; in FOLDER; made when needed.
  --user-config    files and links COM&lt;n&gt; in the user&apos;s configuration folder
                   (%1); made when needed.
  --sprache de|en  language of the texts: de (German) or en (English);
                   else as the environment says (LANGUAGE, LC_ALL, LANG)
  -h, --help       show this help and exit
  -v, --version    show the version and exit

Exit status: 0 after “Exit”, 1 on an error, 2 on a wrong call or when help or
version cannot be written.
</translation>
    </message>
    <message>
        <source>ORDNER</source>
        <translation>FOLDER</translation>
    </message>
    <message>
        <source>einen Ordner</source>
        <translation>a folder</translation>
    </message>
    <message>
        <source>[--dir ORDNER | --user-config]</source>
        <translation>[--dir FOLDER | --user-config]</translation>
    </message>
    <message>
        <source>--dir und --user-config schließen einander aus</source>
        <translation>--dir and --user-config exclude each other</translation>
    </message>
    <message>
        <source>kein Konfigurationsordner bekannt (HOME nicht gesetzt)</source>
        <translation>no configuration folder known (HOME not set)</translation>
    </message>
    <message>
        <source>„%1“ ist kein Ordner</source>
        <translation>“%1” is not a folder</translation>
    </message>
    <message>
        <source>Ordner „%1“ kann nicht angelegt werden</source>
        <translation>folder “%1” cannot be made</translation>
    </message>
</context>
<context>
    <name>WorkFiles</name>
    <message>
        <source> Datei %1: zu langer Text gekürzt!</source>
        <translation> File %1: too long text cut short!</translation>
    </message>
    <message>
        <source> Datei %1 nicht gespeichert!</source>
        <translation> File %1 not saved!</translation>
    </message>
    <message>
        <source> Dateien %1 nicht gespeichert!</source>
        <translation> Files %1 not saved!</translation>
    </message>
    <message>
        <source> und </source>
        <translation> and </translation>
    </message>
    <message>
        <source>Ordner: %1</source>
        <translation>Folder: %1</translation>
    </message>
    <message>
        <source> Datei %1 zu groß, Rest ignoriert!</source>
        <translation> File %1 too large, rest ignored!</translation>
    </message>
    <message>
        <source> Datei %1 nicht gelesen: %2!</source>
        <translation> File %1 not read: %2!</translation>
    </message>
</context>
</TS>
