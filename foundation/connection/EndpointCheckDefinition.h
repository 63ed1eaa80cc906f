#pragma once
// One endpoint that the connectivity check probes, and how the answers of all of them make the verdict.

#include <string>

namespace Quorvane::ConnectionCheck {

enum class EndpointCheckMethod { Ping = 0, GET = 1, GETCheckReturnData = 2 };

enum class ConnectionResolutionMethod {
  OneUp = 0,  // online when at least one endpoint answered
  AllUp = 1,  // online only when every endpoint answered
};

struct EndpointCheckDefinition {
  std::string endpointUrl;  // a host name or address for a ping, an address for the two GET forms
  EndpointCheckMethod method = EndpointCheckMethod::Ping;
  float timeout = 1.f;  // seconds
  bool isSuccess = false;  // the latest probe of this endpoint answered
  std::string expectedReturnData;  // the exact body GETCheckReturnData expects
};

}  // namespace Quorvane::ConnectionCheck
