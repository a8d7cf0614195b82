#pragma once
// Process-wide registries of page and layer classes, searched by stored class name. The order of
// the known names is fixed here; a class takes its place when its factory is registered, so the
// classes that later work adds keep the order documents expect.
#include <QHash>
#include <QString>
#include <QStringList>

#include <functional>

namespace larime {

class TGR32_CorePage;
class TGR32_CoreLayer;
class TGR32_PageCollection;
class TGR32_LayerCollection;

// A factory creates an object of its class inside the given owner and returns it (the owner owns it).
using TPageFactory = std::function<TGR32_CorePage*(TGR32_PageCollection& Owner)>;
using TLayerFactory = std::function<TGR32_CoreLayer*(TGR32_LayerCollection& Owner)>;

template <class Factory>
class TGR32_ClassRegistry {
 public:
  explicit TGR32_ClassRegistry(QStringList KnownOrder) : FOrder(std::move(KnownOrder)) {}

  // A name outside the known order is appended after it.
  void Register(const QString& ClassName, Factory Create) {
    if (!FOrder.contains(ClassName)) FOrder.append(ClassName);
    FFactories.insert(ClassName, std::move(Create));
  }
  void Unregister(const QString& ClassName) { FFactories.remove(ClassName); }
  void Clear() { FFactories.clear(); }
  // Empty when the class is not registered (the caller skips that stored object).
  Factory Find(const QString& ClassName) const { return FFactories.value(ClassName); }
  bool IsRegistered(const QString& ClassName) const { return FFactories.contains(ClassName); }
  // Registered names in registry order.
  QStringList ClassNames() const {
    QStringList names;
    for (const QString& name : FOrder)
      if (FFactories.contains(name)) names.append(name);
    return names;
  }
  const QStringList& KnownOrder() const { return FOrder; }

 private:
  QStringList FOrder;
  QHash<QString, Factory> FFactories;
};

TGR32_ClassRegistry<TPageFactory>& PageClasses();
TGR32_ClassRegistry<TLayerFactory>& LayerClasses();

// Registers the page and layer classes of the engine core. Safe to call more than once; the
// project's constructor calls it, so documents can be re-created without further set-up.
void RegisterEngineClasses();

}  // namespace larime
