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
    <name>AdapterOptionsText</name>
    <message>
        <source>serieller Port N (1...32) wie COM01...COM32 im Fenster:
ein Link COM&lt;N&gt; im Ordner, sonst /dev/ttyUSB&lt;N-1&gt;,
/dev/ttyACM&lt;N-1&gt; oder /dev/ttyS&lt;N-1&gt;. Ohne --port und
--device: der Port aus Zeile 1 von tavello.ini im Ordner</source>
        <translation>serial port N (1...32) as COM01...COM32 in the window:
a link COM&lt;N&gt; in the folder, else /dev/ttyUSB&lt;N-1&gt;,
/dev/ttyACM&lt;N-1&gt; or /dev/ttyS&lt;N-1&gt;. Without --port
and --device: the port from line 1 of tavello.ini in
the folder</translation>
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
        <source>Pause zwischen zwei Kommandos in ms (Vorgabe: 2000)</source>
        <translation>pause between two commands in ms (default: 2000)</translation>
    </message>
    <message>
        <source>ZEIT</source>
        <translation>TIME</translation>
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
    <message>
        <source>einen Ordner</source>
        <translation>a folder</translation>
    </message>
</context>
<context>
    <name>BridgeText</name>
    <message>
        <source>Verbindung zum Broker verloren: %1; neuer Versuch gleich.</source>
        <translation>Connection to the broker lost: %1; trying again shortly.</translation>
    </message>
    <message>
        <source>Broker %1 nicht erreichbar: %2; neuer Versuch gleich.</source>
        <translation>Broker %1 not reachable: %2; trying again shortly.</translation>
    </message>
    <message>
        <source>Verbunden mit %1.</source>
        <translation>Connected to %1.</translation>
    </message>
    <message>
        <source>Der Broker erlaubt das Abonnement von %1 nicht (ACL prüfen).</source>
        <translation>The broker does not allow subscribing to %1 (check the ACL).</translation>
    </message>
    <message>
        <source>Bereit: Kommandos auf %1 und %2.</source>
        <translation>Ready: commands on %1 and %2.</translation>
    </message>
    <message>
        <source>Antwort auf „%1“ nicht veröffentlicht: keine Verbindung zum Broker.</source>
        <translation>Answer to “%1” not published: no connection to the broker.</translation>
    </message>
    <message>
        <source>Ende.</source>
        <translation>End.</translation>
    </message>
    <message>
        <source>Broker %1 nicht erreichbar.</source>
        <translation>Broker %1 not reachable.</translation>
    </message>
    <message>
        <source>%1 Einträge der Erkennung unter %2 entfernt.</source>
        <translation>%1 discovery entries removed under %2.</translation>
    </message>
    <message>
        <source>der Broker: mqtt://HOST[:PORT] (Vorgabe 1883) oder
mqtts://HOST[:PORT] mit TLS (Vorgabe 8883)</source>
        <translation>the broker: mqtt://HOST[:PORT] (default 1883) or
mqtts://HOST[:PORT] with TLS (default 8883)</translation>
    </message>
    <message>
        <source>Name der Uhr in den Themen glimmora/ID/...: Buchstaben,
Ziffern, _ und -, höchstens 48 Zeichen, nicht „alle“</source>
        <translation>name of the clock in the topics glimmora/ID/...: letters,
digits, _ and -, at most 48 characters, not “alle”</translation>
    </message>
    <message>
        <source>DATEI</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>mqtts: die CA-Zertifikate (PEM), denen der Broker
vertrauen muss (Vorgabe: die des Systems)</source>
        <translation>mqtts: the CA certificates (PEM) that the broker
must be trusted by (default: the system&apos;s)</translation>
    </message>
    <message>
        <source>NAME</source>
        <translation>NAME</translation>
    </message>
    <message>
        <source>Benutzername beim Broker</source>
        <translation>user name at the broker</translation>
    </message>
    <message>
        <source>das Passwort steht in der ersten Zeile dieser Datei
(nie auf der Kommandozeile)</source>
        <translation>the password is the first line of this file
(never on the command line)</translation>
    </message>
    <message>
        <source>PRÄFIX</source>
        <translation>PREFIX</translation>
    </message>
    <message>
        <source>statt glimmora am Anfang der Themen, z. B. haus/uhren</source>
        <translation>instead of glimmora at the start of the topics,
e.g. home/clocks</translation>
    </message>
    <message>
        <source>Präfix der Home-Assistant-Erkennung (Vorgabe:
homeassistant)</source>
        <translation>prefix of the Home Assistant discovery (default:
homeassistant)</translation>
    </message>
    <message>
        <source>keine Home-Assistant-Erkennung veröffentlichen</source>
        <translation>publish no Home Assistant discovery</translation>
    </message>
    <message>
        <source>die Erkennung dieser Uhr aus Home Assistant entfernen
(leere gespeicherte Nachrichten) und enden</source>
        <translation>remove this clock&apos;s discovery from Home Assistant
(empty retained messages) and end</translation>
    </message>
    <message>
        <source>Unbekannte Option: „%1“</source>
        <translation>Unknown option: “%1”</translation>
    </message>
    <message>
        <source>Unerwartetes Argument: „%1“ (Kommandos kommen über MQTT)</source>
        <translation>Unexpected argument: “%1” (commands come over MQTT)</translation>
    </message>
    <message>
        <source>--broker URL --id ID (--device PFAD | --port N)</source>
        <translation>--broker URL --id ID (--device PATH | --port N)</translation>
    </message>
    <message>
        <source>--config: %1 ist kein UTF-8-Text.</source>
        <translation>--config: %1 is not UTF-8 text.</translation>
    </message>
    <message>
        <source>%1, Zeile %2: </source>
        <translation>%1, line %2: </translation>
    </message>
    <message>
        <source>kein Passwort in der Konfiguration; password-file = DATEI nennt die Datei mit dem Passwort.</source>
        <translation>no password in the configuration; password-file = FILE names the file with the password.</translation>
    </message>
    <message>
        <source>unbekannte Einstellung %1.</source>
        <translation>unknown setting %1.</translation>
    </message>
    <message>
        <source>%1 ist ja oder nein, nicht %2.</source>
        <translation>%1 is yes or no, not %2.</translation>
    </message>
    <message>
        <source>%1 = WERT erwartet.</source>
        <translation>%1 = VALUE expected.</translation>
    </message>
    <message>
        <source>--broker fehlt: z. B. --broker mqtt://localhost</source>
        <translation>--broker is missing: e.g. --broker mqtt://localhost</translation>
    </message>
    <message>
        <source>--id fehlt: der Name dieser Uhr, z. B. --id wohnzimmer</source>
        <translation>--id is missing: the name of this clock, e.g. --id livingroom</translation>
    </message>
    <message>
        <source>Der Adapter fehlt: --device PFAD, --port N [--dir ORDNER] oder --user-config.</source>
        <translation>The adapter is missing: --device PATH, --port N [--dir FOLDER] or --user-config.</translation>
    </message>
    <message>
        <source>--cafile: die Datei fehlt.</source>
        <translation>--cafile: the file is missing.</translation>
    </message>
    <message>
        <source>--cafile gilt nur für mqtts://.</source>
        <translation>--cafile applies only to mqtts://.</translation>
    </message>
    <message>
        <source>--cafile: keine Datei %1.</source>
        <translation>--cafile: no file %1.</translation>
    </message>
    <message>
        <source>--password-file braucht --user.</source>
        <translation>--password-file needs --user.</translation>
    </message>
    <message>
        <source>--uhr-stellen: eine Uhrzeit HH:MM (00:00...23:59), nicht %1.</source>
        <translation>--uhr-stellen: a time of day HH:MM (00:00...23:59), not %1.</translation>
    </message>
    <message>
        <source>--broker: mqtt://HOST[:PORT] oder mqtts://HOST[:PORT], nicht %1.</source>
        <translation>--broker: mqtt://HOST[:PORT] or mqtts://HOST[:PORT], not %1.</translation>
    </message>
    <message>
        <source>--broker: kein Passwort in der Adresse; --user NAME und --password-file DATEI nennen es.</source>
        <translation>--broker: no password in the address; --user NAME and --password-file FILE give it.</translation>
    </message>
    <message>
        <source>--broker: den Benutzer mit --user NAME angeben, nicht in der Adresse.</source>
        <translation>--broker: give the user with --user NAME, not in the address.</translation>
    </message>
    <message>
        <source>--broker: die Adresse hat keinen Pfad: %1.</source>
        <translation>--broker: the address has no path: %1.</translation>
    </message>
    <message>
        <source>--broker: die Adresse hat keine Parameter: %1.</source>
        <translation>--broker: the address has no parameters: %1.</translation>
    </message>
    <message>
        <source>--broker: der Port ist 1...65535.</source>
        <translation>--broker: the port is 1...65535.</translation>
    </message>
    <message>
        <source> (das Passwort steht in --password-file DATEI)</source>
        <translation> (the password goes in --password-file FILE)</translation>
    </message>
    <message>
        <source>
Kommandos laufen einzeln nacheinander, mit den Pausen von glimmora-send;
höchstens 64 warten, weitere werden abgelehnt. Ein abgelehntes Kommando
sendet kein Byte. Der Port bleibt offen (andere Programme finden ihn belegt)
und wird nach einem Verlust von selbst wieder geöffnet; der Broker ebenso.

Exit-Status:
  0  beendet mit Strg+C oder SIGTERM (vorher „offline“); --ports
  2  Aufruf, Konfiguration oder eine dort genannte Datei fehlerhaft (auch
     eine Option doppelt); auch wenn Hilfe oder Version nicht auszugeben sind
  3  --remove-discovery: Broker nicht erreichbar; oder der Broker hat das
     Ende („offline“) nicht bestätigt
  4  Anmeldung abgelehnt: Benutzer oder Passwort falsch, oder der Broker
     erlaubt die Themen nicht
  5  TLS: das Zertifikat des Brokers ist nicht vertrauenswürdig oder TLS
     scheitert

Beispiel:
  glimmora-mqtt --broker mqtt://localhost --id wohnzimmer --device /dev/ttyUSB0
  mosquitto_pub -t glimmora/wohnzimmer/befehl -m uhr
</source>
        <translation>
Commands run one at a time, with the pauses of glimmora-send; at
most 64 wait, further ones are refused. A refused command sends no
byte. The port stays open (other programs find it busy) and is opened
again by itself after a loss; so is the broker.

Exit status:
  0  ended with Ctrl+C or SIGTERM (“offline” first); --ports
  2  call, configuration or a file it names is faulty (also an option
     given twice); also when help or version cannot be written
  3  --remove-discovery: broker not reachable; or the broker did not
     confirm the end (“offline”)
  4  login refused: wrong user or password, or the broker does not
     allow the topics
  5  TLS: the broker&apos;s certificate is not trusted or TLS fails

Example:
  glimmora-mqtt --broker mqtt://localhost --id livingroom --device /dev/ttyUSB0
  mosquitto_pub -t glimmora/livingroom/befehl -m uhr
</translation>
    </message>
    <message>
        <source>--id: der Name der Uhr fehlt.</source>
        <translation>--id: the name of the clock is missing.</translation>
    </message>
    <message>
        <source>--id: höchstens %1 Zeichen.</source>
        <translation>--id: at most %1 characters.</translation>
    </message>
    <message>
        <source>--id: nur Buchstaben a-z, A-Z, Ziffern, _ und -, nicht „%1“.</source>
        <translation>--id: only letters a-z, A-Z, digits, _ and -, not “%1”.</translation>
    </message>
    <message>
        <source>--id: „%1“ ist das Thema der Gruppe aller Uhren.</source>
        <translation>--id: “%1” is the topic of the group of all clocks.</translation>
    </message>
    <message>
        <source>: das Präfix fehlt.</source>
        <translation>: the prefix is missing.</translation>
    </message>
    <message>
        <source>: höchstens %1 Zeichen.</source>
        <translation>: at most %1 characters.</translation>
    </message>
    <message>
        <source>: keine Platzhalter + oder # im Präfix.</source>
        <translation>: no wildcards + or # in the prefix.</translation>
    </message>
    <message>
        <source>: keine Leer- oder Steuerzeichen im Präfix.</source>
        <translation>: no blanks or control characters in the prefix.</translation>
    </message>
    <message>
        <source>: Themen mit $ am Anfang gehören dem Broker.</source>
        <translation>: topics that begin with $ belong to the broker.</translation>
    </message>
    <message>
        <source>: keine leere Ebene (/ am Anfang, am Ende oder doppelt).</source>
        <translation>: no empty level (/ at the start, at the end or twice).</translation>
    </message>
    <message>
        <source>Zähler zurücksetzen</source>
        <translation>Reset counter</translation>
    </message>
    <message>
        <source>Zähler anzeigen</source>
        <translation>Show counter</translation>
    </message>
    <message>
        <source>Stoppuhr starten</source>
        <translation>Start stopwatch</translation>
    </message>
    <message>
        <source>Stoppuhr anhalten</source>
        <translation>Stop stopwatch</translation>
    </message>
    <message>
        <source>Stoppuhr zurücksetzen</source>
        <translation>Reset stopwatch</translation>
    </message>
    <message>
        <source>Timer starten</source>
        <translation>Start timer</translation>
    </message>
    <message>
        <source>Timer anhalten</source>
        <translation>Stop timer</translation>
    </message>
    <message>
        <source>Weckzeit anzeigen</source>
        <translation>Show alarm time</translation>
    </message>
    <message>
        <source>Wecker aus</source>
        <translation>Alarm off</translation>
    </message>
    <message>
        <source>Zeitzeichen :00</source>
        <translation>Time signal :00</translation>
    </message>
    <message>
        <source>Uhrzeit anzeigen</source>
        <translation>Show time</translation>
    </message>
    <message>
        <source>Datum anzeigen</source>
        <translation>Show date</translation>
    </message>
    <message>
        <source>Zufallszahlen kurz</source>
        <translation>Random numbers short</translation>
    </message>
    <message>
        <source>Zufallszahlen lang</source>
        <translation>Random numbers long</translation>
    </message>
    <message>
        <source>Zufallszahlen dauernd</source>
        <translation>Random numbers continuous</translation>
    </message>
    <message>
        <source>Zufallszahlen anhalten</source>
        <translation>Stop random numbers</translation>
    </message>
    <message>
        <source>Helligkeitssensor anzeigen</source>
        <translation>Show brightness sensor</translation>
    </message>
    <message>
        <source>Uhr stellen</source>
        <translation>Set clock</translation>
    </message>
    <message>
        <source>Datum stellen</source>
        <translation>Set date</translation>
    </message>
    <message>
        <source>Helligkeit</source>
        <translation>Brightness</translation>
    </message>
    <message>
        <source>Kommando</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Adapter</source>
        <translation>Adapter</translation>
    </message>
    <message>
        <source>Letztes Ergebnis</source>
        <translation>Last result</translation>
    </message>
    <message>
        <source>keine Antwort des Brokers</source>
        <translation>no answer from the broker</translation>
    </message>
    <message>
        <source>TLS lässt sich nicht einrichten: </source>
        <translation>TLS cannot be set up: </translation>
    </message>
    <message>
        <source>kein MQTT-Client</source>
        <translation>no MQTT client</translation>
    </message>
    <message>
        <source>der Broker hat die Verbindung beendet</source>
        <translation>the broker ended the connection</translation>
    </message>
    <message>
        <source>Der Broker lehnt die Anmeldung ab: Benutzer oder Passwort falsch, oder keine Berechtigung (%1). --user und --password-file prüfen.</source>
        <translation>The broker refuses the login: wrong user or password, or not authorised (%1). Check --user and --password-file.</translation>
    </message>
    <message>
        <source>Das Zertifikat des Brokers ist nicht vertrauenswürdig (%1). Die CA mit --cafile angeben, und den Namen des Brokers so, wie er im Zertifikat steht.</source>
        <translation>The broker&apos;s certificate is not trusted (%1). Give the CA with --cafile, and the broker&apos;s name as the certificate has it.</translation>
    </message>
    <message>
        <source>TLS-Verbindung zum Broker gescheitert. Spricht der Port TLS?</source>
        <translation>TLS connection to the broker failed. Does the port speak TLS?</translation>
    </message>
    <message>
        <source>TLS-Verbindung zum Broker gescheitert (%1). Spricht der Port TLS?</source>
        <translation>TLS connection to the broker failed (%1). Does the port speak TLS?</translation>
    </message>
    <message>
        <source>die Einstellungen aus DATEI: je Zeile NAME = WERT mit den
langen Namen der Optionen, # für Kommentare; eine Option
der Kommandozeile ersetzt dieselbe Wahl der Datei</source>
        <translation>the settings from FILE: one NAME = VALUE a line with
the long names of the options, # for comments; an
option on the command line replaces the same choice
of the file</translation>
    </message>
    <message>
        <source>%1 steht schon in Zeile %2.</source>
        <translation>%1 is given in line %2 already.</translation>
    </message>
    <message>
        <source>die Passwortdatei</source>
        <translation>the password file</translation>
    </message>
    <message>
        <source>--password-file: in der Datei steht kein Passwort.</source>
        <translation>--password-file: the file holds no password.</translation>
    </message>
    <message>
        <source>Achtung: jeder darf die Passwortdatei (--password-file) lesen; besser chmod 600 oder 640.</source>
        <translation>Warning: anyone may read the password file (--password-file); better chmod 600 or 640.</translation>
    </message>
    <message>
        <source>Aufruf: %1 --broker URL --id ID [OPTIONEN]
         (--device PFAD | --port N [--dir ORDNER] | --user-config)
       %1 --config DATEI [OPTIONEN]
       %1 --ports [--dir ORDNER | --user-config]

Verbindet eine Glimmora-Uhr mit einem MQTT-Broker: jede Nachricht auf
PRÄFIX/ID/befehl (und PRÄFIX/alle/befehl) ist eine Kommandozeile wie für
glimmora-send (05, uhr, taste 500, zaehlen 5, helligkeit 75, ...; alle Wörter:
glimmora-send --list-words) und geht mit denselben Bytes an den Adapter wie
vom Fenster. Die Antwort kommt als JSON auf PRÄFIX/ID/ergebnis.

Themen:
  PRÄFIX/ID/befehl    ein Kommando je Nachricht (höchstens 1024 Byte UTF-8)
  PRÄFIX/alle/befehl  ein Kommando an alle Uhren
  PRÄFIX/ID/ergebnis  je Kommando: command, ok, refusal, frames (bytes, echo)
  PRÄFIX/ID/status    online / offline (gespeichert, auch als letzter Wille)
  PRÄFIX/ID/adapter   ob der Port offen ist, und warum nicht (gespeichert)

Optionen:
</source>
        <translation>Usage: %1 --broker URL --id ID [OPTIONS]
        (--device PATH | --port N [--dir FOLDER] | --user-config)
       %1 --config FILE [OPTIONS]
       %1 --ports [--dir FOLDER | --user-config]

Connects a Glimmora clock to an MQTT broker: every message on
PREFIX/ID/befehl (and PREFIX/alle/befehl) is a command line as for
glimmora-send (05, uhr, taste 500, zaehlen 5, helligkeit 75, ...; all words:
glimmora-send --list-words) and goes to the adapter with the same bytes as
from the window. The answer comes as JSON on PREFIX/ID/ergebnis.

Topics:
  PREFIX/ID/befehl    one command a message (at most 1024 bytes of UTF-8)
  PREFIX/alle/befehl  one command to all clocks
  PREFIX/ID/ergebnis  per command: command, ok, refusal, frames (bytes, echo)
  PREFIX/ID/status    online / offline (retained, also as the last will)
  PREFIX/ID/adapter   whether the port is open, and why not (retained)

Options:
</translation>
    </message>
    <message>
        <source>die Uhr täglich um HH:MM nach der Zeit des PCs stellen
(wie „uhr“), und nach jeder Umstellung auf Sommer-
oder Winterzeit</source>
        <translation>set the clock to the PC&apos;s time daily at HH:MM (as
“uhr”), and after every change to or from daylight
saving time</translation>
    </message>
    <message>
        <source>Nächster Zeitplan</source>
        <translation>Next scheduled run</translation>
    </message>
    <message>
        <source>EINTRAG</source>
        <translation>ENTRY</translation>
    </message>
    <message>
        <source>„ZEIT [TAGE] BEFEHL“: das Kommando zu dieser Zeit, z. B.
„22:00 helligkeit 10“, „07:00 Mo-Fr helligkeit auto“;
mehrmals für mehrere Einträge</source>
        <translation>“TIME [DAYS] COMMAND”: the command at that time, e.g.
“22:00 helligkeit 10”, “07:00 Mo-Fr helligkeit auto”;
repeat for more entries</translation>
    </message>
    <message>
        <source>keine Antwort auf die Anmeldung: dort antwortet kein MQTT-Broker</source>
        <translation>no answer to the login: no MQTT broker answers there</translation>
    </message>
    <message>
        <source>Name nicht gefunden (%1)</source>
        <translation>name not found (%1)</translation>
    </message>
    <message>
        <source>dort antwortet ein Web-Server, kein MQTT-Broker</source>
        <translation>a web server answers there, no MQTT broker</translation>
    </message>
    <message>
        <source>ein anderer Client hat sich mit derselben Client-ID %1 angemeldet (läuft eine zweite Brücke mit derselben --id?)</source>
        <translation>another client logged in with the same client id %1 (is a second bridge running with the same --id?)</translation>
    </message>
    <message>
        <source>der Broker hat die Verbindung beendet: %1</source>
        <translation>the broker ended the connection: %1</translation>
    </message>
    <message>
        <source>der Broker hat die Verbindung beendet (vielleicht meldet sich ein anderer Client mit derselben Client-ID %1 an)</source>
        <translation>the broker ended the connection (perhaps another client logs in with the same client id %1)</translation>
    </message>
    <message>
        <source>die Antwort ist kein MQTT: dort antwortet kein MQTT-Broker</source>
        <translation>the answer is no MQTT: no MQTT broker answers there</translation>
    </message>
    <message>
        <source>Das Zertifikat des Brokers ist abgelaufen (%1). Der Broker braucht ein neues.</source>
        <translation>The broker&apos;s certificate has expired (%1). The broker needs a new one.</translation>
    </message>
    <message>
        <source>Das Zertifikat des Brokers gilt erst später (%1). Geht die Uhr dieses Rechners richtig?</source>
        <translation>The broker&apos;s certificate is not valid yet (%1). Is this computer&apos;s clock right?</translation>
    </message>
    <message>
        <source>Das Zertifikat des Brokers gilt nicht für %1. Den Namen des Brokers so angeben, wie er im Zertifikat steht.</source>
        <translation>The broker&apos;s certificate is not for %1. Give the broker&apos;s name as the certificate has it.</translation>
    </message>
    <message>
        <source>Der Broker nimmt keine Nachrichten auf %1 an (%2). ACL prüfen.</source>
        <translation>The broker takes no messages on %1 (%2). Check the ACL.</translation>
    </message>
    <message>
        <source>Der Broker hat das Ende nicht bestätigt: „offline“ ist vielleicht nicht angekommen (er meldet es mit dem letzten Willen, sobald er die Verbindung aufgibt).</source>
        <translation>The broker did not confirm the end: “offline” may not have arrived (it sends it as the last will once it gives up the connection).</translation>
    </message>
    <message>
        <source>Der Broker hat das Entfernen nicht bestätigt.</source>
        <translation>The broker did not confirm the removal.</translation>
    </message>
    <message>
        <source>die CA-Zertifikate lassen sich nicht laden (%1)</source>
        <translation>the CA certificates cannot be loaded (%1)</translation>
    </message>
    <message>
        <source>[ADRESSE:]PORT</source>
        <translation>[ADDRESS:]PORT</translation>
    </message>
    <message>
        <source>die Web-Seite und HTTP-API auf PORT; ohne ADRESSE nur
für diese Maschine (127.0.0.1 und ::1). --broker ist
dann nicht nötig</source>
        <translation>the web page and HTTP API on PORT; without ADDRESS for
this machine only (127.0.0.1 and ::1). --broker is then
not needed</translation>
    </message>
    <message>
        <source>Login der Web-Seite: ein crypt(3)-Hash in Zeile 1, z. B.
von „openssl passwd -6“; nötig für jede ADRESSE außer
127.0.0.1 und ::1</source>
        <translation>the web page&apos;s login: a crypt(3) hash on line 1, e.g.
from “openssl passwd -6”; needed for any ADDRESS but
127.0.0.1 and ::1</translation>
    </message>
    <message>
        <source>HTTPS: das Zertifikat (PEM) der Web-Seite</source>
        <translation>HTTPS: the web page&apos;s certificate (PEM)</translation>
    </message>
    <message>
        <source>HTTPS: sein Schlüssel (PEM)</source>
        <translation>HTTPS: its key (PEM)</translation>
    </message>
    <message>
        <source>--web: der Port fehlt, z. B. --web 8080.</source>
        <translation>--web: the port is missing, e.g. --web 8080.</translation>
    </message>
    <message>
        <source>--%1 gilt nur mit --web.</source>
        <translation>--%1 only goes with --web.</translation>
    </message>
    <message>
        <source>Der Broker nimmt keine Kommandos auf %1 an (%2); dort kommt keines an. ACL prüfen.</source>
        <translation>The broker takes no commands on %1 (%2); none arrives there. Check the ACL.</translation>
    </message>
    <message>
        <source>Der Broker erlaubt das Abonnement von %1 nicht: andere Uhren sind von hier aus nicht zu sehen.</source>
        <translation>The broker does not allow subscribing to %1: other clocks cannot be seen from here.</translation>
    </message>
    <message>
        <source>Mehr als %1 andere Uhren am Broker: %2 bleibt ungenannt.</source>
        <translation>More than %1 other clocks on the broker: %2 is not listed.</translation>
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
    <name>CommandWords</name>
    <message>
        <source>Farbe der Zeitanzeige senden wie „Set“. FARBE: ein
Name (%1,
%2) oder 0...14; &lt; und &gt; gehen
von der zuletzt gesetzten Farbe einen Schritt
(glimmora-send: zu Beginn jedes Aufrufs rt, wie das
Fenster beim Start)</source>
        <translation>send the colour of the time display as “Set”. COLOUR:
a name (%1,
%2) or 0...14; &lt; and &gt; go one
step from the colour set last (glimmora-send: at
the start of every call rd, as the window at its
start)</translation>
    </message>
    <message>
        <source>TEXT</source>
        <translation>TEXT</translation>
    </message>
    <message>
        <source>„Senden“ (Direktkommandos)</source>
        <translation>“Send” (Direct commands)</translation>
    </message>
    <message>
        <source>ein Kommandotext wie im Feld eines Direktkommandos,
z. B. 05, 1100, 6-: 1 bis 7 Zeichen 0...9 und -. Jedes
Argument, das nicht mit einem Buchstaben beginnt und
nicht zu einem Wort gehört, ist ein Kommandotext;
beginnt der erste mit -, steht -- davor</source>
        <translation>a command text as in the box of a direct command,
e.g. 05, 1100, 6-: 1 to 7 characters 0...9 and -.
Every argument that does not begin with a letter
and does not belong to a word is a command text; if
the first begins with -, -- goes before it</translation>
    </message>
    <message>
        <source>derselbe Kommandotext, ausdrücklich</source>
        <translation>the same command text, explicitly</translation>
    </message>
    <message>
        <source>SCHRITT</source>
        <translation>STEP</translation>
    </message>
    <message>
        <source>„Zählen“</source>
        <translation>“Count”</translation>
    </message>
    <message>
        <source>um SCHRITT zählen (-32768...32766; 0 wie im Fenster
als 1), immer mit dem ganzen Schritt, wie nach einer
Änderung des Felds</source>
        <translation>count by STEP (-32768...32766; 0 as in the window
as 1), always with the whole step, as after a
change of the box</translation>
    </message>
    <message>
        <source>„Zählen“ mit unverändertem Schritt</source>
        <translation>“Count” with the step unchanged</translation>
    </message>
    <message>
        <source>nur die Ziffer 0: noch einmal um den Schritt zählen,
den die Uhr zuletzt bekam</source>
        <translation>only the digit 0: count once more by the step the
clock got last</translation>
    </message>
    <message>
        <source>„Reset“ (Zähler)</source>
        <translation>“Reset” (Counter)</translation>
    </message>
    <message>
        <source>„Anzeigen“ (Zähler)</source>
        <translation>“Show” (Counter)</translation>
    </message>
    <message>
        <source>ZEIT</source>
        <translation>TIME</translation>
    </message>
    <message>
        <source>„Set“ (Stoppuhr)</source>
        <translation>“Set” (Stopwatch)</translation>
    </message>
    <message>
        <source>Startzeit [(h(m))mss] oder [mm] (0...90000) setzen
und starten</source>
        <translation>set the start time [(h(m))mss] or [mm] (0...90000)
and start</translation>
    </message>
    <message>
        <source>„Start“ (Stoppuhr)</source>
        <translation>“Start” (Stopwatch)</translation>
    </message>
    <message>
        <source>„Stop“ (Stoppuhr)</source>
        <translation>“Stop” (Stopwatch)</translation>
    </message>
    <message>
        <source>„Reset“ (Stoppuhr)</source>
        <translation>“Reset” (Stopwatch)</translation>
    </message>
    <message>
        <source>die Ablaufzeit</source>
        <translation>the run time</translation>
    </message>
    <message>
        <source>„Set“ (Timer)</source>
        <translation>“Set” (Timer)</translation>
    </message>
    <message>
        <source>Ablaufzeit [(m)m] oder [((h)m)mss] (0...90000),
gesendet wie getippt</source>
        <translation>run time [(m)m] or [((h)m)mss] (0...90000), sent
as typed</translation>
    </message>
    <message>
        <source>HHMM</source>
        <translation>HHMM</translation>
    </message>
    <message>
        <source>„&gt;Alarm“</source>
        <translation>“&gt;Alarm”</translation>
    </message>
    <message>
        <source>„Start“ (Timer)</source>
        <translation>“Start” (Timer)</translation>
    </message>
    <message>
        <source>„Stop“ (Timer)</source>
        <translation>“Stop” (Timer)</translation>
    </message>
    <message>
        <source>der Text</source>
        <translation>the text</translation>
    </message>
    <message>
        <source>„Senden“ (Daten)</source>
        <translation>“Send” (Data)</translation>
    </message>
    <message>
        <source>1 bis 6 Ziffern anzeigen</source>
        <translation>show 1 to 6 digits</translation>
    </message>
    <message>
        <source>„Zeit“</source>
        <translation>“Time” (Interface)</translation>
    </message>
    <message>
        <source>„Datum“</source>
        <translation>“Date” (Interface)</translation>
    </message>
    <message>
        <source>STUFE</source>
        <translation>LEVEL</translation>
    </message>
    <message>
        <source>„Auto“, „°Auto“, „1“ ... „99“</source>
        <translation>“Auto”, “°Auto”, “1” ... “99”</translation>
    </message>
    <message>
        <source>Helligkeit: auto, auto-min (°Auto, mit Mindest-
helligkeit) oder 1, 5, 10, 20, 33, 50, 75, 99 (%)</source>
        <translation>brightness: auto, auto-min (°Auto, with least
brightness) or 1, 5, 10, 20, 33, 50, 75, 99 (%)</translation>
    </message>
    <message>
        <source>FARBE|&lt;|&gt;</source>
        <translation>COLOUR|&lt;|&gt;</translation>
    </message>
    <message>
        <source>„&lt;“, „&gt;“, „Set“ (Farbe Zeitanzeige)</source>
        <translation>“&lt;”, “&gt;”, “Set” (Colour of time display)</translation>
    </message>
    <message>
        <source>„&lt;“, „&gt;“, „Set“ (Farbe Datumsanzeige)</source>
        <translation>“&lt;”, “&gt;”, “Set” (Colour of date display)</translation>
    </message>
    <message>
        <source>dasselbe für die Datumsanzeige</source>
        <translation>the same for the date display</translation>
    </message>
    <message>
        <source>STELLE WERT</source>
        <translation>PLACE VALUE</translation>
    </message>
    <message>
        <source>„Set 1“ ... „Set 6“</source>
        <translation>“Set 1” ... “Set 6”</translation>
    </message>
    <message>
        <source>RGB-Wert 000...999 der Ziffernstelle 1...6 (von links)</source>
        <translation>RGB value 000...999 of digit 1...6 (from the left)</translation>
    </message>
    <message>
        <source>F1 F2 F3 F4 F5 F6</source>
        <translation>C1 C2 C3 C4 C5 C6</translation>
    </message>
    <message>
        <source>„&lt;“, „&gt;“, „Set“ (Farbindex)</source>
        <translation>“&lt;”, “&gt;”, “Set” (Colour index)</translation>
    </message>
    <message>
        <source>je Ziffernstelle von links eine FARBE wie bei farbe
zeit; mit einer Farbe 10...14 zu lang wie im Fenster</source>
        <translation>a COLOUR for each digit from the left, as for farbe
zeit; with a colour 10...14 too long, as in the window</translation>
    </message>
    <message>
        <source>die Weckzeit</source>
        <translation>the alarm time</translation>
    </message>
    <message>
        <source>„Set“ (Wecker)</source>
        <translation>“Set” (Alarm)</translation>
    </message>
    <message>
        <source>Weckzeit [hmm] oder [hhmm] stellen</source>
        <translation>set the alarm time [hmm] or [hhmm]</translation>
    </message>
    <message>
        <source>„Aus“ (Wecker)</source>
        <translation>“Off” (Alarm)</translation>
    </message>
    <message>
        <source>„Anzeigen“ (Wecker)</source>
        <translation>“Show” (Alarm)</translation>
    </message>
    <message>
        <source>„Uhr“</source>
        <translation>“Time” (Set clock)</translation>
    </message>
    <message>
        <source>die Uhrzeit des PCs: Stunden und Minuten sofort,
2000 ms später die Sekunden dieses Augenblicks (ist
es dann eine neue Minute, vor ihnen deren Stunden
und Minuten)</source>
        <translation>the PC&apos;s time: hours and minutes at once, 2000 ms
later the seconds of that moment (if it is a new
minute by then, its hours and minutes before them)</translation>
    </message>
    <message>
        <source>„Dat.“</source>
        <translation>“Date” (Set clock)</translation>
    </message>
    <message>
        <source>das Datum des PCs</source>
        <translation>the PC&apos;s date</translation>
    </message>
    <message>
        <source>die Zeit oder das Datum</source>
        <translation>the time or the date</translation>
    </message>
    <message>
        <source>„Set“ (Uhr stellen)</source>
        <translation>“Set” (Set clock)</translation>
    </message>
    <message>
        <source>Uhr stellen: [ss], [hhmm] oder Datum [ddmmjj]</source>
        <translation>set the clock: [ss], [hhmm] or date [ddmmyy]</translation>
    </message>
    <message>
        <source>„-&gt; :00“</source>
        <translation>“-&gt; :00”</translation>
    </message>
    <message>
        <source>„Zufall“</source>
        <translation>“Rand.”</translation>
    </message>
    <message>
        <source>„@“</source>
        <translation>“@”</translation>
    </message>
    <message>
        <source>„@@“</source>
        <translation>“@@”</translation>
    </message>
    <message>
        <source>„Stop“ (Zufallszahlen)</source>
        <translation>“Stop” (Random numbers)</translation>
    </message>
    <message>
        <source>MUSTER</source>
        <translation>PATTERN</translation>
    </message>
    <message>
        <source>das Muster</source>
        <translation>the pattern</translation>
    </message>
    <message>
        <source>„Set“ (Zufallszahlen)</source>
        <translation>“Set” (Random numbers)</translation>
    </message>
    <message>
        <source>1 bis 6 Zeichen: 0=leer, 1=sofort, 2...8=Laufzeit,
9=Dauer, -=Chaos</source>
        <translation>1 to 6 characters: 0=blank, 1=at once, 2...8=run
time, 9=lasting, -=chaos</translation>
    </message>
    <message>
        <source>„LDR“</source>
        <translation>“LDR”</translation>
    </message>
    <message>
        <source>[START BASIS ZIFFER TRENN ENDE]</source>
        <translation>[START BASE DIGIT SEP END]</translation>
    </message>
    <message>
        <source>„Set“ (Impulszeiten)</source>
        <translation>“Set” (Pulse durations)</translation>
    </message>
    <message>
        <source>die fünf Impulszeiten in ms (je 0...255) in den
Adapter laden. Ohne Werte: die Zeiten aus Tavello.imp
im Ordner, wie das Fenster sie beim Start liest (ohne
Datei: 60 50 30 50 80)</source>
        <translation>load the five pulse durations in ms (0...255 each)
into the adapter. Without values: the durations of
Tavello.imp in the folder, as the window reads them
at its start (without the file: 60 50 30 50 80)</translation>
    </message>
    <message>
        <source>„1000“</source>
        <translation>“1000”</translation>
    </message>
    <message>
        <source>ein Impuls von 1000 ms</source>
        <translation>a pulse of 1000 ms</translation>
    </message>
    <message>
        <source>„200“</source>
        <translation>“200”</translation>
    </message>
    <message>
        <source>ein Impuls von 200 ms</source>
        <translation>a pulse of 200 ms</translation>
    </message>
    <message>
        <source>„Start“ (Impulse)</source>
        <translation>“Start” (pulses)</translation>
    </message>
    <message>
        <source>nur der Startimpuls</source>
        <translation>the start pulse only</translation>
    </message>
    <message>
        <source>MS</source>
        <translation>MS</translation>
    </message>
    <message>
        <source>„Ta“</source>
        <translation>“Ta”</translation>
    </message>
    <message>
        <source>die Glimmora-Taste drücken, MS ms (0...60000) halten,
loslassen</source>
        <translation>press the Glimmora key, hold it MS ms (0...60000),
release it</translation>
    </message>
    <message>
        <source>„Set Ta“</source>
        <translation>“Set Ta”</translation>
    </message>
    <message>
        <source>noch nicht verfügbar: stets abgelehnt wie im Fenster</source>
        <translation>not yet available: always refused, as in the window</translation>
    </message>
    <message>
        <source>der Timer läuft zur Uhrzeit HHMM ab (höchstens
8 h 59 min später), gerechnet mit der Minute des PCs,
wenn das Kommando gesendet wird</source>
        <translation>the timer runs out at the time HHMM (at most
8 h 59 min later), reckoned from the PC&apos;s minute
when the command is sent</translation>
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
    <message>
        <source>%1: %2 fehlt.</source>
        <translation>%1: %2 is missing.</translation>
    </message>
    <message>
        <source>; meinten Sie %1?</source>
        <translation>; did you mean %1?</translation>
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
    <message>
        <source>fremde Verknüpfung</source>
        <translation>foreign link</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht lesen: %2</source>
        <translation>%1 cannot be read: %2</translation>
    </message>
    <message>
        <source>%1 ist keine gewöhnliche Datei.</source>
        <translation>%1 is not a regular file.</translation>
    </message>
    <message>
        <source>%1 ist zu groß (höchstens %2 Byte).</source>
        <translation>%1 is too large (at most %2 bytes).</translation>
    </message>
    <message>
        <source>%1 lässt sich nicht ganz lesen.</source>
        <translation>%1 cannot be read completely.</translation>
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
    <name>LineOutput</name>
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
    <message>
        <source>Ordner für den Link (Vorgabe: der aktuelle Ordner)</source>
        <translation>folder for the link (default: the current folder)</translation>
    </message>
    <message>
        <source>Port 1 bis 32 (Vorgabe: 1)</source>
        <translation>port 1 to 32 (default: 1)</translation>
    </message>
    <message>
        <source>statt dessen eine echte serielle Leitung mitlesen
(9600 Baud, 8N1, roh, nur lesen); ein Name ohne / im
aktuellen Ordner, sonst unter /dev</source>
        <translation>read a real serial line instead (9600 baud, 8N1,
raw, read only); a name without / in the current
folder, else under /dev</translation>
    </message>
    <message>
        <source>je Zeile ein JSON-Objekt: time, bytes, kind, fields</source>
        <translation>one JSON object a line: time, bytes, kind, fields</translation>
    </message>
    <message>
        <source>Aufruf: glimmora-monitor [--dir ORDNER] [--port N] [--json]
        glimmora-monitor --device GERÄT [--json]

Ein virtueller Adapter für die Glimmora-Fernsteuerung: zeigt jeden Rahmen, der
ankommt, mit Zeit, Bytes und Bedeutung.

Ohne --device legt er ein Pseudo-Terminal an und im ORDNER den Link COM&lt;N&gt;
darauf, so dass Port N des Fensters ihn erreicht. Beim Beenden (Strg+C,
SIGTERM) wird der Link wieder entfernt. Eine Datei oder ein Link namens COM&lt;N&gt;,
in welcher Schreibweise auch immer, bleibt unberührt: dann startet er nicht.

</source>
        <translation>Usage: glimmora-monitor [--dir FOLDER] [--port N] [--json]
       glimmora-monitor --device DEVICE [--json]

A virtual adapter for the Glimmora remote control: shows every frame that
arrives, with time, bytes and meaning.

Without --device it makes a pseudo-terminal and in FOLDER the link COM&lt;N&gt; to
it, so that port N of the window reaches it. On the end (Ctrl+C, SIGTERM) the
link is removed again. A file or link named COM&lt;N&gt;, in whatever letter case,
is left alone: then it does not start.

</translation>
    </message>
    <message>
        <source>
Rückgabewert: 0 nach Strg+C, SIGTERM oder SIGHUP; 1 wenn die Leitung nicht zu
öffnen ist, verloren ging oder die Ausgabe geschlossen oder voll ist; 2 bei
falschem Aufruf (auch ein ORDNER, der keiner ist, oder ein GERÄT, das kein
Terminal ist), wenn COM&lt;N&gt; schon existiert oder Hilfe oder Version nicht
auszugeben sind.
</source>
        <translation>
Exit status: 0 after Ctrl+C, SIGTERM or SIGHUP; 1 when the line cannot be
opened or was lost, or the output is closed or full; 2 on a wrong call (also a
FOLDER that is none, or a DEVICE that is no terminal), when COM&lt;N&gt; exists
already, or when help or version cannot be written.
</translation>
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
    <message>
        <source>Gerät entfernt</source>
        <translation>device removed</translation>
    </message>
    <message>
        <source>Das Gerät ist %1 (über den Link %2). </source>
        <translation>The device is %1 (through the link %2). </translation>
    </message>
    <message>
        <source>COM%1 ist %2 (über den Link %3). </source>
        <translation>COM%1 is %2 (through the link %3). </translation>
    </message>
    <message>
        <source>Es ist ein Pseudo-Terminal von %1: es gehört dem Benutzer, dessen Programm es geöffnet hat. Dieses Programm als %1 starten oder das andere (z. B. glimmora-monitor) als eigener Benutzer.</source>
        <translation>It is a pseudo-terminal of %1: it belongs to the user whose program opened it. Run this program as %1, or the other one (e.g. glimmora-monitor) as your own user.</translation>
    </message>
    <message>
        <source>den Prozess %1 gibt es nicht mehr</source>
        <translation>the process %1 is gone</translation>
    </message>
    <message>
        <source>kein Prozess hält sie</source>
        <translation>no process holds it</translation>
    </message>
    <message>
        <source>: verwaiste Sperrdatei %1 von %2 (%3); das Gerät wird trotzdem benutzt. Nur %2 oder root darf sie entfernen: sudo rm %1</source>
        <translation>: stale lock file %1 of %2 (%3); the device is used all the same. Only %2 or root may remove it: sudo rm %1</translation>
    </message>
    <message>
        <source>. Adapter prüfen; ist er wieder da, wird der Port von selbst wieder geöffnet.</source>
        <translation>. Check the adapter; once it is back, the port is opened again by itself.</translation>
    </message>
    <message>
        <source>Kommandos über das Thema %1 der Brücke (ID aus ihrer Konfiguration)</source>
        <translation>commands through the bridge&apos;s topic %1 (the ID from its configuration)</translation>
    </message>
    <message>
        <source>Kommandos über das Thema %1, z. B. mosquitto_pub -t %1 -m uhr</source>
        <translation>commands through the topic %1, e.g. mosquitto_pub -t %1 -m uhr</translation>
    </message>
    <message>
        <source> %1 hält glimmora-mqtt (PID %2): </source>
        <translation> %1 is held by glimmora-mqtt (PID %2): </translation>
    </message>
    <message>
        <source> %1 hält glimmora-mqtt (Uhr „%2“, PID %3): </source>
        <translation> %1 is held by glimmora-mqtt (clock “%2”, PID %3): </translation>
    </message>
    <message>
        <source>Solange die Brücke läuft, gehört ihr der Port; die Uhr stellt sie selbst mit --uhr-stellen oder --zeitplan.</source>
        <translation>While the bridge runs, the port is its own; it sets the clock itself with --uhr-stellen or --zeitplan.</translation>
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
    <name>ScheduleText</name>
    <message>
        <source>Zeitplan: leerer Eintrag; erwartet „ZEIT [TAGE] BEFEHL“.</source>
        <translation>Schedule: empty entry; expected “TIME [DAYS] COMMAND”.</translation>
    </message>
    <message>
        <source>Zeitplan „%1“: die Zeit HH:MM fehlt oder passt nicht.</source>
        <translation>Schedule “%1”: the time HH:MM is missing or does not fit.</translation>
    </message>
    <message>
        <source>Zeitplan „%1“: das Kommando fehlt.</source>
        <translation>Schedule “%1”: the command is missing.</translation>
    </message>
    <message>
        <source>Zeitplan „%1“: %2</source>
        <translation>Schedule “%1”: %2</translation>
    </message>
</context>
<context>
    <name>SendText</name>
    <message>
        <source>nichts senden, nur die Echozeilen zeigen, zu denselben
Zeiten; braucht kein Gerät</source>
        <translation>send nothing, only show the echo lines, at the same
times; needs no device</translation>
    </message>
    <message>
        <source>keine Echozeilen</source>
        <translation>no echo lines</translation>
    </message>
    <message>
        <source>[OPTIONEN] KOMMANDO...</source>
        <translation>[OPTIONS] COMMAND...</translation>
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
        <source>alle Kommandowörter zeigen, eines je Zeile, wie sie
getippt werden (für die Vervollständigung der Shell)</source>
        <translation>show all command words, one a line, as they are
typed (for the shell&apos;s completion)</translation>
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
        <source> [OPTIONEN] KOMMANDO [KOMMANDO...]

Sendet Kommandos an die Glimmora-Uhr über den seriellen Adapter (9600 Baud,
8N1), mit denselben Regeln, Bytes und Meldungen wie das Fenster glimmora.
Braucht keine Anzeige; für Skripte und cron.

Optionen (vor den Kommandos):
</source>
        <translation> [OPTIONS] COMMAND [COMMAND...]

Sends commands to the Glimmora clock through the serial adapter (9600 baud,
8N1), with the same rules, bytes and messages as the window glimmora.
Needs no display; for scripts and cron.

Options (before the commands):
</translation>
    </message>
    <message>
        <source>
Kommandos (Wörter in beliebiger Schreibweise, daneben der Knopf des
Fensters, für den es steht; Ablehnungen mit dessen Texten):
</source>
        <translation>
Commands (words in any letter case, beside each the button of the window it
stands for; refusals with that button&apos;s texts; the words are German):
</translation>
    </message>
    <message>
        <source>die Werte der Wörter mit festen Werten zeigen, je Zeile
das Wort, ein Tabulator und die Werte (für die Shell)</source>
        <translation>show the values of the words with a fixed set of
values, on each line the word, a tab and the values
(for the shell)</translation>
    </message>
    <message>
        <source>
Jedes Wort erklärt: man glimmora-send; alle Wörter, eines je Zeile:
glimmora-send --list-words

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
  6  glimmora-mqtt hält den Port: Kommandos gehen über die Brücke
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
Every word explained: man glimmora-send; all words, one a line:
glimmora-send --list-words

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
  6  glimmora-mqtt holds the port: commands go through the bridge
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
        <source>Das Fenster legt ihn an, wenn es aus dem Menü startet (glimmora --user-config); dort den Port wählen und mit „Ende“ beenden, dann kennt glimmora-send den Port.</source>
        <translation>The window makes it when it starts from the menu (glimmora --user-config); choose the port there and end with “Exit”, then glimmora-send knows the port.</translation>
    </message>
</context>
<context>
    <name>ServiceText</name>
    <message>
        <source>Die Brücke ist beendet.</source>
        <translation>The bridge has ended.</translation>
    </message>
    <message>
        <source>Abgebrochen: die Brücke endet.</source>
        <translation>Cancelled: the bridge is ending.</translation>
    </message>
    <message>
        <source>Adapter %1 offen.</source>
        <translation>Adapter %1 open.</translation>
    </message>
    <message>
        <source>Warteschlange voll: %1 Kommandos warten; abgelehnt.</source>
        <translation>Queue full: %1 commands waiting; refused.</translation>
    </message>
    <message>
        <source>Umstellung der Uhrzeit: die Uhr wird gestellt.</source>
        <translation>Daylight saving time changed: setting the clock.</translation>
    </message>
    <message>
        <source>Tägliches Stellen der Uhr.</source>
        <translation>Daily setting of the clock.</translation>
    </message>
    <message>
        <source>Warteschlange voll: %1 Kommandos warten.</source>
        <translation>Queue full: %1 commands waiting.</translation>
    </message>
    <message>
        <source>Kommando „%1“ (%2) abgelehnt: %3</source>
        <translation>Command “%1” (%2) refused: %3</translation>
    </message>
    <message>
        <source>Nachricht zu lang (%1 Byte, höchstens %2).</source>
        <translation>Message too long (%1 bytes, at most %2).</translation>
    </message>
    <message>
        <source>Nachricht ist kein UTF-8-Text.</source>
        <translation>Message is not UTF-8 text.</translation>
    </message>
    <message>
        <source>Gespeicherte (retained) Nachricht: wird nicht ausgeführt.</source>
        <translation>Retained message: not carried out.</translation>
    </message>
    <message>
        <source>Optionen gibt es im Befehl nicht: „%1“.</source>
        <translation>A command has no options: “%1”.</translation>
    </message>
    <message>
        <source>Kein Kommando angegeben.</source>
        <translation>No command given.</translation>
    </message>
    <message>
        <source>Zeitplan nachgeholt: „%1“.</source>
        <translation>Schedule caught up: “%1”.</translation>
    </message>
    <message>
        <source>Zeitplan: „%1“.</source>
        <translation>Schedule: “%1”.</translation>
    </message>
    <message>
        <source>Der Adapter ist wieder da: das Stellen der Uhr von %1 wird nachgeholt.</source>
        <translation>The adapter is back: the clock setting of %1 is made now.</translation>
    </message>
    <message>
        <source>Die Uhr wird gestellt, sobald der Adapter wieder da ist.</source>
        <translation>The clock will be set once the adapter is back.</translation>
    </message>
    <message>
        <source>Das Gerät %1 nimmt nichts an: %2 Byte warten noch; abgelehnt.</source>
        <translation>The device %1 takes nothing: %2 bytes still waiting; refused.</translation>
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
    <name>WebPage</name>
    <message>
        <source>Letzte Befehle</source>
        <translation>Last commands</translation>
    </message>
    <message>
        <source>Zeit</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Von</source>
        <translation>From</translation>
    </message>
    <message>
        <source>Befehl</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>Bytes</source>
        <translation>Bytes</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Uhr</source>
        <translation>Clock</translation>
    </message>
    <message>
        <source>diese Uhr</source>
        <translation>this clock</translation>
    </message>
    <message>
        <source>alle Uhren</source>
        <translation>all clocks</translation>
    </message>
    <message>
        <source>Keine Verbindung zur Bridge, neuer Versuch läuft …</source>
        <translation>No connection to the bridge, trying again …</translation>
    </message>
    <message>
        <source>Passwort</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Anmelden</source>
        <translation>Log in</translation>
    </message>
    <message>
        <source>angenommen, Antwort folgt</source>
        <translation>accepted, the answer follows</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Deutsch</translation>
    </message>
</context>
<context>
    <name>WebText</name>
    <message>
        <source>--web-cert und --web-key gehören zusammen.</source>
        <translation>--web-cert and --web-key go together.</translation>
    </message>
    <message>
        <source>--web auf %1 ist mehr als diese Maschine: dafür ist ein Login nötig, --web-password-file DATEI.</source>
        <translation>--web on %1 is more than this machine: that needs a login, --web-password-file FILE.</translation>
    </message>
    <message>
        <source>--web-cert: in %1 steht kein PEM-Zertifikat.</source>
        <translation>--web-cert: %1 holds no PEM certificate.</translation>
    </message>
    <message>
        <source>--web-key: in %1 steht kein PEM-Schlüssel ohne Passwort.</source>
        <translation>--web-key: %1 holds no PEM key without a passphrase.</translation>
    </message>
    <message>
        <source>--web: %1 Port %2 ist nicht zu haben (%3).</source>
        <translation>--web: %1 port %2 cannot be had (%3).</translation>
    </message>
    <message>
        <source>Web-Seite auf %1%2</source>
        <translation>Web page on %1%2</translation>
    </message>
    <message>
        <source>, mit Login</source>
        <translation>, with login</translation>
    </message>
    <message>
        <source>Web: falsches Passwort von %1 (%2. Fehlversuch in Folge)</source>
        <translation>Web: wrong password from %1 (failure %2 in a row)</translation>
    </message>
    <message>
        <source>--web-password-file: in %1 steht kein Hash.</source>
        <translation>--web-password-file: %1 holds no hash.</translation>
    </message>
    <message>
        <source>--web-password-file: in %1 steht kein crypt(3)-Hash, sondern wohl ein Passwort. Einen Hash erzeugt „openssl passwd -6“ oder „mkpasswd -m yescrypt“.</source>
        <translation>--web-password-file: %1 holds no crypt(3) hash but, it seems, a password. “openssl passwd -6” or “mkpasswd -m yescrypt” make a hash.</translation>
    </message>
    <message>
        <source>--web-password-file: die C-Bibliothek kennt das Verfahren des Hashs in %1 nicht.</source>
        <translation>--web-password-file: the C library does not know the method of the hash in %1.</translation>
    </message>
    <message>
        <source>--web: „%1“ ist kein [ADRESSE:]PORT.</source>
        <translation>--web: “%1” is no [ADDRESS:]PORT.</translation>
    </message>
    <message>
        <source>--web: „%1“ ist kein Port (1...65535).</source>
        <translation>--web: “%1” is no port (1...65535).</translation>
    </message>
    <message>
        <source>--web: „%1“ ist keine IP-Adresse.</source>
        <translation>--web: “%1” is no IP address.</translation>
    </message>
</context>
<context>
    <name>WindowCommandLine</name>
    <message>
        <source>[--dir ORDNER | --user-config]</source>
        <translation>[--dir FOLDER | --user-config]</translation>
    </message>
    <message>
        <source>--dir und --user-config schließen einander aus</source>
        <translation>--dir and --user-config exclude each other</translation>
    </message>
    <message>
        <source>„%1“ ist kein Ordner</source>
        <translation>“%1” is not a folder</translation>
    </message>
    <message>
        <source>Ordner „%1“ kann nicht angelegt werden</source>
        <translation>folder “%1” cannot be made</translation>
    </message>
    <message>
        <source>Aufruf: glimmora [OPTION]
Fernsteuerung für die Glimmora-Uhr: ein Fenster, das die Befehle über den
seriellen Adapter (9600 Baud, 8N1) an die Uhr sendet.

Die Dateien tavello.ini und Tavello.imp und die Links COM&lt;n&gt; liegen im
aktuellen Ordner, mit --dir oder --user-config in dem dort genannten.

Optionen:
  --dir ORDNER     Dateien und Links COM&lt;n&gt; in ORDNER; wird bei Bedarf
                   angelegt.
  --user-config    Dateien und Links COM&lt;n&gt; im Konfigurationsordner des
                   Benutzers (%1); wird bei Bedarf angelegt.
  --sprache de|en  Sprache der Texte: de (Deutsch) oder en (Englisch);
                   sonst nach der Umgebung (LANGUAGE, LC_ALL, LANG)
  -h, --help       diese Hilfe zeigen und beenden
  -v, --version    die Version zeigen und beenden

Rückgabewert: 0 nach „Ende“, 1 bei einem Fehler, 2 bei falschem Aufruf
oder wenn Hilfe oder Version nicht auszugeben sind.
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

Exit status: 0 after “Exit”, 1 on an error, 2 on a wrong call or when
help or version cannot be written.
</translation>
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
