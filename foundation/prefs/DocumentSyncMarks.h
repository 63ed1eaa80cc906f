#pragma once
// A set of store document names kept in one local setting, as each name followed by ',' ("global,lootbox,").
// The store keeps two: the documents whose local copy has changes the cloud has not confirmed, and the
// documents this device has synced with the cloud at least once. Changes are written to the local settings
// but not flushed: the caller's own flush commits them together with the values they describe.

#include <string>
#include <vector>

namespace QuorvaneGames::Packages {

class DocumentSyncMarks {
 public:
  explicit DocumentSyncMarks(const char* storedKey) : storedKey_(storedKey) {}

  bool Contains(const std::string& document) const;
  // True when the set changed.
  bool Add(const std::string& document);
  bool Remove(const std::string& document);
  std::vector<std::string> Names() const;
  const char* storedKey() const { return storedKey_; }

 private:
  const char* storedKey_;
};

}  // namespace QuorvaneGames::Packages
