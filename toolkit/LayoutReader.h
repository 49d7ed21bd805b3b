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

#include "Published.h"

class TForm;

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

// Reads a layout into a form under construction: creates the controls it
// declares (or finds the inherited ones) and sets their properties.
void ReadLayoutInto(TForm& form, const std::string& source, std::string_view text);

}  // namespace toolkit
