// Class records: each component class states, in one place, how it is
// created and which properties a layout may set on it. The layout reader
// looks a property up in the record of the component's class and then in its
// ancestors' records, and a class a layout names in the registry of records.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Classes.h"
#include "SysUtils.h"
#include "Types.h"

namespace toolkit {

// A property value as a layout writes it.
struct LayoutValue {
  enum class Kind { Integer, Identifier, String, Set, StringList };
  Kind kind = Kind::Integer;
  long long integer = 0;
  std::string text;                // identifier or string
  std::vector<std::string> items;  // set members or list strings
};

template <class E>
using NamedValues = std::vector<std::pair<const char*, E>>;

// The value a layout gives one property, read as the property's type. A value
// of the wrong kind is an EReadError naming the layout, the line and the
// property.
class PropertyArg {
 public:
  using HandlerLookup = std::function<std::optional<TMethod>(const std::string& name)>;

  PropertyArg(const std::string& property, const LayoutValue& value, const std::string& source, int line,
              const HandlerLookup& handlers)
      : property_(property), value_(value), source_(source), line_(line), handlers_(handlers) {}

  // Reports a fault of the value, naming the property; FailAtLine names
  // only the line, for a fault the value's own reading reports in full.
  [[noreturn]] void Fail(const std::string& what) const;
  [[noreturn]] void FailAtLine(const std::string& what) const;

  long long Integer() const;
  // An integer of a size a window may have.
  int Int() const;
  bool Bool() const;
  const std::string& String() const;
  const std::string& Ident() const;
  const std::vector<std::string>& Strings() const;
  TColor Color() const;
  TNotifyEvent NotifyHandler() const;
  TCloseEvent CloseHandler() const;
  TKeyEvent KeyHandler() const;

  template <class E>
  E Enum(const NamedValues<E>& names) const {
    const std::string& v = Ident();
    for (const auto& [name, value] : names)
      if (v == name) return value;
    Fail("unknown value " + v);
  }

  unsigned Set(const NamedValues<unsigned>& names) const;

 private:
  const std::string& property_;
  const LayoutValue& value_;
  const std::string& source_;
  int line_;
  const HandlerLookup& handlers_;
};

struct PropertyRecord {
  std::string name;
  std::function<void(TComponent& target, const PropertyArg& value)> set;
};

class ClassRecord {
 public:
  using Factory = TComponent* (*)(TComponent* owner);

  // A class a layout can create (with a factory) is registered by its name.
  ClassRecord(std::string name, const ClassRecord* parent, Factory create, std::vector<PropertyRecord> properties);
  ClassRecord(const ClassRecord&) = delete;
  ClassRecord& operator=(const ClassRecord&) = delete;

  const std::string& Name() const { return name_; }
  const ClassRecord* Parent() const { return parent_; }
  bool Creatable() const { return create_ != nullptr; }
  TComponent* Create(TComponent* owner) const { return create_(owner); }
  // The class's own property of that name, or else its nearest ancestor's.
  const PropertyRecord* FindProperty(const std::string& name) const;

  // The registered class of that name, or nullptr.
  static const ClassRecord* Find(const std::string& name);

 private:
  std::string name_;
  const ClassRecord* parent_;
  Factory create_;
  std::vector<PropertyRecord> properties_;
};

// Builds the property records of class C from its setters.
template <class C>
struct Property {
  static PropertyRecord Int(const char* name, void (C::*set)(int)) {
    return {name, [set](TComponent& c, const PropertyArg& v) { (static_cast<C&>(c).*set)(v.Int()); }};
  }
  static PropertyRecord Bool(const char* name, void (C::*set)(bool)) {
    return {name, [set](TComponent& c, const PropertyArg& v) { (static_cast<C&>(c).*set)(v.Bool()); }};
  }
  static PropertyRecord String(const char* name, void (C::*set)(const std::string&)) {
    return {name, [set](TComponent& c, const PropertyArg& v) { (static_cast<C&>(c).*set)(v.String()); }};
  }
  static PropertyRecord Color(const char* name, void (C::*set)(TColor)) {
    return {name, [set](TComponent& c, const PropertyArg& v) { (static_cast<C&>(c).*set)(v.Color()); }};
  }
  template <class E>
  static PropertyRecord Enum(const char* name, void (C::*set)(E), NamedValues<E> names) {
    return {name, [set, names = std::move(names)](TComponent& c, const PropertyArg& v) {
              (static_cast<C&>(c).*set)(v.Enum(names));
            }};
  }
  static PropertyRecord Set(const char* name, void (C::*set)(unsigned), NamedValues<unsigned> names) {
    return {name, [set, names = std::move(names)](TComponent& c, const PropertyArg& v) {
              (static_cast<C&>(c).*set)(v.Set(names));
            }};
  }
  static PropertyRecord Event(const char* name, TNotifyEvent C::*event) {
    return {name, [event](TComponent& c, const PropertyArg& v) { static_cast<C&>(c).*event = v.NotifyHandler(); }};
  }
  static PropertyRecord Custom(const char* name, std::function<void(C&, const PropertyArg&)> set) {
    return {name, [set = std::move(set)](TComponent& c, const PropertyArg& v) { set(static_cast<C&>(c), v); }};
  }
};

// The factory of a class a layout can create.
template <class C>
TComponent* Create(TComponent* owner) {
  return new C(owner);
}

}  // namespace toolkit
