// How the class library's fonts and colours look on this desktop.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <string>

#include "Graphics.h"

namespace toolkit {
class Backend;
}

namespace toolkit::qt {

// The installed faces, in order of preference, drawn for a font name the
// layouts use.
QStringList SubstituteFamilies(const std::string& name);

// The font at its pixel height, with its style.
QFont MapFont(const TFont& font);
// The width and line height of a text set in it.
TSize TextExtentOf(const TFont& font, const std::string& text);

// A colour of the class library; system colours follow the desktop scheme.
QColor MapColor(TColor color, Backend& backend);

}  // namespace toolkit::qt
