#pragma once

#include "forms/types.h"

#include <memory>
#include <string>
#include <vector>

// The root of the class tree; no copies, destroyed through a virtual destructor.
class TObject {
public:
  TObject() = default;
  TObject(const TObject&) = delete;
  TObject& operator=(const TObject&) = delete;
  virtual ~TObject() = default;
};

// A component owns the components created with it as their owner and destroys them, last
// created first, when it is destroyed. A component destroyed directly leaves its owner.
class TComponent : public TObject {
public:
  explicit TComponent(TComponent* AOwner);
  ~TComponent() override;

  TComponent* Owner() const { return FOwner; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }

  int ComponentCount() const { return static_cast<int>(FComponents.size()); }
  TComponent* Components(int Index) const { return FComponents.at(Index).get(); }

protected:
  // Destroys the owned components now, last created first; a destructor of a derived class
  // that the components still use calls it before its own members go.
  void DestroyComponents();

private:
  void RemoveComponent(TComponent* Component);

  TComponent* FOwner = nullptr;
  std::string FName;
  std::vector<std::unique_ptr<TComponent>> FComponents;
};
