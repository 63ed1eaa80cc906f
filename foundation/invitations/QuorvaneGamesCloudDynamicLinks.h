#pragma once
// Invitation links. The invite screen turns its link components into a short link to share
// (GetShortInviteDynamicLink); a link the game is opened with during a new installation's first run (the stored
// "gameOpen" is 0 or less) credits the inviter named by its "refuid" query value:
//   4.5 s later the own store gets "inviteRefferal" = the inviter's id (document "social", uploaded);
//   5 s later, once signed in, the local cloud's function "inviteAccepted" raises the inviter's accepted
//   invitations (the cloud checks the caller and credits each invited player once; a client writes only its own
//   documents).
// An inviter id that is not a user id (letters, digits, '-' and '_') is refused with an error line before it
// reaches any path or request.
//
// The first copy becomes the instance and is kept across scene loads; a later copy removes its own object.
// Main thread only; the short link's answer arrives on the main thread too.

#include <functional>
#include <optional>
#include <string>

#include "platform/cloud/DeepLinks.h"
#include "platform/engine/objects/Behaviour.h"
#include "platform/engine/objects/Ref.h"
#include "platform/engine/time/Routine.h"

namespace QuorvaneGames::Packages {

class QuorvaneGamesCloudDynamicLinks : public engine::Behaviour {
 public:
  using ShortLinkSuccess = std::function<void(const engine::cloud::ShortLinkResult&)>;
  using ShortLinkFailure = std::function<void()>;

  static constexpr const char* kQueryKey = "refuid";
  static constexpr const char* kReferralKey = "inviteRefferal";
  static constexpr const char* kSocialDocument = "social";
  static constexpr const char* kGameOpenKey = "gameOpen";
  static constexpr double kReferralDelay = 4.5;
  static constexpr double kCreditDelay = 5.0;

  // What became of the last invitation link received (for the run's report).
  enum class CreditState { None, Waiting, Credited, NotCredited };
  struct Credit {
    CreditState state = CreditState::None;
    std::string inviterId;
    long long invitesAccepted = 0;  // the inviter's count after the credit
    std::string error;              // why it was not credited
  };

  static engine::Ref<QuorvaneGamesCloudDynamicLinks> Instance;

  // Asks the deep-link service for a short link (short path); the failure callback may be empty.
  void GetShortInviteDynamicLink(engine::cloud::ShortLinkRequest components, ShortLinkSuccess onSuccess,
                                 ShortLinkFailure onFailure = {});
  void OnDynamicLink(const std::string& url);

  // The "refuid" value of a query ("a=1&refuid=abc", a leading '?' allowed); empty when there is none.
  static std::string getReferallUserId(const std::string& query);
  // Whether an inviter id from a link may name a user: 1 to 128 letters, digits, '-' or '_'.
  static bool IsValidInviterId(const std::string& id);

  const Credit& lastCredit() const { return credit_; }

  static void Reset();  // process start state (registered with engine::ProcessState)

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void RewardReferallUser(const std::string& url);
  engine::Routine UpdateInvitesAcceptedToCloud(std::string inviterId);
  engine::Routine SetRefferalUserId(std::string inviterId);

  engine::Subscription linkReceived_;
  Credit credit_;
};

}  // namespace QuorvaneGames::Packages
