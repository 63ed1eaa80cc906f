/*
 * Redeems a code for one caller: reads the code's document, checks expiry, earlier use and
 * remaining uses in that order, then writes the lowered count and a marker for the caller. The
 * marker sits beneath the code and is keyed by the caller, so its existence alone blocks a second
 * redemption. Since the order decides the answer, a player who used up the last code hears
 * ALREADY_EXISTS and not RESOURCE_EXHAUSTED.
 */
#include "platform/cloud/functions/RedeemCodes.h"

#include <charconv>

#include "platform/cloud/documents/DocumentPath.h"
#include "platform/cloud/documents/DocumentStore.h"

namespace engine::cloud {

std::optional<std::int64_t> RedeemCodes::CodesLeft(const Value& value) {
  if (auto integer = value.AsInteger()) return *integer;
  const auto text = value.AsText();
  if (!text) return 0;
  if (*text == kUnlimited) return std::nullopt;
  std::int64_t count = 0;
  const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), count);
  // The whole text must be a number that fits: "12" gives 12, while "12x", " 12", an empty text
  // and an overflowing number give 0.
  return error == std::errc() && end == text->data() + text->size() ? count : 0;
}

namespace {

// Runs on the database's worker, inside the transaction.
FunctionResult Redeem(DocumentStore& store, Timestamp now, const std::string& code, const std::string& caller) {
  using Table = DocumentStore::Table;
  const std::string path = std::string(RedeemCodes::kCollection) + "/" + code;
  std::optional<Fields> fields;
  if (auto error = store.Read(Table::Server, path, fields)) return ServerFunctions::Refused(*error);
  if (!fields) return ServerFunctions::Refused("NOT_FOUND: there is no such redeem code");
  if (auto validUntil = fields->find("validUntil"); validUntil != fields->end()) {
    const auto until = validUntil->second.AsTimestamp();
    // A code without this field does not expire, one whose field is not a time counts as expired,
    // and the exact moment of expiry still passes.
    if (!until || *until < now) return ServerFunctions::Refused("FAILED_PRECONDITION: the redeem code has expired");
  }
  const std::string redeemed = path + "/redeemedBy/" + caller;
  std::optional<Fields> earlier;
  if (auto error = store.Read(Table::Server, redeemed, earlier)) return ServerFunctions::Refused(*error);
  if (earlier) return ServerFunctions::Refused("ALREADY_EXISTS: this player has redeemed the code already");
  // Without this field there is no limit, and nothing is counted down.
  if (auto left = fields->find("codesLeft"); left != fields->end()) {
    const auto count = RedeemCodes::CodesLeft(left->second);
    if (count && *count <= 0) return ServerFunctions::Refused("RESOURCE_EXHAUSTED: the redeem code has no uses left");
    // Text "5" becomes text "4" and the number 5 becomes 4; "Unlimited" has no count and stays as
    // it is.
    if (count)
      left->second = left->second.AsText() ? Value(std::to_string(*count - 1)) : Value(static_cast<long long>(*count - 1));
  }
  const auto codePath = DocumentPath::Document(path);
  const auto redeemedPath = DocumentPath::Document(redeemed);
  // Checked before either write, so a bad code leaves no trace.
  if (!codePath || !redeemedPath) return ServerFunctions::Refused("INVALID_ARGUMENT: bad redeem code");
  if (auto error = store.Write(Table::Server, path, codePath->parent(), *fields)) return ServerFunctions::Refused(*error);
  if (auto error = store.Write(Table::Server, redeemed, redeemedPath->parent(), Fields{{"redeemedAt", Value(now)}}))
    return ServerFunctions::Refused(*error);
  const auto rewards = fields->find("rewards");
  // ToText passes a text through unchanged and turns a map or array into JSON text; a missing
  // field answers an empty text.
  return {TaskStatus::Completed, "",
          nlohmann::json{{"rewards", rewards != fields->end() ? rewards->second.ToText() : std::string()}}};
}

}  // namespace

void RedeemCodes::Register(Functions& functions, const ServerFunctions::DatabaseLookup& database) {
  ServerFunctions::Register(functions, kFunctionName, kCodeField, database, Redeem);
}

}  // namespace engine::cloud
