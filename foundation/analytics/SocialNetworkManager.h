#pragma once
// Start-up glue of the social-network service: initialises it (or, when it already is, reports an app
// activation) as soon as the component is created.

#include "foundation/core/SingletonPattern.h"

class SocialNetworkManager : public SingletonPattern<SocialNetworkManager> {
 public:
  // The service's answer to its initialisation: initialised reports an activation, otherwise an error line.
  static void InitCallback();
  // The service covers or uncovers the game; nothing to do.
  static void OnHideEngine(bool shown);

 protected:
  void OnCreated() override;
};
