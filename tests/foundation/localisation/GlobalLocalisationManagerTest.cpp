/*
 * Drives a language change from the service to the texts on screen. The service makes a parser for
 * the new language, the parser takes its table from a built-in asset or from a cloud document that
 * needs a signed-in user, and the arriving table makes the scene localiser rewrite its registered
 * texts. The tests follow this path through exact log lines, the calls the local database recorded
 * and the words the texts show. Most loops run the same steps for JSON and XML, and destroy the
 * service and the localiser after each pass, because a service that is still alive would push out
 * the next one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/cloud/QuorvaneGamesCloudAuthentication.h"
#include "foundation/localisation/GlobalLocalisationManager.h"
#include "foundation/localisation/LocalisationData.h"
#include "foundation/localisation/SceneLocalisationManager.h"
#include "platform/cloud/CloudServices.h"
#include "platform/cloud/auth/LocalAuth.h"
#include "platform/cloud/documents/LocalDocumentDatabase.h"
#include "platform/engine/objects/Assets.h"
#include "platform/settings/LocalSettings.h"
#include "platform/settings/Settings.h"
#include "platform/ui/graphics/Text.h"
#include "platform/ui/graphics/TextPro.h"
#include "tests/support/ServicesTest.h"

namespace {

using engine::LocalSettings;
using engine::cloud::CloudServices;
using Auth = QuorvaneGamesCloudAuthentication;
using Service = GlobalLocalisationManager;

// Every text starts with this word, which is neither an id, a default text nor a translation used
// here. A text that still shows it was not rewritten.
constexpr const char* kShown = "shown";

// These words also appear in the log lines of the cloud reader, so the tests build expected
// messages from them.
const char* FormName(LanguageParserType form) { return form == LanguageParserType::JSONParser ? "JSON" : "XML"; }

// Holds one service, one localiser and one text for each rule of the rewrite. The tests replace
// the members by loading another scene, so a test that needs the earlier objects has to copy the
// Refs first.
class LocalisationTest : public rackshot::testing::ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    languages_ = engine::Assets::Get<Languages>("Languages");
  }

  // The service and a scene localiser with one text of each kind, as a scene holds them.
  void LoadLocalisedScene(LanguageParserType form = LanguageParserType::JSONParser) {
    // The counter gives each scene a name of its own when a test loads several.
    LoadScene("Localised" + std::to_string(++scenes_), [this, form] {
      auto* serviceObject = engine::GameObject::Create("Localisation");
      service_ = serviceObject->AddComponent<Service>();
      // Both fields are set while the scene is built, before the component starts. The form is
      // chosen on the service: the languages asset keeps saying JSON while the XML passes run.
      service_->languagesData = languages_;
      service_->parserType = form;
      auto* screen = engine::GameObject::Create("Screen");
      scene_ = screen->AddComponent<SceneLocalisationManager>();
      byString_ = MakeText(screen, "ByString", 0, "Court", "");
      // This text has a numeric id as well as a string id that the table knows. It shows that a
      // non-zero number decides, since a lookup by "Court" would have rewritten it.
      byNumber_ = MakeText(screen, "ByNumber", 1, "Court", "");
      unknown_ = MakeText(screen, "Unknown", 0, "Nothing like it", "");
      locked_ = MakeText(screen, "Locked", 0, "Court", "");
      locked_->doNotLocalise = true;
      // Texts set from code have no id for the table here, only a default text, which is what the
      // rewrite puts on them.
      fromCode_ = MakeText(screen, "FromCode", 0, "", "Win");
      lockedFromCode_ = MakeText(screen, "LockedFromCode", 0, "", "Win");
      lockedFromCode_->doNotLocalise = true;
      // The null entries stand for empty slots in a scene's lists; a rewrite has to step over them
      // and still reach the entries that follow.
      scene_->localizationObjects = {byString_, byNumber_, unknown_, locked_, nullptr};
      scene_->localizationObjectTextSetFromCode = {fromCode_, nullptr, lockedFromCode_};
    });
    Step(2);  // built, then started: the localiser registers
  }

  // Puts both kinds of text component on one object and points the data at them, so that each
  // rewrite has two targets to keep equal.
  static engine::Ref<LocalisationData> MakeText(engine::GameObject* parent, const std::string& name, int id,
                                                const std::string& stringId, const std::string& defaultText) {
    auto* object = engine::GameObject::Create(name, parent->transform());
    auto* data = object->AddComponent<LocalisationData>();
    data->textReference = object->AddComponent<engine::ui::Text>();
    data->textMeshReference = object->AddComponent<engine::ui::TextPro>();
    data->textReference->setText(kShown);
    data->textMeshReference->setText(kShown);
    data->ID = id;
    data->stringID = stringId;
    data->defaultText = defaultText;
    return data;
  }

  // Both targets of the text show the same thing; that thing.
  static std::string Shows(const engine::Ref<LocalisationData>& text) {
    // The object's name is added to the failure, since many checks go through this one line.
    EXPECT_EQ(text->textReference->text(), text->textMeshReference->text()) << text->gameObject()->name();
    return text->textReference->text();
  }

  // Signing in is asynchronous, so this runs frames until the user is set. Parsers that wait for a
  // user may start their cloud read during these frames.
  void SignIn() {
    Auth::AnonymousSignIn();
    ASSERT_TRUE(RunUntil([] { return Auth::User.has_value(); }, 60));
  }

  engine::cloud::LocalDocumentDatabase& database() { return *CloudServices::localDatabase(); }
  // Counts document reads since the calls were last cleared. Signing in adds none, so a test can
  // expect an exact number.
  std::size_t CloudReads() const { return CloudServices::localDatabase()->CountCalls("get"); }

  // The id doubles as the display name. The service holds the same asset, so a language added
  // after the scene was loaded is known to it at once.
  void AddLanguage(const std::string& id, bool remote) { languages_->supportedLanguages.push_back({id, id, remote}); }

  engine::Ref<Languages> languages_;
  // These Refs read as false once their object is destroyed, which the tests on competing services
  // rely on.
  engine::Ref<Service> service_;
  engine::Ref<SceneLocalisationManager> scene_;
  engine::Ref<LocalisationData> byString_, byNumber_, unknown_, locked_, fromCode_, lockedFromCode_;
  int scenes_ = 0;
};

// The other tests lean on these two entries: "_en" loads from a built-in asset without a user, and
// "_sr" needs the cloud.
TEST_F(LocalisationTest, ShippedLanguagesListTheBuiltInAndTheCloudLanguage) {
  ASSERT_EQ(languages_->supportedLanguages.size(), 2u);
  EXPECT_EQ(languages_->parserType, LanguageParserType::JSONParser);
  const Language* english = languages_->Find("_en");
  const Language* serbian = languages_->Find("_sr");
  ASSERT_TRUE(english && serbian);
  EXPECT_FALSE(english->IsItLoadedFromRemote);
  EXPECT_TRUE(serbian->IsItLoadedFromRemote);
  EXPECT_EQ(serbian->srpskiNaziv, "Srpski");
  EXPECT_TRUE(log().errors().empty());
}

// The static lookups do not hand out translations: a string id comes back as it is, and a number
// gives the default text. Only the parser itself answers "Teren" for "Court". The same checks run
// before, during and after the life of a service.
TEST_F(LocalisationTest, LookupsAnswerTheIdOrTheDefaultInEveryState) {
  engine::ui::Text* label = nullptr;
  // The label is captured by reference, so setting it between calls changes what the later checks
  // pass in.
  auto expectConstantAnswers = [&](const char* state) {
    SCOPED_TRACE(state);
    EXPECT_EQ(Service::GetTranslation("Max Level:", "Max Level:"), "Max Level:");
    // With a default that differs from the id, this shows which of the two is returned; the line
    // above could not tell.
    EXPECT_EQ(Service::GetTranslation("Court", "Something else"), "Court");
    EXPECT_EQ(Service::GetTranslation(7, "Court"), "Court");
    EXPECT_EQ(Service::GetTranslation(1, "Court"), "Court");  // in the tables below as "Teren"
    EXPECT_EQ(Service::GetTranslationAndAddTextForCodeUpdate("Win", "Pobeda", label), "Win");
    if (label) {
      EXPECT_EQ(label->text(), kShown);
    }
  };
  expectConstantAnswers("no service");

  LoadLocalisedScene();
  label = unknown_->textReference.get();  // a text the tables do not know
  expectConstantAnswers("service, no table");

  SignIn();
  service_->ChangeLanguage("_sr");
  ASSERT_TRUE(RunUntil([&] { return service_->ContainsTranslation("Court"); }, 30));
  // Proves that the table really is loaded and differs from the constant answers, which would
  // otherwise say nothing about this state. An unknown id gives an empty string here and not the
  // id.
  EXPECT_EQ(service_->parser()->GetTranslation("Court"), "Teren");
  EXPECT_EQ(service_->parser()->GetTranslation(1), "Teren");
  EXPECT_EQ(service_->parser()->GetTranslation("Nope"), "");
  expectConstantAnswers("cloud table loaded");

  service_->ChangeLanguage("_en");
  expectConstantAnswers("built-in table loaded");

  // The shutdown takes the scene's objects with it, so the pointer to the text has to go first.
  label = nullptr;
  engine().Shutdown();
  EXPECT_EQ(Service::Instance(), nullptr);
  expectConstantAnswers("after quit");
}

// A built-in table in either form: nothing is known until a language change loads it; the load rewrites the
// registered texts that the table knows, except those it must leave alone.
TEST_F(LocalisationTest, BuiltInTableLoadsOnLanguageChangeAndRewritesTheSceneTexts) {
  for (LanguageParserType form : {LanguageParserType::JSONParser, LanguageParserType::XMLParser}) {
    SCOPED_TRACE(FormName(form));
    // The previous pass stored its language and left its lines in the log. Both go, because this
    // pass expects a fresh start in "_en" and exact counts.
    LocalSettings::DeleteAll();
    log().Clear();
    LoadLocalisedScene(form);
    ASSERT_EQ(Service::Instance(), service_.get());
    EXPECT_EQ(service_->CurrentSceneLocalisationManager(), scene_.get());
    EXPECT_EQ(log().Count("POZVAO UPDATETEXTS"), 1u);  // the localiser registering
    EXPECT_EQ(service_->LanguageID(), "_en");
    // Being in "_en" from the start does not load its table; there is no parser before the first
    // change.
    EXPECT_EQ(service_->parser(), nullptr);
    EXPECT_FALSE(service_->ContainsTranslation("Court"));
    EXPECT_FALSE(service_->ContainsTranslation(1));
    for (const auto* text : {&byString_, &byNumber_, &fromCode_}) EXPECT_EQ(Shows(*text), kShown);

    // Away to the cloud language (nobody is signed in, so no table), then back to the built-in one.
    service_->ChangeLanguage("_sr");
    // The parser exists but waits for a user, so the service knows nothing in the meantime.
    EXPECT_FALSE(service_->ContainsTranslation("Court"));
    // The detour is needed because asking for the current language loads nothing. A built-in table
    // is there as soon as the call returns, so no frames are run before the checks.
    service_->ChangeLanguage("_en");
    ASSERT_NE(service_->parser(), nullptr);
    // Only a built-in table has a text asset; a parser fed from the cloud leaves it empty.
    ASSERT_TRUE(service_->parser()->textAsset.has_value());
    EXPECT_TRUE(service_->ContainsTranslation("Court"));
    EXPECT_TRUE(service_->ContainsTranslation(1));
    EXPECT_TRUE(service_->ContainsTranslation("Tournament has ended."));
    // Keys match exactly, so a trailing space makes an unknown id.
    EXPECT_FALSE(service_->ContainsTranslation("Court "));
    EXPECT_FALSE(service_->ContainsTranslation(1000));
    EXPECT_EQ(service_->parser()->GetTranslation("Max Level:"), "Max Level:");

    EXPECT_EQ(Shows(byString_), "Court");  // the string id the lookup answers
    EXPECT_EQ(Shows(byNumber_), kShown);   // a numeric id the table knows keeps its text
    EXPECT_EQ(Shows(unknown_), kShown);    // not in the table
    EXPECT_EQ(Shows(locked_), kShown);     // never localised
    EXPECT_EQ(Shows(fromCode_), "Win");    // its default text
    EXPECT_EQ(Shows(lockedFromCode_), kShown);

    // After the registering one: the change to the cloud language (no table yet), then the built-in table's
    // arrival and the change itself.
    EXPECT_EQ(log().Count("POZVAO UPDATETEXTS"), 4u);
    if (form == LanguageParserType::JSONParser) {
      // One table was read in this pass: the cloud parser never got a text to deserialize.
      EXPECT_EQ(log().Count("POZVAO AFTER DESERIALIZE"), 1u);
    } else {
      // The XML parser logs the id and the text of the nodes it reads, which the JSON parser does
      // not do.
      EXPECT_TRUE(log().Contains("9"));
      EXPECT_TRUE(log().Contains("Epic"));
      EXPECT_FALSE(log().Contains("SETUJEM PARSED DATA"));  // only cloud tables say so
    }
    EXPECT_TRUE(log().errors().empty()) << log().errors().front();
    // The service outlives a scene load and the first one wins, so without this the next pass
    // would test the old service in the old form.
    engine::DestroyImmediate(service_->gameObject());
    engine::DestroyImmediate(scene_->gameObject());
  }
}

// A cloud table in either form waits for sign-in; it is read at once when somebody is signed in already.
TEST_F(LocalisationTest, CloudTableLoadsOnceSignedIn) {
  for (LanguageParserType form : {LanguageParserType::JSONParser, LanguageParserType::XMLParser}) {
    for (bool signedInFirst : {false, true}) {
      SCOPED_TRACE(std::string(FormName(form)) + (signedInFirst ? ", signed in first" : ", signed in later"));
      // Both the game's record of the user and the local sign-in are undone; otherwise every pass
      // after the first would start signed in.
      Auth::Reset();
      CloudServices::localAuth()->SignOut();
      log().Clear();
      LoadLocalisedScene(form);
      // Cleared after loading, so that the read counts below belong to the language change.
      database().ClearCalls();
      if (signedInFirst) SignIn();

      service_->ChangeLanguage("_sr");
      ASSERT_NE(service_->parser(), nullptr);
      // Even for a signed-in user the table is not there yet, because the answer of the cloud
      // arrives in a later frame.
      EXPECT_FALSE(service_->ContainsTranslation("Court"));
      // With a user the read is sent from within ChangeLanguage, with none it is held back.
      EXPECT_EQ(CloudReads(), signedInFirst ? 1u : 0u);
      // Frames alone must not start the read; a parser that did not wait for the user would show
      // up here.
      Step(5);
      if (!signedInFirst) {
        EXPECT_EQ(CloudReads(), 0u);
        EXPECT_FALSE(service_->ContainsTranslation("Court"));
        EXPECT_EQ(Shows(byString_), kShown);
        SignIn();
      }
      ASSERT_TRUE(RunUntil([&] { return service_->ContainsTranslation("Court"); }, 30));
      // One table costs one read, whichever came first, the user or the change.
      EXPECT_EQ(CloudReads(), 1u);
      // The language id names the document. Both forms read the same one and differ in the field
      // they take from it.
      ASSERT_EQ(database().calls().back().path, "Localisation/_sr");
      EXPECT_TRUE(service_->ContainsTranslation(6));
      EXPECT_EQ(service_->parser()->GetTranslation("Tournament has ended."), "Turnir je završen.");
      EXPECT_FALSE(service_->parser()->textAsset.has_value());
      EXPECT_TRUE(log().Contains(std::string("Document _sr ") + FormName(form) +
                                 " successfully red from Localisation Collection!"));
      EXPECT_EQ(log().Count("SETUJEM PARSED DATA"), form == LanguageParserType::XMLParser ? 1u : 0u);
      // Although the table says "Teren", the text shows the id, because the rewrite goes through
      // the lookup that answers the id.
      EXPECT_EQ(Shows(byString_), "Court");
      EXPECT_EQ(Shows(fromCode_), "Win");
      EXPECT_EQ(Shows(locked_), kShown);
      EXPECT_TRUE(log().errors().empty()) << log().errors().front();
      engine::DestroyImmediate(service_->gameObject());
      engine::DestroyImmediate(scene_->gameObject());
    }
  }
}

TEST_F(LocalisationTest, ChangeLanguageToUnknownCurrentAndOtherIds) {
  LoadLocalisedScene();
  log().Clear();

  // An id that is not in the list leaves the language, the parser and the stored setting as they
  // were.
  service_->ChangeLanguage("_xx");
  EXPECT_TRUE(log().Contains("NEMA JEZIK sa ID-jem: _xx"));
  EXPECT_EQ(service_->LanguageID(), "_en");
  EXPECT_EQ(service_->parser(), nullptr);
  EXPECT_FALSE(LocalSettings::HasKey(Service::kCurrentLanguageKey));

  // Asking for the current language stores the choice and saves it at once, but makes no parser
  // and rewrites no text.
  service_->ChangeLanguage("_en");
  EXPECT_EQ(service_->parser(), nullptr);
  EXPECT_FALSE(log().Contains("POZVAO UPDATETEXTS"));
  EXPECT_EQ(LocalSettings::GetString(Service::kCurrentLanguageKey), "_en");
  EXPECT_FALSE(LocalSettings::hasUnsavedChanges());

  // The language changes and is saved although nobody is signed in. The single rewrite comes from
  // the change, since no table has arrived.
  service_->ChangeLanguage("_sr");
  EXPECT_EQ(service_->LanguageID(), "_sr");
  LanguageParser* serbian = service_->parser();
  ASSERT_NE(serbian, nullptr);
  EXPECT_EQ(log().Count("POZVAO UPDATETEXTS"), 1u);
  EXPECT_EQ(LocalSettings::GetString(Service::kCurrentLanguageKey), "_sr");
  EXPECT_FALSE(LocalSettings::hasUnsavedChanges());

  // The waiting parser is kept and not replaced, so a repeated request does not start the load
  // over.
  service_->ChangeLanguage("_sr");
  EXPECT_EQ(service_->parser(), serbian);
  EXPECT_TRUE(log().errors().empty());

  // A built-in language whose table is not shipped: an error line and an empty table.
  AddLanguage("_de", false);
  // The asset name is a fixed path with the language id at its end. The missing table does not
  // undo the change: "_de" becomes the stored language with an empty table.
  service_->ChangeLanguage("_de");
  EXPECT_EQ(log().errors(),
            std::vector<std::string>{"Built-in translation table Localisation/JSONs/InGameTextJSON_de is missing"});
  EXPECT_FALSE(service_->ContainsTranslation("Court"));
  EXPECT_EQ(LocalSettings::GetString(Service::kCurrentLanguageKey), "_de");
}

TEST_F(LocalisationTest, TestChangeLanguageTwiceOnAFreshInstall) {
  LoadLocalisedScene();
  // The toggle goes by the stored setting, not by the language of the service. Nothing is stored
  // yet, so it asks for "_en", which is current already: the setting is written but no parser is
  // made.
  scene_->TestChangeLanguage();
  EXPECT_EQ(service_->LanguageID(), "_en");  // "_sr" was taken as the current one, so "_en" was asked for
  EXPECT_EQ(service_->parser(), nullptr);
  EXPECT_EQ(LocalSettings::GetString(Service::kCurrentLanguageKey), "_en");

  // Now "_en" is stored, so this call is the first that really changes the language.
  scene_->TestChangeLanguage();
  EXPECT_EQ(service_->LanguageID(), "_sr");
  EXPECT_NE(service_->parser(), nullptr);
  EXPECT_EQ(LocalSettings::GetString(Service::kCurrentLanguageKey), "_sr");

  scene_->TestChangeLanguage();
  EXPECT_EQ(service_->LanguageID(), "_en");
  EXPECT_EQ(LocalSettings::GetString(Service::kCurrentLanguageKey), "_en");
}

// The three ways a cloud read ends without a table, in both forms, with their error lines.
TEST_F(LocalisationTest, CloudReadFailingMissingOrCancelledLeavesTheTablesEmpty) {
  AddLanguage("_de", true);  // no cloud document
  // The script prepares the database for one read and is called just before the change that causes
  // it. Its lambdas capture nothing, which lets them be plain function pointers.
  struct Case {
    const char* name;
    LanguageParserType form;
    const char* language;
    void (*script)(engine::cloud::LocalDocumentDatabase&);
    const char* error;
  };
  // The messages are compared whole. The XML failure line ends in two spaces and the JSON one does
  // not, so a change to either text shows up here. In the last two rows the read itself succeeds
  // but finds no document.
  const Case cases[] = {
      {"JSON failed", LanguageParserType::JSONParser, "_sr", [](auto& db) { db.FailNext(1, "Server fell over"); },
       "Error while trying to read _sr JSON from Localisation Collection! Server fell over"},
      {"XML failed", LanguageParserType::XMLParser, "_sr", [](auto& db) { db.FailNext(1, "Server fell over"); },
       "Error while trying to read _sr XML from Localisation Collection! Server fell over  "},
      {"JSON cancelled", LanguageParserType::JSONParser, "_sr", [](auto& db) { db.CancelNext(1); },
       "Reading document _sr JSON from Localisation Collection is canceled"},
      {"XML cancelled", LanguageParserType::XMLParser, "_sr", [](auto& db) { db.CancelNext(1); },
       "Reading document _sr XML from Localisation Collection is canceled"},
      {"JSON missing", LanguageParserType::JSONParser, "_de", [](auto&) {},
       "Document _de JSON doesn't exists in Localisation Collection"},
      {"XML missing", LanguageParserType::XMLParser, "_de", [](auto&) {},
       "Document _de XML doesn't exists in Localisation Collection"},
  };
  // Signed in before the loop, so each change sends its read at once and meets the prepared
  // failure.
  SignIn();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadLocalisedScene(c.form);
    // Cleared after loading, which drops the rewrite logged when the localiser registered.
    log().Clear();
    c.script(database());
    service_->ChangeLanguage(c.language);
    Step(5);
    // Exactly one line is asserted first because the next check takes the front of the list.
    ASSERT_EQ(log().errors().size(), 1u);
    EXPECT_EQ(log().errors().front(), c.error);
    EXPECT_FALSE(log().Contains("successfully red"));
    EXPECT_FALSE(service_->ContainsTranslation("Court"));
    EXPECT_FALSE(service_->ContainsTranslation(1));
    // The parser must be finished and not wait for another answer, whatever way the read ended.
    EXPECT_FALSE(service_->parser()->pending());
    EXPECT_EQ(log().Count("POZVAO UPDATETEXTS"), 1u);  // the change only
    EXPECT_EQ(Shows(byString_), kShown);
    engine::DestroyImmediate(service_->gameObject());
    engine::DestroyImmediate(scene_->gameObject());
  }
}

// Cloud documents that cannot be read whole: an error line each, and only sound entries reach the table.
TEST_F(LocalisationTest, BadCloudDocuments) {
  // The folder has to be set before the restart, since the services that start then take their
  // documents from it.
  engine::Settings::Set("cloud.seedFolder", std::string(RACKSHOT_TEST_DATA) + "/cloud");
  RestartServices();
  for (const char* id : {"_numbers", "_garbled", "_partial"}) AddLanguage(id, true);
  SignIn();

  // The errors are the full list in the order they are logged. knowsCourt tells whether a sound
  // entry of the document made it into the table.
  struct Case {
    LanguageParserType form;
    const char* language;
    std::vector<std::string> errors;
    bool knowsCourt;
  };
  // For "_numbers" the field exists in no readable text form, so no parsing is tried and one line
  // is logged. For "_garbled" the parser reports what is wrong with the text and the cloud reader
  // then adds which document it came from. For the XML of "_partial" the two faulty nodes cost a
  // line each while the node for "Court" stays.
  const Case cases[] = {
      {LanguageParserType::JSONParser,
       "_numbers",
       {"Document _numbers in Localisation Collection has no text field \"json\""},
       false},
      {LanguageParserType::XMLParser,
       "_numbers",
       {"Document _numbers in Localisation Collection has no text field \"xml\""},
       false},
      {LanguageParserType::JSONParser,
       "_garbled",
       {"Translation table: the text is not a JSON object",
        "Document _garbled JSON from Localisation Collection could not be read"},
       false},
      {LanguageParserType::XMLParser,
       "_garbled",
       {"Translation table: the text is not well-formed XML (Start-end tags mismatch at offset 49)",
        "Document _garbled XML from Localisation Collection could not be read"},
       false},
      {LanguageParserType::JSONParser,
       "_partial",
       {"Translation table: pair 1 of stringIDKeys/stringIDValues (\"Win\", 2) has the wrong types; left out",
        "Translation table: pair 1 of IDKeys/IDValues (\"2\", \"Pobeda\") has the wrong types; left out",
        "Translation table: stringIDKeys has 2 entries and stringIDValues 1; only the pairs both lists have are used"},
       true},
      {LanguageParserType::XMLParser,
       "_partial",
       {"Translation table: value node (ID=\"x\", stringID=\"Win\") has an ID that is not an integer; left out",
        "Translation table: value node (ID=\"\", stringID=\"Loss\") lacks the ID or the stringID attribute; left out"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(FormName(c.form)) + " " + c.language);
    LoadLocalisedScene(c.form);
    // Loading the scene may log as well; only lines of the language change are compared.
    log().Clear();
    service_->ChangeLanguage(c.language);
    Step(5);
    EXPECT_EQ(log().errors(), c.errors);
    EXPECT_EQ(service_->ContainsTranslation("Court"), c.knowsCourt);
    EXPECT_EQ(service_->ContainsTranslation(1), c.knowsCourt);
    // These are the keys of the faulty entries. None may be in the table in any case, even where
    // the entry beside them was kept.
    EXPECT_FALSE(service_->ContainsTranslation("Win"));
    EXPECT_FALSE(service_->ContainsTranslation("Loss"));
    EXPECT_FALSE(service_->ContainsTranslation(2));
    // The text changes only if its own key got through, so a partly read document still localises
    // what it can.
    EXPECT_EQ(Shows(byString_), c.knowsCourt ? "Court" : kShown);
    engine::DestroyImmediate(service_->gameObject());
    engine::DestroyImmediate(scene_->gameObject());
  }
}

// A parser of an earlier language still rewrites the texts when its table arrives late; the table the service
// answers from stays the current language's.
TEST_F(LocalisationTest, LateTableOfAnEarlierLanguage) {
  LoadLocalisedScene();
  service_->ChangeLanguage("_sr");  // waits for sign-in
  // Leaves the first parser waiting for a user while the second one loads at once. Both are alive
  // from here on.
  service_->ChangeLanguage("_en");
  ASSERT_TRUE(service_->ContainsTranslation("Court"));
  log().Clear();
  SignIn();
  // Waits for the log line because the service already knows "Court" from the built-in table, so
  // asking it would not show that the late one came.
  ASSERT_TRUE(
      RunUntil([&] { return log().Contains("Document _sr JSON successfully red from Localisation Collection!"); }, 30));
  Step();
  EXPECT_EQ(log().Count("POZVAO UPDATETEXTS"), 1u);
  // The late Serbian table would have answered "Teren".
  EXPECT_EQ(service_->parser()->GetTranslation("Court"), "Court");
  EXPECT_EQ(service_->LanguageID(), "_en");
}

TEST_F(LocalisationTest, TheFirstServiceStaysAndSurvivesSceneLoads) {
  LoadLocalisedScene();
  // Loading again overwrites the fixture's members, so the first pair is kept here to be compared
  // afterwards.
  engine::Ref<Service> first = service_;
  engine::Ref<SceneLocalisationManager> firstScene = scene_;
  LoadLocalisedScene();  // brings a second service and a new localiser
  Step();
  EXPECT_TRUE(first);
  EXPECT_FALSE(service_);  // the newcomer removed its own object
  // The localiser belongs to its scene and goes with it, unlike the service.
  EXPECT_FALSE(firstScene);
  EXPECT_EQ(Service::Instance(), first.get());
  // The new localiser registers with the surviving service and not with the newcomer from its own
  // scene, so language changes reach the texts now on screen.
  EXPECT_EQ(first->CurrentSceneLocalisationManager(), scene_.get());
}

// Parsers end with the service: a sign-in or a cloud answer that comes later reaches nothing.
TEST_F(LocalisationTest, ParsersOfADestroyedServiceCallNothing) {
  LoadLocalisedScene();
  service_->ChangeLanguage("_sr");  // waits for sign-in
  engine::DestroyImmediate(service_->gameObject());
  log().Clear();
  SignIn();
  Step(5);
  // The sign-in found no waiting parser, so no read was sent.
  EXPECT_EQ(CloudReads(), 0u);
  EXPECT_FALSE(log().Contains("POZVAO UPDATETEXTS"));

  // The user stays signed in from the first half, so this time the request is already on its way
  // when the service is destroyed.
  LoadLocalisedScene();
  service_->ChangeLanguage("_sr");  // read at once
  ASSERT_EQ(CloudReads(), 1u);
  engine::DestroyImmediate(service_->gameObject());
  log().Clear();
  Step(5);
  EXPECT_FALSE(log().Contains("POZVAO UPDATETEXTS"));
  EXPECT_TRUE(log().errors().empty());
  // The texts outlive the service, so a late rewrite would have been visible on them.
  EXPECT_EQ(Shows(byString_), kShown);
}

}  // namespace
