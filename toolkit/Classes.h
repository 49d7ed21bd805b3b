// The component model: ownership, names, event types.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Types.h"

namespace toolkit {
class ClassRecord;
}  // namespace toolkit

class TObject {
 public:
  virtual ~TObject() = default;
};

using TNotifyEvent = std::function<void(TObject* sender)>;
using TCloseEvent = std::function<void(TObject* sender, TCloseAction& action)>;
// A key pressed; a handler that sets `key` to 0 has used it up.
using TKeyEvent = std::function<void(TObject* sender, TKey& key, TShiftState shift)>;

// An event handler found by name while a layout is read.
struct TMethod {
  TNotifyEvent notify;
  TCloseEvent close;
  TKeyEvent key;
};

// A component owns the components created with it as owner and destroys them
// with itself, the last created first.
class TComponent : public TObject {
 public:
  explicit TComponent(TComponent* owner);
  ~TComponent() override;
  TComponent(const TComponent&) = delete;
  TComponent& operator=(const TComponent&) = delete;

  // The record of the component's class: its name, factory and published
  // properties. Every class a layout can name overrides Record.
  static const toolkit::ClassRecord& ClassInfo();
  virtual const toolkit::ClassRecord& Record() const { return ClassInfo(); }

  TComponent* Owner() const { return owner_; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::vector<TComponent*>& Components() const { return components_; }
  TComponent* FindComponent(const std::string& name) const;

  // True while a layout is being read into this component.
  bool Loading() const { return loading_; }
  void SetLoading(bool loading) { loading_ = loading; }
  // Called once the layout has been read: components finish their set-up here.
  virtual void Loaded() { loading_ = false; }

 protected:
  // Owned components are destroyed by the owner's destructor.
  void DestroyComponents();

 private:
  void RemoveComponent(TComponent* c);

  TComponent* owner_ = nullptr;
  std::string name_;
  std::vector<TComponent*> components_;
  bool loading_ = false;
  bool destroying_ = false;
};
