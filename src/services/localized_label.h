#pragma once
// A label that shows a text of the localization table and follows the language: it reads its
// text whenever it becomes active and again at every OnLocaleChange while active. "{0}" in the
// text is replaced by argument.
#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/event.h"

namespace platform {
class UILabel;
}

namespace services {

class LocalizedLabel : public platform::Component {
 public:
  std::string key;
  std::string argument;

  void SetKey(std::string_view newKey);
  void Refresh();

  // The table's text for key in the language the game speaks: the manager's table when it is
  // built for that language, else the table file itself (scenes built before the manager ran).
  static std::string Text(std::string_view key);

  // Puts a LocalizedLabel on the label's object and shows the text now.
  static LocalizedLabel* Attach(platform::UILabel* label, std::string_view key, std::string_view argument = {});

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::EventHandle localeHandle;
};

}  // namespace services
