// The reader of window layouts: a declarative text of objects and properties.
//
//   object Form2: TForm2            inherited FormKurs2: TFormKurs2
//     Caption = 'Зорвела'             inherited Label1: TLabel
//     Font.Style = [fsBold]             Caption = 'Курс 2'
//     OnCreate = FormCreate           end
//     object Memo1: TMemo           end
//       Lines.Strings = (
//         'first line'
//         'second line')
//     end
//   end
//
// Strings are UTF-8 between single quotes ('' is a quote), may be joined with
// '+' and may contain #nnn character codes. A layout that names an unknown
// class, property or handler is an error that names its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "Controls.h"
#include "Published.h"

namespace toolkit {

struct LayoutProperty {
  std::string name;
  LayoutValue value;
  int line = 0;
};

struct LayoutObject {
  bool inherited = false;
  std::string name;
  std::string class_name;
  int line = 0;
  std::vector<LayoutProperty> properties;
  std::vector<LayoutObject> children;
};

// Parses a layout text; `source` names it in error messages.
LayoutObject ParseLayout(std::string_view text, const std::string& source);

// What a layout is read into: a window under construction, the class names
// of its chain (the layout's root object is of one of them) and its handlers.
struct LayoutTarget {
  TWinControl& window;
  std::vector<std::string> class_chain;
  PropertyArg::HandlerLookup handlers;
};

// Reads a layout into a window under construction: creates the controls it
// declares (or finds the inherited ones) and sets their properties.
void ReadLayoutInto(const LayoutTarget& target, const std::string& source, std::string_view text);

}  // namespace toolkit
