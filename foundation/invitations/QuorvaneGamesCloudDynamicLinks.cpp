/*
 * One surviving component listens for deep links and turns the first valid invitation into two
 * delayed coroutines: one writes the inviter's id to the player's own store, the other asks the
 * cloud to credit the inviter. A received link passes through OnDynamicLink to RewardReferallUser,
 * which does all the checks before either coroutine starts. The outcome is kept in credit_, which
 * moves from Waiting to Credited or NotCredited when the cloud answers. Building short links is a
 * separate path that touches none of this state.
 */
#include "foundation/invitations/QuorvaneGamesCloudDynamicLinks.h"

#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "foundation/prefs/QuorvaneGamesCloudPrefs.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/Functions.h"
#include "platform/cloud/functions/InviteCredits.h"
#include "platform/engine/objects/GameObject.h"
#include "platform/engine/objects/Objects.h"
#include "platform/engine/runtime/Debug.h"
#include "platform/engine/runtime/ProcessState.h"

namespace QuorvaneGames::Packages {

engine::Ref<QuorvaneGamesCloudDynamicLinks> QuorvaneGamesCloudDynamicLinks::Instance;

namespace {
// The initializer runs during static initialization, so Reset is registered without any explicit
// call.
const bool registered = engine::ProcessState::RegisterReset("QuorvaneGamesCloudDynamicLinks",
                                                            [] { QuorvaneGamesCloudDynamicLinks::Reset(); });

// The query of a link: after its '?', up to a '#'.
std::string QueryOf(const std::string& url) {
  const auto question = url.find('?');
  if (question == std::string::npos) return {};
  // For "page?refuid=abc#top" the '?' is at 4 and the '#' at 15, so 15 - 4 - 1 = 10 characters are
  // taken: "refuid=abc". Without a '#' the rest of the text is taken.
  const auto hash = url.find('#', question);
  return url.substr(question + 1, hash == std::string::npos ? std::string::npos : hash - question - 1);
}

bool SignedIn() { return QuorvaneGamesCloudAuthentication::User.has_value(); }
}  // namespace

void QuorvaneGamesCloudDynamicLinks::Reset() {
  (void)registered;
  Instance.reset();
}

void QuorvaneGamesCloudDynamicLinks::Start() {
  // A later copy leaves before it subscribes, so one link is not handled by two components.
  if (Instance && Instance.get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  Instance = this;
  engine::DontDestroyOnLoad(gameObject());
  // The callback holds a bare this, so the subscription must not outlive the component; OnDestroy
  // resets it.
  linkReceived_ = engine::cloud::DeepLinks::DefaultInstance().SubscribeLinkReceived(
      [this](const std::string& url) { OnDynamicLink(url); });
}

void QuorvaneGamesCloudDynamicLinks::OnDestroy() {
  linkReceived_.Reset();
  // A duplicate being removed also gets here, and it must not clear the reference to the surviving
  // instance.
  if (Instance.get() == this) Instance.reset();
}

void QuorvaneGamesCloudDynamicLinks::GetShortInviteDynamicLink(engine::cloud::ShortLinkRequest components,
                                                               ShortLinkSuccess onSuccess, ShortLinkFailure onFailure) {
  // Overrides whatever the caller set in the components.
  components.shortPath = true;
  engine::cloud::DeepLinks::DefaultInstance().BuildShortLink(
      std::move(components), [onSuccess = std::move(onSuccess), onFailure = std::move(onFailure)](
                                 const engine::cloud::ShortLinkResult& result) {
        using engine::cloud::TaskStatus;
        // Cancelled and faulted answers both end in onFailure, which gets no reason; the
        // difference shows only in the log.
        if (result.status == TaskStatus::Cancelled) {
          engine::Debug::LogError("GetShotInviteDynamicLink async was canceled.");
          if (onFailure) onFailure();
        } else if (result.status == TaskStatus::Faulted) {
          engine::Debug::LogError("GetShortInviteDynamicLink async encountered an error: " + result.error);
          if (onFailure) onFailure();
        } else {
          engine::Debug::Log("Generated short link " + result.shortLink);
          if (onSuccess) onSuccess(result);
        }
      });
}

void QuorvaneGamesCloudDynamicLinks::OnDynamicLink(const std::string& url) {
  engine::Debug::Log("Received dynamic link " + url);
  RewardReferallUser(url);
}

std::string QuorvaneGamesCloudDynamicLinks::getReferallUserId(const std::string& query) {
  // Dropping a leading '?' keeps it from becoming part of the first key, which would then not
  // match.
  const std::string text = !query.empty() && query.front() == '?' ? query.substr(1) : query;
  std::size_t start = 0;
  while (start <= text.size()) {
    const auto amp = text.find('&', start);
    const std::string part = text.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
    const auto equals = part.find('=');
    // The whole key has to match: in "refuid2=x" the '=' is at 7 while the key has 6 characters,
    // so that part is passed over. The first match wins, and its value is returned as written,
    // without percent-decoding.
    if (equals != std::string::npos && part.compare(0, equals, kQueryKey) == 0 && equals == std::string(kQueryKey).size())
      return part.substr(equals + 1);
    if (amp == std::string::npos) break;
    start = amp + 1;
  }
  return {};
}

bool QuorvaneGamesCloudDynamicLinks::IsValidInviterId(const std::string& id) {
  return engine::cloud::LocalAuth::IsValidUserId(id);
}

void QuorvaneGamesCloudDynamicLinks::RewardReferallUser(const std::string& url) {
  // A missing value reads as 0 and therefore counts as the first run.
  if (QuorvaneGamesCloudPrefs::GetInt(kGameOpenKey, 0) > 0) return;
  const std::string inviterId = getReferallUserId(QueryOf(url));
  if (inviterId.empty()) return;
  // The id becomes part of cloud paths and requests: only a user id gets that far.
  if (!IsValidInviterId(inviterId)) {
    engine::Debug::LogError("QuorvaneGamesCloudDynamicLinks: refused an invitation link whose inviter id is not a "
                            "user id (letters, digits, '-' and '_', at most 128); nothing is credited");
    return;
  }
  // SignedIn has to be tested first, because User is empty before sign-in and cannot be
  // dereferenced then.
  if (SignedIn() && QuorvaneGamesCloudAuthentication::User->userId == inviterId) {
    engine::Debug::LogWarning("QuorvaneGamesCloudDynamicLinks: the player opened its own invitation link; nothing is credited");
    return;
  }
  // Replaces the report of any earlier link before the coroutines start, so lastCredit() shows
  // Waiting for this inviter in the meantime.
  credit_ = Credit{CreditState::Waiting, inviterId, 0, ""};
  StartCoroutine(UpdateInvitesAcceptedToCloud(inviterId));
  StartCoroutine(SetRefferalUserId(inviterId));
}

// The id is taken by value because the coroutine goes on after its caller's string is gone. Both
// waits must pass: a sign-in at 2 s gives a call at about 5 s, one at 8 s a call at about 8 s.
engine::Routine QuorvaneGamesCloudDynamicLinks::UpdateInvitesAcceptedToCloud(std::string inviterId) {
  co_await engine::WaitForSeconds{kCreditDelay};
  // The cloud credits only a signed-in caller, so a slow sign-in waits here rather than losing the credit.
  co_await engine::WaitUntil{SignedIn};
  // The answer may arrive after this component is destroyed; the Ref lets the callback notice that
  // and drop the result.
  engine::Ref<QuorvaneGamesCloudDynamicLinks> self(this);
  engine::cloud::Functions::DefaultInstance().Call(
      engine::cloud::InviteCredits::kFunctionName, {{engine::cloud::InviteCredits::kInviterField, inviterId}},
      [self, inviterId](const engine::cloud::FunctionResult& result) {
        // A completed call counts as credited even when its answer has no integer count;
        // invitesAccepted then stays 0.
        Credit credit{CreditState::Credited, inviterId, 0, ""};
        if (result.status == engine::cloud::TaskStatus::Completed) {
          const auto count = result.data.is_object() ? result.data.find(engine::cloud::InviteCredits::kAnswerField)
                                                     : result.data.end();
          if (result.data.is_object() && count != result.data.end() && count->is_number_integer())
            credit.invitesAccepted = count->get<long long>();
          engine::Debug::Log("Invitation accepted: the inviter has " + std::to_string(credit.invitesAccepted) +
                             " accepted invitations");
        } else {
          credit.state = CreditState::NotCredited;
          credit.error = result.status == engine::cloud::TaskStatus::Cancelled ? "cancelled" : result.error;
          engine::Debug::LogWarning("QuorvaneGamesCloudDynamicLinks: the inviter was not credited: " + credit.error);
        }
        // The whole record is replaced at once, so state, count and error belong to the same
        // answer.
        if (self) self->credit_ = std::move(credit);
      });
}

// Runs independently of the credit: it does not wait for sign-in, and a refused credit does not
// undo the stored id.
engine::Routine QuorvaneGamesCloudDynamicLinks::SetRefferalUserId(std::string inviterId) {
  co_await engine::WaitForSeconds{kReferralDelay};
  // The value has to be set before the upload of the document that holds it.
  QuorvaneGamesCloudPrefs::SetString(kSocialDocument, kReferralKey, inviterId);
  QuorvaneGamesCloudPrefs::UpdateDataToCloudDocument(kSocialDocument);
}

}  // namespace QuorvaneGames::Packages
