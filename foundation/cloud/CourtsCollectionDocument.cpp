/*
 * Turns a remote value into a document name, reads that document and hands its text field to the
 * caller. Each path, failed or not, ends in one call of the caller's callback, with the document
 * name alongside so the caller can tell which variant was tried. Failures pass no text and are
 * told apart only by their log lines.
 */
#include "foundation/cloud/CourtsCollectionDocument.h"

#include "foundation/cloud/QuorvaneGamesCloudRemoteConfig.h"
#include "platform/cloud/documents/DocumentDatabase.h"
#include "platform/cloud/documents/DocumentPath.h"
#include "platform/engine/runtime/Debug.h"

void CourtsCollectionDocument::ReadJson(const std::string& variantRemoteKey, Done done) {
  const std::string document = QuorvaneGamesCloudRemoteConfig::GetValue(variantRemoteKey).StringValue();
  // Checked before the path is built, because the name becomes a segment of that path; a rejected
  // name is answered inside this call, before ReadJson returns.
  if (!engine::cloud::DocumentPath::IsValidSegment(document)) {
    engine::Debug::LogError("[COURTS] Error - The remote value " + variantRemoteKey + " \"" + document +
                            "\" does not name a document of Courts Collection");
    done(std::nullopt, document);
    return;
  }
  engine::cloud::DocumentDatabase::DefaultInstance().Get(
      std::string(kCollection) + "/" + document,
      [done = std::move(done), document](const engine::cloud::DocumentResult& result) {
        switch (result.outcome()) {
          case engine::cloud::DocumentOutcome::Faulted:
            engine::Debug::LogError("[COURTS] Error while trying to read " + document + " from Courts Collection! " +
                                    result.error);
            done(std::nullopt, document);
            return;
          case engine::cloud::DocumentOutcome::Cancelled:
            engine::Debug::LogError("[COURTS] Error - Reading document " + document + " from Courts Collection is canceled");
            done(std::nullopt, document);
            return;
          case engine::cloud::DocumentOutcome::Missing:
            engine::Debug::LogError("[COURTS] Error - Document " + document + " doesn't exist in Courts Collection");
            done(std::nullopt, document);
            return;
          case engine::cloud::DocumentOutcome::Present:
            break;
        }
        const engine::cloud::Value* field = result.document.Get(kJsonField);
        // A missing field and a field that is not text both end up as nullopt and share the error
        // line below.
        std::optional<std::string> text = field ? field->AsText() : std::nullopt;
        if (!text)
          engine::Debug::LogError("[COURTS] Error - Document " + document + " in Courts Collection has no text field \"" +
                                  kJsonField + "\"");
        done(text, document);
      });
}
