<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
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
</TS>
