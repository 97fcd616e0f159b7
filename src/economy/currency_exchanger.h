#pragma once
// The currency exchange window: fixed offers that turn coins into crystals or back. The window
// is made the first time it opens, under its configured parent, and stretched over it.
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class GameObject;
class Sprite;
class Transform;
}  // namespace platform

namespace economy {

enum class CurrencyExchange_CurrencyType { Money = 0, Crystals = 1 };

class CurrencyExchanger : public platform::Component {
 public:
  static inline platform::Ref<CurrencyExchanger> Instance;

  platform::Ref<platform::GameObject> exchangeWindow;
  platform::Ref<platform::GameObject> windowParent;
  // Makes the window under the parent it is given (the scene's template of the window).
  std::function<platform::GameObject*(platform::Transform* parent)> windowTemplate;
  bool created = false;
  std::vector<std::shared_ptr<platform::Sprite>> currencySprites;  // by CurrencyExchange_CurrencyType

  void OpenExchanger();
  void CloseExchanger();
  void Exchange(CurrencyExchange_CurrencyType currencyFrom, CurrencyExchange_CurrencyType currencyTo, int value_from,
                int value_to);
  bool CheckIsCanSubtract(CurrencyExchange_CurrencyType type, int value) const;
  // The type is a currency, the store exists and the balance has room for value.
  bool CheckIsCanAdd(CurrencyExchange_CurrencyType type, int value) const;
  void ChangeCurrencyValue(CurrencyExchange_CurrencyType type, int value);
  std::shared_ptr<platform::Sprite> GetCurrencyIcon(CurrencyExchange_CurrencyType type) const;

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace economy
