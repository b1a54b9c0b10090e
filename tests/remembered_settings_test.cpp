// The remembered settings: what is written is read back after a restart, and
// a file that cannot be read or holds nonsense is passed over with one line,
// keeping whatever in it was sound.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "program/RememberedSettings.h"

namespace {

// Writes the given bytes as they are, so a case can plant any content at the settings path. In
// gtest, an ASSERT in a void helper ends only this helper, not the calling test.
void WriteText(const QString& path, const QByteArray& text) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(text);
}

}  // namespace

TEST(RememberedSettings, WhatIsWrittenIsReadBack) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("zweigant.ini"));
  TRemembered remembered;
  remembered.Geometry = QByteArray("\x01\xd9\xd0\xcb\x00\x03", 6);
  viewstate::TViewState options;
  // The double 0.1 + 0.2 is not 0.3. It reads back equal, and the text holds 0.30000000000000004,
  // only if the value is written with all 17 significant digits.
  options.StartP = 0.1 + 0.2;
  options.StepsShown = 200;
  options.ThirdIterate = true;
  options.Tempo = 7;
  options.Wave = viewstate::TWave::Triangle;
  options.Pitch = viewstate::TPitchScale::Semitones;
  options.Continuous = true;
  remembered.Options = options;
  remembered.Language = TLanguage::English;
  // Nothing read afterwards would mean anything if the write failed, so the test stops here on
  // failure.
  ASSERT_TRUE(WriteRemembered(path, remembered));

  const TRememberedRead read = ReadRemembered(path);
  EXPECT_EQ(read.Warning, QString());
  EXPECT_EQ(read.Remembered.Geometry, remembered.Geometry);
  // The options are compared whole, so every field set above, the wave and pitch choices included,
  // must come back unchanged.
  EXPECT_EQ(read.Remembered.Options, options);
  EXPECT_EQ(read.Remembered.Language, TLanguage::English);
  // Readable by a person, numbers with a decimal point.
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray text = file.readAll();
  EXPECT_TRUE(text.contains("p0=0.30000000000000004")) << text.toStdString();
  // The wave is stored by its name, not by a number.
  EXPECT_TRUE(text.contains("wave=triangle")) << text.toStdString();
}

TEST(RememberedSettings, NoFileIsNoWarning) {
  QTemporaryDir folder;
  // A missing file is an ordinary first start: no warning, and none of the remembered parts is
  // present.
  const TRememberedRead read = ReadRemembered(folder.filePath(QStringLiteral("none.ini")));
  EXPECT_EQ(read.Warning, QString());
  EXPECT_FALSE(read.Remembered.Options || read.Remembered.Language || read.Remembered.Geometry);
}

TEST(RememberedSettings, NonsenseIsPassedOverWithOneLineKeepingWhatIsSound) {
  // Each row plants one kind of bad content. The field named is a fragment the warning must
  // contain, and languageKept says whether a sound language line survives beside the bad entry.
  // The fr row and the unreadable row keep none.
  const struct {
    QByteArray text;
    QString named;
    bool languageKept;  // language=en stands in every row that keeps it
  } cases[] = {
      {QByteArray("\x00\xff\xfe\x89PNG\r\n\x1a\n\x00\x00garbage[[[=\x01", 22), "keine INI-Datei", false},
      {"language=en\n[explorer]\np0=abc\n", "p0 braucht eine Zahl", true},
      {"language=en\n[explorer]\np0=0,5\n", "p0 braucht eine Zahl", true},
      {"language=en\n[explorer]\nm=100000\ntempo=2\n", "m braucht eine ganze Zahl", true},
      {"language=en\n[explorer]\nwave=organ\n", "wave ist einer von", true},
      {"language=fr\n[explorer]\ntempo=3\n", "language ist de oder en", false},
      {"language=en\n[explorer]\ngeometry=\n", "geometry", true},
      {"language=en\nvolume=7\n", "unbekannter Eintrag „volume“", true},
  };
  // A fresh folder per row, so no earlier row's file can be read.
  for (const auto& c : cases) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("zweigant.ini"));
    WriteText(path, c.text);
    const TRememberedRead read = ReadRemembered(path);
    // Whatever went wrong, the warning starts with the program name and the full path of the file.
    EXPECT_TRUE(read.Warning.startsWith(QStringLiteral("zweigant: Die gespeicherten Einstellungen in ") + path))
        << read.Warning.toStdString();
    EXPECT_TRUE(read.Warning.contains(c.named)) << c.text.toStdString() << " -> " << read.Warning.toStdString();
    // However bad the content, the warning stays a single line.
    EXPECT_FALSE(read.Warning.contains(QLatin1Char('\n')));
    // A bad entry elsewhere in the file does not discard a sound language line.
    EXPECT_EQ(read.Remembered.Language.has_value(), c.languageKept) << c.text.toStdString();
  }
  // Sound options beside a bad language are still used.
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("zweigant.ini"));
  WriteText(path, "language=fr\n[explorer]\ntempo=3\n");
  // The language fr is rejected, yet tempo=3 under [explorer] still yields options. The ASSERT
  // guards the dereference below, and each ReadRemembered call reads the file afresh.
  ASSERT_TRUE(ReadRemembered(path).Remembered.Options);
  EXPECT_EQ(ReadRemembered(path).Remembered.Options->Tempo, 3);
}

TEST(RememberedSettings, AFolderInPlaceOfTheFileIsNotRead) {
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("zweigant.ini"));
  // A directory exists at the path but cannot be read as a file. It is reported as unreadable,
  // unlike a missing file, which gives no warning.
  ASSERT_TRUE(QDir().mkdir(path));
  const TRememberedRead read = ReadRemembered(path);
  EXPECT_TRUE(read.Warning.contains(QStringLiteral("nicht lesbar"))) << read.Warning.toStdString();
}
