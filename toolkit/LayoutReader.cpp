#include "LayoutReader.h"

#include <cctype>
#include <functional>
#include <map>

#include "Buttons.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "SysUtils.h"

namespace toolkit {
namespace {

// ------------------------------------------------------------------ parsing

struct Token {
  enum class Kind { Identifier, Integer, String, Symbol, End };
  Kind kind = Kind::End;
  std::string text;
  long long integer = 0;
  int line = 0;
};

std::string EncodeUtf8(unsigned cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

class Lexer {
 public:
  Lexer(std::string_view text, const std::string& source) : text_(text), source_(source) {}

  [[noreturn]] void Fail(int line, const std::string& what) const {
    throw EReadError(source_ + " line " + std::to_string(line) + ": " + what);
  }

  Token Next() {
    SkipBlanks();
    Token t;
    t.line = line_;
    if (pos_ >= text_.size()) return t;
    const char c = text_[pos_];
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      t.kind = Token::Kind::Identifier;
      while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_' ||
                                     text_[pos_] == '.'))
        t.text += text_[pos_++];
      return t;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '-') {
      t.kind = Token::Kind::Integer;
      std::string digits;
      if (c == '-') digits += text_[pos_++];
      while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) digits += text_[pos_++];
      if (digits == "-" || digits.size() > 12) Fail(t.line, "bad number");
      t.integer = std::stoll(digits);
      return t;
    }
    if (c == '\'' || c == '#') {
      t.kind = Token::Kind::String;
      t.text = ReadStringPieces(t.line);
      return t;
    }
    t.kind = Token::Kind::Symbol;
    t.text = std::string(1, c);
    ++pos_;
    return t;
  }

 private:
  void SkipBlanks() {
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '/' && pos_ + 1 < text_.size() && text_[pos_ + 1] == '/') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else {
        break;
      }
    }
  }

  // A string literal: quoted runs and #nnn codes side by side, joined by '+'
  // across lines.
  std::string ReadStringPieces(int line) {
    std::string out;
    while (true) {
      if (pos_ < text_.size() && text_[pos_] == '\'') {
        ++pos_;
        while (true) {
          if (pos_ >= text_.size() || text_[pos_] == '\n') Fail(line, "unterminated string");
          if (text_[pos_] == '\'') {
            if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
              out += '\'';
              pos_ += 2;
              continue;
            }
            ++pos_;
            break;
          }
          out += text_[pos_++];
        }
      } else if (pos_ < text_.size() && text_[pos_] == '#') {
        ++pos_;
        unsigned code = 0;
        int digits = 0;
        while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_])) && digits < 7) {
          code = code * 10 + static_cast<unsigned>(text_[pos_++] - '0');
          ++digits;
        }
        if (digits == 0 || code > 0x10FFFF) Fail(line, "bad character code");
        out += EncodeUtf8(code);
      } else {
        // A '+' continues the string on the next piece.
        const std::size_t save = pos_;
        const int save_line = line_;
        SkipBlanks();
        if (pos_ < text_.size() && text_[pos_] == '+') {
          ++pos_;
          SkipBlanks();
          if (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) continue;
          Fail(line_, "string expected after '+'");
        }
        pos_ = save;
        line_ = save_line;
        return out;
      }
    }
  }

  std::string_view text_;
  const std::string& source_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

class Parser {
 public:
  Parser(std::string_view text, const std::string& source) : lexer_(text, source) { Advance(); }

  LayoutObject ParseRoot() {
    LayoutObject root = ParseObject(0);
    if (current_.kind != Token::Kind::End) lexer_.Fail(current_.line, "text after the last 'end'");
    return root;
  }

 private:
  void Advance() { current_ = lexer_.Next(); }

  bool IsWord(const char* word) const { return current_.kind == Token::Kind::Identifier && current_.text == word; }

  void ExpectSymbol(const char* symbol) {
    if (current_.kind != Token::Kind::Symbol || current_.text != symbol)
      lexer_.Fail(current_.line, std::string("'") + symbol + "' expected");
    Advance();
  }

  std::string ExpectIdentifier(const char* what) {
    if (current_.kind != Token::Kind::Identifier) lexer_.Fail(current_.line, std::string(what) + " expected");
    std::string text = current_.text;
    Advance();
    return text;
  }

  LayoutObject ParseObject(int depth) {
    if (depth > 32) lexer_.Fail(current_.line, "objects nested too deeply");
    LayoutObject obj;
    obj.line = current_.line;
    if (IsWord("object")) {
      obj.inherited = false;
    } else if (IsWord("inherited")) {
      obj.inherited = true;
    } else {
      lexer_.Fail(current_.line, "'object' or 'inherited' expected");
    }
    Advance();
    obj.name = ExpectIdentifier("object name");
    ExpectSymbol(":");
    obj.class_name = ExpectIdentifier("class name");
    while (!IsWord("end")) {
      if (current_.kind == Token::Kind::End) lexer_.Fail(current_.line, "'end' expected");
      if (IsWord("object") || IsWord("inherited")) {
        obj.children.push_back(ParseObject(depth + 1));
      } else {
        LayoutProperty prop;
        prop.line = current_.line;
        prop.name = ExpectIdentifier("property name");
        ExpectSymbol("=");
        prop.value = ParseValue();
        obj.properties.push_back(std::move(prop));
      }
    }
    Advance();
    return obj;
  }

  LayoutValue ParseValue() {
    LayoutValue v;
    switch (current_.kind) {
      case Token::Kind::Integer:
        v.kind = LayoutValue::Kind::Integer;
        v.integer = current_.integer;
        Advance();
        return v;
      case Token::Kind::Identifier:
        v.kind = LayoutValue::Kind::Identifier;
        v.text = current_.text;
        Advance();
        return v;
      case Token::Kind::String:
        v.kind = LayoutValue::Kind::String;
        v.text = current_.text;
        Advance();
        return v;
      case Token::Kind::Symbol:
        if (current_.text == "[") {
          v.kind = LayoutValue::Kind::Set;
          Advance();
          while (!(current_.kind == Token::Kind::Symbol && current_.text == "]")) {
            v.items.push_back(ExpectIdentifier("set member"));
            if (current_.kind == Token::Kind::Symbol && current_.text == ",") Advance();
            else if (!(current_.kind == Token::Kind::Symbol && current_.text == "]"))
              lexer_.Fail(current_.line, "',' or ']' expected");
          }
          Advance();
          return v;
        }
        if (current_.text == "(") {
          v.kind = LayoutValue::Kind::StringList;
          Advance();
          while (!(current_.kind == Token::Kind::Symbol && current_.text == ")")) {
            if (current_.kind != Token::Kind::String) lexer_.Fail(current_.line, "string or ')' expected");
            v.items.push_back(current_.text);
            Advance();
          }
          Advance();
          return v;
        }
        break;
      case Token::Kind::End:
        break;
    }
    lexer_.Fail(current_.line, "value expected");
  }

  Lexer lexer_;
  Token current_;
};

// --------------------------------------------------------------- properties

class Applier {
 public:
  Applier(TForm& form, const std::string& source) : form_(form), source_(source) {}

  void ApplyRoot(const LayoutObject& root) {
    const auto chain = form_.ClassChain();
    bool known = false;
    for (const auto& c : chain) known = known || c == root.class_name;
    if (!known) Fail(root.line, "the layout is of class " + root.class_name + ", not of the form being built");
    form_.SetName(root.name);
    for (const auto& p : root.properties) Apply(form_, p);
    for (const auto& child : root.children) ApplyObject(child, &form_);
  }

 private:
  [[noreturn]] void Fail(int line, const std::string& what) const {
    throw EReadError(source_ + " line " + std::to_string(line) + ": " + what);
  }

  TComponent* Create(const LayoutObject& obj) {
    static const std::map<std::string, std::function<TComponent*(TComponent*)>> kClasses = {
        {"TPanel", [](TComponent* o) { return new TPanel(o); }},
        {"TLabel", [](TComponent* o) { return new TLabel(o); }},
        {"TSpeedButton", [](TComponent* o) { return new TSpeedButton(o); }},
        {"TImage", [](TComponent* o) { return new TImage(o); }},
        {"TMemo", [](TComponent* o) { return new TMemo(o); }},
        {"TTimer", [](TComponent* o) { return new TTimer(o); }},
    };
    const auto it = kClasses.find(obj.class_name);
    if (it == kClasses.end()) Fail(obj.line, "unknown class " + obj.class_name);
    if (form_.FindComponent(obj.name)) Fail(obj.line, "a component named " + obj.name + " already exists");
    TComponent* c = it->second(&form_);
    c->SetName(obj.name);
    return c;
  }

  void ApplyObject(const LayoutObject& obj, TWinControl* parent) {
    TComponent* c = nullptr;
    if (obj.inherited) {
      c = form_.FindComponent(obj.name);
      if (!c) Fail(obj.line, "inherited component " + obj.name + " does not exist");
    } else {
      c = Create(obj);
    }
    c->SetLoading(true);
    if (auto* control = dynamic_cast<TControl*>(c)) {
      if (!obj.inherited) control->SetParent(parent);
    } else if (!obj.children.empty()) {
      Fail(obj.line, obj.class_name + " cannot hold other components");
    }
    for (const auto& p : obj.properties) Apply(*c, p);
    for (const auto& child : obj.children) {
      auto* container = dynamic_cast<TWinControl*>(c);
      if (!container) Fail(child.line, obj.name + " cannot hold other components");
      ApplyObject(child, container);
    }
  }

  // ---- value conversions

  long long Integer(const LayoutProperty& p) const {
    if (p.value.kind != LayoutValue::Kind::Integer) Fail(p.line, p.name + ": a number is expected");
    return p.value.integer;
  }

  int Int(const LayoutProperty& p) const {
    const long long v = Integer(p);
    if (v < -1'000'000 || v > 1'000'000) Fail(p.line, p.name + ": number out of range");
    return static_cast<int>(v);
  }

  const std::string& String(const LayoutProperty& p) const {
    if (p.value.kind != LayoutValue::Kind::String) Fail(p.line, p.name + ": a string is expected");
    return p.value.text;
  }

  const std::string& Ident(const LayoutProperty& p) const {
    if (p.value.kind != LayoutValue::Kind::Identifier) Fail(p.line, p.name + ": a name is expected");
    return p.value.text;
  }

  bool Bool(const LayoutProperty& p) const {
    const std::string& v = Ident(p);
    if (v == "True") return true;
    if (v == "False") return false;
    Fail(p.line, p.name + ": True or False expected");
  }

  template <class E>
  E Enum(const LayoutProperty& p, std::initializer_list<std::pair<const char*, E>> names) const {
    const std::string& v = Ident(p);
    for (const auto& [name, value] : names)
      if (v == name) return value;
    Fail(p.line, p.name + ": unknown value " + v);
  }

  unsigned Set(const LayoutProperty& p, std::initializer_list<std::pair<const char*, unsigned>> names) const {
    if (p.value.kind != LayoutValue::Kind::Set) Fail(p.line, p.name + ": a set is expected");
    unsigned bits = 0;
    for (const std::string& item : p.value.items) {
      bool found = false;
      for (const auto& [name, value] : names)
        if (item == name) {
          bits |= value;
          found = true;
        }
      if (!found) Fail(p.line, p.name + ": unknown member " + item);
    }
    return bits;
  }

  TColor Color(const LayoutProperty& p) const {
    if (p.value.kind == LayoutValue::Kind::Integer) {
      if (p.value.integer < 0 || p.value.integer > 0xFFFFFF) Fail(p.line, p.name + ": colour out of range");
      return static_cast<TColor>(p.value.integer);
    }
    return Enum<TColor>(p, {{"clBlack", clBlack},
                            {"clWhite", clWhite},
                            {"clRed", clRed},
                            {"clGray", clGray},
                            {"clSilver", clSilver},
                            {"clBtnFace", clBtnFace},
                            {"clWindowText", clWindowText},
                            {"clWindow", clWindow}});
  }

  TNotifyEvent Notify(const LayoutProperty& p) const {
    const auto m = form_.FindMethod(Ident(p));
    if (!m || !m->notify) Fail(p.line, p.name + ": unknown handler " + Ident(p));
    return m->notify;
  }

  // ---- property tables

  bool ApplyFont(TFont& font, const LayoutProperty& p) const {
    if (p.name == "Font.Name") font.SetName(String(p));
    else if (p.name == "Font.Height") font.SetHeight(Int(p));
    else if (p.name == "Font.Size") font.SetSize(Int(p));
    else if (p.name == "Font.Color") font.SetColor(Color(p));
    else if (p.name == "Font.Charset")
      font.SetCharset(Enum<int>(p, {{"DEFAULT_CHARSET", 1}, {"RUSSIAN_CHARSET", 204}, {"ANSI_CHARSET", 0}}));
    else if (p.name == "Font.Style")
      font.SetStyle(Set(p, {{"fsBold", fsBold}, {"fsItalic", fsItalic}, {"fsUnderline", fsUnderline},
                            {"fsStrikeOut", fsStrikeOut}}));
    else return false;
    return true;
  }

  bool ApplyControl(TControl& c, const LayoutProperty& p) const {
    if (p.name == "Left") c.SetLeft(Int(p));
    else if (p.name == "Top") c.SetTop(Int(p));
    else if (p.name == "Width") c.SetWidth(Int(p));
    else if (p.name == "Height") c.SetHeight(Int(p));
    else if (p.name == "Visible") c.SetVisible(Bool(p));
    else if (p.name == "Enabled") c.SetEnabled(Bool(p));
    else if (p.name == "Color") c.SetColor(Color(p));
    else if (p.name == "ParentColor") c.SetParentColor(Bool(p));
    else if (p.name == "ParentFont") c.SetParentFont(Bool(p));
    else if (p.name == "Caption") c.SetCaption(String(p));
    else if (p.name == "OnClick") c.OnClick = Notify(p);
    else if (p.name == "Cursor")
      c.SetCursor(Enum<TCursor>(p, {{"crDefault", TCursor::crDefault}, {"crArrow", TCursor::crArrow},
                                    {"crNo", TCursor::crNo}}));
    else if (p.name == "Align")
      c.SetAlign(Enum<TAlign>(p, {{"alNone", TAlign::alNone}, {"alTop", TAlign::alTop},
                                  {"alBottom", TAlign::alBottom}, {"alLeft", TAlign::alLeft},
                                  {"alRight", TAlign::alRight}, {"alClient", TAlign::alClient}}));
    else if (p.name == "Anchors")
      c.SetAnchors(Set(p, {{"akLeft", akLeft}, {"akTop", akTop}, {"akRight", akRight}, {"akBottom", akBottom}}));
    else if (ApplyFont(c.Font(), p)) {
    } else return false;
    return true;
  }

  void Apply(TComponent& target, const LayoutProperty& p) {
    bool done = false;
    if (auto* form = dynamic_cast<TForm*>(&target)) {
      done = true;
      if (p.name == "ClientWidth") form->SetClientWidth(Int(p));
      else if (p.name == "ClientHeight") form->SetClientHeight(Int(p));
      else if (p.name == "BorderStyle")
        form->SetBorderStyle(Enum<TFormBorderStyle>(p, {{"bsNone", TFormBorderStyle::bsNone},
                                                        {"bsSingle", TFormBorderStyle::bsSingle},
                                                        {"bsSizeable", TFormBorderStyle::bsSizeable},
                                                        {"bsDialog", TFormBorderStyle::bsDialog}}));
      else if (p.name == "Position")
        form->SetPosition(Enum<TPosition>(p, {{"poDesigned", TPosition::poDesigned},
                                              {"poDefault", TPosition::poDefault},
                                              {"poScreenCenter", TPosition::poScreenCenter},
                                              {"poDesktopCenter", TPosition::poDesktopCenter}}));
      else if (p.name == "OnActivate") form->OnActivate = Notify(p);
      else if (p.name == "OnCreate") form->OnCreate = Notify(p);
      else if (p.name == "OnClose") {
        const auto m = form_.FindMethod(Ident(p));
        if (!m || !m->close) Fail(p.line, p.name + ": unknown handler " + Ident(p));
        form->OnClose = m->close;
      } else if (p.name == "Icon.Resource") form->Icon().LoadFromResource(String(p));
      else done = false;
    } else if (auto* panel = dynamic_cast<TPanel*>(&target)) {
      done = true;
      const auto bevel = [&] {
        return Enum<TBevelCut>(p, {{"bvNone", TBevelCut::bvNone}, {"bvLowered", TBevelCut::bvLowered},
                                   {"bvRaised", TBevelCut::bvRaised}});
      };
      if (p.name == "BevelOuter") panel->SetBevelOuter(bevel());
      else if (p.name == "BevelInner") panel->SetBevelInner(bevel());
      else if (p.name == "TabOrder") panel->SetTabOrder(Int(p));
      else done = false;
    } else if (auto* label = dynamic_cast<TLabel*>(&target)) {
      done = true;
      if (p.name == "AutoSize") label->SetAutoSize(Bool(p));
      else if (p.name == "Transparent") label->SetTransparent(Bool(p));
      else if (p.name == "Alignment")
        label->SetAlignment(Enum<TAlignment>(p, {{"taLeftJustify", TAlignment::taLeftJustify},
                                                 {"taRightJustify", TAlignment::taRightJustify},
                                                 {"taCenter", TAlignment::taCenter}}));
      else done = false;
    } else if (auto* button = dynamic_cast<TSpeedButton*>(&target)) {
      done = true;
      if (p.name == "Flat") button->SetFlat(Bool(p));
      else done = false;
    } else if (auto* image = dynamic_cast<TImage*>(&target)) {
      done = true;
      if (p.name == "AutoSize") image->SetAutoSize(Bool(p));
      else if (p.name == "Picture.Resource") {
        try {
          image->LoadPicture(String(p));
        } catch (const EReadError&) {
          throw;
        } catch (const Exception& e) {
          Fail(p.line, e.Message());
        }
      } else done = false;
    } else if (auto* memo = dynamic_cast<TMemo*>(&target)) {
      done = true;
      if (p.name == "Lines.Strings") {
        if (p.value.kind != LayoutValue::Kind::StringList) Fail(p.line, p.name + ": a list of strings is expected");
        memo->SetLines(p.value.items);
      } else if (p.name == "ReadOnly") memo->SetReadOnly(Bool(p));
      else if (p.name == "WordWrap") memo->SetWordWrap(Bool(p));
      else if (p.name == "TabOrder") memo->SetTabOrder(Int(p));
      else if (p.name == "BorderStyle")
        memo->SetBorder(Enum<bool>(p, {{"bsNone", false}, {"bsSingle", true}}));
      else if (p.name == "ScrollBars")
        memo->SetScrollBars(Enum<TScrollStyle>(p, {{"ssNone", TScrollStyle::ssNone},
                                                   {"ssHorizontal", TScrollStyle::ssHorizontal},
                                                   {"ssVertical", TScrollStyle::ssVertical},
                                                   {"ssBoth", TScrollStyle::ssBoth}}));
      else done = false;
    } else if (auto* timer = dynamic_cast<TTimer*>(&target)) {
      done = true;
      if (p.name == "Interval") {
        const long long v = Integer(p);
        if (v < 0 || v > 0xFFFFFFFFll) Fail(p.line, p.name + ": number out of range");
        timer->SetInterval(static_cast<std::uint32_t>(v));
      } else if (p.name == "Enabled") timer->SetEnabled(Bool(p));
      else if (p.name == "OnTimer") timer->OnTimer = Notify(p);
      else done = false;
    }
    if (done) return;
    if (auto* control = dynamic_cast<TControl*>(&target); control && ApplyControl(*control, p)) return;
    Fail(p.line, "unknown property " + p.name + " of " + target.Name());
  }

  TForm& form_;
  const std::string& source_;
};

}  // namespace

LayoutObject ParseLayout(std::string_view text, const std::string& source) {
  return Parser(text, source).ParseRoot();
}

void ReadLayoutInto(TForm& form, const std::string& source, std::string_view text) {
  const LayoutObject root = ParseLayout(text, source);
  Applier(form, source).ApplyRoot(root);
}

}  // namespace toolkit
