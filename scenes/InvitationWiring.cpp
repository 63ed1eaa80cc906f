/*
 * Creates the invitation-link component and registers a report function that combines the stored
 * referral value with the component's latest credit result.
 */
#include "scenes/InvitationWiring.h"

#include <nlohmann/json.hpp>

#include "foundation/invitations/QuorvaneGamesCloudDynamicLinks.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/runtime/ReportSections.h"

namespace scenes {

namespace {

using Links = QuorvaneGames::Packages::QuorvaneGamesCloudDynamicLinks;

const char* StateName(Links::CreditState state) {
  switch (state) {
    case Links::CreditState::None: return "none";
    case Links::CreditState::Waiting: return "waiting";
    case Links::CreditState::Credited: return "credited";
    case Links::CreditState::NotCredited: return "notCredited";
  }
  // Reached only by a value outside the cases above; without a default label, compilers can warn
  // when a new state lacks a name.
  return "?";
}

nlohmann::json InvitationsReport() {
  nlohmann::json report{
      {"inviteRefferal", QuorvaneGames::Packages::QuorvaneGamesCloudPrefs::GetString(Links::kReferralKey, "")}};
  // With no instance the "credit" key is absent, which differs from a credit whose state is
  // "none".
  if (Links::Instance) {
    const Links::Credit& credit = Links::Instance->lastCredit();
    report["credit"] = {{"state", StateName(credit.state)},
                        {"inviterId", credit.inviterId},
                        {"invitesAccepted", credit.invitesAccepted},
                        {"error", credit.error}};
  }
  return report;
}

}  // namespace

void BuildInvitationLinks() {
  engine::GameObject::Create("QuorvaneGamesCloudDynamicLinks")->AddComponent<Links>();
  // The function looks up Links::Instance on every call, so the registration holds no pointer to
  // the component.
  engine::ReportSections::Add("invitations", InvitationsReport);
}

}  // namespace scenes
