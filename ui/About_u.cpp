/*
 * Builds the information box; its fonts and its 64-pixel icon are set before MakeFixedDialog fits
 * the labels to their text.
 */
#include "ui/About_u.h"

#include "ui/FormStyle.h"
#include "ui/ProgramIcon.h"

TAboutBox* AboutBox = nullptr;

TAboutBox::TAboutBox(QWidget* parent) : QDialog(parent) {
  setupUi(this);
  ApplyDefaultFont(this);
  ProductName->setFont(DefaultFont(16));
  ProgramIcon->setPixmap(::ProgramIcon().pixmap(64, 64));
  MakeFixedDialog(this);
  connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
}
