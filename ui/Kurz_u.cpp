/*
 * Builds the short-description dialog and fills its editable text box from Paragraphs, a fixed
 * list of German lines. The constructor joins the entries with newlines, so each entry is one line
 * of the box, then moves the cursor to the start of the text.
 */
#include "ui/Kurz_u.h"

#include "ui/FormStyle.h"

TOKRightDlg* OKRightDlg = nullptr;

TOKRightDlg::TOKRightDlg(QWidget* parent) : QDialog(parent) {
  setupUi(this);
  // The font comes before MakeFixedDialog, which fits the labels to the text in that font.
  ApplyDefaultFont(this);
  MakeFixedDialog(this);
  // Empty QString entries become blank lines that separate the blocks of text.
  RichEdit1->setPlainText(Paragraphs().join(QLatin1Char('\n')));
  RichEdit1->moveCursor(QTextCursor::Start);
}

QStringList TOKRightDlg::Paragraphs() {
  // Each entry is already broken to a width that the default font keeps on one line, so a longer
  // entry would wrap in the box.
  return {
      QStringLiteral("Dieses Programm berechnet die Lösungen der Iteration p = f(p) für die Funktion mit "),
      QStringLiteral("der Gleichung f(p) = p + k * p * (1 - p) und stellt sie grafisch dar."),
      QStringLiteral("Der Parameter k variiert von 0 bis 3.0. Er wird als Abszisse angetragen."),
      QStringLiteral("Der Startwert der Iteration ist p = 0,3. Die Iterationswerte für p werden als Ordinate "),
      QStringLiteral("angetragen."),
      QStringLiteral("So entsteht das Zweigant-Diagramm."),
      QStringLiteral("Die Iteration kann bis zu den Attraktoren oder bis in das Chaos mitverfolgt werden: "),
      QStringLiteral("k ist mit Hilfe eines Rollbalkens einstellbar und der jeweilige Iterationswert wird "),
      QStringLiteral("durch einen kreuzförmigen Cursor dargestellt."),
      QStringLiteral("Als Besonderheit werden die Werte von p in Tonhöhen umgerechnet und können "),
      QStringLiteral("damit akustisch verfolgt werden. So hört man \"anschaulich\", ob Attraktoren "),
      QStringLiteral("vorliegen, oder ob die Iteration chaotisch wird."),
      QStringLiteral("Allerdings ist Letzteres akustisch nicht beweisbar, sondern muss mit Hilfe des "),
      QStringLiteral("Ljapunow-Koeffizienten nachgewiesen werden. Hierzu sei auf die einschlägige "),
      QStringLiteral("Literatur verwiesen."),
      QString(),
      QStringLiteral("Berlin, 2026"),
      QStringLiteral("Die Zweigant-Entwickler"),
      QString(),
      QStringLiteral("Rückmeldungen: über den Fehlerverfolger des Projekts"),
      QString(),
      QStringLiteral("Literatur: H.-O. Peitgen, H. Jürgens, D. Saupe: Chaos and Fractals. Springer, 1992."),
  };
}
