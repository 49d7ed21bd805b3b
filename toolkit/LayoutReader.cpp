/*
 * Turns layout text into components on a form in two stages. Parser pulls tokens one at a time
 * from Lexer and builds a whole LayoutObject tree in memory. Applier then walks that tree, finds
 * or creates a component for each object and sets its properties through the class records.
 * Because parsing finishes first, a syntax error leaves the form untouched, while an error found
 * when applying leaves whatever was already built in place. Both stages report errors as
 * EReadError with the source name and the line, which is why tokens, objects and properties all
 * carry one.
 */
#include "LayoutReader.h"

#include <cctype>

#include "Published.h"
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

// Picks the length of the sequence from the size of the code point, then puts six bits in each
// trailing byte. For example #1047 is 0x417, so it takes the two-byte branch: 0xC0 | 0x10 gives
// 0xD0 and 0x80 | 0x17 gives 0x97. The caller has already refused codes above 0x10FFFF, so four
// bytes are enough.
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

// Holds only a view of the text and a reference to the source name, so both must outlive it. line_
// has to move with pos_ over every newline, or later errors name the wrong line.
class Lexer {
 public:
  Lexer(std::string_view text, const std::string& source) : text_(text), source_(source) {}

  [[noreturn]] void Fail(int line, const std::string& what) const {
    throw EReadError(source_ + " line " + std::to_string(line) + ": " + what);
  }

  Token Next() {
    SkipBlanks();
    Token t;
    // Taken after the blanks, so the token carries the line it starts on, even when a joined
    // string ends further down.
    t.line = line_;
    // At the end of the text this returns an End token, and does so again on each further call, so
    // the parser may look at the end repeatedly.
    if (pos_ >= text_.size()) return t;
    const char c = text_[pos_];
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      t.kind = Token::Kind::Identifier;
      // Dots are part of a word after its first character, so Font.Style arrives as a single token
      // and is later looked up as one property name.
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
      // The limit of 12 characters, a minus sign included, keeps std::stoll below from
      // overflowing. A minus with no digit after it is refused here too.
      if (digits == "-" || digits.size() > 12) Fail(t.line, "bad number");
      t.integer = std::stoll(digits);
      return t;
    }
    if (c == '\'' || c == '#') {
      t.kind = Token::Kind::String;
      t.text = ReadStringPieces(t.line);
      return t;
    }
    // Whatever is left becomes a one-character symbol without a check; the parser refuses those it
    // has no use for.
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
            // A doubled quote must be tested before the closing one: 'It''s' yields It's instead
            // of ending after It.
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
        // Seven digits at most keep the sum within unsigned, and are enough to write the highest
        // code point, 1114111.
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
        // With no '+' ahead the string is over and the blanks are given back. Position and line
        // are restored together, since the next call to Next skips the same newlines and would
        // otherwise count them twice. This is also what separates list items: two quoted strings
        // with a blank or newline between them are two tokens.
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

// Recursive descent with one token of look-ahead: current_ is the token not yet consumed, and each
// parsing method leaves it on the first token after what it has read.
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

  // Keywords are ordinary identifiers to the lexer and are compared here with their exact case.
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

  // Reads one object up to and including its 'end'. Properties and children go to separate lists,
  // each in text order, so how they were interleaved is not kept. The root has depth 0, and the
  // depth check bounds the recursion on a damaged text.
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
      // Tested before a property is assumed, so 'object', 'inherited' and 'end' cannot serve as
      // property names.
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
            // A comma may also stand before the closing bracket: after it the loop sees ']' and
            // ends. An empty pair of brackets gives a set with no items.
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
          // Items follow each other with no separator, one for each string token; pieces joined by
          // '+' were already merged by the lexer and count as one item.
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
    // Reached at the end of the text or on a symbol that opens no value. Fail does not return, so
    // no value is needed after it.
    lexer_.Fail(current_.line, "value expected");
  }

  Lexer lexer_;
  Token current_;
};

// --------------------------------------------------------------- properties

// Builds a layout's objects into the form: each property is set through the
// record of its component's class.
class Applier {
 public:
  Applier(const LayoutTarget& target, const std::string& source)
      : form_(target.window), chain_(target.class_chain), source_(source), handlers_(target.handlers) {}

  // The root stands for the form that already exists, so nothing is created for it, whichever
  // keyword it was written with. Its class may be any in the chain, which lets a layout written
  // for a base class be read into a derived window.
  void ApplyRoot(const LayoutObject& root) {
    bool known = false;
    for (const auto& c : chain_) known = known || c == root.class_name;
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
    const ClassRecord* record = ClassRecord::Find(obj.class_name);
    if (!record) Fail(obj.line, "unknown class " + obj.class_name);
    // Checked before creation, so a clash leaves no half-made component. The lookup goes through
    // the form however deeply the object is nested, because the form is what each component is
    // created with.
    if (form_.FindComponent(obj.name)) Fail(obj.line, "a component named " + obj.name + " already exists");
    TComponent* c = record->Create(&form_);
    c->SetName(obj.name);
    return c;
  }

  // Finds or creates the component, places it under its parent, sets its properties and only then
  // goes down to its children. An inherited object is looked up by name.
  void ApplyObject(const LayoutObject& obj, TWinControl* parent) {
    TComponent* c = nullptr;
    if (obj.inherited) {
      c = form_.FindComponent(obj.name);
      if (!c) Fail(obj.line, "inherited component " + obj.name + " does not exist");
    } else {
      c = Create(obj);
    }
    // Set before the parent and the properties, so that their setters already run with the
    // component marked as loading.
    c->SetLoading(true);
    if (auto* control = dynamic_cast<TControl*>(c)) {
      // An inherited control nested under another parent moves there: a
      // form's phone view may group its controls anew.
      if (!obj.inherited || control->Parent() != parent) control->SetParent(parent);
    } else if (!obj.children.empty()) {
      // A component that is not a control has no place on screen and gets no parent, so it may
      // carry properties but no nested objects.
      Fail(obj.line, obj.class_name + " cannot hold other components");
    }
    for (const auto& p : obj.properties) Apply(*c, p);
    for (const auto& child : obj.children) {
      // Only a windowed control can be a parent. The check sits inside the loop so that other
      // controls pass as long as they have no children, and the error names the first child's
      // line.
      auto* container = dynamic_cast<TWinControl*>(c);
      if (!container) Fail(child.line, obj.name + " cannot hold other components");
      ApplyObject(child, container);
    }
  }

  void Apply(TComponent& target, const LayoutProperty& p) {
    // The record comes from the component itself, not from the class name written in the layout,
    // so the properties accepted are those of the actual object.
    const PropertyRecord* property = target.Record().FindProperty(p.name);
    if (!property) Fail(p.line, "unknown property " + p.name + " of " + target.Name());
    property->set(target, PropertyArg(p.name, p.value, source_, p.line, handlers_));
  }

  TWinControl& form_;
  const std::vector<std::string>& chain_;
  const std::string& source_;
  const PropertyArg::HandlerLookup& handlers_;
};

}  // namespace

LayoutObject ParseLayout(std::string_view text, const std::string& source) {
  return Parser(text, source).ParseRoot();
}

void ReadLayoutInto(const LayoutTarget& target, const std::string& source, std::string_view text) {
  // The tree owns its strings, so applying it no longer depends on the text.
  const LayoutObject root = ParseLayout(text, source);
  Applier(target, source).ApplyRoot(root);
}

}  // namespace toolkit
