#pragma once
// Why a file could not be written, in the window's language.

#include <QString>

QString FileErrorText(int error);
