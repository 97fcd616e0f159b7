#pragma once
// One offer row of the exchange window: value_from of one currency for value_to of the other,
// and the close button of the window.
#include "economy/currency_exchanger.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace platform {
class UIButton;
class UILabel;
class UISprite;
}  // namespace platform

namespace economy {

class CurrencyExchanger_Pref : public platform::Component {
 public:
  CurrencyExchange_CurrencyType currencyFrom = CurrencyExchange_CurrencyType::Money;
  CurrencyExchange_CurrencyType currencyTo = CurrencyExchange_CurrencyType::Crystals;
  int value_from = 1000;
  int value_to = 1;
  platform::Ref<platform::UILabel> label_from, label_to;
  platform::Ref<platform::UISprite> icon_from, icon_to;
  platform::Ref<platform::UIButton> btnExchange;
  platform::Ref<platform::UILabel> labelBtn;
  platform::Ref<CurrencyExchanger> CE;

  void UpdateChanger();
  void BtnExchange();

 protected:
  void Start() override;
  void OnEnable() override;
  void OnCloned(const platform::CloneMap& map) override;

 private:
  void FirstFrame();
  bool started = false;
};

class CurrencyExchanger_BtnClose : public platform::Component {
 public:
  void Close();
};

}  // namespace economy
