/*
 * Turns the values a layout writes into typed property values and keeps the class records that say
 * which properties exist. A PropertyArg checks the kind of its value and converts it, or throws
 * EReadError through Fail. A ClassRecord with a factory enters the name registry as it is
 * constructed, and a property lookup climbs from a record through its parents.
 */
#include "Published.h"

#include <map>

namespace toolkit {

namespace {

// The map is built on first use, so records constructed during static initialisation of other
// source files can register in whatever order they run. It holds plain pointers: a registered
// record must outlive the lookups.
std::map<std::string, const ClassRecord*>& Registry() {
  static std::map<std::string, const ClassRecord*> registry;
  return registry;
}

}  // namespace

// ----------------------------------------------------------- PropertyArg

void PropertyArg::Fail(const std::string& what) const { FailAtLine(property_ + ": " + what); }

void PropertyArg::FailAtLine(const std::string& what) const {
  throw EReadError(source_ + " line " + std::to_string(line_) + ": " + what);
}

long long PropertyArg::Integer() const {
  if (value_.kind != LayoutValue::Kind::Integer) Fail("a number is expected");
  return value_.integer;
}

int PropertyArg::Int() const {
  const long long v = Integer();
  // Both limits are themselves accepted. The check precedes the cast, so narrowing to int cannot
  // change the number.
  if (v < -1'000'000 || v > 1'000'000) Fail("number out of range");
  return static_cast<int>(v);
}

const std::string& PropertyArg::String() const {
  if (value_.kind != LayoutValue::Kind::String) Fail("a string is expected");
  return value_.text;
}

const std::string& PropertyArg::Ident() const {
  if (value_.kind != LayoutValue::Kind::Identifier) Fail("a name is expected");
  return value_.text;
}

bool PropertyArg::Bool() const {
  const std::string& v = Ident();
  if (v == "True") return true;
  if (v == "False") return false;
  Fail("True or False expected");
}

const std::vector<std::string>& PropertyArg::Strings() const {
  if (value_.kind != LayoutValue::Kind::StringList) Fail("a list of strings is expected");
  return value_.items;
}

// An empty set gives 0 and a repeated member changes nothing. With the names akLeft = 1 and
// akRight = 4, the items akLeft and akRight give 1 | 4 = 5.
unsigned PropertyArg::Set(const NamedValues<unsigned>& names) const {
  if (value_.kind != LayoutValue::Kind::Set) Fail("a set is expected");
  unsigned bits = 0;
  for (const std::string& item : value_.items) {
    bool found = false;
    for (const auto& [name, value] : names)
      if (item == name) {
        bits |= value;
        found = true;
      }
    if (!found) Fail("unknown member " + item);
  }
  return bits;
}

TColor PropertyArg::Color() const {
  if (value_.kind == LayoutValue::Kind::Integer) {
    // Numbers stay within 24 bits, so system colours, which carry 0x80000000, can be given by name
    // alone. The number 255 is accepted and equals clRed.
    if (value_.integer < 0 || value_.integer > 0xFFFFFF) Fail("colour out of range");
    return static_cast<TColor>(value_.integer);
  }
  return Enum<TColor>({{"clBlack", clBlack},
                       {"clWhite", clWhite},
                       {"clRed", clRed},
                       {"clGray", clGray},
                       {"clSilver", clSilver},
                       {"clBtnFace", clBtnFace},
                       {"clWindowText", clWindowText},
                       {"clWindow", clWindow}});
}

TNotifyEvent PropertyArg::NotifyHandler() const {
  const auto m = handlers_(Ident());
  // A name the lookup does not know and a method without a notify form fail with the same message.
  if (!m || !m->notify) Fail("unknown handler " + Ident());
  return m->notify;
}

TCloseEvent PropertyArg::CloseHandler() const {
  const auto m = handlers_(Ident());
  if (!m || !m->close) Fail("unknown handler " + Ident());
  return m->close;
}

TKeyEvent PropertyArg::KeyHandler() const {
  const auto m = handlers_(Ident());
  if (!m || !m->key) Fail("unknown handler " + Ident());
  return m->key;
}

// ----------------------------------------------------------- ClassRecord

ClassRecord::ClassRecord(std::string name, const ClassRecord* parent, Factory create,
                         std::vector<PropertyRecord> properties)
    : name_(std::move(name)), parent_(parent), create_(create), properties_(std::move(properties)) {
  // A record without a factory stays out of the registry, so Find does not return it. A later
  // record of the same name replaces the earlier one.
  if (create_) Registry()[name_] = this;
}

const PropertyRecord* ClassRecord::FindProperty(const std::string& name) const {
  for (const ClassRecord* c = this; c; c = c->parent_)
    for (const PropertyRecord& p : c->properties_)
      if (p.name == name) return &p;
  return nullptr;
}

const ClassRecord* ClassRecord::Find(const std::string& name) {
  const auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

}  // namespace toolkit

// The root of every class chain: a component publishes nothing of its own.
const toolkit::ClassRecord& TComponent::ClassInfo() {
  // The null parent ends the walk in FindProperty.
  static const toolkit::ClassRecord record("TComponent", nullptr, nullptr, {});
  return record;
}
