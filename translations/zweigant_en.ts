<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="de">
<context>
    <name>Explorer</name>
    <message>
        <source>Zweigant – Erkunden</source>
        <translation>Zweigant – Explore</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Ansicht</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>&amp;Bahn</source>
        <translation>&amp;Orbit</translation>
    </message>
    <message>
        <source>Ansicht</source>
        <translation>View</translation>
    </message>
    <message>
        <source>&amp;Zurück</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>&amp;Gesamtbild</source>
        <translation>&amp;Whole picture</translation>
    </message>
    <message>
        <source>&amp;Auswahl aufheben</source>
        <translation>&amp;Clear selection</translation>
    </message>
    <message>
        <source>&amp;Bild speichern…</source>
        <translation>Save &amp;picture…</translation>
    </message>
    <message>
        <source>&amp;Melodie speichern…</source>
        <translation>Save &amp;melody…</translation>
    </message>
    <message>
        <source>B&amp;ahn speichern…</source>
        <translation>Save &amp;orbit…</translation>
    </message>
    <message>
        <source>Bahn</source>
        <translation>Orbit</translation>
    </message>
    <message>
        <source>Klang</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Startwert p₀:</source>
        <translation>Start value p₀:</translation>
    </message>
    <message>
        <source>Schritte:</source>
        <translation>Steps:</translation>
    </message>
    <message>
        <source>Tempo:</source>
        <translation>Tempo:</translation>
    </message>
    <message>
        <source>Wellenform:</source>
        <translation>Waveform:</translation>
    </message>
    <message>
        <source>Tonhöhe:</source>
        <translation>Pitch:</translation>
    </message>
    <message>
        <source>Reiner Klang</source>
        <translation>Pure sound</translation>
    </message>
    <message>
        <source>Sinus</source>
        <translation>Sine</translation>
    </message>
    <message>
        <source>Rechteck</source>
        <translation>Square</translation>
    </message>
    <message>
        <source>Dreieck</source>
        <translation>Triangle</translation>
    </message>
    <message>
        <source>Sägezahn</source>
        <translation>Sawtooth</translation>
    </message>
    <message>
        <source>linear</source>
        <translation>linear</translation>
    </message>
    <message>
        <source>Halbtöne</source>
        <translation>Semitones</translation>
    </message>
    <message>
        <source>Dur-Tonleiter</source>
        <translation>Major scale</translation>
    </message>
    <message>
        <source> Schritte/s</source>
        <translation> steps/s</translation>
    </message>
    <message>
        <source>Jede Schwingung in durchgehender Phase, ohne Nebentöne</source>
        <translation>Every oscillation in continuous phase, without side tones</translation>
    </message>
    <message>
        <source>Spinnwebdiagramm: f, die Diagonale und die letzten Schritte</source>
        <translation>Cobweb diagram: f, the diagonal and the last steps</translation>
    </message>
    <message>
        <source>Zeitreihe: p über die letzten Schritte</source>
        <translation>Time series: p over the last steps</translation>
    </message>
    <message>
        <source>Lyapunov-Exponent λ(k): rot chaotisch, blau stabil</source>
        <translation>Lyapunov exponent λ(k): red chaotic, blue stable</translation>
    </message>
    <message>
        <source>Kein k gewählt</source>
        <translation>No k selected</translation>
    </message>
    <message>
        <source>Klick ins Bild wählt ein k</source>
        <translation>A click into the picture selects a k</translation>
    </message>
    <message>
        <source>stufenlos</source>
        <translation>continuous</translation>
    </message>
    <message>
        <source>stufenlos, Halbtöne, Dur-Tonleiter: der sichtbare p-Bereich über vier Oktaven (110 … 1760 Hz); linear: wie im Hauptfenster</source>
        <translation>continuous, semitones, major scale: the visible p range over four octaves (110 … 1760 Hz); linear: as in the main window</translation>
    </message>
    <message>
        <source>&amp;Vor</source>
        <translation>&amp;Forward</translation>
    </message>
    <message>
        <source>Bild als &amp;Text…</source>
        <translation>Picture as &amp;text…</translation>
    </message>
    <message>
        <source>S&amp;chließen</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Einzelschritt</source>
        <translation>Single &amp;step</translation>
    </message>
    <message>
        <source>&amp;Neu ab p₀</source>
        <translation>&amp;Restart from p₀</translation>
    </message>
    <message>
        <source>&amp;Orientierungston bei neuer Periode</source>
        <translation>&amp;Landmark sound on a new period</translation>
    </message>
    <message>
        <source>Ein kurzes Rauschen vor den Tönen, wenn sich beim Schritt mit den Pfeiltasten Periode oder Stabilität ändern</source>
        <translation>A short burst of noise before the tones when stepping with the arrow keys changes the period or the stability</translation>
    </message>
    <message>
        <source>Ton</source>
        <translation>Sound</translation>
    </message>
    <message>
        <source>Die Töne dieses Fensters an oder aus; die Schritte gehen weiter</source>
        <translation>This window&apos;s tones on or off; the steps go on</translation>
    </message>
    <message>
        <source>Lautstärke:</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>Lautstärke der Töne dieses Fensters</source>
        <translation>Volume of this window&apos;s tones</translation>
    </message>
    <message>
        <source>Dichtebild</source>
        <translation>Density picture</translation>
    </message>
    <message>
        <source>k nach rechts, p nach oben. Eingabetaste wählt die Mitte, Pfeil links und rechts verschieben k um eine Bildspalte, Plus und Minus vergrößern und verkleinern, Strg+T beschreibt das Bild</source>
        <translation>k to the right, p upwards. Enter selects the centre, the left and right arrows move k by one pixel column, plus and minus zoom in and out, Ctrl+T describes the picture</translation>
    </message>
    <message>
        <source>λ-Streifen</source>
        <translation>λ strip</translation>
    </message>
    <message>
        <source>Spinnwebdiagramm</source>
        <translation>Cobweb diagram</translation>
    </message>
    <message>
        <source>Zeitreihe</source>
        <translation>Time series</translation>
    </message>
    <message>
        <source>Startwert p₀</source>
        <translation>Start value p₀</translation>
    </message>
    <message>
        <source>Schritte</source>
        <translation>Steps</translation>
    </message>
    <message>
        <source>Wellenform</source>
        <translation>Waveform</translation>
    </message>
    <message>
        <source>Tonhöhe</source>
        <translation>Pitch</translation>
    </message>
    <message>
        <source>Lautstärke</source>
        <translation>Volume</translation>
    </message>
    <message>
        <source>Bahn waagerecht verschieben</source>
        <translation>Scroll the orbit panel horizontally</translation>
    </message>
    <message>
        <source>Bahn senkrecht verschieben</source>
        <translation>Scroll the orbit panel vertically</translation>
    </message>
    <message>
        <source>Gewähltes k</source>
        <translation>Selected k</translation>
    </message>
    <message>
        <source>k von 0 bis 3 eingeben, Eingabetaste wählt es</source>
        <translation>Type a k from 0 to 3, Enter selects it</translation>
    </message>
    <message>
        <source>Weitere Werkzeuge</source>
        <translation>More tools</translation>
    </message>
    <message>
        <source>Statusleiste</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>Fortschritt des Bildes</source>
        <translation>Progress of the picture</translation>
    </message>
</context>
<context>
    <name>Figure</name>
    <message>
        <source>Dichte der Bahnen</source>
        <translation>Density of the orbits</translation>
    </message>
    <message>
        <source>Dichte der Bahnen von p ↦ p + k·p·(1 − p) für k von %1 bis %2 und p von %3 bis %4: je Bildspalte %5 Bahnen ab p = %6, %7 Schritte Einschwingen, %8 gezählte Schritte, %9 × %10 Bildpunkte.</source>
        <translation>Density of the orbits of p ↦ p + k·p·(1 − p) for k from %1 to %2 and p from %3 to %4: %5 orbits per pixel column from p = %6, %7 transient steps, %8 counted steps, %9 × %10 pixels.</translation>
    </message>
    <message>
        <source>Rote Linie: k = %1.</source>
        <translation>Red line: k = %1.</translation>
    </message>
    <message>
        <source>Spinnwebdiagramm</source>
        <translation>Cobweb diagram</translation>
    </message>
    <message>
        <source>Spinnwebdiagramm bei k = %1: der Graph von f, die Diagonale und %2 Schritte der Bahn ab p = %3.</source>
        <translation>Cobweb diagram at k = %1: the graph of f, the diagonal and %2 steps of the orbit from p = %3.</translation>
    </message>
    <message>
        <source>Blau: f∘f.</source>
        <translation>Blue: f∘f.</translation>
    </message>
    <message>
        <source>Türkis: f∘f∘f.</source>
        <translation>Teal: f∘f∘f.</translation>
    </message>
    <message>
        <source>Schritt</source>
        <translation>Step</translation>
    </message>
    <message>
        <source>Zeitreihe</source>
        <translation>Time series</translation>
    </message>
    <message>
        <source>Zeitreihe bei k = %1: p in den Schritten %2 bis %3.</source>
        <translation>Time series at k = %1: p in the steps %2 to %3.</translation>
    </message>
</context>
<context>
    <name>FileErrors</name>
    <message>
        <source>Der Ordner existiert nicht.</source>
        <translation>The folder does not exist.</translation>
    </message>
    <message>
        <source>Ein Teil des Pfades ist kein Ordner.</source>
        <translation>A part of the path is not a folder.</translation>
    </message>
    <message>
        <source>Keine Berechtigung, dort zu schreiben.</source>
        <translation>No permission to write there.</translation>
    </message>
    <message>
        <source>Der Datenträger ist schreibgeschützt.</source>
        <translation>The disk is write-protected.</translation>
    </message>
    <message>
        <source>Auf dem Datenträger ist kein Platz mehr.</source>
        <translation>There is no space left on the disk.</translation>
    </message>
    <message>
        <source>Das Speicherkontingent ist erschöpft.</source>
        <translation>The disk quota is used up.</translation>
    </message>
    <message>
        <source>Unter diesem Namen steht ein Ordner.</source>
        <translation>A folder has this name.</translation>
    </message>
    <message>
        <source>Der Name ist zu lang.</source>
        <translation>The name is too long.</translation>
    </message>
    <message>
        <source>Zu viele symbolische Verknüpfungen.</source>
        <translation>Too many symbolic links.</translation>
    </message>
    <message>
        <source>Die Datei wäre zu groß.</source>
        <translation>The file would be too large.</translation>
    </message>
    <message>
        <source>Ein Ein-/Ausgabefehler ist aufgetreten.</source>
        <translation>An input/output error occurred.</translation>
    </message>
    <message>
        <source>Nicht genug Speicher.</source>
        <translation>Not enough memory.</translation>
    </message>
    <message>
        <source>Der Inhalt konnte nicht erzeugt werden.</source>
        <translation>The content could not be produced.</translation>
    </message>
    <message>
        <source>Schreibfehler (Fehlernummer %1).</source>
        <translation>Write error (error number %1).</translation>
    </message>
</context>
<context>
    <name>Landmarks</name>
    <message>
        <source>Fixpunkt (k = 1,5)</source>
        <translation>Fixed point (k = 1.5)</translation>
    </message>
    <message>
        <source>Bei k = %1 läuft jede Bahn in den Fixpunkt p = 1: das Kreuz steht still, man hört einen einzigen Ton.</source>
        <translation>At k = %1 every orbit runs into the fixed point p = 1: the cross stands still, one single tone is heard.</translation>
    </message>
    <message>
        <source>Erste Verdopplung (k = 2)</source>
        <translation>First doubling (k = 2)</translation>
    </message>
    <message>
        <source>Bei k = %1 wird der Fixpunkt instabil und teilt sich: rechts davon springt die Bahn zwischen zwei Werten hin und her, zwei Töne im Wechsel.</source>
        <translation>At k = %1 the fixed point turns unstable and splits: to its right the orbit jumps between two values, two alternating tones.</translation>
    </message>
    <message>
        <source>Zweite Verdopplung (k = √6)</source>
        <translation>Second doubling (k = √6)</translation>
    </message>
    <message>
        <source>Bei k = √6 = %1 teilt sich jeder der beiden Werte noch einmal: eine Melodie aus vier Tönen.</source>
        <translation>At k = √6 = %1 each of the two values splits once more: a melody of four tones.</translation>
    </message>
    <message>
        <source>Ende der Kaskade (k ≈ 2,5699)</source>
        <translation>End of the cascade (k ≈ 2.5699)</translation>
    </message>
    <message>
        <source>Die Verdopplungen folgen immer dichter aufeinander und enden bei k ≈ %1: hier wiederholt sich die Bahn nicht mehr, das Chaos beginnt.</source>
        <translation>The doublings follow ever closer and end at k ≈ %1: here the orbit no longer repeats, chaos begins.</translation>
    </message>
    <message>
        <source>Dreierfenster (k = √8)</source>
        <translation>Period-3 window (k = √8)</translation>
    </message>
    <message>
        <source>Ab k = √8 = %1 öffnet sich mitten im Chaos ein Fenster mit einem Dreierzyklus: drei Töne, die sich stets wiederholen.</source>
        <translation>From k = √8 = %1 a window with a three-cycle opens in the midst of chaos: three tones that repeat for ever.</translation>
    </message>
    <message>
        <source>Intermittenz (knapp unter √8)</source>
        <translation>Intermittency (just below √8)</translation>
    </message>
    <message>
        <source>Knapp unter k = %1 ist der Dreierzyklus noch nicht geboren: die Bahn verweilt lange fast periodisch und bricht dann kurz chaotisch aus.</source>
        <translation>Just below k = %1 the three-cycle is not yet born: the orbit lingers almost periodically for long stretches, then breaks out chaotically for a while.</translation>
    </message>
    <message>
        <source>Bänder verschmelzen (k ≈ 2,6786)</source>
        <translation>Bands merge (k ≈ 2.6786)</translation>
    </message>
    <message>
        <source>Bei k ≈ %1 landet die Bahn des höchsten Punkts zwei Schritte später genau auf dem abstoßenden Fixpunkt p = 1: die zwei chaotischen Bänder wachsen zu einem zusammen.</source>
        <translation>At k ≈ %1 the orbit of the highest point lands two steps later exactly on the repelling fixed point p = 1: the two chaotic bands grow into one.</translation>
    </message>
    <message>
        <source>Volles Chaos (k = 3)</source>
        <translation>Full chaos (k = 3)</translation>
    </message>
    <message>
        <source>Bei k = %1 füllt die Bahn das ganze Band von 0 bis 4/3; der Lyapunov-Exponent ist ln 2, jeder Schritt verdoppelt einen kleinen Fehler.</source>
        <translation>At k = %1 the orbit fills the whole band from 0 to 4/3; the Lyapunov exponent is ln 2, each step doubles a small error.</translation>
    </message>
</context>
<context>
    <name>SaveDialogs</name>
    <message>
        <source>Bildgröße</source>
        <translation>Picture size</translation>
    </message>
    <message>
        <source> Pixel</source>
        <translation> pixels</translation>
    </message>
    <message>
        <source>Das Bild wird in dieser Größe neu berechnet.</source>
        <translation>The picture is computed anew at this size.</translation>
    </message>
    <message>
        <source>Breite:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Höhe:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>„%1“ konnte nicht gespeichert werden:
%2</source>
        <translation>“%1” could not be saved:
%2</translation>
    </message>
</context>
<context>
    <name>SceneText</name>
    <message>
        <source>Ansicht k %1 … %2, p %3 … %4.</source>
        <translation>View k %1 … %2, p %3 … %4.</translation>
    </message>
    <message>
        <source> Kein k gewählt.</source>
        <translation> No k selected.</translation>
    </message>
    <message>
        <source> Gewählt k = %1: </source>
        <translation> Selected k = %1: </translation>
    </message>
    <message>
        <source>die Bahn läuft ins Unendliche.</source>
        <translation>the orbit escapes to infinity.</translation>
    </message>
    <message>
        <source>Periode %1</source>
        <translation>period %1</translation>
    </message>
    <message>
        <source>keine Periode bis %1</source>
        <translation>no period up to %1</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>Info</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Zweigant</source>
        <translation>Zweigant</translation>
    </message>
    <message>
        <source>Version 1.0</source>
        <translation>Version 1.0</translation>
    </message>
    <message>
        <source>© 2026 Die Zweigant-Entwickler</source>
        <translation>© 2026 The Zweigant developers</translation>
    </message>
    <message>
        <source>Freie Lernsoftware für Schule und Studium, Berlin</source>
        <translation>Free learning software for school and university, Berlin</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Programmsymbol</source>
        <translation>Program icon</translation>
    </message>
</context>
<context>
    <name>TClassroom</name>
    <message>
        <source>Abbildung &amp;speichern…</source>
        <translation>Save &amp;figure…</translation>
    </message>
    <message>
        <source>Spinnweb als Abbildung speichern…</source>
        <translation>Save cobweb as figure…</translation>
    </message>
    <message>
        <source>Zeitreihe als Abbildung speichern…</source>
        <translation>Save time series as figure…</translation>
    </message>
    <message>
        <source>Ansicht &amp;kopieren</source>
        <translation>&amp;Copy view</translation>
    </message>
    <message>
        <source>Ansicht &amp;einfügen</source>
        <translation>&amp;Paste view</translation>
    </message>
    <message>
        <source>&amp;Projektormodus</source>
        <translation>&amp;Projector mode</translation>
    </message>
    <message>
        <source>&amp;Sehenswürdigkeiten</source>
        <translation>&amp;Landmarks</translation>
    </message>
    <message>
        <source>S&amp;prache</source>
        <translation>&amp;Language</translation>
    </message>
</context>
<context>
    <name>TEinstellungenDlg</name>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Lautstärke:</source>
        <translation>Volume:</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>100</source>
        <translation>100</translation>
    </message>
    <message>
        <source>Lautstärke</source>
        <translation>Volume</translation>
    </message>
</context>
<context>
    <name>TExplorerForm</name>
    <message>
        <source>Kleinste Ansicht erreicht: 1e-10 breit in k und p</source>
        <translation>Smallest view reached: 1e-10 wide in k and p</translation>
    </message>
    <message>
        <source>Ansicht: k %1 … %2, p %3 … %4</source>
        <translation>View: k %1 … %2, p %3 … %4</translation>
    </message>
    <message>
        <source>Klick ins Bild wählt ein k</source>
        <translation>A click into the picture selects a k</translation>
    </message>
    <message>
        <source>Auswahl: k = %1, p = %2</source>
        <translation>Selection: k = %1, p = %2</translation>
    </message>
    <message>
        <source>Zeiger: k = %1, p = %2</source>
        <translation>Pointer: k = %1, p = %2</translation>
    </message>
    <message>
        <source>k zwischen 0 und 3 eingeben, z. B. %1</source>
        <translation>Type a k between 0 and 3, e.g. %1</translation>
    </message>
    <message>
        <source>An&amp;halten</source>
        <translation>&amp;Pause</translation>
    </message>
    <message>
        <source>&amp;Weiter</source>
        <translation>&amp;Play</translation>
    </message>
    <message>
        <source>Anhalten (Leertaste im Bild)</source>
        <translation>Pause (Space in the picture)</translation>
    </message>
    <message>
        <source>Weiter (Leertaste im Bild)</source>
        <translation>Play (Space in the picture)</translation>
    </message>
    <message>
        <source>Einzelschritt (Punkt im Bild)</source>
        <translation>Single step (full stop in the picture)</translation>
    </message>
    <message>
        <source>Neu ab dem Startwert p₀ (0 im Bild)</source>
        <translation>Restart from the start value p₀ (0 in the picture)</translation>
    </message>
    <message>
        <source>Bild speichern</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>Bilder (*.png *.jpg *.bmp *.pgm *.ppm)</source>
        <translation>Pictures (*.png *.jpg *.bmp *.pgm *.ppm)</translation>
    </message>
    <message>
        <source>Das Bild wird berechnet …</source>
        <translation>Computing the picture …</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Das Bild wird gespeichert …</source>
        <translation>Saving the picture …</translation>
    </message>
</context>
<context>
    <name>TExplorerPlot</name>
    <message>
        <source>Kopplungsparameter k</source>
        <translation>Coupling parameter k</translation>
    </message>
    <message>
        <source>Population p</source>
        <translation>Population p</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Iteration der Verhulst-Gleichung – © 2026 Die Zweigant-Entwickler</source>
        <translation>Iteration of the Verhulst equation – © 2026 The Zweigant developers</translation>
    </message>
    <message>
        <source>&amp;Datei</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;?</source>
        <translation>&amp;?</translation>
    </message>
    <message>
        <source>&amp;Beenden</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Ton aus</source>
        <translation>&amp;Sound off</translation>
    </message>
    <message>
        <source>&amp;Einstellungen</source>
        <translation>S&amp;ettings</translation>
    </message>
    <message>
        <source>E&amp;rkunden</source>
        <translation>E&amp;xplore</translation>
    </message>
    <message>
        <source>Ctrl+R</source>
        <translation>Ctrl+R</translation>
    </message>
    <message>
        <source>&amp;Kurzbeschreibung</source>
        <translation>&amp;Short description</translation>
    </message>
    <message>
        <source>&amp;Info</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>&amp;Ton an</source>
        <translation>&amp;Sound on</translation>
    </message>
    <message>
        <source>Verzweigungsdiagramm</source>
        <translation>Bifurcation diagram</translation>
    </message>
    <message>
        <source>k von 0 bis 3 nach rechts, p von 0 bis 1,5 nach oben; eine rote Linie markiert das gewählte k, ein grünes Kreuz den jeweiligen Iterationswert</source>
        <translation>k from 0 to 3 to the right, p from 0 to 1.5 upwards; a red line marks the selected k, a green cross the current iterate</translation>
    </message>
    <message>
        <source>Parameter k</source>
        <translation>Parameter k</translation>
    </message>
    <message>
        <source>Wählt k: Pfeiltasten um eine Bildspalte, Pos1 und Ende an die Enden</source>
        <translation>Selects k: the arrow keys by one pixel column, Home and End to the ends</translation>
    </message>
    <message>
        <source>Statusleiste</source>
        <translation>Status bar</translation>
    </message>
    <message>
        <source>Gewähltes k</source>
        <translation>Selected k</translation>
    </message>
    <message>
        <source>Iterationswert p des Kreuzes</source>
        <translation>Iterate p of the cross</translation>
    </message>
</context>
<context>
    <name>TImageExport</name>
    <message>
        <source>Für die Endung von „%1“ gibt es kein Bildformat. Möglich sind zum Beispiel .png, .jpg, .bmp und .pgm.</source>
        <translation>No picture format has the suffix of “%1”. Possible are, for example, .png, .jpg, .bmp and .pgm.</translation>
    </message>
    <message>
        <source>Das Bild konnte nicht kodiert werden (%1).</source>
        <translation>The picture could not be encoded (%1).</translation>
    </message>
</context>
<context>
    <name>TOKRightDlg</name>
    <message>
        <source>Kurzbeschreibung</source>
        <translation>Short description</translation>
    </message>
</context>
<context>
    <name>TOrbitPanel</name>
    <message>
        <source>Kein k gewählt</source>
        <translation>No k selected</translation>
    </message>
    <message>
        <source>Die Bahn läuft ins Unendliche</source>
        <translation>The orbit runs off to infinity</translation>
    </message>
    <message>
        <source>keine Periode bis %1</source>
        <translation>no period up to %1</translation>
    </message>
    <message>
        <source>Periode %1</source>
        <translation>Period %1</translation>
    </message>
    <message>
        <source>Kein k gewählt.</source>
        <translation>No k selected.</translation>
    </message>
    <message>
        <source>Melodie speichern</source>
        <translation>Save melody</translation>
    </message>
    <message>
        <source>Wie viele Schritte soll die Melodie umfassen?</source>
        <translation>How many steps should the melody hold?</translation>
    </message>
    <message>
        <source>WAV-Dateien (*.wav)</source>
        <translation>WAV files (*.wav)</translation>
    </message>
    <message>
        <source>Bahn speichern</source>
        <translation>Save orbit</translation>
    </message>
    <message>
        <source>Wie viele Schritte ab dem Startwert?</source>
        <translation>How many steps from the start value?</translation>
    </message>
    <message>
        <source>CSV-Dateien (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
</context>
<context>
    <name>TSceneTextDialog</name>
    <message>
        <source>Bildbeschreibung</source>
        <translation>Description of the picture</translation>
    </message>
    <message>
        <source>Bildlauf</source>
        <translation>Scroll</translation>
    </message>
    <message>
        <source>Bildlauf waagerecht</source>
        <translation>Scroll horizontally</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
</context>
<context>
    <name>TTimeSeriesView</name>
    <message>
        <source>Schritt</source>
        <translation>Step</translation>
    </message>
</context>
<context>
    <name>Verdict</name>
    <message>
        <source>stabil</source>
        <translation>stable</translation>
    </message>
    <message>
        <source>instabil</source>
        <translation>unstable</translation>
    </message>
    <message>
        <source>neutral</source>
        <translation>neutral</translation>
    </message>
    <message>
        <source>chaotisch</source>
        <translation>chaotic</translation>
    </message>
    <message>
        <source>konvergiert langsam</source>
        <translation>converging slowly</translation>
    </message>
    <message>
        <source>läuft ins Unendliche</source>
        <translation>escapes to infinity</translation>
    </message>
</context>
</TS>
