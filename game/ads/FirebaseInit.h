#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sdk {
class AnalyticsSdk;
}

namespace inkblade {

// The game's face to the analytics service. The first one made lives for the whole run and
// reports the application start; copies brought by later scenes remove themselves unheard.
// Level and button events go out only while the network is reachable and are dropped
// otherwise.
class FirebaseInit : public engine::Component {
 public:
  static inline engine::Ref<FirebaseInit> instance;

  void LogEventParams(const std::string& eventName, const std::string& paramName, const std::string& value);
  void LogEventParams(const std::string& eventName, const std::string& paramName, double value);
  // Always sent, reachable or not.
  void PostEventCustom(const std::string& eventName);

  void OnCreate() override;
  void OnStart() override;

 private:
  bool NetworkReachable();
  sdk::AnalyticsSdk* Service();
};

// The same call, skipped when there is no analytics facade.
void LogClick(const std::string& button);

}  // namespace inkblade
