// The commentator's lines driven by the player's shots, with a scripted random source and the court's sounds
// (a line asked for while another plays is dropped).

#include <set>
#include <string>
#include <vector>

#include "match/audio/SoundsGameplay.h"
#include "platform/audio/AudioPlayRecorder.h"
#include "platform/engine/Random.h"
#include "tests/match/stats/StatsCourt.h"

namespace {

using rackshot::testing::StatsCourtTest;

// The commentator's clips by name ("Match_Yes" -> "Yes").
std::string CommentaryLine(const std::string& clip) {
  for (int value = static_cast<int>(SoundsGameplay::HesGettingInRhythm);
       value <= static_cast<int>(SoundsGameplay::SoSmooth); ++value) {
    const std::string name(SoundsGameplayName(static_cast<SoundsGameplay>(value)));
    if (clip == "Match_" + name) return name;
  }
  return {};
}

TEST_F(StatsCourtTest, ThePlayersShotsDriveTheCommentary) {
  const struct {
    const char* name;
    // H a hit, P a hit decided perfect, M a miss; 3 s apart, so that every line has ended by the next shot.
    std::vector<char> shots;
    std::vector<double> draws;
    std::vector<std::string> lines;  // "shot number:line"
  } cases[] = {
      {"two perfect in a row", {'P', 'P'}, {99, 99}, {"2:ItDidntTouchAnyPartOfTheRim"}},
      {"three hits in a row", {'H', 'H', 'H'}, {99, 99, 1}, {"3:KeepInGoing"}},
      {"hit streaks of 3, 6, 9 and 12",
       std::vector<char>(12, 'H'),
       {99, 99, 0, 99, 99, 2, 99, 99, 99, 99},
       {"3:HesGettingInRhythm", "6:ItsToughToStopNow", "9:HeCantMissThisIsInsane", "12:ImprobableIsHappening"}},
      {"perfect runs of 4 and 6 end the handler",
       std::vector<char>(6, 'P'),
       {99, 99, 0, 99},
       {"2:ItDidntTouchAnyPartOfTheRim", "3:HesGettingInRhythm", "4:LookAtTheArcOnThisShot",
        "6:IsThisRimBiggerThanUsual"}},
      {"a miss breaks the perfect run", {'P', 'M', 'P'}, {99, 99, 99}, {}},
      {"the 3rd, 6th and 9th miss in a row",
       std::vector<char>(9, 'M'),
       {99, 99, 99, 99, 99, 99},
       {"3:DidHeRunOutOfGas", "6:NeedsToSettleDown", "9:NeedsToWorkHarderOnSkills"}},
      {"random lines never on two eligible shots in a row",
       {'H', 'M', 'H', 'M', 'H', 'M', 'H', 'M', 'H', 'M'},
       std::vector<double>(12, 0),
       {"1:Yes", "2:Ouu", "5:Yes", "6:Ouu", "9:Yes", "10:Ouu"}},
      {"random hit at the threshold", {'H'}, {35, 3}, {"1:BigTimeShooter"}},
      {"random hit above the threshold", {'H'}, {36}, {}},
      {"random miss at the threshold", {'M'}, {15, 1}, {"1:NeedsToSettleDown"}},
      {"random miss above the threshold", {'M'}, {16}, {}},
      // The second perfect in a row is also the third hit in a row: the streak line is dropped while the
      // perfect line plays.
      {"second line dropped while the first plays", {'H', 'P', 'P'}, {99, 99, 0}, {"3:ItDidntTouchAnyPartOfTheRim"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadCourt();
    sounds->commentaryOn = 1;
    engine::Random::ClearScript();
    engine::Random::Script(c.draws);
    std::size_t seen = engine::audio::AudioPlayRecorder::plays().size();
    std::vector<std::string> lines;
    for (std::size_t shot = 0; shot < c.shots.size(); ++shot) {
      switch (c.shots[shot]) {
        case 'P':
          BallLauncher::OnPerfectScored.Raise();
          BallData::OnHit.Raise(1, 0, 0);
          break;
        case 'H': BallData::OnHit.Raise(1, 0, 0); break;
        default: BallData::OnMiss.Raise(0, 0); break;
      }
      const auto& plays = engine::audio::AudioPlayRecorder::plays();
      for (; seen < plays.size(); ++seen)
        if (const std::string line = CommentaryLine(plays[seen].clip); !line.empty())
          lines.push_back(std::to_string(shot + 1) + ":" + line);
      RunFor(3.0);
    }
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(engine::Random::scriptedLeft(), 0u) << "a draw too few or too many";
  }
}

}  // namespace
